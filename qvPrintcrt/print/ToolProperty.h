#pragma once

#include "model/ToolTypes.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace qvp {

// Rules of the item property dialog that need no window: the labels its
// lists show, the steps of the column editor's cells, the caption a
// data-bound text gets, and the sizes apply gives an item.

/// Millimetres as the position tab shows them: eight decimals ("20.00000000").
QString MmText(double mm);

/// The column editor's nine alignment labels, "0-左上" … "8-右下".
QStringList AlignmentLabels();
/// The alignment a label stands for, or −1 for a text that is not a label.
int AlignmentOfLabel(const QString& label);
/// The label of an alignment 0..8; empty outside.
QString AlignmentLabel(int alignment);
/// The label after (`forward`) or before a label, round the nine: after
/// "8-右下" comes "0-左上", before "0-左上" comes "8-右下". A text that is no
/// label steps as if it were before the first (forward) or after the last.
QString StepAlignmentLabel(const QString& label, bool forward);

/// A column's precision after a left (`up`) or right click, round −1..9:
/// up after 9 (or anything above) gives −1; down before 0 (anything below)
/// and above 9 gives 9.
int StepPrecision(int precision, bool up);

/// The label of a sum type 0..50: "小写数(小计)", "大写数(总计)",
/// "千亿元(总计/2)", "财务大写(小计)"; empty outside.
QString SumTypeLabel(int sumType);
/// The labels of every sum type in order.
QStringList SumTypeLabels();

/// The caption apply gives a text item of a source: the text itself
/// (constant), the field (data), the field and the sum type's label
/// ("金额小写数(小计)"), "条件判断", or "日期" and the date format. The
/// designer shows a data-bound text by this label.
QString DataSourceCaption(TTextSource source, const QString& text, const QString& field,
                          int sumType, const QString& dateFormat);

/// A grid's control height cut to a whole number of rows: (height div rows)
/// × rows; unchanged for a row count below 1.
int WholeRowsHeight(int height, int rowCount);

/// A picture item's control size after apply, by its show type: 0 (natural
/// size, shrunk to fit) makes the box as small as the picture where the
/// picture is smaller; 2 (natural size) makes the box the picture's size; 1
/// (stretched) and an empty picture leave the size.
QSize PictureItemSize(QSize control, QSize picture, int showType);

} // namespace qvp
