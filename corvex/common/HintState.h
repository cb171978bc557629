#pragma once

#include <QtGlobal>

#include <array>

namespace corvex {

/// The values of `HintState::WindowStep`: even while the user is in a
/// window opened from the main window (set by its button), odd once the
/// window is left (set by the window as it closes); the status bar names
/// the odd ones. The enum's value is the stored byte.
enum class WindowStepCode : quint8 {
    None = 0, // no code: a window that leaves the step as it is
    Started = 1,
    InInformation = 2,
    LeftInformation = 3,
    InFixedLessons = 4,
    LeftFixedLessons = 5,
    InSubjects = 6,
    LeftSubjects = 7,
    InGrades = 8,
    LeftGrades = 9,
    InAssignments = 10,
    LeftAssignments = 11,
    InVenueLimits = 12,
    LeftVenueLimits = 13,
    InTimetable = 14,
    LeftTimetable = 15,
    // Named by the status bar ("排课", "调课", "场地调课"); no window sets them.
    LeftScheduling = 17,
    LeftAdjustment = 19,
    LeftVenueAdjustment = 21,
    InTeacherTimetables = 22,
    LeftTeacherTimetables = 23,
    LeftManualAdjustment = 25, // "半自动调课"
};

/// The steps of the user's work that operations mark in the progress flags
/// (visited, and passed when done without problems). Each is the group of
/// the hint script with the same number, whose texts the status bar shows.
enum class ProgressEntry : quint8 {
    Start = 1,              // the first group; the subjects import marks it
    Subjects = 2,           // the subjects window's check
    Grades = 3,             // the grades window's tidy-up and check
    AssignmentsCheck = 4,   // "检  查" of the teaching assignments
    ClassNumbers = 5,       // "班级生成"
    AssignmentInfo = 6,     // "信息生成"
    FixedLessons = 8,       // the fixed lessons written into the timetable
    TeacherNames = 10,      // "姓名生成"
    TeacherTimetables = 19, // " 课表生成"
    SubjectsImport = 25,
    GradesImport = 26,
    WeeklyHoursImport = 27,
    AssignmentsImport = 28, // marked only when 25 to 27 are passed
};

/// The main window's hint state, shared by the whole run: which window the
/// user is in or has just left, which steps of the work have been visited
/// and completed, and whether the last check of a data window found a
/// problem. Operations mark their steps here; the status-bar hints read it.
/// It also carries the few other values the windows pass to each other.
struct HintState {
    /// A WindowStepCode as its byte; 1 after start-up.
    quint8 WindowStep = 1;
    quint8 ProblemFound = 0;
    /// A request the basic-information window leaves for the
    /// teaching-assignments window: 0 none, 1 generate the teaching plan,
    /// 2 delete the teacher names. Kept when the window closes.
    quint8 PlanMode = 0;
    /// The tip the teacher-timetable window shows next; windows set it back
    /// to 1 when they become active.
    quint8 HelpPage = 0;
    /// The progress flags by group of the hint script, 1 to 100 (0 unused).
    std::array<quint8, 101> visited{};
    std::array<quint8, 101> passed{};

    void setWindowStep(WindowStepCode code) { WindowStep = static_cast<quint8>(code); }
    WindowStepCode windowStep() const { return static_cast<WindowStepCode>(WindowStep); }

    /// Marks a step as visited, and as passed or not.
    void mark(ProgressEntry entry, bool ok)
    {
        visited[index(entry)] = 1;
        passed[index(entry)] = ok ? 1 : 0;
    }
    bool isDone(ProgressEntry entry) const
    {
        return visited[index(entry)] == 1 && passed[index(entry)] == 1;
    }

private:
    static std::size_t index(ProgressEntry entry) { return static_cast<std::size_t>(entry); }
};

} // namespace corvex
