#pragma once

#include <QStringList>

namespace corvex {

class Database;
struct GlobalParams;

/// A few lines in Chinese describing the school held in the database: its
/// week, grades and classes, subjects with their bands, teaching
/// assignments, fixed lessons, venue limits and the timetable's stage.
QStringList describeSchool(Database& db, const GlobalParams& params);

} // namespace corvex
