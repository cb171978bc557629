/*
 * Computes, without any widget, the values the item property dialog shows and applies: alignment
 * labels cut at a fixed stride from one packed string, steps that wrap round for alignment and
 * precision, sum type labels built from figure and scope tables, data-source captions, and size
 * rules for grids and pictures. AlignmentLabels, AlignmentOfLabel and AlignmentLabel all depend on
 * the same packing of kAlignmentLabels.
 */
#include "print/ToolProperty.h"

#include "common/Texts.h"
#include "grid/NumberText.h"
#include "model/TptCustomText.h"

#include <algorithm>

namespace qvp {

namespace {

constexpr int kLabelCount = 9;
// Every label must fill exactly this many QChars, because labels are found by offset index × 4.
constexpr int kLabelLength = 4; // "0-左上": six bytes, four characters
constexpr int kFigureCount = 16;
constexpr int kMaxPrecision = 9;

} // namespace

QString MmText(double mm)
{
    return FormatFixed(mm, 8);
}

QStringList AlignmentLabels()
{
    QStringList labels;
    for (int i = 0; i < kLabelCount; ++i)
        labels << kAlignmentLabels.mid(i * kLabelLength, kLabelLength);
    return labels;
}

int AlignmentOfLabel(const QString& label)
{
    // A text that matches no label gives indexOf's −1, which the cast keeps as −1.
    return static_cast<int>(AlignmentLabels().indexOf(label));
}

QString AlignmentLabel(int alignment)
{
    if (alignment < 0 || alignment >= kLabelCount)
        return {};
    return kAlignmentLabels.mid(alignment * kLabelLength, kLabelLength);
}

QString StepAlignmentLabel(const QString& label, bool forward)
{
    int at = AlignmentOfLabel(label);
    if (at < 0)
        at = forward ? -1 : kLabelCount;
    const int next = forward ? at + 1 : at - 1;
    // Adding the count before the modulo keeps it non-negative: stepping back from 0 gives −1 + 9
    // = 8.
    return AlignmentLabel((next + kLabelCount) % kLabelCount);
}

int StepPrecision(int precision, bool up)
{
    // From 9 or above this gives −1; from −1 or any lower value it gives 0; 3 goes to 4.
    if (up)
        return precision >= kMaxPrecision ? -1 : std::max(precision + 1, 0);
    if (precision < 0 || precision > kMaxPrecision)
        return kMaxPrecision;
    // 0 steps down to −1, which closes the loop.
    return precision - 1;
}

QString SumTypeLabel(int sumType)
{
    if (sumType < 0 || sumType >= kSumTypeCount)
        return {};
    if (sumType >= kFinancialWordsSumType)
        return kFinancialWordsFigure + kSumScopes.at(SumScope(sumType));
    // Figures repeat every sixteen types and the scope is the type divided by sixteen: type 17 is
    // figure 1 with scope 1.
    return kSumFigures.at(sumType % kFigureCount) + kSumScopes.at(sumType / kFigureCount);
}

QStringList SumTypeLabels()
{
    QStringList labels;
    for (int t = 0; t < kSumTypeCount; ++t)
        labels << SumTypeLabel(t);
    return labels;
}

QString DataSourceCaption(TTextSource source, const QString& text, const QString& field,
                          int sumType, const QString& dateFormat)
{
    switch (source) {
    case tsConst:
        return text;
    case tsData:
        return field;
    case tsSum:
        return field + SumTypeLabel(sumType);
    case tsCondition:
        return kConditionCaption;
    case tsDateTime:
        return kDateCaption + dateFormat;
    }
    // Reached only for a source value outside the cases handled above.
    return text;
}

int WholeRowsHeight(int height, int rowCount)
{
    if (rowCount < 1)
        return height;
    // Integer division drops the partial row: height 95 with 4 rows gives 92.
    return height / rowCount * rowCount;
}

QSize PictureItemSize(QSize control, QSize picture, int showType)
{
    if (picture.isEmpty())
        return control;
    const int margins = 2 * kHandleMargin;
    QSize size = control;
    if (showType == 0) {
        // Each side is shrunk on its own, and only when the picture is smaller than the box
        // without its margins on both edges.
        if (picture.height() < control.height() - margins)
            size.setHeight(picture.height() + margins);
        if (picture.width() < control.width() - margins)
            size.setWidth(picture.width() + margins);
    } else if (showType == 2) {
        size = QSize(picture.width() + margins, picture.height() + margins);
    }
    return size;
}

} // namespace qvp
