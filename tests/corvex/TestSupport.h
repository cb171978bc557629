#pragma once

#include "common/HintState.h"
#include "store/Database.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

/// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

/// Sizes show as width x height.
inline void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << 'x' << size.height();
}

namespace corvex {

/// Window steps show as their numbers.
inline void PrintTo(WindowStepCode code, std::ostream* os)
{
    *os << "WindowStep " << static_cast<int>(code);
}

} // namespace corvex

namespace corvex::test {

/// A database file of its own in a temporary folder, removed afterwards.
class TestDb
{
public:
    enum class Content {
        SchemaOnly, // every table, no rows at all
        Seeded,     // as a new installation creates it
        Demo,       // the demo school
    };
    explicit TestDb(Content content = Content::Seeded);

    const QString& path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    /// A new connection to the file.
    std::unique_ptr<Database> open() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

/// Creates a table with the given columns (all TEXT unless typed, e.g.
/// "n INTEGER") and rows of values, for tests of the positional table.
void createTable(Database& db, const QString& name, const QStringList& columns,
                 const std::vector<QVariantList>& rows);

/// Every table of a database file, row by row in stored order, as one text:
/// two states of a database compare equal when their texts do.
QString databaseText(const QString& path);

/// Every value of one column in stored order, as text.
QStringList columnTexts(Database& db, const QString& table, const QString& column);

/// The plan's named rows as "name/subject/grade/class", sorted, so plans
/// listed class by class and subject by subject compare equal.
QStringList planRows(Database& db);

/// Every row of every table, in stored order, each value as an SQL literal
/// (so NULL, '' and 0 differ): equal dumps mean byte-identical tables.
QStringList dumpTables(Database& db);

} // namespace corvex::test
