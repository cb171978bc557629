#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace corvex {

class Database;

struct ColumnDef {
    QString name;
    QString type; // SQL type, key clause included
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;

    QStringList columnNames() const;
    QString createStatement() const;
};

/// Every table of the timetable database with its columns in table order.
/// The order is part of the format: several readers take columns by
/// position (the day columns of the timetables from position 3, the weekly
/// codes of the grades table from position 3). Tables with a key assigned
/// by the database keep it in `编号`; the others are kept in insertion
/// order by SQLite's row id, which is their stored order.
const std::vector<TableDef>& timetableSchema();

/// The definition of one table; throws DbError for an unknown name.
const TableDef& tableDefinition(const QString& name);

/// The first column of the schema that a table of the database lacks, as
/// the message that says so ("表“课表”缺少字段“星期三”…"); empty when every
/// table present has all of its columns. Readers take columns by position
/// and by name, so such a table would be read wrongly by some operations
/// and refused by others.
QString missingColumn(Database& db);

/// Creates every table that does not exist yet.
void createSchema(Database& db);

} // namespace corvex
