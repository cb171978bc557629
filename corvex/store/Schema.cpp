#include "Schema.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"
#include "SqliteStatement.h"

#include <map>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

const QString kInt = u"INTEGER"_s;
const QString kText = u"TEXT"_s;
const QString kKey = u"INTEGER PRIMARY KEY"_s;
const QString kAutoKey = u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;

std::vector<ColumnDef> timetableColumns()
{
    return {{u"编号"_s, kKey},    {u"班级"_s, kInt},    {u"课节"_s, kInt},    {u"星期一"_s, kText},
            {u"星期二"_s, kText}, {u"星期三"_s, kText}, {u"星期四"_s, kText}, {u"星期五"_s, kText},
            {u"星期六"_s, kText}, {u"星期日"_s, kText}};
}

std::vector<ColumnDef> gradeColumns()
{
    std::vector<ColumnDef> cols = {{u"编号"_s, kKey}, {u"年级"_s, kText}, {u"班数"_s, kInt}};
    // Positions 3 to 72: the weekly code of subject i sits at position i + 2.
    for (int i = 1; i <= 70; ++i)
        cols.push_back({u"周"_s + QString::number(i), kInt});
    return cols;
}

std::vector<ColumnDef> teacherTimetableColumns()
{
    return {{u"编号"_s, kKey}, {u"姓名"_s, kText},   {u"课节"_s, kInt}, {u"星期一"_s, kText},
            {u"一班"_s, kInt}, {u"星期二"_s, kText}, {u"二班"_s, kInt}, {u"星期三"_s, kText},
            {u"三班"_s, kInt}, {u"星期四"_s, kText}, {u"四班"_s, kInt}, {u"星期五"_s, kText},
            {u"五班"_s, kInt}, {u"星期六"_s, kText}, {u"六班"_s, kInt}, {u"星期日"_s, kText},
            {u"日班"_s, kInt}};
}

std::vector<TableDef> buildSchema()
{
    return {
        {u"xinxi"_s,
         {{u"编号"_s, kInt},
          {u"窗口"_s, kText},
          {u"内部编号"_s, kInt},
          {u"说明"_s, kText},
          {u"甲"_s, kInt},
          {u"乙"_s, kInt},
          {u"丙"_s, kInt},
          {u"丁"_s, kText}}},
        {u"课表"_s, timetableColumns()},
        {u"大课表"_s, timetableColumns()},
        {u"合班表"_s, timetableColumns()},
        {u"大课"_s, {{u"编号"_s, kKey}, {u"科目"_s, kText}, {u"班级"_s, kInt}, {u"信息"_s, kInt}}},
        {u"合班"_s, {{u"科目"_s, kText}, {u"班级"_s, kInt}, {u"信息"_s, kInt}}},
        {u"科目"_s, gradeColumns()},
        {u"科目节限"_s,
         {{u"编号"_s, kInt},
          {u"科目"_s, kText},
          {u"课节上限"_s, kInt},
          {u"课节下限"_s, kInt},
          {u"序号"_s, kInt},
          {u"列号"_s, kInt}}},
        {u"老师表"_s,
         {{u"编号"_s, kAutoKey},
          {u"姓名"_s, kText},
          {u"班级"_s, kInt},
          {u"科目"_s, kText},
          {u"年级"_s, kText},
          {u"班"_s, kInt},
          {u"每周信息"_s, kInt},
          {u"合作老师"_s, kText},
          {u"合作班级"_s, kInt},
          {u"合作班"_s, kInt},
          {u"年级序"_s, kInt}}},
        {u"老师课表"_s, teacherTimetableColumns()},
        {u"需补课"_s,
         {{u"编号"_s, kKey},
          {u"姓名"_s, kText},
          {u"科目"_s, kText},
          {u"班级"_s, kInt},
          {u"年级"_s, kText},
          {u"班"_s, kInt},
          {u"大和班"_s, kInt}}},
        {u"固定课"_s,
         {{u"编号"_s, kKey},
          {u"课节"_s, kInt},
          {u"星期一"_s, kText},
          {u"星期二"_s, kText},
          {u"星期三"_s, kText},
          {u"星期四"_s, kText},
          {u"星期五"_s, kText},
          {u"星期六"_s, kText}}},
        {u"场地限制"_s,
         {{u"编号"_s, kInt}, {u"科目"_s, kText}, {u"最大数"_s, kInt}, {u"集中程度"_s, kText}}},
        {u"教师姓名"_s, {{u"姓名"_s, kText}, {u"科目"_s, kText}}},
        {u"规则"_s,
         {{u"编号"_s, kAutoKey},
          {u"姓名"_s, kText},
          {u"科目"_s, kText},
          {u"年级"_s, kText},
          {u"班"_s, kInt},
          {u"班级"_s, kInt},
          {u"时间（天）"_s, kInt},
          {u"时间（节）"_s, kInt},
          {u"规则"_s, u"BOOLEAN"_s}}},
    };
}

} // namespace

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const auto& c : columns)
        names << c.name;
    return names;
}

QString TableDef::createStatement() const
{
    QStringList cols;
    for (const auto& c : columns)
        cols << Database::quoteName(c.name) + u' ' + c.type;
    return u"create table "_s + Database::quoteName(name) + u" ("_s + cols.join(u", "_s) + u')';
}

const std::vector<TableDef>& timetableSchema()
{
    static const std::vector<TableDef> schema = buildSchema();
    return schema;
}

const TableDef& tableDefinition(const QString& name)
{
    for (const auto& t : timetableSchema())
        if (t.name == name)
            return t;
    throw DbError(texts::tableUndefined.arg(name));
}

void createSchema(Database& db)
{
    Transaction tx(db);
    for (const auto& t : timetableSchema())
        if (!db.hasTable(t.name))
            db.exec(t.createStatement());
    tx.commit();
}

QString missingColumn(Database& db)
{
    std::map<QString, QStringList> all;
    bool known = false;
    if (db.isSqlite()) {
        // Every table's columns in one statement; a file that cannot be
        // read is asked table by table, as the driver answers.
        try {
            SqliteStatement q(db, u"select m.name, p.name from sqlite_master m, "
                                  u"pragma_table_info(m.name) p where m.type='table'"_s);
            while (q.step())
                all[q.text(0)] << q.text(1);
            known = true;
        } catch (const DbError&) {
            all.clear();
        }
    }
    const QStringList present = known ? QStringList() : db.tables();
    for (const TableDef& table : timetableSchema()) {
        if (known ? !all.contains(table.name) : !present.contains(table.name))
            continue;
        const QStringList columns = known ? all[table.name] : db.columns(table.name);
        for (const ColumnDef& column : table.columns)
            if (!columns.contains(column.name))
                return texts::columnMissing.arg(table.name, column.name);
    }
    return {};
}

} // namespace corvex
