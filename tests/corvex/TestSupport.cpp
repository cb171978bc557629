/*
 * Builds and inspects disposable database files for the tests. TestDb makes a file in its own
 * temporary folder in one of three starting states and hands out new connections to it. The free
 * functions create ad hoc tables and turn table contents into text that tests can compare. The
 * dumps order rows by SQLite's rowid, so stored order is what gets compared, not key order.
 */
#include "TestSupport.h"

#include "store/DemoSchool.h"
#include "store/Schema.h"
#include "store/Seed.h"
#include "store/Table.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace corvex::test {

using namespace Qt::StringLiterals;

TestDb::TestDb(Content content)
{
    // The temporary folder is created by m_dir before the body runs. If that failed there is
    // nowhere to put the file, so construction throws.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir.filePath(u"Data/crvdb.db"_s);
    switch (content) {
    case Content::SchemaOnly: {
        ConnectionParams params;
        params.databaseName = m_path;
        // The file is opened with CreateNew at a path inside Data, so that subfolder is made
        // first.
        QDir().mkpath(m_dir.filePath(u"Data"_s));
        // This connection is local to the case block and closes when the block ends, before any
        // test opens the file.
        Database db(params, Database::OpenMode::CreateNew);
        createSchema(db);
        break;
    }
    case Content::Seeded:
        createDatabaseFile(m_path);
        break;
    case Content::Demo:
        createDatabaseFile(m_path, writeDemoSchool);
        break;
    }
}

std::unique_ptr<Database> TestDb::open() const
{
    ConnectionParams params;
    params.databaseName = m_path;
    auto db = std::make_unique<Database>(params);
    // Test files need no protection against power loss; without the
    // flushes a fixture's row-by-row set-up takes milliseconds.
    db->exec(u"pragma synchronous = off"_s);
    return db;
}

void createTable(Database& db, const QString& name, const QStringList& columns,
                 const std::vector<QVariantList>& rows)
{
    QStringList defs;
    for (const QString& c : columns)
        defs << (c.contains(u' ') ? c : c + u" TEXT"_s);
    db.exec(u"create table %1 (%2)"_s.arg(Database::quoteName(name), defs.join(u", "_s)));
    for (const auto& values : rows) {
        QSqlQuery q(db.handle());
        QStringList marks;
        // Placeholders are counted per row from its own values. A row whose count differs from the
        // table's columns fails exec and throws.
        for (int i = 0; i < values.size(); ++i)
            marks << u"?"_s;
        q.prepare(
            u"insert into %1 values (%2)"_s.arg(Database::quoteName(name), marks.join(u","_s)));
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error("cannot insert a test row");
    }
}

QString databaseText(const QString& path)
{
    ConnectionParams params;
    params.databaseName = path;
    Database db(params);
    QString text;
    QSqlQuery tables(db.handle());
    // Each table's create statement comes before its rows, so a schema change alters the text as
    // well.
    tables.exec(u"select name, sql from sqlite_master where type = 'table' order by name"_s);
    while (tables.next()) {
        text += tables.value(1).toString() + u'\n';
        QSqlQuery rows(db.handle());
        rows.exec(u"select * from %1 order by _rowid_"_s.arg(
            Database::quoteName(tables.value(0).toString())));
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < rows.record().count(); ++i)
                cells << (rows.value(i).isNull() ? u"<null>"_s : rows.value(i).toString());
            text += cells.join(u'\t') + u'\n';
        }
    }
    return text;
}

QStringList columnTexts(Database& db, const QString& table, const QString& column)
{
    Table t(db, table);
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.text(column);
    return out;
}

QStringList dumpTables(Database& db)
{
    QStringList out;
    QStringList tables = db.handle().tables();
    // Sorting makes the table order independent of what the driver returns.
    tables.sort();
    for (const QString& table : tables) {
        QStringList columns;
        QSqlQuery info(db.handle());
        info.exec(u"pragma table_info(%1)"_s.arg(Database::quoteName(table)));
        while (info.next())
            columns << u"quote(%1)"_s.arg(Database::quoteName(info.value(1).toString()));
        out << u"== "_s + table;
        QSqlQuery rows(db.handle());
        rows.exec(u"select %1 from %2 order by _rowid_"_s.arg(columns.join(u", "_s),
                                                              Database::quoteName(table)));
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i)
                cells << rows.value(i).toString();
            out << cells.join(u'|');
        }
    }
    return out;
}

QStringList planRows(Database& db)
{
    QStringList rows;
    Table t(db, u"老师表"_s);
    for (t.first(); !t.eof(); t.next())
        if (!t.text(u"姓名"_s).isEmpty())
            rows << QStringList{t.text(u"姓名"_s), t.text(u"科目"_s), t.text(u"年级"_s),
                                t.text(u"班"_s)}
                        .join(u'/');
    rows.sort();
    return rows;
}

} // namespace corvex::test
