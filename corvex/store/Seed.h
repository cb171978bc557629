#pragma once

#include <QString>

#include <functional>

namespace corvex {

class Database;

/// Free rows a new database comes with, for the windows that fill existing
/// rows rather than append (the teacher-name list, the imports).
struct SeedCapacity {
    static constexpr int Subjects = 30;       // 科目节限, 编号 1..30
    static constexpr int Grades = 20;         // 科目
    static constexpr int Assignments = 300;   // 老师表
    static constexpr int TeacherNames = 150;  // 教师姓名
    static constexpr int VenueLimits = 10;    // 场地限制, 编号 1..10
    static constexpr int Rules = 1;           // 规则
    static constexpr int MissingLessons = 20; // 需补课
    static constexpr int FixedPeriods = 7;    // 固定课, 课节 1..7
};

/// Writes the seed into a database whose tables exist and are empty: the
/// settings rows 1 to 4 (5 days, 7 periods, help boxes on, version "7.1"),
/// the help lines of every window, the hint script and the free rows.
void writeSeed(Database& db);

/// Creates a new database file (and its folder) with the schema and the
/// seed, then lets `populate` fill it (the demo school), all in one
/// transaction. Refuses an existing file; a failure leaves no file behind.
void createDatabaseFile(const QString& path, const std::function<void(Database&)>& populate = {});

} // namespace corvex
