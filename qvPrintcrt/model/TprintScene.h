#pragma once

#include "model/TptToolList.h"

#include <QString>

namespace qvp {

class TCustomTool;

/// The page of a scheme: its items, the selection, the paper size and the
/// margins in millimetres. The page owns the items of `Items` and frees them
/// on `Reset` and when destroyed; `Selection` only refers to items of `Items`.
///
/// The designer owns the page it edits; preview, printing and PDF export draw
/// the page with `PaintPage` after `SetPage`.
class TprintScene
{
public:
    TprintScene(const QString& module, double pageWidth, double pageHeight);
    ~TprintScene();
    TprintScene(const TprintScene&) = delete;
    TprintScene& operator=(const TprintScene&) = delete;

    /// Designer zoom, 1.0 at creation.
    double Scale() const { return m_scale; }
    /// Stores the factor and sets every item's `Scale` to it.
    void SetScale(double factor);
    void SetSchemeName(const QString& name) { SchemeName = name; }
    /// Empties the page: no selection, no items, "新建方案", A4, no margins.
    void Reset();
    /// Sets the four pagination counters of every item to 0.
    void ResetCounters();

    /// Appends an item to `Items`; the page takes ownership.
    TCustomTool* AddItem(TCustomTool* item);
    /// Removes an item from the selection and the items, and frees it.
    void DeleteItem(TCustomTool* item);

    TptToolList Items;
    TptToolList Selection;
    QString Module;
    QString SchemeName;
    double PageWidth;
    double PageHeight;
    double LeftMargin = 0;
    double RightMargin = 0;
    double TopMargin = 0;
    double BottomMargin = 0;

private:
    void FreeItems();

    double m_scale = 1.0;
};

/// The name of a scheme that has not been saved yet.
inline QString NewSchemeName()
{
    return QStringLiteral("新建方案");
}

} // namespace qvp
