#pragma once

#include "store/GridFormModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace corvex {

class Session;

/// The four kinds of lesson of a weekly code, in the order of the count
/// boxes and of the code's digits from the left.
enum class LessonKind {
    Single,   // 单课
    Double,   // 大课
    Combined, // 合班课
    Ordinary, // 普通课
};

/// What "整  理" says of one weekly code of the grades table.
struct CodeAdvice {
    enum class Verdict {
        Fine,     // a valid code within the day rule
        TooLong,  // more than four digits
        Negative, // below zero
        Suggest,  // too many lessons on days of their own: `suggestion` fits
        TooMany,  // too many lessons, and no code of four digits can hold them
    };
    Verdict verdict = Verdict::Fine;
    qint64 suggestion = 0;

    bool operator==(const CodeAdvice&) const = default;
};

/// Checks a code against the day rule: ordinary, double and combined-class
/// lessons of one subject each need a day of their own, so together they
/// may not outnumber the days of the week; single lessons may share a day.
/// The suggestion moves the excess into single lessons, taking ordinary
/// lessons first, then combined-class ones, then double lessons (each as
/// two single lessons), so the week keeps its periods and every digit stays
/// a count: with five days 7 becomes 2005 and 61 becomes 2050.
CodeAdvice adviseCode(qint64 code, int daysPerWeek);

/// The weekly periods of a grade's codes; a code that is not valid (more
/// than four digits, or negative) adds nothing.
int gradeWeeklyPeriods(const std::vector<qint64>& codes);

/// The outcome of "整  理".
struct GradesTidyOutcome {
    /// The error boxes shown, in order.
    std::vector<QString> errors;
    /// No code had a problem.
    bool passed = true;
};

/// The grades window without widgets: the grid over `科目` (one row per
/// grade: its name, its classes and a weekly code per subject), the editor
/// of one grade's code for one subject, the school's class count and the
/// tidy-up.
///
/// Subject i (1-based, in the order of `科目节限` up to the first row
/// without a name) owns the column at position i + 2 of `科目`; k subjects
/// are followed by the columns titled "注意" (3 + k) and "一周总课时"
/// (4 + k), which hold the grades' weekly periods while the window is open
/// and 0 once it closes; the columns after them are hidden. k is read each
/// time the window becomes active and kept for the tidy-up and the closing.
///
/// The editor's state (the boxes' texts and the message line `Label1`) is
/// held here; the window shows it after each call. Methods that touch the
/// database throw DbError; each writes in one transaction, so a failure
/// changes nothing.
class SubjectFormModel : public GridFormModel
{
public:
    explicit SubjectFormModel(Session& session);

    /// Becoming active: the subject columns are titled, every grade's
    /// weekly periods are written into its "一周总课时", a grade of fewer
    /// than five periods and no classes is blanked (with an error box), the
    /// classes are counted, then the grid is read, the help boxes come and
    /// the editor starts empty.
    void activate() override;
    /// Closing: "注意" and "一周总课时" go back to 0, the classes are
    /// counted, then the closing help box.
    void close() override;

    /// A click into the window: counts the classes again.
    void recountClasses();
    /// "整  理": trims the grade names, checks every code of every grade
    /// up to the first grade without a name (an error box for each code
    /// that has a problem; codes are never changed) and marks the grades'
    /// step of the work as visited, and as passed when nothing was found.
    GradesTidyOutcome tidy();
    /// The column titles, widths and hidden columns again, and the grid
    /// read again (`Button4`).
    void applyColumns();

    /// The editor: each takes the box's text as chosen or typed.
    void chooseGrade(const QString& text);
    void chooseSubject(const QString& text);
    void changeCount(LessonKind kind, const QString& text);
    /// "修改保存": stores the code for the grade and subject; false, with
    /// the reason in the message line and nothing stored, when the grade or
    /// the subject is missing or unknown or the counts do not make a code.
    bool save();

    /// The subject names as read on becoming active (`SubjectNames`).
    const QStringList& SubjectNames() const { return m_subjects; }
    int subjectCount() const { return static_cast<int>(m_subjects.size()); }
    /// The grade names up to the first grade without a name.
    const QStringList& gradeChoices() const { return m_grades; }
    static QStringList countChoices();

    QString gradeText() const { return m_grade; }
    QString subjectText() const { return m_subject; }
    QString countText(LessonKind kind) const { return m_counts[index(kind)]; }
    /// `Edit1`: the weekly periods of the code being edited.
    QString totalText() const { return m_total; }
    /// `Edit2`: the code being edited, as digits.
    QString codeText() const { return m_code; }
    /// `Label1`, the window's message line.
    QString message() const { return m_message; }

private:
    static std::size_t index(LessonKind kind) { return static_cast<std::size_t>(kind); }
    /// Counts the classes and stores the count, unless it is out of the
    /// range of a class number (0 to 255).
    qint64 countClasses();
    void clearEditor();
    /// Titles, widths and hidden columns for k subjects; the grid takes
    /// them when it is read next.
    void setColumnLook();
    /// The subject's number in the subject list (from 1), 0 when unknown.
    int subjectNumber(const QString& subject);
    /// The row (from 1) of the first grade of that name, 0 when none.
    int gradeRow(const QString& grade);
    bool countsAreDigits(int& firstBad) const;

    QStringList m_subjects;
    QStringList m_grades;
    int m_columnCount = 0; // columns of 科目
    bool m_active = false; // k was read at least once
    QString m_grade;
    QString m_subject;
    std::array<QString, 4> m_counts;
    QString m_total;
    QString m_code;
    QString m_message;
};

} // namespace corvex
