/*
 * Reads a school out of a database into a School (subjects, grades with one weekly code per
 * subject, the teacher of each grade, class and subject, and the teacher names) and lays it out as
 * five workbooks written with WorkbookWriter. readSchool must succeed before any sheet is built;
 * subjectRow and classRows give the heading row and the class rows the same shape on every sheet
 * that uses them. The grades sheet is saved twice, alone and as the first sheet of the
 * weekly-hours workbook, and saving stops at the first file that fails.
 */
#include "SampleWorkbooks.h"

#include "spreadsheet/WorkbookWriter.h"
#include "store/Table.h"

#include <QDir>
#include <QHash>

#include <vector>

namespace corvex::test {

using namespace Qt::StringLiterals;

namespace {

// The words of the layouts (the imports read them).
const QString kEnd = u"结束"_s;
const QString kGrade = u"年级"_s;
const QString kClass = u"班级"_s;

struct Grade {
    QString name;
    int classes = 0;
    std::vector<qint64> codes; // by subject
};

struct School {
    QStringList subjects;
    std::vector<Grade> grades;
    // "grade/class/subject" -> teacher
    QHash<QString, QString> teachers;
    std::vector<std::pair<QString, QString>> names; // name, subject
};

// The lookup key of `teachers`: grade 初一, class 2 and subject 数学 give "初一/2/数学".
QString key(const QString& grade, int classInGrade, const QString& subject)
{
    return grade + u'/' + QString::number(classInGrade) + u'/' + subject;
}

// Subjects and grades stop at the first row with an empty name, while plan and name rows without a
// teacher name are only skipped, so gaps there are allowed. A second teacher for one key fails
// with that key in `error`, before anything is written.
bool readSchool(Database& db, School& school, QString& error)
{
    Table subjects(db, u"科目节限"_s);
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        if (subjects.text(u"科目"_s).isEmpty())
            break;
        school.subjects << subjects.text(u"科目"_s);
    }
    Table grades(db, u"科目"_s);
    for (grades.first(); !grades.eof(); grades.next()) {
        Grade g{grades.text(u"年级"_s), static_cast<int>(grades.integer(u"班数"_s)), {}};
        if (g.name.isEmpty())
            break;
        // Codes are taken by column position, one per subject from position 3, so the grade table
        // must hold them in subject order.
        for (int i = 0; i < school.subjects.size(); ++i)
            g.codes.push_back(grades.integer(i + 3));
        school.grades.push_back(g);
    }
    Table plan(db, u"老师表"_s);
    for (plan.first(); !plan.eof(); plan.next()) {
        if (plan.text(u"姓名"_s).isEmpty())
            continue;
        const QString k = key(plan.text(u"年级"_s), static_cast<int>(plan.integer(u"班"_s)),
                              plan.text(u"科目"_s));
        if (school.teachers.contains(k)) {
            error = u"two teachers for %1"_s.arg(k);
            return false;
        }
        school.teachers.insert(k, plan.text(u"姓名"_s));
    }
    Table names(db, u"教师姓名"_s);
    for (names.first(); !names.eof(); names.next())
        if (!names.text(u"姓名"_s).isEmpty())
            school.names.emplace_back(names.text(u"姓名"_s), names.text(u"科目"_s));
    return true;
}

/// Row 1: the two headings, the subjects from column 3, "结束".
void subjectRow(WorkbookWriter& w, const QStringList& subjects, const QString& second)
{
    w.setText(1, 1, kGrade);
    w.setText(1, 2, second);
    for (int i = 0; i < subjects.size(); ++i)
        w.setText(1, i + 3, subjects[i]);
    // The end marker follows the last subject directly: with three subjects it lands in column 6.
    w.setText(1, static_cast<int>(subjects.size()) + 3, kEnd);
}

/// Column 1 from row 2: each grade on its first class row, the class
/// numbers in column 2, "结束" after the last class; `fill` writes the
/// rest of a class row.
template <typename Fill> void classRows(WorkbookWriter& w, const School& school, Fill fill)
{
    // `row` advances once per class across all grades, so a grade with no classes takes no row and
    // its name is not written; the end marker goes on the row after the last class.
    int row = 2;
    for (const Grade& g : school.grades) {
        for (int c = 1; c <= g.classes; ++c, ++row) {
            if (c == 1)
                w.setText(row, 1, g.name);
            w.setNumber(row, 2, c);
            fill(row, g, c);
        }
    }
    w.setText(row, 1, kEnd);
}

} // namespace

const QStringList& SampleWorkbooks::fileNames()
{
    static const QStringList names = {subjects(), grades(), weeklyHours(), assignments(),
                                      teacherNames()};
    return names;
}

bool SampleWorkbooks::write(Database& db, const QString& folder, QString* error)
{
    School school;
    QString why;
    if (!readSchool(db, school, why)) {
        if (error)
            *error = why;
        return false;
    }
    const QDir dir(folder);
    // Every save shares the caller's `error` pointer, which may be null.
    const auto save = [&](const QString& name, const std::vector<const WorkbookWriter*>& sheets) {
        return WorkbookWriter::saveWorkbook(dir.filePath(name), sheets, error);
    };

    WorkbookWriter subjectsSheet;
    subjectsSheet.setSheetName(u"科目"_s);
    subjectRow(subjectsSheet, school.subjects, kClass);

    WorkbookWriter gradesSheet;
    gradesSheet.setSheetName(u"年级"_s);
    gradesSheet.setText(1, 1, kGrade);
    gradesSheet.setText(1, 2, kClass);
    // Only the grade names and class numbers are needed here, so the fill writes nothing.
    classRows(gradesSheet, school, [](int, const Grade&, int) {});

    // The weekly hours are read from the second sheet; the first holds the
    // grades, so one workbook serves both imports.
    WorkbookWriter hoursSheet;
    hoursSheet.setSheetName(u"每周课时"_s);
    subjectRow(hoursSheet, school.subjects, u"班数"_s);
    // One row per grade rather than per class: its class count in column 2 and its codes from
    // column 3.
    int row = 2;
    for (const Grade& g : school.grades) {
        hoursSheet.setText(row, 1, g.name);
        hoursSheet.setNumber(row, 2, g.classes);
        for (std::size_t i = 0; i < g.codes.size(); ++i)
            hoursSheet.setNumber(row, static_cast<int>(i) + 3, static_cast<double>(g.codes[i]));
        ++row;
    }
    hoursSheet.setText(row, 1, kEnd);

    WorkbookWriter assignmentsSheet;
    assignmentsSheet.setSheetName(u"任课信息"_s);
    subjectRow(assignmentsSheet, school.subjects, kClass);
    // A grade, class and subject with no teacher gets an empty string from QHash::value, so the
    // cell holds empty text.
    classRows(assignmentsSheet, school, [&](int r, const Grade& g, int c) {
        for (int i = 0; i < school.subjects.size(); ++i)
            assignmentsSheet.setText(r, i + 3,
                                     school.teachers.value(key(g.name, c, school.subjects[i])));
    });

    WorkbookWriter namesSheet;
    namesSheet.setSheetName(u"教师姓名"_s);
    namesSheet.setText(1, 1, u"姓名"_s);
    namesSheet.setText(1, 2, u"科目"_s);
    row = 2;
    for (const auto& [name, subject] : school.names) {
        namesSheet.setText(row, 1, name);
        namesSheet.setText(row, 2, subject);
        ++row;
    }

    // && short-circuits, so once a save fails the later files are not attempted.
    return save(subjects(), {&subjectsSheet}) && save(grades(), {&gradesSheet}) &&
           save(weeklyHours(), {&gradesSheet, &hoursSheet}) &&
           save(assignments(), {&assignmentsSheet}) && save(teacherNames(), {&namesSheet});
}

} // namespace corvex::test
