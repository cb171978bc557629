#include "render/EvaluateCondition.h"

#include "common/Texts.h"

#include "grid/StringGrid.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace qvp {

namespace {

// A header as a column name. Unquoted names in a server's SQL fold to lower
// case, so the column takes the folded name and the expression may write the
// header as it stands.
QString ColumnName(const QString& header, bool server)
{
    QString name = header;
    if (server) {
        for (QChar& c : name)
            if (c.unicode() < 0x80)
                c = c.toLower();
    }
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QString NoTableText()
{
    return kConditionTableMissing;
}

QString ConditionErrorText()
{
    return kConditionError;
}

ConditionEvaluator::ConditionEvaluator(PrintConnection connection)
    : m_connection(std::move(connection))
{
}

ConditionEvaluator::~ConditionEvaluator()
{
    if (!m_scratchName.isEmpty()) {
        QSqlDatabase::database(m_scratchName, false).close();
        QSqlDatabase::removeDatabase(m_scratchName);
    }
}

QString ConditionEvaluator::ScratchConnection()
{
    if (m_scratchName.isEmpty()) {
        static std::atomic<int> next{0};
        m_scratchName = QStringLiteral("qvp-condition-%1").arg(next++);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_scratchName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    return m_scratchName;
}

QString ConditionEvaluator::Evaluate(const StringGrid* grid, const QString& expression, int row)
{
    if (!grid)
        return NoTableText();
    const bool server = m_connection.kind != 0 && m_connection.IsOpen();
    QSqlDatabase db =
        server ? m_connection.Database() : QSqlDatabase::database(ScratchConnection(), false);
    if (!db.isOpen())
        return ConditionErrorText();

    const QString table =
        QStringLiteral("print_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
        QLatin1Char('_') + QString::number(++m_counter);
    QStringList columns = {server ? QStringLiteral("a varchar(10)") : QStringLiteral("a")};
    QStringList marks = {QStringLiteral("?")};
    QStringList used;
    QVariantList values = {QStringLiteral(" ")};
    for (int c = 0; c < grid->ColCount(); ++c) {
        const QString header = grid->Cells(c, 0);
        if (header.isEmpty() || !expression.contains(header) ||
            used.contains(header, Qt::CaseInsensitive))
            continue; // the first column of a header wins, as in every lookup
        used << header;
        columns << ColumnName(header, server) +
                       (server ? QStringLiteral(" varchar(1000)") : QStringLiteral(" NUMERIC"));
        marks << QStringLiteral("?");
        values << grid->Cells(c, row);
    }

    QString result = ConditionErrorText();
    QSqlQuery q(db);
    const QString create =
        (server ? QStringLiteral("create temporary table ") : QStringLiteral("create table ")) +
        table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (q.exec(create)) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into ") + table + QStringLiteral(" values (") +
                       marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (const QVariant& v : values)
            insert.addBindValue(v);
        if (insert.exec()) {
            // Running the designer's own expression is the point of a condition,
            // but on a server it runs in a read-only transaction: a scheme
            // imported from elsewhere cannot change the host's data through it
            // (a second statement in the expression fails, and is rolled back).
            const bool readOnly = server && db.transaction();
            if (readOnly)
                QSqlQuery(db).exec(QStringLiteral("set transaction read only"));
            {
                QSqlQuery select(db);
                select.setForwardOnly(true);
                if (select.exec(QStringLiteral("select ") + expression +
                                QStringLiteral(" as aa from ") + table) &&
                    select.next())
                    result = select.value(0).toString();
            }
            if (readOnly)
                db.rollback();
        }
        QSqlQuery drop(db);
        drop.exec(QStringLiteral("drop table ") + table);
    }
    return result;
}

QString EvaluateCondition(const StringGrid* grid, const QString& expression, int row,
                          ConditionEvaluator& evaluator)
{
    return evaluator.Evaluate(grid, expression, row);
}

} // namespace qvp
