#pragma once

#include <QString>

#include <vector>

namespace corvex {

class Database;

/// The classes of the school by grade, as the grades table 科目 lists them
/// (rows without a grade name left out): the classes of a grade follow
/// those of the grades before it, so class n belongs to the first grade
/// whose running class count reaches n, and is class n − (the classes
/// before that grade) within it.
class SchoolClasses
{
public:
    /// Reads 科目; throws DbError when it cannot be read.
    explicit SchoolClasses(Database& db);

    /// Where a class sits: its grade and its number within the grade; an
    /// empty grade for a class beyond every grade.
    struct Place {
        QString grade;
        qint64 inGrade = 0;
    };
    Place placeOf(qint64 classNumber) const;

    /// "初二3班" for class 7 when the first grade has 4 classes; empty for a
    /// class beyond every grade.
    QString nameOf(qint64 classNumber) const;

private:
    struct Grade {
        QString name;
        qint64 classesUpTo = 0; // classes of this grade and all grades before it
    };
    std::vector<Grade> m_grades;
};

} // namespace corvex
