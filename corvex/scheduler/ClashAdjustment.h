#pragma once

#include "TimetableData.h"

#include <QHash>

#include <vector>

namespace corvex {

class Prompter;
class RandomGenerator;
struct GlobalParams;

/// Finds the periods in which one teacher would teach two classes and
/// moves the later (then the earlier) class's lesson to another period of
/// the same day, into a free cell or by swapping with a lesson of that
/// class. Fresh cells are trimmed first. A move does not look for new
/// clashes elsewhere; the user runs it again until none is reported.
class TeacherClashAdjustment
{
public:
    TeacherClashAdjustment(TimetableData& data, const GlobalParams& params,
                           RandomGenerator& random);

    /// Trims the six weekday cells of every row.
    void trimCells();
    /// Both scans; returns the number of clashes found, resolved or not.
    int run();

private:
    void handle(int c, int k, int d);
    void limitsOf(const QString& subject, int fallback, int& first, int& last) const;
    /// Writes a cell and keeps its teacher id current.
    void write(int c, int p, int d, const QString& text);
    int teacherId(const QString* cell);
    int& idAt(int c, int p, int d);
    /// Counts a lesson of teacher `id` in period p of day d in or out.
    void count(int d, int p, int id, int delta);
    int countOf(int d, int p, int id) const;

    TimetableData& m_data;
    const GlobalParams& m_params;
    RandomGenerator& m_random;
    int m_clashes = 0;
    // The scans compare every class with every other class in each period,
    // so each lesson's teacher part is cut once and compared as a number
    // (0: no lesson with a teacher).
    QHash<QString, int> m_teacherIds;
    std::vector<int> m_ids; // by (day, period, class)
    // Per day and period, the lessons of each teacher id: a period in which
    // a teacher has one lesson needs no comparing.
    std::vector<std::vector<int>> m_counts;
};

/// For each venue-limited subject, finds the periods in which more classes
/// than the venue holds have the subject, reports every class beyond the
/// limit and tries to move one of the lessons to another period of the same
/// day, into a free cell or by swapping with a lesson of the same class.
class VenueClashAdjustment
{
public:
    VenueClashAdjustment(TimetableData& data, const GlobalParams& params, RandomGenerator& random,
                         Prompter& prompter);
    void run();

private:
    struct Entry {
        int c;
        QString text;
    };
    void checkPeriod(const QString& subject, qint64 most, int d, int p);
    enum class Outcome { Moved, Protected, Failed, Empty };
    Outcome attempt(const Entry& entry, int d, int p);
    bool findLimits(const QString& subject, int& first, int& last) const;

    TimetableData& m_data;
    const GlobalParams& m_params;
    RandomGenerator& m_random;
    Prompter& m_prompter;
    quint8 m_result = 0;                   // R
    int m_first = 0, m_last = 0;           // the moved lesson's band, kept between look-ups
    int m_otherFirst = 0, m_otherLast = 0; // the swapped-in lesson's band
};

} // namespace corvex
