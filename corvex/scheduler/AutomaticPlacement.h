#pragma once

#include "ScheduleInput.h"
#include "TimetableData.h"

#include <array>

namespace corvex {

class Prompter;
class RandomGenerator;
struct GlobalParams;

/// Places every lesson of every teaching assignment into the in-memory
/// class timetable: in the first pass (when the school has double and
/// combined-class plans) the double, combined-class, single and fixed-day
/// lessons, subject by subject; in the second pass the ordinary lessons,
/// grade by grade. Each lesson goes onto a day drawn under the spread rule
/// and into a free period of its subject's band. Lessons that find no room
/// within the bounded attempts are left out for the user to supplement.
///
/// Every draw comes from the run's one generator in a fixed order, so the
/// same tables give the same timetable after every start.
class AutomaticPlacement
{
public:
    AutomaticPlacement(TimetableData& data, const GlobalParams& params, RandomGenerator& random,
                       Prompter& prompter);

    void firstPass();
    void secondPass();

    // The steps, public so that they can be exercised one by one.
    /// Day list D1..D6 (index 0 unused); 0 means no day.
    using DayList = std::array<int, 7>;
    DayList& days() { return m_days; }
    void setAssignment(const AssignmentRow& a, Limits limits);
    void setLessonTotal(int total) { m_total = total; }
    void setAttemptCounter(int n) { m_attempts = static_cast<quint8>(n); }
    int attemptCounter() const { return m_attempts; }

    bool SpreadRule(int t) const;
    void PickOrdinaryDays(int n);
    void PickSpreadDays(int n);
    bool FindFreePeriods(int n);
    void PlaceSingles(int n, bool drawDays);
    int FindDoublePair(int d);
    void PlaceDoubleLessons(int b);
    int FindJointPeriod(int d);
    bool TryCombined(int k);
    void PlaceCombinedLessons(int b, int k);
    void WriteLesson(int p, int d, const QString& teacher, int c);

    /// Raised when a loop that repeats draws until a condition holds reaches
    /// its bound; it abandons the placement call that contains it.
    struct BoundReached {
    };
    static constexpr int RepeatBound = 1000;

private:
    void processFirstPass(const AssignmentRow& a);
    void processSecondPass(const AssignmentRow& a);
    void loadTakenDays(int ordinary, int doubles, int combined);
    void shiftDays(int places);
    int draw(int a, int b);
    QString lesson(const QString& teacher) const;

    TimetableData& m_data;
    const GlobalParams& m_params;
    RandomGenerator& m_random;
    Prompter& m_prompter;

    QString m_subject;
    QString m_teacher;
    QString m_partnerTeacher;
    int m_class = 0;
    int m_partner = 0;
    int m_first = 0; // L: the first period of the band
    int m_last = 0;  // U: the last period of the band
    int m_total = 0;
    quint8 m_attempts = 0;
    DayList m_days{};
    std::array<int, 7> m_found{}; // periods found for D1..D6
};

} // namespace corvex
