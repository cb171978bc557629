#pragma once

class QWidget;

// The print previews of the timetables: each reads what it prints from the
// database (DbError when it cannot), shows a box and nothing else when there
// is nothing to print, and otherwise opens a modal print preview owned by
// `parent`, from which the pages go to any printer or into a PDF file. Run
// them guarded, as every handler that reaches the database.

namespace corvex {
class Session;
/// Print preview of the class timetables, `perPage` classes a page.
void previewClassTimetables(Session& session, int perPage, QWidget* parent);
/// Print preview of the teacher timetables, `perPage` teachers a page.
void previewTeacherTimetables(Session& session, int perPage, QWidget* parent);
/// Print preview of the master timetable (A3 landscape).
void previewMasterTimetable(Session& session, QWidget* parent);
} // namespace corvex
