/*
 * Backs the grades form: a grid over the grade table, where each subject of the subject table owns
 * one column holding a four-digit lesson code, followed by a note column and a total column.
 * activate recomputes each grade's weekly total, blanks grades that look mistyped, then lets
 * GridFormModel read the grid. close zeroes the note and total columns and records the class
 * count. chooseGrade, chooseSubject and changeCount drive the edit group and save writes its code,
 * while tidy trims names and checks every code against the week.
 */
#include "SubjectFormModel.h"

#include "common/TextUtil.h"
#include "common/WeeklyCode.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Session.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// kGradeName and kClasses are the name and class-count columns of this table; kSubjects is the
// table whose rows name the subjects.
const QString kGrades = u"科目"_s;
const QString kGradeName = u"年级"_s;
const QString kClasses = u"班数"_s;
const QString kSubjects = u"科目节限"_s;
const QString kSubjectName = u"科目"_s;

// The code of subject i sits at position i + 2 of a grade row.
constexpr int kFirstSubjectColumn = 3;
// Widths in characters: the number and the class columns, the codes.
constexpr int kNumberWidth = 4;
// These widths are applied in setColumnLook; the note and total columns get width 0 there.
constexpr int kCodeWidth = 3;

bool isValidCode(qint64 code)
{
    // Codes of up to four digits; 0 means no lessons and passes.
    return code >= 0 && code <= 9999;
}

/// The subjects of `科目节限` in table order, up to the first row without a
/// name: the order that gives each subject its column.
QStringList readSubjectNames(Database& db)
{
    QStringList names;
    Table t(db, kSubjects);
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(kSubjectName);
        // An empty name ends the list, so subjects after a gap get no column.
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

const QString& explanationOf(LessonKind kind)
{
    switch (kind) {
    case LessonKind::Single:
        return texts::singleLessonExplained;
    case LessonKind::Double:
        return texts::doubleLessonExplained;
    case LessonKind::Combined:
        return texts::combinedLessonExplained;
    case LessonKind::Ordinary:
        break;
    }
    // Ordinary, and any value outside the enum, gets the ordinary explanation.
    return texts::ordinaryLessonExplained;
}

/// A count box's text as its number, -1 when it is not a digit.
int countOf(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Example: " 7 " gives 7, while "10" and "x" give -1; the count boxes offer only 0..6, yet
    // 7..9 are accepted here.
    return ok && n >= 0 && n <= 9 ? n : -1;
}

// Class numbers are bytes everywhere else: a count that does not fit is
// not stored (it would be read back as another count).
bool classCountFits(qint64 classes)
{
    return classes >= 0 && classes <= 255;
}

/// `Label1` with the class count; `line` has the count as %1.
QString classTotalLine(qint64 classes, const QString& line)
{
    // Outside 0..255 the line shows the out-of-range text instead of the given line.
    return classCountFits(classes) ? line.arg(classes)
                                   : texts::gradesClassTotalOutOfRange.arg(classes);
}

} // namespace

CodeAdvice adviseCode(qint64 code, int daysPerWeek)
{
    using enum CodeAdvice::Verdict;
    if (code < 0)
        return {Negative};
    if (!isValidCode(code))
        return {TooLong};
    const CodeSplit split = splitCode(code);
    int ordinary = split.ordinary;
    int doubles = split.doubles;
    int combined = split.combined;
    // Single lessons are not counted against the days; only ordinary, double and combined lessons
    // are compared with daysPerWeek.
    int excess = ordinary + doubles + combined - daysPerWeek;
    if (excess <= 0)
        return {Fine};
    // take moves up to the remaining excess out of one count and returns how many it moved.
    const auto take = [&excess](int& from) {
        const int n = std::min(from, excess);
        from -= n;
        excess -= n;
        return n;
    };
    int single = split.single;
    single += take(ordinary);
    // Ordinary lessons become single ones first, then combined ones.
    single += take(combined);
    // A double lesson is two periods: it becomes two single lessons.
    single += 2 * take(doubles);
    // Example: single 1, doubles 0, combined 3, ordinary 3 with 5 days gives excess 1, taken from
    // ordinary, so single 2 and the suggestion is 2032. More than 9 singles would not fit one
    // digit.
    if (single > 9)
        return {TooMany};
    return {Suggest, single * 1000 + doubles * 100 + combined * 10 + ordinary};
}

int gradeWeeklyPeriods(const std::vector<qint64>& codes)
{
    int total = 0;
    for (const qint64 code : codes)
        if (isValidCode(code))
            total += splitCode(code).weeklyPeriods();
    return total;
}

SubjectFormModel::SubjectFormModel(Session& session)
    : GridFormModel(session, {.table = kGrades,
                              .helpWindow = texts::gradesHelpWindow,
                              .helpLineCount = 6,
                              .activationHelp = texts::gradesActivationHelp,
                              .closingHelp = {texts::gradesClosingHelp}})
{
    // The label shown before any activation; clearEditor then sets every box to its starting
    // state.
    m_message = texts::gradesClassTotalLabel;
    clearEditor();
}

QStringList SubjectFormModel::countChoices()
{
    QStringList choices;
    // Offers 0..6 only, though countOf accepts any single digit.
    for (int n = 0; n <= 6; ++n)
        choices << QString::number(n);
    return choices;
}

void SubjectFormModel::activate()
{
    Database& db = session().db();
    m_subjects = readSubjectNames(db);
    // k is the number of named subjects; subject i's code is read from column i + 2 only while
    // that column exists.
    const int k = subjectCount();
    m_active = true;

    // Every grade's weekly periods, up to the first grade without a name.
    // A grade of almost no lessons and no classes is taken for a row typed
    // by mistake: its name is removed, which ends the list of grades there
    // from now on.
    std::vector<QString> blanked;
    {
        Transaction tx(db);
        Table t(db, kGrades);
        // Kept for setColumnLook, which also covers columns the grid may not report.
        m_columnCount = t.fieldCount();
        for (t.first(); !t.eof(); t.next()) {
            const QString name = t.text(kGradeName);
            if (name.isEmpty())
                break;
            std::vector<qint64> codes;
            for (int i = 1; i <= k && i + 2 < m_columnCount; ++i)
                codes.push_back(t.integer(i + 2));
            const int total = gradeWeeklyPeriods(codes);
            // The total goes into column 4 + k only when the table has that column.
            if (4 + k < m_columnCount)
                t.setInteger(4 + k, total);
            // The blanked row is still posted in this pass, and later rows are processed too; only
            // later passes stop at its empty name.
            if (total < 5 && t.integer(kClasses) == 0) {
                blanked.push_back(texts::gradeBlanked.arg(name));
                t.setText(kGradeName, QString());
            }
            t.post();
        }
        tx.commit();
    }
    // The boxes come after the commit, one per blanked grade.
    for (const QString& text : blanked)
        session().prompter().error(text);

    setColumnLook();
    m_message = classTotalLine(countClasses(), texts::gradesClassTotal);
    // The grid is read here, then the help boxes.
    GridFormModel::activate();

    // Read after the blanking, so the grade list ends before the first blanked grade.
    m_grades.clear();
    Table t(db, kGrades);
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(kGradeName);
        if (name.isEmpty())
            break;
        m_grades << name;
    }
    clearEditor();
}

void SubjectFormModel::close()
{
    if (m_active) {
        const int k = subjectCount();
        Database& db = session().db();
        Transaction tx(db);
        Table t(db, kGrades);
        // Every row is reset, not only those up to the first unnamed grade.
        for (t.first(); !t.eof(); t.next()) {
            for (const int column : {3 + k, 4 + k})
                if (column < t.fieldCount())
                    t.setInteger(column, 0);
            t.post();
        }
        tx.commit();
        grid().reload();
    }
    // Runs on every close, so the stored class count follows the table even when activate never
    // ran.
    countClasses();
    GridFormModel::close();
}

void SubjectFormModel::recountClasses()
{
    m_message = classTotalLine(countClasses(), texts::gradesClassTotalRecount);
}

qint64 SubjectFormModel::countClasses()
{
    Database& db = session().db();
    qint64 sum = 0;
    Table t(db, kGrades);
    // Sums the class counts of all rows, named or not; a sum outside 0..255 leaves the stored
    // setting as it was but is still returned.
    for (t.first(); !t.eof(); t.next())
        sum += t.integer(kClasses);
    if (classCountFits(sum))
        writeSetting(db, Setting::ClassCount, sum);
    return sum;
}

void SubjectFormModel::applyColumns()
{
    setColumnLook();
    grid().reload();
}

void SubjectFormModel::setColumnLook()
{
    const int k = subjectCount();
    TableModel& g = grid();
    g.setColumnWidth(0, kNumberWidth);
    g.setColumnWidth(2, kNumberWidth);
    // Runs up to the wider of the table and the grid, so any column past the total is hidden
    // either way.
    for (int c = kFirstSubjectColumn; c < std::max(m_columnCount, g.columnCount()); ++c) {
        // Example: column 3 is subject 1 and takes m_subjects[0]; with k = 4, column 7 is the note
        // and column 8 the total.
        const int i = c - 2; // the subject number of a subject column
        if (i <= k) {
            g.setColumnLabel(c, texts::gradesSubjectTitle.arg(m_subjects[i - 1]));
            g.setColumnWidth(c, kCodeWidth);
        } else if (c == 3 + k) {
            g.setColumnLabel(c, texts::gradesNoteTitle);
            g.setColumnWidth(c, 0);
        } else if (c == 4 + k) {
            g.setColumnLabel(c, texts::gradesTotalTitle);
            g.setColumnWidth(c, 0);
        }
        g.setColumnHidden(c, c > 4 + k);
    }
}

GradesTidyOutcome SubjectFormModel::tidy()
{
    Session& s = session();
    HintState& hints = s.hints();
    // Reset before the checks; any code that is not Fine sets it, and the form passes only when
    // none did.
    hints.ProblemFound = 0;
    const int k = subjectCount();
    const int days = s.params().DaysPerWeek;

    GradesTidyOutcome outcome;
    Database& db = s.db();
    Transaction tx(db);
    Table t(db, kGrades);
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(kGradeName);
        const QString trimmed = TrimBlanks(name);
        // The first pass covers every row and posts only those whose name changes; a name of
        // blanks becomes empty and so ends the second pass there.
        if (trimmed != name) {
            t.setText(kGradeName, trimmed);
            t.post();
        }
    }
    for (t.first(); !t.eof(); t.next()) {
        const QString grade = t.text(kGradeName);
        if (grade.isEmpty())
            break;
        for (int i = 1; i <= k && i + 2 < t.fieldCount(); ++i) {
            const qint64 code = t.integer(i + 2);
            const CodeAdvice advice = adviseCode(code, days);
            const QString number = QString::number(i);
            const QString codeText = QString::number(code);
            QString error;
            switch (advice.verdict) {
            case CodeAdvice::Verdict::Fine:
                // A fine code records no error.
                continue;
            case CodeAdvice::Verdict::TooLong:
                error = texts::gradesCodeTooLong.arg(grade, number);
                break;
            case CodeAdvice::Verdict::Negative:
                error = texts::gradesCodeNegative.arg(grade, number, codeText);
                break;
            case CodeAdvice::Verdict::Suggest:
                error = texts::gradesCodeSuggestion.arg(grade, number, codeText,
                                                        QString::number(advice.suggestion));
                break;
            case CodeAdvice::Verdict::TooMany:
                error =
                    texts::gradesCodeTooMany.arg(grade, number, codeText, QString::number(days));
                break;
            }
            hints.ProblemFound = 1;
            outcome.errors.push_back(error);
        }
    }
    tx.commit();

    // Labels and grid are renewed after the commit; each error then gets its own box.
    applyColumns();
    for (const QString& error : outcome.errors)
        s.prompter().error(error);
    outcome.passed = hints.ProblemFound == 0;
    hints.mark(ProgressEntry::Grades, outcome.passed);
    return outcome;
}

void SubjectFormModel::clearEditor()
{
    m_grade.clear();
    m_subject.clear();
    // All four counts, the total and the code start at "0".
    m_counts.fill(u"0"_s);
    m_total = u"0"_s;
    m_code = u"0"_s;
}

int SubjectFormModel::subjectNumber(const QString& subject)
{
    const QString wanted = TrimBlanks(subject);
    // Subject numbers count from 1 in table order, matching column n + 2, and 0 means not found;
    // names are compared trimmed on both sides.
    const QStringList names = readSubjectNames(session().db());
    for (int i = 0; i < names.size(); ++i)
        if (TrimBlanks(names[i]) == wanted)
            return i + 1;
    return 0;
}

int SubjectFormModel::gradeRow(const QString& grade)
{
    const QString wanted = TrimBlanks(grade);
    Table t(session().db(), kGrades);
    // Scans every row, named or not; 0 is returned for no match, which callers treat as an unknown
    // grade.
    for (t.first(); !t.eof(); t.next())
        if (TrimBlanks(t.text(kGradeName)) == wanted)
            return t.rowNumber();
    return 0;
}

void SubjectFormModel::chooseGrade(const QString& text)
{
    // The count boxes keep their lists "0" to "6" and what they show.
    m_grade = text;
}

void SubjectFormModel::chooseSubject(const QString& text)
{
    // Without a grade, the subject box is emptied and nothing is read.
    if (TrimBlanks(m_grade).isEmpty()) {
        m_message = texts::gradesChooseGradeFirst;
        m_subject.clear();
        return;
    }
    m_subject = text;
    // An empty subject keeps the counts and code as they are, yet still shows the code-shown
    // message.
    if (!TrimBlanks(text).isEmpty()) {
        const int n = subjectNumber(text);
        if (n == 0) {
            m_message = texts::gradesUnknownSubject.arg(TrimBlanks(text));
            return;
        }
        const int row = gradeRow(m_grade);
        if (row == 0) {
            m_message = texts::gradesUnknownGrade.arg(TrimBlanks(m_grade));
            return;
        }
        Table t(session().db(), kGrades);
        // A subject whose column n + 2 is not in the table gets a message reporting fieldCount -
        // 3.
        if (n + 2 >= t.fieldCount()) {
            m_message = texts::gradesNoColumnForSubject.arg(TrimBlanks(text), QString::number(n),
                                                            QString::number(t.fieldCount() - 3));
            return;
        }
        t.goToRow(row);
        // The code is read on the chosen grade's row.
        const qint64 code = t.integer(n + 2);
        // A code that is not valid shows as it is, with no lessons.
        const CodeSplit split = isValidCode(code) ? splitCode(code) : CodeSplit{};
        m_counts = {QString::number(split.single), QString::number(split.doubles),
                    QString::number(split.combined), QString::number(split.ordinary)};
        m_total = QString::number(split.weeklyPeriods());
        m_code = QString::number(code);
    }
    m_message = texts::gradesCodeShown.arg(TrimBlanks(text), TrimBlanks(m_grade));
}

bool SubjectFormModel::countsAreDigits(int& firstBad) const
{
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        if (countOf(m_counts[i]) < 0) {
            firstBad = static_cast<int>(i);
            return false;
        }
    }
    return true;
}

void SubjectFormModel::changeCount(LessonKind kind, const QString& text)
{
    // The typed text is kept even when rejected, so the box shows what was typed.
    m_counts[index(kind)] = text;
    if (countOf(text) < 0) {
        m_message = texts::gradesCountNotADigit.arg(
            texts::lessonKindNames.value(static_cast<int>(index(kind))), text);
        return;
    }
    int bad = 0;
    // The other three boxes are checked too, since any of them may still hold a rejected text.
    if (!countsAreDigits(bad)) {
        m_message = texts::gradesCountNotADigit.arg(texts::lessonKindNames.value(bad),
                                                    m_counts[static_cast<std::size_t>(bad)]);
        return;
    }
    const int single = countOf(m_counts[0]);
    const int doubles = countOf(m_counts[1]);
    const int combined = countOf(m_counts[2]);
    const int ordinary = countOf(m_counts[3]);
    // A double lesson counts twice: counts 0, 1, 0, 3 give a total of 0 + 2 + 0 + 3 = 5.
    m_total = QString::number(single + 2 * doubles + combined + ordinary);
    // The four counts side by side, leading zeros kept ("0103").
    m_code = QString::number(single) + QString::number(doubles) + QString::number(combined) +
             QString::number(ordinary);
    m_message = explanationOf(kind);
}

bool SubjectFormModel::save()
{
    // Checks run in order (names, subject, grade, counts, code); the first failure sets the
    // message and returns false before anything is written.
    const QString grade = TrimBlanks(m_grade);
    const QString subject = TrimBlanks(m_subject);
    if (grade.isEmpty() || subject.isEmpty()) {
        m_message = texts::gradesSaveNeedsNames;
        return false;
    }
    const int n = subjectNumber(subject);
    if (n == 0) {
        m_message = texts::gradesUnknownSubject.arg(subject);
        return false;
    }
    const int row = gradeRow(grade);
    if (row == 0) {
        m_message = texts::gradesUnknownGrade.arg(grade);
        return false;
    }
    int bad = 0;
    if (!countsAreDigits(bad)) {
        m_message = texts::gradesCountNotADigit.arg(texts::lessonKindNames.value(bad),
                                                    m_counts[static_cast<std::size_t>(bad)]);
        return false;
    }
    bool ok = false;
    // m_code may come from chooseSubject showing a stored code outside 0..9999; such a code is
    // refused here.
    const qint64 code = m_code.trimmed().toLongLong(&ok);
    if (!ok || !isValidCode(code)) {
        m_message = texts::gradesCodeNotStorable.arg(m_code);
        return false;
    }

    Database& db = session().db();
    Transaction tx(db);
    Table t(db, kGrades);
    // The column check runs inside the transaction, and this path returns without commit.
    if (n + 2 >= t.fieldCount()) {
        m_message = texts::gradesNoColumnForSubject.arg(subject, QString::number(n),
                                                        QString::number(t.fieldCount() - 3));
        return false;
    }
    t.goToRow(row);
    // Leading zeros fall away: "0103" is stored as 103.
    t.setInteger(n + 2, code);
    t.post();
    tx.commit();

    // Labels and grid are refreshed so that the saved code shows.
    applyColumns();
    return true;
}

} // namespace corvex
