#pragma once

class QWidget;

namespace corvex {
class Session;
/// Print preview of the class timetables, `perPage` classes a page.
void previewClassTimetables(Session& session, int perPage, QWidget* parent);
/// Print preview of the teacher timetables, `perPage` teachers a page.
void previewTeacherTimetables(Session& session, int perPage, QWidget* parent);
/// Print preview of the master timetable (A3 landscape).
void previewMasterTimetable(Session& session, QWidget* parent);
} // namespace corvex
