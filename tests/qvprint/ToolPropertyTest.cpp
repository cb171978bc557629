/*
 * Drives the TFrmToolProperty dialog as a user would, and checks what it shows and what Apply
 * writes back to the selected item or to the page. PropertyFixture builds a page with two host
 * grids, adds and selects one item, and opens the dialog with a recording prompter and queued font
 * and file choosers. Messages and questions can then be read back instead of shown. Widgets are
 * found by object name, and lists are changed through Choose so their handlers run. Apply either
 * writes every tab to the item or refuses with one message, leaving the item unchanged.
 */
#include "DialogTestSupport.h"
#include "TestSupport.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "controls/VdGrids.h"
#include "dialogs/FontChooser.h"
#include "dialogs/TFrmToolProperty.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// A page with one selected item, the host's grids "人员" and "货物", and the
// dialog on it with recording ports.
struct PropertyFixture {
    // 人员 has three headers and one data row; 货物 has headers only. Tests rely on this order, since
    // the first grid is the one lists start on.
    PropertyFixture()
    {
        AddGridRows(grids, QStringLiteral("人员"),
                    {{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额")},
                     {QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("10")}});
        AddGridRows(grids, QStringLiteral("货物"),
                    {{QStringLiteral("品名"), QStringLiteral("数量")}});
    }

    // The dialog edits whatever the page has selected, so an added item is also selected. With
    // nothing selected, the dialog edits the page itself.
    template <typename Tool> Tool& Add(std::unique_ptr<Tool> tool)
    {
        Tool& item = page.AddItem(std::move(tool));
        page.Selection().Add(item);
        return item;
    }

    // Both axes use the 96-dpi screen ratio. The queued choosers are set straight after
    // construction, so the font and picture buttons take their answers from the queues instead of
    // opening system dialogs.
    TFrmToolProperty& Open()
    {
        dialog = std::make_unique<TFrmToolProperty>(page, kScreenPixelsPerMm, kScreenPixelsPerMm,
                                                    grids, prompter);
        dialog->SetFontChooser(fonts);
        dialog->SetFileChooser(files);
        return *dialog;
    }

    // A widget that is missing fails the test with its object name and comes back as null.
    template <typename Widget> Widget* Find(const char* name) const
    {
        Widget* widget = dialog->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, widget) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QComboBox* List(const char* name) const { return Find<QComboBox>(name); }
    QCheckBox* Check(const char* name) const { return Find<QCheckBox>(name); }
    QSpinBox* Spin(const char* name) const { return Find<QSpinBox>(name); }
    QTabWidget* Tabs() const { return Find<QTabWidget>("PgcProperty"); }
    TVdStringGrid* Columns() const { return Find<TVdStringGrid>("GridCol"); }
    // Selects an entry as the user does, so that the list's handlers run.
    void Choose(const char* list, const QString& text) const
    {
        QComboBox* box = List(list);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << list << " " << text.toStdString();
        box->setCurrentIndex(at);
        Q_EMIT box->activated(at);
    }
    QStringList Entries(const char* list) const
    {
        QStringList entries;
        QComboBox* box = List(list);
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    // Hidden tabs still count in QTabWidget, so each tab is checked with isTabVisible and named by
    // its page's object name.
    QStringList VisibleTabs() const
    {
        QStringList names;
        for (int i = 0; i < Tabs()->count(); ++i)
            if (Tabs()->isTabVisible(i))
                names << Tabs()->widget(i)->objectName();
        return names;
    }
    // Shows the dialog on the column tab, laid out, so cells have places.
    void ShowColumns() const
    {
        dialog->resize(700, 500);
        dialog->show();
        Tabs()->setCurrentWidget(Find<QWidget>("TabColumn"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // An empty rectangle means the cell is not on screen, and clicking would miss it, so the test
    // stops there.
    void ClickCell(Qt::MouseButton button, int col, int row) const
    {
        const QRect cell = Columns()->CellRect(col, row);
        ASSERT_FALSE(cell.isEmpty()) << col << ", " << row;
        QTest::mouseClick(Columns()->viewport(), button, {}, cell.center());
    }
    QString Cell(int col, int row) const { return Columns()->Cells(col, row); }

    TprintScene page{QStringLiteral("销售"), 210, 297};
    GridRecs grids;
    RecordingPrompter prompter;
    QueuedFontChooser fonts;
    QueuedFileChooser files;
    std::unique_ptr<TFrmToolProperty> dialog;
};

// What a text item shows, to tell whether an apply changed it.
struct TextState {
    QRect bounds;
    QString caption;
    TTextSource source;
    QString grid;
    QString field;
    int alignment;
    TPen pen;
    bool visible;

    explicit TextState(const TptText& t)
        : bounds(t.BoundsRect()), caption(t.Caption()), source(t.TextSource()), grid(t.Grid()),
          field(t.Field()), alignment(t.Alignment()), pen(t.Pen()), visible(t.ItemVisible())
    {
    }
    bool operator==(const TextState&) const = default;
};

} // namespace

// For each kind of item the dialog shows its own title and set of tabs. It opens on the tab proper
// to that kind. Kinds without a class of their own (none, shape, scene) are built as a plain
// TCustomTool of that kind.
TEST(TFrmToolPropertyTest, ShowsTheTabsAndCaptionOfTheItemsKind)
{
    const struct {
        ItemKinds kind;
        QString caption;
        QStringList tabs;
        QString first;
    } cases[] = {
        {ItemKinds::None, QStringLiteral("项目属性-[未知]"), {"TabGeneral"}, "TabGeneral"},
        {ItemKinds::Text,
         QStringLiteral("项目属性-[文字]"),
         {"TabGeneral", "TabGui", "TabPosition", "TabData"},
         "TabData"},
        {ItemKinds::Grid,
         QStringLiteral("项目属性-[表格]"),
         {"TabGeneral", "TabGui", "TabPosition", "TabGrid", "TabColumn"},
         "TabGrid"},
        {ItemKinds::Shape,
         QStringLiteral("项目属性-[形状]"),
         {"TabGeneral", "TabGui", "TabPosition", "TabShape"},
         "TabShape"},
        {ItemKinds::BarCode,
         QStringLiteral("项目属性-[条码]"),
         {"TabGeneral", "TabGui", "TabPosition", "TabData", "TabBarcode"},
         "TabBarcode"},
        {ItemKinds::Image,
         QStringLiteral("项目属性-[图片]"),
         {"TabGeneral", "TabGui", "TabPosition", "TabPicture"},
         "TabPicture"},
        {ItemKinds::Scene, QStringLiteral("项目属性-[场景]"), {"TabScene"}, "TabScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        PropertyFixture f;
        switch (c.kind) {
        case ItemKinds::Text:
            f.Add(std::make_unique<TptText>());
            break;
        case ItemKinds::Grid:
            f.Add(std::make_unique<TptGrid>());
            break;
        case ItemKinds::BarCode:
            f.Add(std::make_unique<TptBarCode>());
            break;
        case ItemKinds::Image:
            f.Add(std::make_unique<TptImage>());
            break;
        default:
            f.Add(std::make_unique<TCustomTool>(c.kind));
        }
        f.Open();
        EXPECT_EQ(c.caption, f.dialog->windowTitle());
        EXPECT_EQ(c.tabs, f.VisibleTabs());
        EXPECT_EQ(c.first, f.Tabs()->currentWidget()->objectName());
    }
}

// All ten tabs exist with their captions whatever the item is; only their visibility changes, so
// the tab count here includes hidden ones.
TEST(TFrmToolPropertyTest, TabsCarryTheirCaptions)
{
    PropertyFixture f;
    f.Add(std::make_unique<TptText>());
    f.Open();
    QStringList captions;
    for (int i = 0; i < f.Tabs()->count(); ++i)
        captions << f.Tabs()->tabText(i);
    EXPECT_EQ((QStringList{kTabGeneral, kTabGui, kTabPosition, kTabData, kTabGrid, kTabColumn,
                           kTabBarcode, kTabShape, kTabPicture, kTabScene}),
              captions);
    EXPECT_EQ(kButtonOk, f.Find<QPushButton>("BtnOk")->text());
    EXPECT_EQ(kButtonApply, f.Find<QPushButton>("BtnApply")->text());
    EXPECT_EQ(kButtonCancel, f.Find<QPushButton>("BtnCancel")->text());
}

// The item is placed at zoom 1 and the page zoomed afterwards, so the pixels are rounded once at
// zoom 1 and again at other zooms. The allowed error adds a second half pixel then.
TEST(TFrmToolPropertyTest, PositionIsShownInMillimetresAtThePagesZoom)
{
    // The box is held in whole pixels: 20 mm is 75.6 pixels, kept as 76, shown
    // as 20.10833333; the shown length is within half a pixel of the typed one.
    for (const double zoom : {1.0, 2.0, 0.5}) {
        SCOPED_TRACE(zoom);
        PropertyFixture f;
        TptText& item = f.Add(std::make_unique<TptText>());
        PlaceMm(item, 20, 35.5, 60, 8);
        f.page.SetScale(zoom);
        f.Open();
        // Rounded once when placed at zoom 1, and again when zoomed.
        const double halfPixel =
            0.5 / kScreenPixelsPerMm + (zoom == 1.0 ? 0 : 0.5 / kScreenPixelsPerMm / zoom);
        EXPECT_NEAR(20, f.Edit("EdtLeft")->text().toDouble(), halfPixel);
        EXPECT_NEAR(35.5, f.Edit("EdtTop")->text().toDouble(), halfPixel);
        EXPECT_NEAR(60, f.Edit("EdtWidth")->text().toDouble(), halfPixel);
        EXPECT_NEAR(8, f.Edit("EdtHeight")->text().toDouble(), halfPixel);
        EXPECT_EQ(8, f.Edit("EdtLeft")->text().section(u'.', 1).size());
        if (zoom == 1.0) {
            EXPECT_EQ(QStringLiteral("20.10833333"), f.Edit("EdtLeft")->text());
        }
        // Applying the shown values leaves the box where it is.
        const QRect before = item.BoundsRect();
        ASSERT_TRUE(f.dialog->Apply());
        EXPECT_EQ(before, item.BoundsRect());
    }
}

// The box gains 7 pixels of margin on each side. Traced through: left 38 − 7 = 31, top 76 − 7 =
// 69, width 151 + 14 = 165, height 38 + 14 = 52. Turning 90° about the centre swaps the size and
// moves the corner to (31 + 82 − 26, 69 + 26 − 82) = (87, 13).
TEST(TFrmToolPropertyTest, TypedMillimetresAndAngleMoveAndTurnTheItem)
{
    PropertyFixture f;
    TptText& item = f.Add(std::make_unique<TptText>());
    f.Open();
    f.Edit("EdtLeft")->setText(QStringLiteral("10"));
    f.Edit("EdtTop")->setText(QStringLiteral("20"));
    f.Edit("EdtWidth")->setText(QStringLiteral("40"));
    f.Edit("EdtHeight")->setText(QStringLiteral("10"));
    f.List("CmbAngle")->setCurrentIndex(1);
    ASSERT_TRUE(f.dialog->Apply());
    // 10 mm = 37.8 px → 38 − 7; 40 mm = 151.2 → 151 + 14; 10 mm → 38 + 14;
    // then turned about its centre.
    EXPECT_EQ(ad090, item.Angle());
    EXPECT_EQ(QSize(52, 165), item.BoundsRect().size());
    EXPECT_EQ(QPoint(31 + 165 / 2 - 52 / 2, 69 + 52 / 2 - 165 / 2), item.BoundsRect().topLeft());
}

// A first Apply at angle entry 3 turns the default box to 30 × 121. A second Apply with nothing
// changed must not turn it again. The height box now shows the turned height less the 14-pixel
// margin.
TEST(TFrmToolPropertyTest, ApplyingTwiceLeavesATurnedItemWhereTheFirstPutIt)
{
    PropertyFixture f;
    TptText& text = f.Add(std::make_unique<TptText>());
    f.Open();
    f.List("CmbAngle")->setCurrentIndex(3);
    ASSERT_TRUE(f.dialog->Apply());
    const QRect turned = text.BoundsRect();
    EXPECT_EQ(QSize(30, 121), turned.size());
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(turned, text.BoundsRect());
    EXPECT_NEAR((121 - 14) / kScreenPixelsPerMm, f.Edit("EdtHeight")->text().toDouble(), 1e-8);
}

// Each setting of the item must come up in its box. Sum source is list entry 2 and panel PnlSum,
// and sum type 17 shows its label. Alignment 7 is 右中对齐, and the dotted pen of width 3 appears in
// the style list and width box.
TEST(TFrmToolPropertyTest, OpensWithTheItemsValues)
{
    PropertyFixture f;
    TptText& item = f.Add(std::make_unique<TptText>());
    item.SetTextSource(tsSum);
    item.SetGrid(QStringLiteral("人员"));
    item.SetField(QStringLiteral("金额"));
    item.SetSumType(17);
    item.SetPageRows(5);
    item.SetAlignment(7);
    item.SetItemVisible(false);
    item.SetPen(TPen{0x0000FF, PenStyle::Dot, 3});
    item.SetBrush(TBrush{clWindow});
    f.Open();
    EXPECT_EQ(2, f.List("CmbTextDataSource")->currentIndex());
    EXPECT_EQ(QStringLiteral("PnlSum"),
              f.Find<QStackedWidget>("PnlDataSource")->currentWidget()->objectName());
    EXPECT_EQ(QStringLiteral("人员"), f.List("CmbSumTable")->currentText());
    EXPECT_EQ(QStringLiteral("金额"), f.List("CmbSumField")->currentText());
    EXPECT_EQ(QStringLiteral("大写数(总计)"), f.List("CmbTextSumType")->currentText());
    EXPECT_EQ(51, f.List("CmbTextSumType")->count());
    EXPECT_EQ(QStringLiteral("5"), f.Edit("EdtPageRows")->text());
    EXPECT_EQ(QStringLiteral("右中对齐"), f.List("CmbAlignment")->currentText());
    EXPECT_FALSE(f.Check("ChkVisible")->isChecked());
    // A dotted pen is the last entry of the style list.
    EXPECT_EQ(QStringLiteral("虚线"), f.List("CmbBorderStyle")->currentText());
    EXPECT_EQ(3, f.Spin("EdtBorderWidth")->value());
    EXPECT_EQ(QStringLiteral("红色"), f.List("ClbBorderColor")->currentText());
    // A system colour is kept as an entry of its own.
    EXPECT_EQ(clWindow, f.List("ClbBackColor")->currentData().toInt());
    // Every table list offers the host's grids.
    EXPECT_EQ((QStringList{QStringLiteral("人员"), QStringLiteral("货物")}),
              f.Entries("CmbTextTable"));
    // The condition table list also opens on 人员, the grid the item uses.
    EXPECT_EQ(QStringLiteral("人员"), f.List("CmbConditionTable")->currentText());

    // Applied unchanged, the item stays as it was (its caption becomes the label).
    const TPen pen = item.Pen();
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(pen, item.Pen());
    EXPECT_EQ(clWindow, item.Brush().Color);
    EXPECT_EQ(7, item.Alignment());
    EXPECT_FALSE(item.ItemVisible());
    EXPECT_EQ(QStringLiteral("金额大写数(总计)"), item.Caption());
}

// The field list starts with the headers of the first grid and is refilled when another table is
// chosen. Choosing a condition table lists its headers, one per line, in a read-only box.
TEST(TFrmToolPropertyTest, ChoosingATableFillsItsFieldsAndASourceShowsItsPanel)
{
    PropertyFixture f;
    f.Add(std::make_unique<TptText>());
    f.Open();
    EXPECT_EQ((QStringList{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额")}),
              f.Entries("CmbTextField"));
    f.Choose("CmbTextTable", QStringLiteral("货物"));
    EXPECT_EQ((QStringList{QStringLiteral("品名"), QStringLiteral("数量")}),
              f.Entries("CmbTextField"));
    f.Choose("CmbConditionTable", QStringLiteral("货物"));
    EXPECT_EQ(QStringLiteral("品名\n数量"), f.Find<QPlainTextEdit>("meField")->toPlainText());
    EXPECT_TRUE(f.Find<QPlainTextEdit>("meField")->isReadOnly());
    // A condition holds 8000 characters at most.
    auto* condition = f.Find<QPlainTextEdit>("MmoTextCondition");
    condition->setPlainText(QString(8001, u'a'));
    EXPECT_EQ(8000, condition->toPlainText().size());
    // The five sources, in list order, each switch the stacked panel to their own page.
    const char* panels[] = {"PnlText", "PnlTable", "PnlSum", "PnlCondition", "PnlDateTime"};
    for (int source = 0; source < 5; ++source) {
        f.Choose("CmbTextDataSource", kDataSourceEntries.at(source));
        EXPECT_EQ(QString::fromLatin1(panels[source]),
                  f.Find<QStackedWidget>("PnlDataSource")->currentWidget()->objectName());
    }
}

// Every box is filled whatever the source, then one source is chosen. Apply writes that source
// with its label as the caption. Grid and field are set only where the source uses them: 人员 for
// data and sum, as the first grid, and 货物 for a condition. Page rows, condition and date format
// are kept for every source. No message may appear.
TEST(TFrmToolPropertyTest, ApplyWritesTheDataSourceAndItsLabel)
{
    const struct {
        const char* name;
        int source;
        QString caption;
        QString grid;
        QString field;
    } cases[] = {
        {"constant", 0, QStringLiteral("发货单"), QString(), QString()},
        {"data", 1, QStringLiteral("姓名"), QStringLiteral("人员"), QStringLiteral("姓名")},
        {"sum", 2, QStringLiteral("金额小写数(小计)"), QStringLiteral("人员"),
         QStringLiteral("金额")},
        {"condition", 3, QStringLiteral("条件判断"), QStringLiteral("货物"), QString()},
        {"date", 4, QStringLiteral("日期YYYY年MM月DD日"), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyFixture f;
        TptText& item = f.Add(std::make_unique<TptText>());
        f.Open();
        f.Choose("CmbTextDataSource", kDataSourceEntries.at(c.source));
        f.Edit("EdtTextCaption")->setText(QStringLiteral("发货单"));
        f.Choose("CmbTextField", QStringLiteral("姓名"));
        f.Choose("CmbSumField", QStringLiteral("金额"));
        f.Choose("CmbConditionTable", QStringLiteral("货物"));
        f.Find<QPlainTextEdit>("MmoTextCondition")->setPlainText(QStringLiteral("数量>1"));
        f.List("CmbTextFormat")->setCurrentText(QStringLiteral("YYYY年MM月DD日"));
        f.Edit("EdtPageRows")->setText(QStringLiteral("12"));
        ASSERT_TRUE(f.dialog->Apply());
        EXPECT_TRUE(f.dialog->Applied());
        EXPECT_EQ(static_cast<TTextSource>(c.source), item.TextSource());
        EXPECT_EQ(c.caption, item.Caption());
        EXPECT_EQ(c.grid, item.Grid());
        EXPECT_EQ(c.field, item.Field());
        // Every source keeps the other settings too.
        EXPECT_EQ(12, item.PageRows());
        EXPECT_EQ(QStringLiteral("数量>1"), item.Condition());
        EXPECT_EQ(QStringLiteral("YYYY年MM月DD日"), item.DateFormat());
        EXPECT_TRUE(f.prompter.Messages().empty());
    }
}

// Each case first changes many unrelated boxes, then breaks one thing the chosen source needs: an
// emptied list, a page-rows box of 0 or text, a blank condition, or a position that is not a
// number. Apply must return false and leave the item exactly as before. It must show one
// information message with the prompt title and bring the tab holding the fault to the front.
TEST(TFrmToolPropertyTest, ARefusedApplySaysWhyOnItsTabAndChangesNothing)
{
    const struct {
        const char* name;
        int source;
        const char* emptied; // a list left without a choice
        QString condition;
        const char* badBox; // a box holding what it may not
        QString badText;
        QString message;
        const char* tab;
    } cases[] = {
        {"data without table", 1, "CmbTextTable", {}, nullptr, {}, kChooseDataTable, "TabData"},
        {"data without field", 1, "CmbTextField", {}, nullptr, {}, kChooseFieldName, "TabData"},
        {"sum without table", 2, "CmbSumTable", {}, nullptr, {}, kChooseDataTable, "TabData"},
        {"sum without field", 2, "CmbSumField", {}, nullptr, {}, kChooseFieldName, "TabData"},
        {"sum over no rows a page",
         2,
         nullptr,
         {},
         "EdtPageRows",
         QStringLiteral("0"),
         kPageRowsInvalid,
         "TabData"},
        {"sum over rows that are no number",
         2,
         nullptr,
         {},
         "EdtPageRows",
         QStringLiteral("十"),
         kPageRowsInvalid,
         "TabData"},
        {"condition without table",
         3,
         "CmbConditionTable",
         QStringLiteral("a=1"),
         nullptr,
         {},
         kChooseDataTable,
         "TabData"},
        {"blank condition",
         3,
         nullptr,
         QStringLiteral(" \n\t "),
         nullptr,
         {},
         kFillCondition,
         "TabData"},
        {"left not a number",
         0,
         nullptr,
         {},
         "EdtLeft",
         QStringLiteral("abc"),
         kPositionNotANumber,
         "TabPosition"},
        {"height empty",
         0,
         nullptr,
         {},
         "EdtHeight",
         QString(),
         kPositionNotANumber,
         "TabPosition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyFixture f;
        TptText& item = f.Add(std::make_unique<TptText>());
        item.SetCaption(QStringLiteral("原文"));
        PlaceMm(item, 10, 10, 30, 8);
        const TextState before(item);
        f.Open();
        // Everything else is changed, so a half-done apply would show.
        f.List("CmbAlignment")->setCurrentIndex(8);
        f.Check("ChkVisible")->setChecked(false);
        f.Edit("EdtWidth")->setText(QStringLiteral("50"));
        f.Spin("EdtBorderWidth")->setValue(4);
        f.Choose("CmbTextDataSource", kDataSourceEntries.at(c.source));
        f.Edit("EdtTextCaption")->setText(QStringLiteral("新文"));
        f.Choose("CmbTextField", QStringLiteral("姓名"));
        f.Choose("CmbSumField", QStringLiteral("金额"));
        // Index -1 leaves the list with no choice, as if the user had never picked one.
        if (c.emptied)
            f.List(c.emptied)->setCurrentIndex(-1);
        // Whitespace alone counts as a blank condition.
        f.Find<QPlainTextEdit>("MmoTextCondition")->setPlainText(c.condition);
        if (c.badBox)
            f.Edit(c.badBox)->setText(c.badText);
        EXPECT_FALSE(f.dialog->Apply());
        EXPECT_FALSE(f.dialog->Applied());
        EXPECT_EQ(before, TextState(item));
        ASSERT_EQ(1u, f.prompter.Messages().size());
        EXPECT_EQ((Message{Message::Kind::Info, kPromptTitle, c.message}),
                  f.prompter.Messages()[0]);
        EXPECT_EQ(QString::fromLatin1(c.tab), f.Tabs()->currentWidget()->objectName());
    }
}

// A refused Ok keeps the dialog open, shows the message and leaves the item a constant. Once a
// field is chosen, the same Ok writes the item and closes the dialog with Accepted.
TEST(TFrmToolPropertyTest, OkAppliesAndClosesARefusedOkStaysOpen)
{
    PropertyFixture f;
    TptText& item = f.Add(std::make_unique<TptText>());
    f.Open();
    f.dialog->show();
    f.Choose("CmbTextDataSource", kDataSourceEntries.at(1));
    f.List("CmbTextField")->setCurrentIndex(-1);
    f.Find<QPushButton>("BtnOk")->click();
    EXPECT_TRUE(f.dialog->isVisible());
    EXPECT_EQ(tsConst, item.TextSource());
    ASSERT_EQ(1u, f.prompter.Messages().size());
    EXPECT_EQ(kChooseFieldName, f.prompter.Messages()[0].text);

    f.Choose("CmbTextField", QStringLiteral("编号"));
    f.Find<QPushButton>("BtnOk")->click();
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(QDialog::Accepted, f.dialog->result());
    EXPECT_EQ(tsData, item.TextSource());
    EXPECT_EQ(QStringLiteral("编号"), item.Field());
}

// Apply writes the caption at once and keeps the dialog open. The Cancel click is arranged before
// exec so the modal loop ends on it. Cancel drops the later edit and gives Rejected, but it does
// not undo the earlier Apply.
TEST(TFrmToolPropertyTest, ApplyStaysOpenAndCancelChangesNothingMore)
{
    PropertyFixture f;
    TptText& item = f.Add(std::make_unique<TptText>());
    f.Open();
    ClickWhenModal(QStringLiteral("BtnCancel"));
    f.Edit("EdtTextCaption")->setText(QStringLiteral("标题"));
    f.Find<QPushButton>("BtnApply")->click();
    EXPECT_EQ(QStringLiteral("标题"), item.Caption());
    f.Edit("EdtTextCaption")->setText(QStringLiteral("又改"));
    EXPECT_EQ(QDialog::Rejected, f.dialog->exec());
    EXPECT_EQ(QStringLiteral("标题"), item.Caption());
}

// The first click takes the queued bold font and shows its name and size. The head-font click
// finds the queue empty, which counts as cancelled. Asked records the font each request started
// from, here the default head font. Apply writes only the chosen font.
TEST(TFrmToolPropertyTest, FontsAreChosenThroughThePort)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    f.Open();
    TFont bold;
    bold.Name = QStringLiteral("黑体");
    bold.Size = 14;
    bold.Bold = true;
    f.fonts.QueueFont(bold);
    f.Find<QPushButton>("BtnFont")->click();
    EXPECT_EQ(QString(kFontDescription).arg(QStringLiteral("黑体")).arg(14),
              f.Find<QLabel>("PnlFont")->text());
    // Cancelled: the head font stays.
    f.Find<QPushButton>("BtnGridHeadFont")->click();
    ASSERT_EQ(2u, f.fonts.Asked().size());
    EXPECT_EQ(TFont(), f.fonts.Asked()[1]);
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(bold, grid.Font());
    EXPECT_EQ(TFont(), grid.HeadFont());
}

// A new grid is 200 pixels high with 10 rows and 5 columns. The sum text box is enabled only while
// show-sum is ticked. With 7 rows, Apply cuts the height to 7 × 28 = 196 and writes the table,
// carry-forward, sum text and sum column.
TEST(TFrmToolPropertyTest, GridTabWritesTheGridAndCutsItsHeightToWholeRows)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    ASSERT_EQ(200, grid.Height());
    f.Open();
    EXPECT_EQ(10, f.Spin("EdtGridRowCount")->value());
    EXPECT_EQ(5, f.Spin("EdtGridColCount")->value());
    EXPECT_FALSE(f.Edit("EdtGridSumText")->isEnabled());
    f.Check("ChkGridShowSum")->setChecked(true);
    EXPECT_TRUE(f.Edit("EdtGridSumText")->isEnabled());
    f.Edit("EdtGridSumText")->setText(QStringLiteral("小计"));
    f.Choose("CmbGridTable", QStringLiteral("货物"));
    f.Spin("EdtGridRowCount")->setValue(7);
    f.Spin("EdtGridSumCol")->setValue(2);
    EXPECT_FALSE(f.Check("ChkGridCarry")->isChecked());
    f.Check("ChkGridCarry")->setChecked(true);
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(196, grid.Height());
    EXPECT_TRUE(grid.CarryForward());
    EXPECT_EQ(7, grid.RowCount());
    EXPECT_EQ(QStringLiteral("货物"), grid.Grid());
    EXPECT_TRUE(grid.ShowSum());
    EXPECT_EQ(QStringLiteral("小计"), grid.SumText());
    EXPECT_EQ(2, grid.SumCol());
}

// With no selected item only the scene tab shows. SetLabels puts 2, 5 and 1 in its two counts and
// arrangement list, and Apply writes the new values back to the page.
TEST(TFrmToolPropertyTest, WithoutASelectedItemItEditsThePagesLabels)
{
    PropertyFixture f;
    f.page.SetLabels(2, 5, 1);
    f.Open();
    EXPECT_EQ(QStringLiteral("项目属性-[场景]"), f.dialog->windowTitle());
    EXPECT_EQ(QStringList{QStringLiteral("TabScene")}, f.VisibleTabs());
    EXPECT_EQ(2, f.Spin("UdSceneHNum")->value());
    EXPECT_EQ(5, f.Spin("UdSceneVNum")->value());
    EXPECT_EQ(1, f.List("CmbSceneArrange")->currentIndex());
    f.Spin("UdSceneHNum")->setValue(3);
    f.Spin("UdSceneVNum")->setValue(4);
    f.List("CmbSceneArrange")->setCurrentIndex(6);
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(3, f.page.SceneHNum());
    EXPECT_EQ(4, f.page.SceneVNum());
    EXPECT_EQ(6, f.page.SceneArrange());
}

// The editor has a header row plus one row per column, with nine cells each: number, field, title,
// width, head and data alignment, precision and two ticks. A default column shows width 10, 4-中中
// and 1-左中, precision -1 and no ticks.
TEST(TFrmToolPropertyTest, ColumnEditorShowsOneRowPerColumn)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    grid.SetColCount(2);
    grid.Columns(0) =
        TptGridColumn{QStringLiteral("金额"), QStringLiteral("金 额"), 12.5, true, 0, 8, 2, true};
    f.Open();
    TVdStringGrid* columns = f.Columns();
    ASSERT_EQ(3, columns->RowCount());
    ASSERT_EQ(9, columns->ColCount());
    QStringList headers;
    for (int c = 0; c < 9; ++c)
        headers << columns->Cells(c, 0);
    EXPECT_EQ(kColumnEditorHeaders, headers);
    QStringList first;
    QStringList second;
    for (int c = 0; c < 9; ++c) {
        first << columns->Cells(c, 1);
        second << columns->Cells(c, 2);
    }
    EXPECT_EQ((QStringList{"1", QStringLiteral("金额"), QStringLiteral("金 额"), "12.5",
                           QStringLiteral("0-左上"), QStringLiteral("8-右下"), "2", kTickMark,
                           kTickMark}),
              first);
    EXPECT_EQ((QStringList{"2", "", "", "10", QStringLiteral("4-中中"), QStringLiteral("1-左中"),
                           "-1", "", ""}),
              second);
}

// A left click on a field cell opens a list over that cell. It offers an empty entry plus the
// headers of the grid's table. Choosing 姓名 fills both the field cell and the title cell of that
// row. Return then moves the editor to the title column and hides the list. Apply writes both into
// the grid's second column.
TEST(TFrmToolPropertyTest, ChoosingAFieldWritesItAlsoAsTheTitle)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    f.Open();
    f.ShowColumns();
    f.ClickCell(Qt::LeftButton, 1, 2);
    auto* list = f.Columns()->findChild<QComboBox*>(QStringLiteral("CmbGridColField"));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(list, f.Columns()->Editor());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(f.Columns()->CellRect(1, 2).topLeft(), list->geometry().topLeft());
    // An empty entry first, then the headers of the grid chosen on the grid tab.
    EXPECT_EQ(
        (QStringList{"", QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("金额")}),
        [&] {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
            return entries;
        }());
    const int at = list->findText(QStringLiteral("姓名"));
    list->setCurrentIndex(at);
    Q_EMIT list->activated(at);
    EXPECT_EQ(QStringLiteral("姓名"), f.Cell(1, 2));
    EXPECT_EQ(QStringLiteral("姓名"), f.Cell(2, 2));
    // Enter moves on to the title, which opens the edit box there.
    QTest::keyClick(list, Qt::Key_Return);
    auto* edit = f.Columns()->findChild<QLineEdit*>(QStringLiteral("EdtGridColText"));
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(edit, f.Columns()->Editor());
    EXPECT_EQ(2, f.Columns()->EditorCol());
    EXPECT_FALSE(list->isVisible());
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(QStringLiteral("姓名"), grid.Columns(1).Field);
    EXPECT_EQ(QStringLiteral("姓名"), grid.Columns(1).Caption);
}

// Each key is written to the cell as typed. Right at the end of the text moves to the width cell,
// whose text is selected, so Backspace clears it. Down and Up change row, and Left at the start
// goes back a column. Escape closes only the editor, and Apply keeps title No and width 25.
TEST(TFrmToolPropertyTest, TitleAndWidthBoxesWriteThroughAndMoveWithTheArrows)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    f.Open();
    f.ShowColumns();
    f.ClickCell(Qt::LeftButton, 2, 1);
    auto* edit = f.Columns()->findChild<QLineEdit*>(QStringLiteral("EdtGridColText"));
    ASSERT_EQ(edit, f.Columns()->Editor());
    QTest::keyClicks(edit, QStringLiteral("No"));
    EXPECT_EQ(QStringLiteral("No"), f.Cell(2, 1)); // as typed
    // Right at the end of the text moves to the width of the same row.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(3, f.Columns()->EditorCol());
    EXPECT_EQ(QStringLiteral("10"), edit->text());
    QTest::keyClick(edit, Qt::Key_Backspace); // the text was selected
    QTest::keyClicks(edit, QStringLiteral("25"));
    EXPECT_EQ(QStringLiteral("25"), f.Cell(3, 1));
    // Down and Up move a row; Left at the start moves back a column.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(2, f.Columns()->EditorRow());
    EXPECT_EQ(3, f.Columns()->EditorCol());
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(1, f.Columns()->EditorRow());
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(2, f.Columns()->EditorCol());
    EXPECT_EQ(QStringLiteral("No"), edit->text());
    // Escape puts the box away and leaves the dialog open.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(nullptr, f.Columns()->Editor());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(f.dialog->isVisible());
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(QStringLiteral("No"), grid.Columns(0).Caption);
    EXPECT_EQ(25, grid.Columns(0).Width);
}

// Column 0 starts with head alignment 0 and precision 9. A left click steps forward and a right
// click backward, with wrapping: head alignment goes 0 to 8 and back to 0, data alignment 1 to 2,
// precision 9 to -1 to 9 to 8. Tick cells toggle only on a left click.
TEST(TFrmToolPropertyTest, ClicksStepAlignmentPrecisionAndTicks)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    grid.Columns(0).HeadAlign = 0;
    grid.Columns(0).Precision = 9;
    f.Open();
    f.ShowColumns();
    const struct {
        const char* name;
        Qt::MouseButton button;
        int col;
        QString after;
    } steps[] = {
        {"right click before 0-左上", Qt::RightButton, 4, QStringLiteral("8-右下")},
        {"left click after 8-右下", Qt::LeftButton, 4, QStringLiteral("0-左上")},
        {"left click on 1-左中", Qt::LeftButton, 5, QStringLiteral("2-左下")},
        {"left click after 9", Qt::LeftButton, 6, QStringLiteral("-1")},
        {"right click before -1", Qt::RightButton, 6, QStringLiteral("9")},
        {"right click on 9", Qt::RightButton, 6, QStringLiteral("8")},
        {"sum ticked", Qt::LeftButton, 7, kTickMark},
        {"sum unticked", Qt::LeftButton, 7, QString()},
        {"a right click leaves the tick", Qt::RightButton, 8, QString()},
        {"auto space ticked", Qt::LeftButton, 8, kTickMark},
    };
    for (const auto& s : steps) {
        f.ClickCell(s.button, s.col, 1);
        EXPECT_EQ(s.after, f.Cell(s.col, 1)) << s.name;
    }
    // Space on the current cell acts as a left click.
    f.ClickCell(Qt::LeftButton, 7, 2);
    QTest::keyClick(f.Columns(), Qt::Key_Space);
    EXPECT_EQ(QString(), f.Cell(7, 2));
    QTest::keyClick(f.Columns(), Qt::Key_Space);
    EXPECT_EQ(kTickMark, f.Cell(7, 2));
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(0, grid.Columns(0).HeadAlign);
    EXPECT_EQ(2, grid.Columns(0).DataAlign);
    EXPECT_EQ(8, grid.Columns(0).Precision);
    EXPECT_FALSE(grid.Columns(0).Sum);
    EXPECT_TRUE(grid.Columns(0).AutoSpace);
    EXPECT_TRUE(grid.Columns(1).Sum);
}

// The editor always has one row more than the column count. Shrinking to 2 drops row 3, and
// growing to 4 adds default rows. Row 3 therefore comes back blank rather than with its old title,
// while rows that were kept keep their values.
TEST(TFrmToolPropertyTest, ColumnCountAddsDefaultRowsAndKeepsTheOthers)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    grid.Columns(0).Caption = QStringLiteral("编号");
    grid.Columns(2).Caption = QStringLiteral("第三");
    f.Open();
    QSpinBox* count = f.Spin("EdtGridColCount");
    count->setValue(2);
    EXPECT_EQ(3, f.Columns()->RowCount());
    count->setValue(4);
    ASSERT_EQ(5, f.Columns()->RowCount());
    EXPECT_EQ(QStringLiteral("编号"), f.Cell(2, 1));
    // Row 3 was dropped and comes back new, not with its old title.
    QStringList third;
    for (int c = 0; c < 9; ++c)
        third << f.Cell(c, 3);
    EXPECT_EQ((QStringList{"3", "", "", "10", QStringLiteral("4-中中"), QStringLiteral("1-左中"),
                           "-1", "", ""}),
              third);
    ASSERT_TRUE(f.dialog->Apply());
    ASSERT_EQ(4, grid.ColCount());
    EXPECT_EQ(QStringLiteral("编号"), grid.Columns(0).Caption);
    EXPECT_EQ(QString(), grid.Columns(2).Caption);
}

// A width cell holding text refuses the whole Apply. Even the row count typed on the grid tab is
// not written, so the height stays 200. The message names the width, and the column tab comes to
// the front.
TEST(TFrmToolPropertyTest, AColumnWidthThatIsNoNumberIsRefused)
{
    PropertyFixture f;
    TptGrid& grid = f.Add(std::make_unique<TptGrid>());
    f.Open();
    f.Columns()->SetCells(3, 2, QStringLiteral("宽"));
    f.Spin("EdtGridRowCount")->setValue(7);
    EXPECT_FALSE(f.dialog->Apply());
    EXPECT_EQ(10, grid.RowCount());
    EXPECT_EQ(200, grid.Height());
    ASSERT_EQ(1u, f.prompter.Messages().size());
    EXPECT_EQ(kColumnWidthNotANumber, f.prompter.Messages()[0].text);
    EXPECT_EQ(QStringLiteral("TabColumn"), f.Tabs()->currentWidget()->objectName());
}

// The list has 25 barcode types and opens on entry 5 for a new barcode. Apply writes the chosen
// type index, the two ticks, and the caption typed as the barcode text.
TEST(TFrmToolPropertyTest, BarcodeTabWritesTypeTextAndCheck)
{
    PropertyFixture f;
    TptBarCode& barcode = f.Add(std::make_unique<TptBarCode>());
    f.Open();
    EXPECT_EQ(25, f.List("CmbBarType")->count());
    EXPECT_EQ(QStringLiteral("Code_2_5_interleaved"), f.List("CmbBarType")->itemText(0));
    EXPECT_EQ(QStringLiteral("CodeEAN128C"), f.List("CmbBarType")->itemText(22));
    EXPECT_EQ(QStringLiteral("QRCode"), f.List("CmbBarType")->itemText(23));
    EXPECT_EQ(QStringLiteral("PDF417"), f.List("CmbBarType")->itemText(24));
    EXPECT_EQ(5, f.List("CmbBarType")->currentIndex());
    f.List("CmbBarType")->setCurrentIndex(14);
    f.Check("ChkBarShowText")->setChecked(false);
    f.Check("ChkBarCheck")->setChecked(true);
    f.Edit("EdtTextCaption")->setText(QStringLiteral("6901234567892"));
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(14, barcode.BarType());
    EXPECT_FALSE(barcode.ShowText());
    EXPECT_TRUE(barcode.BarCheck());
    EXPECT_EQ(QStringLiteral("6901234567892"), barcode.Caption());
}

// A real 30 × 20 PNG and a text file that is no picture are written to a temporary folder for the
// chooser to return.
TEST(TFrmToolPropertyTest, APictureFileIsLoadedAndSizesTheItem)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("logo.png"));
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    const QString notAPicture = folder.filePath(QStringLiteral("logo.txt"));
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    PropertyFixture f;
    TptImage& item = f.Add(std::make_unique<TptImage>());
    f.Open();
    EXPECT_FALSE(f.Find<QWidget>("PnlPicFile")->isHidden());
    EXPECT_TRUE(f.Find<QWidget>("PnlPicData")->isHidden());
    // Source entry 1 swaps the file panel for the data panel, entry 2 leaves them as they are, and
    // entry 0 goes back to the file.
    f.Choose("CmbPicSource", kPicSourceEntries.at(1));
    EXPECT_TRUE(f.Find<QWidget>("PnlPicFile")->isHidden());
    EXPECT_FALSE(f.Find<QWidget>("PnlPicData")->isHidden());
    f.Choose("CmbPicSource", kPicSourceEntries.at(2)); // leaves the panels
    EXPECT_FALSE(f.Find<QWidget>("PnlPicData")->isHidden());
    f.Choose("CmbPicSource", kPicSourceEntries.at(0));

    // A file that is no picture is refused and leaves the preview empty.
    f.files.QueueFile(notAPicture);
    f.Find<QPushButton>("BtnChoosePicture")->click();
    ASSERT_EQ(1u, f.prompter.Messages().size());
    EXPECT_EQ(Message::Kind::Error, f.prompter.Messages()[0].kind);
    EXPECT_TRUE(f.prompter.Messages()[0].text.startsWith(kPictureNotRead));
    EXPECT_TRUE(f.Find<QLabel>("ImgPicture")->pixmap().isNull());

    f.files.QueueFile(picture);
    f.Find<QPushButton>("BtnChoosePicture")->click();
    ASSERT_EQ(2u, f.files.Questions().size());
    EXPECT_EQ(kPictureFileFilter, f.files.Questions()[1].filter);
    EXPECT_FALSE(f.Find<QLabel>("ImgPicture")->pixmap().isNull());
    f.Edit("EdtPicTable")->setText(QStringLiteral("照片"));
    ASSERT_TRUE(f.dialog->Apply());
    EXPECT_EQ(QSize(30, 20), item.Picture().size());
    EXPECT_EQ(QStringLiteral("照片"), item.PicTable());
    // Show type 0: the 121 × 121 box shrinks to the smaller picture.
    EXPECT_EQ(QSize(44, 34), item.BoundsRect().size());
}
