#pragma once

#include "model/TCustomTool.h"

namespace qvp {

/// Sum types of a `tsSum` text: 0..47 are sixteen figures (type mod 16: the
/// number, the amount in words, one capital digit 分 … 千亿元) over three
/// scopes (type div 16: the page, the grand total, half of it); 48..50 are
/// the amount in words in the financial form over the same three scopes.
constexpr int kSumTypeCount = 51;
constexpr int kFinancialWordsSumType = 48;

/// The scope of a sum type: 0 the page, 1 the grand total, 2 half of it.
constexpr int SumScope(int sumType)
{
    return sumType >= kFinancialWordsSumType ? sumType - kFinancialWordsSumType : sumType / 16;
}

/// Items that show a text from a data source: text and barcode items. The
/// data bindings only store; `TextValue` (rendering) evaluates them per page.
class TptCustomText : public TCustomTool
{
public:
    explicit TptCustomText(ItemKinds kind = ItemKinds::Text) : TCustomTool(kind) {}

    TTextSource TextSource() const { return m_textSource; }
    void SetTextSource(TTextSource v) { m_textSource = v; }
    /// Name of the host grid the data comes from.
    const QString& Grid() const { return m_grid; }
    void SetGrid(const QString& v) { m_grid = v; }
    /// Header text (row 0) of the grid column.
    const QString& Field() const { return m_field; }
    void SetField(const QString& v) { m_field = v; }
    /// Which figure of which sum a `tsSum` text shows: 0..50 (`kSumTypeCount`).
    int SumType() const { return m_sumType; }
    void SetSumType(int v) { m_sumType = v; }
    /// Data rows per page over which a page sum is taken.
    int PageRows() const { return m_pageRows; }
    void SetPageRows(int v) { m_pageRows = v; }
    /// SQL expression over one grid row, for `tsCondition`.
    const QString& Condition() const { return m_condition; }
    void SetCondition(const QString& v) { m_condition = v; }
    const QString& DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString& v) { m_dateFormat = v; }
    /// 0: always data row 1; 1: data row n on page n.
    int DisplayMode() const { return m_displayMode; }
    void SetDisplayMode(int v) { m_displayMode = v; }

private:
    TTextSource m_textSource = tsConst;
    QString m_grid;
    QString m_field;
    int m_sumType = 0;
    int m_pageRows = 0;
    QString m_condition;
    QString m_dateFormat;
    int m_displayMode = 0;
};

} // namespace qvp
