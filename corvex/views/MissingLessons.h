#pragma once

#include <QString>

#include <vector>

namespace corvex {

class Database;

/// A row of 需补课: an assignment whose ordinary lessons are not all placed.
struct MissingLesson {
    QString teacher;         // 姓名; empty: a free row
    QString subject;         // 科目
    int classNumber = 0;     // 班级
    QString grade;           // 年级
    qint64 classInGrade = 0; // 班
    qint64 combined = 0;     // 大和班 (read only)
};

/// Empties 姓名, 科目 and 班级 of every row, then writes the lessons into the
/// rows from the top (年级 and 班 too), appending rows when the table has
/// too few. Call inside a transaction.
void writeMissingLessons(Database& db, const std::vector<MissingLesson>& lessons);

/// Every row of 需补课 in stored order.
std::vector<MissingLesson> readMissingLessons(Database& db);

} // namespace corvex
