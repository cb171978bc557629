#include "TimetablePrinting.h"

// Stand-ins until the printing of the timetables comes: they show nothing.

namespace corvex {

void previewClassTimetables(Session&, int, QWidget*) {}

void previewTeacherTimetables(Session&, int, QWidget*) {}

void previewMasterTimetable(Session&, QWidget*) {}

} // namespace corvex
