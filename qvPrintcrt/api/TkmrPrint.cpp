#include "api/TkmrPrint.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "print/PdfExport.h"
#include "store/ConnectionText.h"
#include "store/PrintConfig.h"

#include <QSqlError>

#include <atomic>

namespace qvp {

namespace {

QString NextConnectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("qvp-print-%1").arg(next++);
}

void CloseConnection(const QString& name)
{
    if (name.isEmpty())
        return;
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
    m_conditions.reset();
    CloseConnection(m_connection.connectionName);
}

std::unique_ptr<TkmrPrint> TkmrPrint::Create(const QString& module, int kind,
                                             const QString& connectionText,
                                             const QString& programFolder, GridRecs& grids,
                                             QString* error)
{
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    std::unique_ptr<TkmrPrint> print(new TkmrPrint(module, folder, grids));
    // Without a connection the library works on its own file, whatever the kind.
    const int dbKind = connectionText.trimmed().isEmpty() ? 0 : kind;
    const QString name = NextConnectionName();
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        CloseConnection(name);
        return nullptr;
    };
    if (dbKind != 0) {
        QString reason;
        const auto settings = ParseConnectionText(connectionText, &reason);
        if (!settings)
            return fail(reason);
        reason = OpenConnection(*settings, name);
        if (!reason.isEmpty())
            return fail(reason);
    } else {
        QString reason;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(folder + QStringLiteral("qvPrint.db"));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            if (!db.open())
                reason = QStringLiteral("无法打开方案数据库：") + db.lastError().text();
        }
        if (!reason.isEmpty())
            return fail(reason);
    }
    StoreOutcome prepared = EnsureSchemeTables(QSqlDatabase::database(name, false), dbKind);
    if (prepared)
        prepared = UpgradeSchemeColumns(QSqlDatabase::database(name, false));
    if (!prepared)
        return fail(prepared.message);
    print->m_connection = PrintConnection{name, dbKind};
    print->m_conditions = std::make_unique<ConditionEvaluator>(print->m_connection);
    return print;
}

StoreOutcome TkmrPrint::AddGrid(const QString& name, int rows, int cols)
{
    if (name.isEmpty())
        return StoreOutcome::Failure(QStringLiteral("Grid名称不能为空！"));
    m_grids.Add(name, rows, cols);
    return {};
}

void TkmrPrint::SetGridCells(const QString& name, int col, int row, const QString& text)
{
    if (StringGrid* grid = m_grids.FindGrid(name))
        grid->SetCells(col, row, text);
}

QString TkmrPrint::DefaultSchemeName() const
{
    return ReadDefaultWay(m_folder, m_module);
}

std::unique_ptr<TprintScene> TkmrPrint::LoadPage(const QString& schemeName, StoreOutcome& outcome)
{
    auto scene = std::make_unique<TprintScene>(m_module, 210, 297);
    outcome = {};
    const QString name = schemeName.isEmpty() ? DefaultSchemeName() : schemeName;
    if (name.isEmpty())
        return scene; // no default: the empty new scheme
    QSqlDatabase db = Database();
    if (!schemeName.isEmpty() && !SchemeExists(db, m_module, name)) {
        outcome = StoreOutcome::Failure(QStringLiteral("方案不存在：") + name);
        return nullptr;
    }
    outcome = LoadScheme(db, *scene, m_module, name);
    if (!outcome)
        return nullptr;
    return scene;
}

RenderContext TkmrPrint::MakeRenderContext()
{
    RenderContext context;
    context.grids = &m_grids;
    context.connection = m_connection;
    context.conditions = m_conditions.get();
    return context;
}

StoreOutcome TkmrPrint::ExportPdf(const QString& schemeName, const QString& path)
{
    if (path.trimmed().isEmpty())
        return StoreOutcome::Failure(QStringLiteral("请指定PDF文件名！"));
    StoreOutcome outcome;
    std::unique_ptr<TprintScene> scene = LoadPage(schemeName, outcome);
    if (!scene)
        return outcome;
    RenderContext context = MakeRenderContext();
    const QString error = RenderToPdf(*scene, context, path);
    if (!error.isEmpty())
        return StoreOutcome::Failure(error);
    return {};
}

} // namespace qvp
