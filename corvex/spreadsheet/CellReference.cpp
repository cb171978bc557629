/*
 * Converts between row and column numbers and the letter-and-digit names of sheet cells, within
 * kSheetMaxRows and kSheetMaxColumns. Column letters form base 26 with no zero digit. Parsing
 * reads letters, then digits, with length caps so no value can overflow before its limit check;
 * parseCellRange builds on parseCellName.
 */
#include "CellReference.h"

#include <algorithm>

namespace corvex {

QString columnLetters(int column)
{
    if (column < 1 || column > kSheetMaxColumns)
        return {};
    QString letters;
    while (column > 0) {
        // Subtracting 1 before each step gives base 26 without a zero. For 28, digit 1 gives 'B',
        // then 27 / 26 = 1 gives digit 0, 'A', so the result is "AB"; 26 gives just "Z".
        const int digit = (column - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

QString cellName(int row, int column)
{
    return columnLetters(column) + QString::number(row);
}

std::optional<CellPosition> parseCellName(QStringView text)
{
    qsizetype i = 0;
    qint64 column = 0;
    // At most four letters are read; a fifth letter ends the loop and then fails the digit check.
    // "b12" reads as column 2.
    while (i < text.size() && i < 4) {
        const QChar c = text[i];
        if (c >= u'A' && c <= u'Z')
            column = column * 26 + (c.unicode() - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            column = column * 26 + (c.unicode() - u'a' + 1);
        else
            break;
        ++i;
    }
    if (i == 0 || column > kSheetMaxColumns)
        return std::nullopt;
    const qsizetype digitsStart = i;
    qint64 row = 0;
    while (i < text.size() && i - digitsStart < 8) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            break;
        row = row * 10 + (c.unicode() - u'0');
        ++i;
    }
    // Fails when there are no digits, when text follows them (which includes a ninth digit), or
    // when the row is 0 or past the sheet.
    if (i == digitsStart || i != text.size() || row < 1 || row > kSheetMaxRows)
        return std::nullopt;
    return CellPosition{static_cast<int>(row), static_cast<int>(column)};
}

std::optional<int> parseRowNumber(QStringView text)
{
    // As in a cell's name: eight digits at most, so no row number wraps.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    int row = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        row = row * 10 + (c.unicode() - u'0');
    }
    if (row < 1 || row > kSheetMaxRows)
        return std::nullopt;
    return row;
}

std::optional<CellRange> parseCellRange(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    const auto first = parseCellName(colon < 0 ? text : text.left(colon));
    const auto last = colon < 0 ? first : parseCellName(text.mid(colon + 1));
    if (!first || !last)
        return std::nullopt;
    // The corners are sorted, so "H8:A2" gives rows 2..8 and columns 1..8. Without a colon the
    // range is one cell, and an empty side fails.
    return CellRange{std::min(first->row, last->row), std::min(first->column, last->column),
                     std::max(first->row, last->row), std::max(first->column, last->column)};
}

} // namespace corvex
