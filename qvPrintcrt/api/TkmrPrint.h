#pragma once

#include "common/Outcome.h"
#include "render/EvaluateCondition.h"
#include "render/RenderContext.h"
#include "store/PrintConnection.h"
#include "store/SchemeStore.h"

#include <QString>

#include <memory>

namespace qvp {

class GridRecs;
class TprintScene;

/// The print object behind the exports: the module name, the kind of
/// database and the connection on which schemes are stored, and access to the
/// host's grids. It opens either the library's own `qvPrint.db` beside the
/// host program (kind 0, or no connection text) or the host's server database
/// from the connection text, and brings the scheme tables up to date.
///
/// The grids belong to the library, not to the print object: a second
/// `SetInit` makes a new print object and the grids already added stay.
class TkmrPrint
{
public:
    /// Opens the connection and prepares the tables; when that fails nothing
    /// is left open.
    static Result<std::unique_ptr<TkmrPrint>> Create(const QString& module, int kind,
                                                     const QString& connectionText,
                                                     const QString& programFolder, GridRecs& grids);
    ~TkmrPrint();
    TkmrPrint(const TkmrPrint&) = delete;
    TkmrPrint& operator=(const TkmrPrint&) = delete;

    const QString& ModuleName() const { return m_module; }
    int DbKind() const { return m_connection.kind; }
    const PrintConnection& Connection() const { return m_connection; }
    QSqlDatabase Database() const { return m_connection.Database(); }
    const QString& ProgramFolder() const { return m_folder; }
    GridRecs& Grids() { return m_grids; }

    /// Appends a host grid; refuses an empty name with "Grid名称不能为空！".
    Outcome AddGrid(const QString& name, int rows, int cols);
    /// Writes a cell of the first grid of that name; unknown names are ignored.
    void SetGridCells(const QString& name, int col, int row, const QString& text);

    /// The name of the module's default scheme in `printcfg.ini`, or empty.
    QString DefaultSchemeName() const;
    /// A page with a scheme loaded (the default one when the name is empty;
    /// the empty new scheme when there is no default). A named scheme that is
    /// not stored fails with "方案不存在"; a database that cannot answer fails
    /// with its own error.
    Result<std::unique_ptr<TprintScene>> LoadPage(const QString& schemeName);

    /// What drawing a page of this print object needs.
    RenderContext MakeRenderContext();

    /// Renders every page of a scheme (the default one when the name is
    /// empty) into a PDF file.
    Outcome ExportPdf(const QString& schemeName, const QString& path);
    /// Writes every page of a scheme (the default one when the name is empty)
    /// into a workbook (.xlsx), as `RenderToXlsx` lays the pages out.
    Outcome ExportXlsx(const QString& schemeName, const QString& path);

private:
    TkmrPrint(const QString& module, const QString& folder, GridRecs& grids);
    /// Loads a scheme and renders it into a file, refusing an empty path
    /// with `pathMissing` and a scheme whose grids the host did not give.
    Outcome Export(const QString& schemeName, const QString& path, const QString& pathMissing,
                   Result<int> (*render)(TprintScene&, RenderContext&, const QString&));

    QString m_module;
    QString m_folder;
    GridRecs& m_grids;
    PrintConnection m_connection;
    std::unique_ptr<ConditionEvaluator> m_conditions;
};

} // namespace qvp
