#pragma once

#include <QtGlobal>

#include <array>

namespace corvex {

/// The main window's hint state, shared by the whole run: which window the
/// user is in or has just left, which steps of the work have been visited
/// and completed, and whether the last check of a data window found a
/// problem. Operations mark their steps here; the status-bar hints read it.
/// It also carries the few other values the windows pass to each other.
struct HintState {
    /// Even: the user is inside a window opened from the main window; odd:
    /// the code of the window just left; 1 after start-up.
    quint8 WindowStep = 1;
    quint8 ProblemFound = 0;
    /// A request the basic-information window leaves for the
    /// teaching-assignments window: 0 none, 1 generate the teaching plan,
    /// 2 delete the teacher names. Kept when the window closes.
    quint8 PlanMode = 0;
    /// The tip the teacher-timetable window shows next; windows set it back
    /// to 1 when they become active.
    quint8 HelpPage = 0;
    /// Entries 1 to 100 (0 unused).
    std::array<quint8, 101> visited{};
    std::array<quint8, 101> passed{};

    /// Marks a step as visited, and as passed or not.
    void mark(int entry, bool ok)
    {
        if (entry < 1 || entry > 100)
            return;
        visited[static_cast<std::size_t>(entry)] = 1;
        passed[static_cast<std::size_t>(entry)] = ok ? 1 : 0;
    }
    bool isDone(int entry) const
    {
        return entry >= 1 && entry <= 100 && visited[static_cast<std::size_t>(entry)] == 1 &&
               passed[static_cast<std::size_t>(entry)] == 1;
    }
};

} // namespace corvex
