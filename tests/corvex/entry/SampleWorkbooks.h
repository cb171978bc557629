#pragma once

#include <QString>
#include <QStringList>

namespace corvex {
class Database;
}

namespace corvex::test {

/// The sample workbooks of `samples/`: a school's subjects, grades, weekly
/// hours, teaching assignments and teacher names, each in the layout its
/// import reads, written with the program's own workbook writer from the
/// tables of a database (the demo school's for the committed files).
struct SampleWorkbooks {
    static const QStringList& fileNames();
    static QString subjects() { return QStringLiteral("subjects.xlsx"); }
    static QString grades() { return QStringLiteral("grades.xlsx"); }
    static QString weeklyHours() { return QStringLiteral("weekly-hours.xlsx"); }
    static QString assignments() { return QStringLiteral("assignments.xlsx"); }
    static QString teacherNames() { return QStringLiteral("teacher-names.xlsx"); }

    /// Writes the five workbooks into `folder`; false with a reason when
    /// the school cannot be laid out so (two teachers for one class and
    /// subject) or a file cannot be written.
    static bool write(Database& db, const QString& folder, QString* error = nullptr);
};

} // namespace corvex::test
