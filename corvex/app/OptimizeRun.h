#pragma once

class QWidget;

namespace corvex {

class Session;

/// "智能排课" from the main window: on a reset timetable it schedules the
/// whole school in one step; on a timetable already scheduled it asks
/// whether to keep the lessons placed without conflict and complete the
/// rest. A progress window shows the conflicts left and can cancel the
/// search, which keeps the best timetable found so far.
void RunOptimize(QWidget* parent, Session& session);

} // namespace corvex
