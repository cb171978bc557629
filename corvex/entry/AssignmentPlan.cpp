#include "AssignmentPlan.h"

#include "PlanRows.h"

#include "common/TextUtil.h"
#include "store/Backups.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/Table.h"
#include "store/WindowHelp.h"
#include "texts/EntryTexts.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

using F = PlanRows::Field;

/// A row of the grades table `科目`: its name, its class count and its
/// weekly codes by subject number.
struct Grade {
    QString name;
    qint64 classes = 0;
    std::vector<qint64> codes; // codes[i - 1]: subject i (position i + 2)

    qint64 code(int subject) const
    {
        return subject >= 1 && subject <= static_cast<int>(codes.size())
                   ? codes[static_cast<std::size_t>(subject - 1)]
                   : 0;
    }
};

std::vector<Grade> readGrades(Database& db)
{
    std::vector<Grade> grades;
    Table t(db, u"科目"_s);
    for (t.first(); !t.eof(); t.next()) {
        Grade g;
        g.name = t.text(u"年级"_s);
        g.classes = t.integer(u"班数"_s);
        for (int pos = 3; pos < t.fieldCount(); ++pos)
            g.codes.push_back(t.integer(pos));
        grades.push_back(std::move(g));
    }
    return grades;
}

/// Codes are read as 16-bit values: a code is there when those bits are.
bool isPresent(qint64 code)
{
    return (code & 0xFFFF) != 0;
}

/// The classes of the grades before the first one named `grade` (all of
/// them when none is): the number the grade's class 1 follows.
qint64 classOffset(const std::vector<Grade>& grades, const QString& grade)
{
    qint64 offset = 0;
    for (const Grade& g : grades) {
        if (g.name == grade)
            break;
        offset += g.classes;
    }
    return offset;
}

/// Keeps a copy of the database when the plan is about to change, then
/// writes it in one transaction.
void savePlan(Session& session, const PlanRows& plan)
{
    if (!plan.isChanged())
        return;
    session.keepBackup(BackupReason::AssignmentPlan);
    Transaction tx(session.db());
    plan.save(session.db());
    tx.commit();
}

/// The compaction in memory; returns the number of named rows.
int compactRows(PlanRows& plan)
{
    struct Kept {
        QString teacher, subject, grade, partnerTeacher;
        qint64 classInGrade = 0, code = 0, partnerClass = 0;
    };
    std::vector<Kept> kept;
    for (int r = 0; r < plan.size(); ++r) {
        if (plan.text(r, F::Teacher).isEmpty())
            continue;
        kept.push_back({plan.text(r, F::Teacher), plan.text(r, F::Subject), plan.text(r, F::Grade),
                        plan.text(r, F::PartnerTeacher), plan.integer(r, F::ClassInGrade),
                        plan.integer(r, F::Code), plan.integer(r, F::PartnerClass)});
    }
    const int count = static_cast<int>(kept.size());
    for (int r = 0; r < plan.size(); ++r) {
        const Kept k = r < count ? kept[static_cast<std::size_t>(r)] : Kept{};
        plan.setText(r, F::Teacher, k.teacher);
        plan.setText(r, F::Subject, k.subject);
        plan.setText(r, F::Grade, k.grade);
        plan.setInteger(r, F::ClassInGrade, k.classInGrade);
        plan.setInteger(r, F::Code, k.code);
        plan.setText(r, F::PartnerTeacher, k.partnerTeacher);
        plan.setInteger(r, F::PartnerClass, k.partnerClass);
    }
    return count;
}

} // namespace

QStringList planSubjectNames(Database& db)
{
    QStringList names;
    Table t(db, u"科目节限"_s);
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(u"科目"_s);
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

GenerateOutcome generatePlan(Session& session)
{
    Database& db = session.db();
    const QStringList subjects = planSubjectNames(db);
    const std::vector<Grade> grades = readGrades(db);
    PlanRows plan;
    plan.load(db);

    GenerateOutcome outcome;
    int row = 0;
    for (const Grade& g : grades) {
        if (g.name.isEmpty())
            break;
        for (int i = 1; i <= subjects.size(); ++i) {
            if (!isPresent(g.code(i)))
                continue;
            for (qint64 c = 1; c <= g.classes; ++c) {
                // Past the last row the plan goes on in new rows: nothing
                // written before is ever written over.
                if (row == plan.size()) {
                    plan.append();
                    ++outcome.appended;
                }
                plan.setText(row, F::Teacher, {});
                plan.setText(row, F::Subject, subjects[i - 1]);
                plan.setText(row, F::Grade, g.name);
                plan.setInteger(row, F::ClassInGrade, c);
                plan.setInteger(row, F::Code, 0);
                ++row;
            }
        }
    }
    outcome.written = row;
    savePlan(session, plan);
    return outcome;
}

int checkPlan(Session& session)
{
    Database& db = session.db();
    HintState& hints = session.hints();
    hints.ProblemFound = 0;
    showHelpBox(session, texts::planCheckHelp);

    PlanRows plan;
    plan.load(db);
    for (int r = 0; r < plan.size(); ++r)
        for (F f : {F::Teacher, F::Subject, F::Grade, F::PartnerTeacher})
            if (const QString text = plan.text(r, f); TrimBlanks(text) != text)
                plan.setText(r, f, TrimBlanks(text));
    savePlan(session, plan);

    // Rows by grade and subject, as the check counts them.
    QHash<QString, QHash<QString, int>> counts;
    for (int r = 0; r < plan.size(); ++r)
        ++counts[plan.text(r, F::Grade)][plan.text(r, F::Subject)];

    const QStringList subjects = planSubjectNames(db);
    int problems = 0;
    for (const Grade& g : readGrades(db)) {
        const QString grade = TrimBlanks(g.name);
        if (grade.isEmpty())
            break;
        for (int i = 1; i <= subjects.size(); ++i) {
            if (!isPresent(g.code(i)))
                continue;
            const QString subject = TrimBlanks(subjects[i - 1]);
            const int count = counts.value(grade).value(subject);
            if (count == g.classes)
                continue;
            hints.ProblemFound = 1;
            ++problems;
            session.prompter().error(
                (count > g.classes ? texts::planTooManyTeachers : texts::planTooFewTeachers)
                    .arg(grade, subject));
        }
    }
    hints.mark(ProgressEntry::AssignmentsCheck, hints.ProblemFound == 0);
    return problems;
}

int compactPlan(Session& session)
{
    showHelpBox(session, texts::planCompactHelp);
    PlanRows plan;
    plan.load(session.db());
    const int named = compactRows(plan);
    savePlan(session, plan);
    return named;
}

int numberPlanClasses(Session& session)
{
    Database& db = session.db();
    showHelpBox(session, texts::planCompactHelp);
    PlanRows plan;
    plan.load(db);
    compactRows(plan);
    showHelpBox(session, texts::planNumberHelp);

    const std::vector<Grade> grades = readGrades(db);
    // Every row is numbered, the last one too.
    int numbered = 0;
    for (int r = 0; r < plan.size(); ++r) {
        const QString grade = plan.text(r, F::Grade);
        if (grade.isEmpty())
            break;
        plan.setInteger(r, F::ClassNumber,
                        classOffset(grades, grade) + plan.integer(r, F::ClassInGrade));
        ++numbered;
    }
    for (int r = 0; r < plan.size(); ++r) {
        const qint64 partner = plan.integer(r, F::PartnerClass);
        // Partner class 0 is "no partner", in every grade.
        plan.setInteger(r, F::PartnerClassNumber,
                        partner == 0 ? 0 : classOffset(grades, plan.text(r, F::Grade)) + partner);
    }
    savePlan(session, plan);
    session.hints().mark(ProgressEntry::ClassNumbers, true);
    return numbered;
}

int fillWeeklyCodes(Session& session)
{
    Database& db = session.db();
    showHelpBox(session, texts::planCodesHelp);
    showHelpBox(session, texts::planCodesWarningHelp);
    const QStringList subjects = planSubjectNames(db);
    PlanRows plan;
    plan.load(db);

    // The last grade of a name decides, as when every grade row is applied
    // in turn.
    std::vector<bool> filled(static_cast<std::size_t>(plan.size()), false);
    for (const Grade& g : readGrades(db)) {
        if (g.name.isEmpty())
            continue;
        for (int r = 0; r < plan.size(); ++r) {
            if (plan.text(r, F::Grade) != g.name)
                continue;
            const int j = static_cast<int>(subjects.indexOf(plan.text(r, F::Subject))) + 1;
            if (j == 0)
                continue;
            plan.setInteger(r, F::Code, g.code(j));
            filled[static_cast<std::size_t>(r)] = true;
        }
    }
    savePlan(session, plan);
    session.hints().mark(ProgressEntry::AssignmentInfo, true);
    return static_cast<int>(std::count(filled.begin(), filled.end(), true));
}

} // namespace corvex
