/*
 * Edits the fixed lessons in `固定课`, one row per period and one column per day. Becoming active
 * numbers the rows and rebuilds the period and grade lists. The day and period boxes are only held
 * as texts until a lesson is chosen. chooseLesson then writes the lesson into the row numbered by
 * the period, under the column named by the day. chooseGrade fills the class list from `科目`, and
 * confirm checks the grade and class against it before writeFixedLessons copies the lessons into
 * the timetable. Each successful write reloads the grid so it shows the stored table.
 */
#include "OldFormModel.h"

#include "FixedLessons.h"

#include "common/TextUtil.h"
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

const QString kFixed = u"固定课"_s;
const QString kGrades = u"科目"_s;
const QString kGradeName = u"年级"_s;
const QString kClasses = u"班数"_s;

/// The classes of the first grade of that name; -1 when there is none.
qint64 classesOf(Database& db, const QString& grade)
{
    // The scan runs in table order and returns on the first match, so a later row with the same
    // grade name is never read.
    Table t(db, kGrades);
    for (t.first(); !t.eof(); t.next())
        if (t.text(kGradeName) == grade)
            return t.integer(kClasses);
    return -1;
}

} // namespace

OldFormModel::OldFormModel(Session& session)
    : GridFormModel(session, {.table = kFixed,
                              .helpWindow = texts::fixedLessonsHelpWindow,
                              .helpLineCount = 3,
                              .activationHelp = {texts::fixedLessonsActivationHelp},
                              .closingHelp = {texts::fixedLessonsClosingHelp}})
{
    grid().setColumnWidth(0, 3);
    grid().setColumnWidth(1, 3);
}

void OldFormModel::activate()
{
    // The rows are numbered before the base activation reads the grid, so the grid already shows
    // rows 1 to `PeriodsPerDay`.
    numberFixedLessonRows(session());
    GridFormModel::activate();

    m_day.clear();
    m_period.clear();
    m_lesson.clear();
    m_grade.clear();
    m_class.clear();
    m_classes.clear();
    m_periods.clear();
    // The list follows `PeriodsPerDay` as it is now, for example 7 gives "1" to "7"; a later
    // change shows only after the next activation.
    for (int p = 1; p <= session().params().PeriodsPerDay; ++p)
        m_periods << QString::number(p);
    // The whole-school entry comes first, and a grade after an unnamed one is never offered.
    m_grades = {texts::fixedLessonsWholeSchool};
    Table t(session().db(), kGrades);
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(kGradeName);
        if (name.isEmpty())
            break;
        m_grades << name;
    }
}

QStringList OldFormModel::dayChoices()
{
    QStringList days;
    // These six names serve both as the box's choices and as the column names chooseLesson writes
    // to.
    for (int d = 1; d <= 6; ++d)
        days << DayFieldName(d);
    return days;
}

QStringList OldFormModel::lessonChoices()
{
    // The leading empty entry is what lets a cell be cleared.
    return QStringList{QString()} + texts::fixedLessonsChoices;
}

bool OldFormModel::chooseLesson(const QString& text)
{
    Session& s = session();
    // The lesson text is kept on a refusal, so the box still shows what was chosen.
    m_lesson = text;
    if (m_day.isEmpty() || m_period.isEmpty()) {
        s.prompter().error(texts::fixedLessonsChooseSlot);
        return false;
    }
    if (!dayChoices().contains(m_day)) {
        s.prompter().error(texts::fixedLessonsNoSuchDay.arg(m_day));
        return false;
    }
    const int periods = s.params().PeriodsPerDay;
    bool ok = false;
    // Blanks around the number are allowed: with 7 periods, " 3 " is row 3, while "0" or "8" is
    // refused.
    const int p = m_period.trimmed().toInt(&ok);
    if (!ok || p < 1 || p > periods) {
        s.prompter().error(texts::fixedLessonsNoSuchPeriod.arg(m_period).arg(periods));
        return false;
    }

    Database& db = s.db();
    Transaction tx(db);
    Table t(db, kFixed);
    // The rows were numbered on becoming active; a row gone since (the
    // periods changed meanwhile) is added back, never another row written.
    if (t.recordCount() < p) {
        numberFixedLessonRows(s);
        t.reopen();
    }
    // Row p is the p-th row because numbering keeps rows 1 to `PeriodsPerDay` first and in order.
    t.goToRow(p);
    // The day text is used as the field name, which is why it had to be one of dayChoices.
    t.setText(m_day, text);
    t.post();
    tx.commit();

    // The box is emptied only after the commit.
    m_lesson.clear();
    grid().reload();
    return true;
}

void OldFormModel::chooseGrade(const QString& text)
{
    m_grade = text;
    m_class.clear();
    m_classes.clear();
    // An unknown grade or the whole-school entry gets -1, leaving the class list empty; a grade
    // with 班数 3 gets "", "1", "2", "3".
    const qint64 classes = classesOf(session().db(), text);
    if (classes < 1)
        return;
    m_classes << QString();
    for (qint64 c = 1; c <= classes; ++c)
        m_classes << QString::number(c);
}

bool OldFormModel::confirm()
{
    Session& s = session();
    if (TrimBlanks(m_grade).isEmpty()) {
        s.prompter().error(texts::fixedLessonsChooseGrade);
        return false;
    }
    // A value of 0 stands for every class of the grade, or of the school.
    int classInGrade = 0;
    if (m_grade != texts::fixedLessonsWholeSchool) {
        const qint64 classes = classesOf(s.db(), m_grade);
        if (classes < 1) {
            s.prompter().error(texts::fixedLessonsGradeMissing.arg(m_grade));
            return false;
        }
        // An empty class box keeps 0, the whole grade.
        if (!m_class.trimmed().isEmpty()) {
            bool ok = false;
            classInGrade = m_class.trimmed().toInt(&ok);
            if (!ok || classInGrade < 1 || classInGrade > classes) {
                s.prompter().error(texts::fixedLessonsClassMissing.arg(m_grade, m_class));
                return false;
            }
        }
    }
    writeFixedLessons(s, m_grade, classInGrade);
    // The step is marked only when writeFixedLessons returns; a DbError from it skips the mark.
    s.hints().mark(ProgressEntry::FixedLessons, true);
    // The trimmed lessons show in the grid.
    grid().reload();
    return true;
}

} // namespace corvex
