#pragma once

#include "store/GridFormModel.h"

#include <QString>
#include <QStringList>

namespace corvex {

class Session;

/// The fixed-lessons window without widgets: the grid over `固定课` (one
/// row per period of the day, a column per day from Monday to Saturday),
/// the editor that puts a lesson into one day and period, and "确定",
/// which writes the fixed lessons into the class timetable of the whole
/// school, of a grade or of one class (writeFixedLessons).
///
/// Becoming active numbers the rows 1 to `PeriodsPerDay` (appending the
/// missing ones, keeping rows after them), reads the grid, shows the help
/// box and empties the five boxes. The boxes' texts are held here; the
/// window shows them after each call. Refusals come as error boxes and
/// change nothing. Methods that touch the database throw DbError.
class OldFormModel : public GridFormModel
{
public:
    explicit OldFormModel(Session& session);

    void activate() override;

    /// "星期一" to "星期六".
    static QStringList dayChoices();
    /// "1" to `PeriodsPerDay`, as it was on becoming active.
    const QStringList& periodChoices() const { return m_periods; }
    /// An empty entry and the fixed activities.
    static QStringList lessonChoices();
    /// "全校" and the grades up to the first grade without a name.
    const QStringList& gradeChoices() const { return m_grades; }
    /// An empty entry (the whole grade) and "1" to the grade's classes.
    const QStringList& classChoices() const { return m_classes; }

    void chooseDay(const QString& text) { m_day = text; }
    void choosePeriod(const QString& text) { m_period = text; }
    /// Writes the lesson (empty: clears the cell) into the chosen day and
    /// period of `固定课` and empties the lesson box; false, with an error
    /// box, when no valid day and period are chosen.
    bool chooseLesson(const QString& text);
    /// Fills the class list with the grade's classes and empties the class box.
    void chooseGrade(const QString& text);
    void chooseClass(const QString& text) { m_class = text; }
    /// "确定": writes the fixed lessons into `课表` for the chosen grade
    /// ("全校": every class) and class (empty: every class of the grade),
    /// and marks the fixed lessons' step of the work as done. False, with
    /// an error box and nothing written, without a grade, or for a grade or
    /// class the school does not have.
    bool confirm();

    QString dayText() const { return m_day; }
    QString periodText() const { return m_period; }
    QString lessonText() const { return m_lesson; }
    QString gradeText() const { return m_grade; }
    QString classText() const { return m_class; }

private:
    QStringList m_periods;
    QStringList m_grades;
    QStringList m_classes;
    QString m_day;
    QString m_period;
    QString m_lesson;
    QString m_grade;
    QString m_class;
};

} // namespace corvex
