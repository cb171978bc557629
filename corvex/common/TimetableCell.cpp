#include "TimetableCell.h"

#include "TextUtil.h"

namespace corvex {

QString TimetableCell::compose(const QString& subject, const QString& teacher)
{
    return subject + QLatin1Char(' ') + teacher;
}

QString TimetableCell::subjectOf(const QString& cell)
{
    return gb2312Mid(cell, 1, 4);
}

QString TimetableCell::teacherOf(const QString& cell)
{
    return TrimBlanks(gb2312Mid(cell, 6, 11));
}

bool TimetableCell::isFixedActivity(const QString& cell)
{
    return cell == QStringLiteral("班会") || cell == QStringLiteral("卫生") ||
           cell == QStringLiteral("劳动");
}

} // namespace corvex
