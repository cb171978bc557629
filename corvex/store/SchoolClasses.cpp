#include "SchoolClasses.h"

#include "texts/ViewTexts.h"

#include "Table.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

SchoolClasses::SchoolClasses(Database& db)
{
    Table t(db, u"科目"_s);
    qint64 sum = 0;
    for (t.first(); !t.eof(); t.next()) {
        const QString name = t.text(u"年级"_s);
        if (name.isEmpty())
            continue;
        sum += std::max<qint64>(0, t.integer(u"班数"_s));
        m_grades.push_back({name, sum});
    }
}

SchoolClasses::Place SchoolClasses::placeOf(qint64 classNumber) const
{
    if (classNumber < 1)
        return {};
    qint64 before = 0;
    for (const Grade& g : m_grades) {
        if (classNumber <= g.classesUpTo)
            return {g.name, classNumber - before};
        before = g.classesUpTo;
    }
    return {};
}

QString SchoolClasses::nameOf(qint64 classNumber) const
{
    const Place place = placeOf(classNumber);
    if (place.grade.isEmpty())
        return {};
    return texts::exportedClassName.arg(place.grade, QString::number(place.inGrade));
}

} // namespace corvex
