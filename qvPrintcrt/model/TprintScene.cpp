#include "model/TprintScene.h"

#include "model/TCustomTool.h"

namespace qvp {

TprintScene::TprintScene(const QString& module, double pageWidth, double pageHeight)
    : Module(module), SchemeName(NewSchemeName()), PageWidth(pageWidth), PageHeight(pageHeight)
{
}

TprintScene::~TprintScene()
{
    FreeItems();
}

void TprintScene::FreeItems()
{
    Selection.Clear();
    for (TCustomTool* item : Items)
        delete item;
    Items.Clear();
}

void TprintScene::SetScale(double factor)
{
    m_scale = factor;
    for (TCustomTool* item : Items)
        if (item)
            item->SetScale(factor);
}

void TprintScene::Reset()
{
    FreeItems();
    SchemeName = NewSchemeName();
    PageWidth = 210;
    PageHeight = 297;
    LeftMargin = 0;
    RightMargin = 0;
    TopMargin = 0;
    BottomMargin = 0;
}

void TprintScene::ResetCounters()
{
    for (TCustomTool* item : Items) {
        if (!item)
            continue;
        item->CurTime = 0;
        item->CurRow = 0;
        item->TimesPerPage = 0;
        item->RowsPerPage = 0;
    }
}

TCustomTool* TprintScene::AddItem(TCustomTool* item)
{
    Items.Add(item);
    return item;
}

void TprintScene::DeleteItem(TCustomTool* item)
{
    Selection.Remove(item);
    if (Items.Contains(item)) {
        Items.Remove(item);
        delete item;
    }
}

} // namespace qvp
