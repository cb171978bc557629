/*
 * Create opens the scheme database under a fresh Qt connection name: the SQLite file qvPrint.db in
 * the program folder, or the connection parsed from the host's text. It then prepares the scheme
 * tables and builds a condition evaluator on that connection; the destructor tears these down in
 * reverse. LoadPage turns a scheme name, or the default from the config, into a scene. Export
 * loads that page, refuses a scheme that reads grids the host never added, and hands the scene and
 * a render context to a render function. The grids are referenced here, never owned.
 */
#include "api/TkmrPrint.h"

#include "common/Texts.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptCustomText.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "print/PdfExport.h"
#include "print/XlsxExport.h"
#include "store/ConnectionText.h"
#include "store/PrintConfig.h"

#include <QSqlError>

#include <atomic>

namespace qvp {

namespace {

QString NextConnectionName()
{
    // The atomic counter gives every print object its own name, e.g. qvp-print-0 and then
    // qvp-print-1, so two connections never share one.
    static std::atomic<int> next{0};
    return QStringLiteral("qvp-print-%1").arg(next++);
}

// The host grids a scheme reads that the host did not add, in item order.
QStringList MissingGrids(const TprintScene& scene, const GridRecs& grids)
{
    QStringList missing;
    // Text items count only with sources tsData, tsSum or tsCondition, images only when
    // PicDataSource is non-zero, and grid items always.
    for (const TCustomTool& item : scene.Items()) {
        QString name;
        if (const auto* text = dynamic_cast<const TptCustomText*>(&item)) {
            const TTextSource source = text->TextSource();
            if (source == tsData || source == tsSum || source == tsCondition)
                name = text->Grid();
        } else if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
            name = grid->Grid();
        } else if (const auto* image = dynamic_cast<const TptImage*>(&item)) {
            if (image->PicDataSource() != 0)
                name = image->Grid();
        }
        // Each missing name is listed once: two items reading an absent grid "A" give just ["A"].
        if (!name.isEmpty() && !grids.FindGrid(name) && !missing.contains(name))
            missing << name;
    }
    return missing;
}

void CloseConnection(const QString& name)
{
    if (name.isEmpty())
        return;
    // The temporary QSqlDatabase is destroyed before removeDatabase runs. Passing false means a
    // closed connection is not reopened just to close it.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

TkmrPrint::TkmrPrint(const QString& module, const QString& folder, GridRecs& grids)
    : m_module(module), m_folder(folder), m_grids(grids)
{
}

TkmrPrint::~TkmrPrint()
{
    // The evaluator is built on m_connection, so it goes before the connection is closed.
    m_conditions.reset();
    CloseConnection(m_connection.connectionName);
}

Result<std::unique_ptr<TkmrPrint>> TkmrPrint::Create(const QString& module, int kind,
                                                     const QString& connectionText,
                                                     const QString& programFolder, GridRecs& grids)
{
    QString folder = programFolder;
    // The slash lets folder + "qvPrint.db" form a path: "/opt/app" becomes "/opt/app/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    std::unique_ptr<TkmrPrint> print(new TkmrPrint(module, folder, grids));
    // Without a connection the library works on its own file, whatever the kind.
    const int dbKind = connectionText.trimmed().isEmpty() ? 0 : kind;
    const QString name = NextConnectionName();
    // Every failure path closes and removes the named connection. The unfinished print object then
    // dies with an empty connection name, so its destructor closes nothing.
    auto fail = [&](const Failure& failure) {
        CloseConnection(name);
        return failure;
    };
    if (dbKind != 0) {
        const Result<ConnectionSettings> settings = ParseConnectionText(connectionText);
        if (!settings)
            return fail(settings.Error());
        if (const Outcome opened = OpenConnection(settings.Value(), name); !opened)
            return fail(opened.Error());
    } else {
        QString reason;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(folder + QStringLiteral("qvPrint.db"));
            // Waits up to 5000 ms for a locked file before an operation fails.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            if (!db.open())
                reason = db.lastError().text();
        }
        if (!reason.isNull())
            return fail(Failure{kSchemeDatabaseNotOpened, reason});
    }
    Outcome prepared = EnsureSchemeTables(QSqlDatabase::database(name, false), dbKind);
    // Columns are upgraded only after the tables are known to exist.
    if (prepared)
        prepared = UpgradeSchemeColumns(QSqlDatabase::database(name, false));
    if (!prepared)
        return fail(prepared.Error());
    // The connection is recorded only once everything has succeeded.
    print->m_connection = PrintConnection{name, dbKind};
    print->m_conditions = std::make_unique<ConditionEvaluator>(print->m_connection);
    return print;
}

Outcome TkmrPrint::AddGrid(const QString& name, int rows, int cols)
{
    if (name.isEmpty())
        return Failure{kGridNameEmpty};
    m_grids.Add(name, rows, cols);
    return {};
}

void TkmrPrint::SetGridCells(const QString& name, int col, int row, const QString& text)
{
    // An unknown grid name is silently ignored.
    if (StringGrid* grid = m_grids.FindGrid(name))
        grid->SetCells(col, row, text);
}

QString TkmrPrint::DefaultSchemeName() const
{
    return ReadDefaultWay(m_folder, m_module);
}

Result<std::unique_ptr<TprintScene>> TkmrPrint::LoadPage(const QString& schemeName)
{
    auto scene = std::make_unique<TprintScene>(m_module, 210, 297);
    const QString name = schemeName.isEmpty() ? DefaultSchemeName() : schemeName;
    // With no name and no default, the empty scene is returned without touching the database.
    if (name.isEmpty())
        return scene; // no default: the empty new scheme
    QSqlDatabase db = Database();
    // Existence is checked only for an explicit name; a default name is left to LoadScheme to
    // report.
    if (!schemeName.isEmpty()) {
        const Result<bool> exists = SchemeExists(db, m_module, name);
        if (!exists.Ok())
            return exists.Error();
        if (!exists.Value())
            return Failure{kSchemeNotFound, name};
    }
    if (const Outcome loaded = LoadScheme(db, *scene, m_module, name); !loaded)
        return loaded.Error();
    return scene;
}

RenderContext TkmrPrint::MakeRenderContext()
{
    RenderContext context;
    // The context points into this object and is valid only while this print object lives.
    context.grids = &m_grids;
    context.connection = m_connection;
    context.conditions = m_conditions.get();
    return context;
}

Outcome TkmrPrint::ExportPdf(const QString& schemeName, const QString& path)
{
    return Export(schemeName, path, kPdfFileNameMissing, RenderToPdf);
}

Outcome TkmrPrint::ExportXlsx(const QString& schemeName, const QString& path)
{
    return Export(schemeName, path, kXlsxFileNameMissing, RenderToXlsx);
}

Outcome TkmrPrint::Export(const QString& schemeName, const QString& path,
                          const QString& pathMissing,
                          Result<int> (*render)(TprintScene&, RenderContext&, const QString&))
{
    // A whitespace-only path is refused before any scheme is loaded.
    if (path.trimmed().isEmpty())
        return Failure{pathMissing};
    Result<std::unique_ptr<TprintScene>> scene = LoadPage(schemeName);
    if (!scene)
        return scene.Error();
    // A file of empty boxes would pass for a report: a scheme whose tables
    // the host did not give is refused.
    if (const QStringList missing = MissingGrids(*scene.Value(), m_grids); !missing.isEmpty())
        return Failure{kConditionTableMissing, missing.join(QStringLiteral("、"))};
    RenderContext context = MakeRenderContext();
    // Only failure matters here; the count returned by the render function is dropped.
    if (const Result<int> written = render(*scene.Value(), context, path); !written)
        return written.Error();
    return {};
}

} // namespace qvp
