#pragma once

#include <QString>
#include <QStringList>

namespace corvex {

class Database;
class Session;

// The plan tools of "检查和完成": they build and complete the teaching plan
// `老师表` from the grades table `科目` (a grade's weekly code of subject i
// at position i + 2) and the subject list of `科目节限` (in table order, up
// to the first empty name). Each works on an in-memory copy of the plan and
// writes every change in one transaction, after keeping a copy of the
// database when it rewrites rows; a failure (DbError) changes nothing.
// Each shows its own help boxes while help is on. The lists have no fixed
// room: every subject and every row counts, however many there are.

/// The subject names of `科目节限` in table order, up to the first empty one.
QStringList planSubjectNames(Database& db);

struct GenerateOutcome {
    int written = 0;  // plan rows written
    int appended = 0; // rows appended because the table was too short
};

/// "计划生成": writes the plan's skeleton over the rows of `老师表` from the
/// first one, grade by grade (in the grades table's order, up to the first
/// grade without a name), subject by subject, class by class: for every
/// subject whose code in the grade is present (its low 16 bits are not 0)
/// and every class 1..班数, a row with an empty name, the subject, the grade,
/// the class and weekly code 0. The other columns of a written row keep
/// what they held, and so do the rows after the last one written. When the
/// table has too few rows, rows are appended. The request of "信息表"
/// (`PlanMode`) is the window's business: this generates in any case.
GenerateOutcome generatePlan(Session& session);

/// "检  查": trims the blanks around 姓名, 科目, 年级 and 合作老师 of every
/// row, then for every grade (up to the first without a name) and every
/// subject whose code there is present counts the rows of that grade and
/// subject: more than 班数 and fewer each give an error box. Sets
/// `ProblemFound` and marks progress entry 4. Returns the number of error
/// boxes shown.
int checkPlan(Session& session);

/// "整  理": moves the named rows (姓名 not empty), in their order, to the
/// top of the table with their 姓名, 科目, 年级, 班, 每周信息, 合作老师 and
/// 合作班, and empties those seven columns of the rows below (texts empty,
/// numbers 0). 班级, 合作班级 and 年级序 stay where they are. Returns the
/// number of named rows.
int compactPlan(Session& session);

/// "班级生成": the compaction above (with its help box), then every row's
/// school-wide class number: 班级 := (classes of the grades before the
/// row's grade) + 班, up to the first row without a grade, and 合作班级 the
/// same way from 合作班 for every row (0 where 合作班 is 0: no partner).
/// Marks progress entry 5. Returns the number of rows given a 班级.
int numberPlanClasses(Session& session);

/// "信息生成": every row of a named grade gets as 每周信息 the grade's code
/// of its subject. A row whose subject is not in the subject list keeps its
/// code. Marks progress entry 6. Returns the number of rows given a code.
int fillWeeklyCodes(Session& session);

} // namespace corvex
