#include "CellText.h"

#include "texts/SpreadsheetTexts.h"

#include <cmath>

namespace corvex {

using namespace Qt::StringLiterals;

QString numberCellText(double value)
{
    if (!std::isfinite(value))
        return {};
    // Whole numbers within the range a double holds exactly print as integers,
    // so a stored 3 never turns into "3.0" or "3e+00".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'g', 15);
}

bool isCellTextEscape(const QString& text, qsizetype at)
{
    if (at < 0 || at + 6 >= text.size() || text[at] != u'_' || text[at + 1] != u'x' ||
        text[at + 6] != u'_')
        return false;
    for (qsizetype k = at + 2; k < at + 6; ++k) {
        const char16_t c = text[k].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

QString spreadsheetFailureMessage()
{
    return texts::spreadsheetFailed;
}

} // namespace corvex
