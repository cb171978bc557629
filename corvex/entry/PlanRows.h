#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace corvex {

class Database;

/// The teaching plan `老师表` held in memory, every row in stored order, for
/// the plan tools that rewrite it as a whole. Each field keeps the value as
/// stored (NULL included) beside the value the tool gives it, so `save`
/// writes exactly the fields whose stored value changes, appended rows
/// after the others in their order. A tool loads, works, and saves inside
/// one transaction; until then the database is untouched.
class PlanRows
{
public:
    /// The columns of 老师表 the tools read and write, in table order.
    enum Field {
        Key,                // 编号 (given by the database; never written)
        Teacher,            // 姓名
        ClassNumber,        // 班级
        Subject,            // 科目
        Grade,              // 年级
        ClassInGrade,       // 班
        Code,               // 每周信息
        PartnerTeacher,     // 合作老师
        PartnerClassNumber, // 合作班级
        PartnerClass,       // 合作班
    };
    static constexpr int FieldCount = PartnerClass + 1;
    static QString fieldName(Field field);

    /// Reads every row of 老师表. Throws DbError.
    void load(Database& db);
    /// Writes the changed fields and the appended rows (call inside a
    /// transaction). Throws DbError.
    void save(Database& db) const;

    int size() const { return static_cast<int>(m_rows.size()); }
    /// Rows count from 0 here.
    QString text(int row, Field field) const;
    qint64 integer(int row, Field field) const;

    void setText(int row, Field field, const QString& value);
    void setInteger(int row, Field field, qint64 value);

    /// Adds an empty row at the end; returns its index.
    int append();
    int appendedCount() const;
    /// Whether `save` has anything to write.
    bool isChanged() const;

private:
    struct Row {
        qint64 rowid = 0; // 0: appended, not stored yet
        std::array<QVariant, FieldCount> stored{};
        std::array<QVariant, FieldCount> value{};
        std::array<bool, FieldCount> dirty{};
    };

    void set(int row, Field field, const QVariant& value, bool same);

    std::vector<Row> m_rows;
};

} // namespace corvex
