#include "Imports.h"

#include "TeacherNames.h"

#include "common/HintState.h"
#include "common/TextUtil.h"
#include "spreadsheet/CellReference.h"
#include "spreadsheet/CellText.h"
#include "spreadsheet/WorkbookReader.h"
#include "store/Backups.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Session.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The school's tables hold at most this many classes (a byte).
constexpr int kMaxClasses = 255;
// Weekly codes have at most four digits.
constexpr int kMaxWeeklyCode = 9999;
// Positions of the grades table before the first subject's code, and the
// two columns that follow the last one ("注意", "一周总课时").
constexpr int kGradeLeadingColumns = 3;
constexpr int kGradeTrailingColumns = 2;

/// Raised while a sheet is read and checked: the import is refused with
/// this message and nothing is written.
struct Refusal {
    QString message;
};

/// One worksheet being read: its cells as the imports see them.
class Sheet
{
public:
    Sheet(WorkbookReader& reader, QString name) : m_reader(reader), m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    /// The cell's text without surrounding blanks.
    QString text(int row, int column) const { return TrimBlanks(m_reader.text(row, column)); }
    std::optional<qint64> wholeNumber(int row, int column) const
    {
        return m_reader.wholeNumber(row, column);
    }
    int lastRow() const { return m_reader.lastRow(); }
    int lastColumn() const { return m_reader.lastColumn(); }
    QString place(int row, int column) const
    {
        return texts::importCellPlace.arg(m_name).arg(row).arg(column).arg(cellName(row, column));
    }

private:
    WorkbookReader& m_reader;
    QString m_name;
};

bool isEnd(const QString& cell)
{
    return cell == texts::importEndMarker;
}

bool isHeading(const QString& cell)
{
    return cell == texts::importGradeHeading || cell == texts::importClassHeading;
}

/// Opens the workbook and selects the worksheet an import reads; a
/// Refusal when the file cannot be read.
QString openSheet(WorkbookReader& reader, ImportKind kind, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Refusal{texts::importFileMissing.arg(path)};
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            throw Refusal{texts::importFileNotOpened.arg(path, probe.errorString())};
    }
    if (!reader.open(path))
        throw Refusal{texts::importNotWorkbook.arg(path, reader.errorDetail())};
    // The weekly hours sit on the second worksheet; a text file has one
    // sheet only, which is taken for it.
    int number = 1;
    if (kind == ImportKind::WeeklyHours && !reader.isCsv()) {
        number = 2;
        if (reader.worksheetCount() < 2)
            throw Refusal{texts::importNoSecondSheet.arg(path).arg(reader.worksheetCount())};
    }
    const QString name = reader.worksheetName(number);
    if (!reader.selectWorksheet(number))
        throw Refusal{
            texts::importSheetDamaged.arg(path).arg(number).arg(name, reader.errorDetail())};
    return name;
}

/// The columns of row 1 from column 3 up to "结束", or up to the last
/// filled cell of row 1 when there is none.
int listEndColumn(const Sheet& sheet)
{
    int lastFilled = 2;
    for (int c = 3; c <= sheet.lastColumn(); ++c) {
        const QString cell = sheet.text(1, c);
        if (isEnd(cell))
            return c;
        if (!cell.isEmpty())
            lastFilled = c;
    }
    return lastFilled + 1;
}

/// The rows of column 1 from row 2 up to "结束"; nullopt when there is none.
std::optional<int> listEndRow(const Sheet& sheet)
{
    for (int r = 2; r <= sheet.lastRow(); ++r)
        if (isEnd(sheet.text(r, 1)))
            return r;
    return std::nullopt;
}

/// Progress of the reading: one step per row.
void report(const ImportProgress& progress, int done, int total)
{
    if (progress)
        progress(done, total);
}

// ---- subjects

struct SubjectsPlan {
    QStringList subjects; // row by row of 科目节限, empty ones included
};

SubjectsPlan readSubjects(const Sheet& sheet, int maxSubjects)
{
    SubjectsPlan plan;
    const int end = listEndColumn(sheet);
    for (int c = 3; c < end; ++c) {
        const QString cell = sheet.text(1, c);
        if (!isHeading(cell))
            plan.subjects << cell;
    }
    // Empty cells count where "结束" closes the list; without it the list
    // ends at the last filled cell, so it has no empty cells to count.
    bool any = false;
    for (const QString& s : plan.subjects)
        any = any || !s.isEmpty();
    if (!any)
        throw Refusal{texts::importNoSubjects.arg(sheet.name())};
    if (plan.subjects.size() > maxSubjects)
        throw Refusal{texts::importTooManySubjects.arg(sheet.name())
                          .arg(plan.subjects.size())
                          .arg(maxSubjects)};
    return plan;
}

int writeSubjects(Database& db, const SubjectsPlan& plan, const ImportProgress& progress)
{
    Table t(db, u"科目节限"_s);
    const int n = static_cast<int>(plan.subjects.size());
    for (int i = 0; i < n; ++i) {
        if (i < t.recordCount()) {
            t.goToRow(i + 1);
            t.edit();
        } else {
            // A new row is numbered by its position, as the subject list expects.
            t.append();
            t.setInteger(u"编号"_s, i + 1);
            for (const auto& f : {u"课节上限"_s, u"课节下限"_s, u"序号"_s, u"列号"_s})
                t.setInteger(f, 0);
        }
        t.setText(u"科目"_s, plan.subjects[i]);
        t.post();
        report(progress, n + i + 1, 2 * n);
    }
    return n;
}

// ---- grades

struct GradeEntry {
    QString name;
    int classes = 0;
};

std::vector<GradeEntry> readGrades(const Sheet& sheet, const ImportProgress& progress)
{
    const std::optional<int> end = listEndRow(sheet);
    std::vector<GradeEntry> grades;
    const int last = end ? *end : sheet.lastRow() + 1;
    for (int r = 2; r < last; ++r) {
        const QString cell = sheet.text(r, 1);
        if (isHeading(cell))
            continue;
        if (!cell.isEmpty())
            grades.push_back({cell, 1});
        else if (!grades.empty())
            ++grades.back().classes;
        report(progress, r, last);
    }
    if (grades.empty())
        throw Refusal{texts::importNoGrades.arg(sheet.name())};
    // The last grade's classes are counted up to "结束": without it they
    // cannot be told.
    if (!end)
        throw Refusal{texts::importGradesNoEnd.arg(sheet.name())};
    for (const GradeEntry& g : grades)
        if (g.classes > kMaxClasses)
            throw Refusal{texts::importGradeTooLarge.arg(sheet.name(), g.name).arg(g.classes)};
    return grades;
}

/// The school's classes once the grades are written: theirs and those of
/// the rows of the grades table after them, which stay. Refused when the
/// school would have more classes than it can hold.
int schoolClassesAfter(Database& db, const std::vector<GradeEntry>& grades)
{
    int total = 0;
    for (const GradeEntry& g : grades)
        total += g.classes;
    Table t(db, u"科目"_s);
    for (int row = static_cast<int>(grades.size()) + 1; row <= t.recordCount(); ++row) {
        t.goToRow(row);
        total += static_cast<int>(t.integer(u"班数"_s));
    }
    if (total > kMaxClasses)
        throw Refusal{texts::importSchoolTooLarge.arg(total)};
    return total;
}

int writeGrades(Database& db, const std::vector<GradeEntry>& grades, int schoolClasses,
                const ImportProgress& progress)
{
    Table t(db, u"科目"_s);
    const int n = static_cast<int>(grades.size());
    for (int i = 0; i < n; ++i) {
        if (i < t.recordCount()) {
            t.goToRow(i + 1);
            t.edit();
        } else {
            t.append();
            for (int pos = kGradeLeadingColumns; pos < t.fieldCount(); ++pos)
                t.setInteger(pos, 0);
        }
        t.setText(u"年级"_s, grades[static_cast<std::size_t>(i)].name);
        t.setInteger(u"班数"_s, grades[static_cast<std::size_t>(i)].classes);
        t.post();
        report(progress, n + i + 1, 2 * n);
    }
    // The school's class count follows the grades, as the grades window
    // keeps it.
    writeSetting(db, Setting::ClassCount, schoolClasses);
    return n;
}

// ---- weekly hours

struct CodeCell {
    int gradeRow = 0; // row of 科目, from 1
    int subject = 0;  // subject number, from 1
    qint64 code = 0;
};

std::vector<CodeCell> readHours(const Sheet& sheet, int gradeRows, int maxSubjects,
                                const ImportProgress& progress)
{
    const int endColumn = listEndColumn(sheet);
    const std::optional<int> endRow = listEndRow(sheet);
    const int lastRow = endRow ? *endRow : sheet.lastRow() + 1;
    const int subjects = endColumn - 3;
    const int grades = lastRow - 2;
    if (subjects <= 0 || grades <= 0)
        throw Refusal{texts::importNoHours.arg(sheet.name())};
    if (subjects > maxSubjects)
        throw Refusal{
            texts::importTooManySubjects.arg(sheet.name()).arg(subjects).arg(maxSubjects)};
    if (grades > gradeRows)
        throw Refusal{texts::importTooManyGradeRows.arg(sheet.name()).arg(grades).arg(gradeRows)};

    std::vector<CodeCell> cells;
    for (int r = 1; r <= grades; ++r) {
        for (int d = 1; d <= subjects; ++d) {
            // Anything but a whole number other than 0 leaves the stored
            // code as it is.
            const std::optional<qint64> v = sheet.wholeNumber(r + 1, d + 2);
            if (!v || *v == 0)
                continue;
            if (*v < 0 || *v > kMaxWeeklyCode)
                throw Refusal{texts::importCodeOutOfRange.arg(sheet.place(r + 1, d + 2),
                                                              sheet.text(r + 1, d + 2))};
            cells.push_back({r, d, *v});
        }
        report(progress, r, grades);
    }
    return cells;
}

int writeHours(Database& db, const std::vector<CodeCell>& cells, const ImportProgress& progress)
{
    Table t(db, u"科目"_s);
    QSet<int> rows;
    const int n = static_cast<int>(cells.size());
    int done = 0;
    for (const CodeCell& c : cells) {
        t.goToRow(c.gradeRow);
        t.setInteger(kGradeLeadingColumns - 1 + c.subject, c.code);
        t.post();
        rows.insert(c.gradeRow);
        report(progress, n + ++done, 2 * n);
    }
    return static_cast<int>(rows.size());
}

// ---- teaching assignments

struct AssignmentEntry {
    QString teacher;
    QString subject;
    QString grade;
    int classInGrade = 0;
};

std::vector<AssignmentEntry> readAssignments(const Sheet& sheet, int maxSubjects,
                                             const ImportProgress& progress)
{
    const int endColumn = listEndColumn(sheet);
    if (endColumn - 3 > maxSubjects)
        throw Refusal{
            texts::importTooManySubjects.arg(sheet.name()).arg(endColumn - 3).arg(maxSubjects)};
    const std::optional<int> endRow = listEndRow(sheet);
    const int lastRow = endRow ? *endRow : sheet.lastRow() + 1;

    std::vector<AssignmentEntry> list;
    QString grade;
    for (int r = 2; r < lastRow; ++r) {
        bool filled = false;
        for (int c = 1; c < endColumn && !filled; ++c)
            filled = !sheet.text(r, c).isEmpty();
        if (!filled)
            continue; // an empty row between the classes
        const QString classText = sheet.text(r, 2);
        const std::optional<qint64> classNumber = sheet.wholeNumber(r, 2);
        if (!classNumber)
            throw Refusal{texts::importClassNotNumber.arg(sheet.place(r, 2), classText)};
        if (*classNumber < 1 || *classNumber > kMaxClasses)
            throw Refusal{texts::importClassOutOfRange.arg(sheet.place(r, 2), classText)};
        if (*classNumber == 1)
            grade = sheet.text(r, 1);
        for (int c = 3; c < endColumn; ++c) {
            const QString subject = sheet.text(1, c);
            const QString teacher = sheet.text(r, c);
            if (teacher.isEmpty() || isHeading(subject))
                continue;
            if (subject.isEmpty())
                throw Refusal{texts::importTeacherWithoutSubject.arg(sheet.place(r, c), teacher)};
            if (grade.isEmpty())
                throw Refusal{texts::importTeacherWithoutGrade.arg(sheet.place(r, c), teacher)};
            list.push_back({teacher, subject, grade, static_cast<int>(*classNumber)});
        }
        report(progress, r, lastRow);
    }
    if (list.empty())
        throw Refusal{texts::importNoAssignments.arg(sheet.name())};
    return list;
}

int writeAssignments(Database& db, const std::vector<AssignmentEntry>& list,
                     const ImportProgress& progress)
{
    Table t(db, u"老师表"_s);
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const AssignmentEntry& a = list[static_cast<std::size_t>(i)];
        if (i < t.recordCount()) {
            t.goToRow(i + 1);
            t.edit();
        } else {
            t.append();
        }
        t.setText(u"姓名"_s, a.teacher);
        t.setText(u"科目"_s, a.subject);
        t.setText(u"年级"_s, a.grade);
        t.setInteger(u"班"_s, a.classInGrade);
        t.setInteger(u"每周信息"_s, 0);
        t.post();
        report(progress, n + i + 1, 2 * n);
    }
    return n;
}

// ---- teacher names

struct NameEntry {
    QString name;
    QString subject;
};

std::vector<NameEntry> readNames(const Sheet& sheet, const ImportProgress& progress)
{
    const std::optional<int> endRow = listEndRow(sheet);
    const int lastRow = endRow ? *endRow : sheet.lastRow() + 1;
    std::vector<NameEntry> names;
    QSet<QString> seen;
    for (int r = 2; r < lastRow; ++r) {
        const QString name = sheet.text(r, 1);
        // Repeated names count where they first appear; empty ones not at all.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.push_back({name, sheet.text(r, 2)});
        report(progress, r, lastRow);
    }
    if (names.empty())
        throw Refusal{texts::importNoNames.arg(sheet.name())};
    return names;
}

/// The most subjects the grades table has columns for.
int subjectColumnCount(Database& db)
{
    return static_cast<int>(db.columns(u"科目"_s).size()) - kGradeLeadingColumns -
           kGradeTrailingColumns;
}

/// What an import found in its sheet, read and checked in full.
struct ImportData {
    SubjectsPlan subjects;
    std::vector<GradeEntry> grades;
    int schoolClasses = 0;
    std::vector<CodeCell> codes;
    std::vector<AssignmentEntry> assignments;
    std::vector<NameEntry> names;
};

/// Reads and checks the sheet; Refusal when it is refused.
ImportData readImport(Database& db, ImportKind kind, const QString& path,
                      const ImportProgress& progress)
{
    report(progress, 0, 0);
    WorkbookReader reader;
    const Sheet sheet(reader, openSheet(reader, kind, path));
    ImportData data;
    switch (kind) {
    case ImportKind::Subjects:
        data.subjects = readSubjects(sheet, subjectColumnCount(db));
        break;
    case ImportKind::Grades:
        data.grades = readGrades(sheet, progress);
        data.schoolClasses = schoolClassesAfter(db, data.grades);
        break;
    case ImportKind::WeeklyHours:
        data.codes =
            readHours(sheet, Table(db, u"科目"_s).recordCount(), subjectColumnCount(db), progress);
        break;
    case ImportKind::Assignments:
        data.assignments = readAssignments(sheet, subjectColumnCount(db), progress);
        break;
    case ImportKind::TeacherNames:
        data.names = readNames(sheet, progress);
        break;
    }
    return data;
}

/// Writes what was read, in one transaction after a copy of the database.
void writeImport(Session& session, const ImportData& data, ImportResult& result,
                 const ImportProgress& progress)
{
    Database& db = session.db();
    session.keepBackup(BackupReason::Import);
    Transaction tx(db);
    switch (result.kind) {
    case ImportKind::Subjects:
        result.rows = writeSubjects(db, data.subjects, progress);
        break;
    case ImportKind::Grades:
        result.rows = writeGrades(db, data.grades, data.schoolClasses, progress);
        for (const GradeEntry& g : data.grades)
            result.items += g.classes;
        break;
    case ImportKind::WeeklyHours:
        result.rows = writeHours(db, data.codes, progress);
        result.items = static_cast<int>(data.codes.size());
        break;
    case ImportKind::Assignments:
        result.rows = writeAssignments(db, data.assignments, progress);
        break;
    case ImportKind::TeacherNames: {
        TeacherNameList list(db);
        const int n = static_cast<int>(data.names.size());
        for (int i = 0; i < n; ++i) {
            const NameEntry& e = data.names[static_cast<std::size_t>(i)];
            if (list.add(e.name, e.subject))
                ++result.rows;
            report(progress, n + i + 1, 2 * n);
        }
        list.store(db);
        result.items = n;
        break;
    }
    }
    tx.commit();
    result.status = ImportResult::Status::Done;
}

void markProgress(HintState& hints, ImportKind kind)
{
    switch (kind) {
    case ImportKind::Subjects:
        hints.mark(ProgressEntry::Start, true);
        hints.mark(ProgressEntry::SubjectsImport, true);
        break;
    case ImportKind::Grades:
        hints.mark(ProgressEntry::GradesImport, true);
        break;
    case ImportKind::WeeklyHours:
        hints.mark(ProgressEntry::WeeklyHoursImport, true);
        break;
    case ImportKind::Assignments:
        if (hints.isDone(ProgressEntry::SubjectsImport) &&
            hints.isDone(ProgressEntry::GradesImport) &&
            hints.isDone(ProgressEntry::WeeklyHoursImport))
            hints.mark(ProgressEntry::AssignmentsImport, true);
        break;
    case ImportKind::TeacherNames:
        break;
    }
}

} // namespace

ImportResult importWorkbook(Session& session, ImportKind kind, const QString& path,
                            const ImportProgress& progress)
{
    ImportResult result;
    result.kind = kind;
    result.path = path;
    std::optional<ImportData> data;
    try {
        data = readImport(session.db(), kind, path, progress);
    } catch (const Refusal& r) {
        result.message = r.message;
    } catch (const DbError&) {
        throw;
    } catch (const std::exception& e) {
        // Nothing more precise is known of a failure the reader did not
        // foresee (a file too large to hold, say).
        result.message = texts::importUnexpected.arg(spreadsheetFailureMessage(),
                                                     QString::fromLocal8Bit(e.what()));
    }
    if (!data) {
        result.status = ImportResult::Status::Refused;
        session.prompter().error(result.message);
        return result;
    }
    writeImport(session, *data, result, progress);
    markProgress(session.hints(), kind);
    return result;
}

ImportResult chooseAndImport(Session& session, ImportKind kind, const ImportProgress& progress)
{
    const QString path = session.files().openFile(importDialogCaption(kind), importFileFilter());
    if (path.isEmpty()) {
        ImportResult cancelled;
        cancelled.kind = kind;
        return cancelled;
    }
    return importWorkbook(session, kind, path, progress);
}

QString importTitle(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Subjects:
        return texts::importSubjectsTitle;
    case ImportKind::Grades:
        return texts::importGradesTitle;
    case ImportKind::WeeklyHours:
        return texts::importHoursTitle;
    case ImportKind::Assignments:
        return texts::importAssignmentsTitle;
    case ImportKind::TeacherNames:
        return texts::importNamesTitle;
    }
    return {};
}

QString importDialogCaption(ImportKind kind)
{
    return texts::importDialogCaption.arg(importTitle(kind));
}

QString importFileFilter()
{
    return texts::importFileFilter;
}

QString importReport(const ImportResult& result)
{
    switch (result.kind) {
    case ImportKind::Subjects:
        return texts::importedSubjects.arg(result.rows);
    case ImportKind::Grades:
        return texts::importedGrades.arg(result.rows).arg(result.items);
    case ImportKind::WeeklyHours:
        return texts::importedHours.arg(result.rows).arg(result.items);
    case ImportKind::Assignments:
        return texts::importedAssignments.arg(result.rows);
    case ImportKind::TeacherNames:
        return texts::importedNames.arg(result.rows).arg(result.items);
    }
    return {};
}

} // namespace corvex
