#pragma once

#include <QString>

#include <functional>

namespace corvex {

class Session;

/// The five imports of "采集信息", each from one worksheet of a workbook
/// (.xlsx, .xls, or .csv taken as the one sheet):
///
/// - Subjects ("采集科目"): row 1 from column 3 on, up to "结束" (or the
///   last filled cell of row 1); cells "年级" and "班级" are skipped, every other
///   cell, an empty one too, becomes the subject of the next row of
///   `科目节限`.
/// - Grades ("采集年级"): column 1 from row 2 on, up to "结束" (which the
///   list needs: the empty cells under a grade name count its further
///   classes); each grade with its classes goes into `年级` and `班数` of
///   the next row of `科目`.
/// - Weekly hours ("采每周课时"), from worksheet 2: sheet row r + 1 goes to
///   row r of `科目`, sheet column d + 2 to the weekly code of subject d; a
///   whole number other than 0 is stored, any other cell leaves the code as
///   it was. Subjects (row 1 from column 3) and grades (column 1 from row 2)
///   end at "结束", or at the last filled cell of row 1 and the sheet's last
///   row; their names are not compared.
/// - Teaching assignments ("采集任课信息"): subjects in row 1 from column 3,
///   class rows from row 2 to "结束" in column 1, each with its class number
///   in column 2; class 1 takes the grade from column 1; every filled cell
///   under a subject is a teacher, written with subject, grade, class and
///   weekly code 0 into the next row of `老师表`.
/// - Teacher names ("确  定"): from row 2, the name in column 1 and its
///   subject in column 2; each new name goes into `教师姓名`.
///
/// An import reads and checks the whole sheet before it writes anything;
/// a file that cannot be read or is wrongly laid out is refused with a
/// message naming the sheet, row and column, and nothing changes. Rows are
/// written from the first row of the target table on, and appended where
/// the table ends; rows after the last one written keep what they held.
/// The writing keeps a copy of the database first and runs in one
/// transaction. A successful import marks its step in the progress flags.
enum class ImportKind {
    Subjects,
    Grades,
    WeeklyHours,
    Assignments,
    TeacherNames,
};

struct ImportResult {
    enum class Status {
        Done,
        Cancelled, // no file was chosen: nothing read, written or marked
        Refused,   // the file could not be read or is wrongly laid out
    };
    Status status = Status::Cancelled;
    ImportKind kind = ImportKind::Subjects;
    QString path;
    /// Rows written: subjects, grades, grade rows given codes, plan rows,
    /// names added to the list.
    int rows = 0;
    /// Weekly hours: the codes stored; grades: the classes; names: the
    /// names the sheet holds.
    int items = 0;
    /// Why the import was refused (it was shown as an error box).
    QString message;

    bool done() const { return status == Status::Done; }
};

/// Reports the progress of a long import: `done` of `total` steps (rows
/// read, then rows written); a total of 0 means "reading the file".
using ImportProgress = std::function<void(int done, int total)>;

/// Imports the workbook at `path`. A refusal is shown as an error box
/// through the session's prompter and returned with its message. Database
/// failures throw DbError (nothing is written then either).
ImportResult importWorkbook(Session& session, ImportKind kind, const QString& path,
                            const ImportProgress& progress = {});

/// Asks for the workbook through the session's file chooser, then imports
/// it. A cancelled dialog reads, writes and marks nothing.
ImportResult chooseAndImport(Session& session, ImportKind kind,
                             const ImportProgress& progress = {});

/// An import's name ("采集科目"), the title of its dialogs.
QString importTitle(ImportKind kind);
/// The caption of the open-file dialog of an import.
QString importDialogCaption(ImportKind kind);
/// The filter of the open-file dialog: the workbooks that can be read.
QString importFileFilter();
/// What a successful import did, as one line for the user.
QString importReport(const ImportResult& result);

} // namespace corvex
