/*
 * The designer dialog: menus, toolbars, a tool column, two millimetre rulers and a white page
 * inside a grey scroll area, with one ItemControl child per scene item. Mouse and key events from
 * the page and the item controls go to DesignEditor, which keeps the editing state (armed tool,
 * band, undo history, modified flag); the window then shows the result in the band frame, the
 * cursor, the status panes and the enabled commands. Every command that replaces the page takes a
 * SceneSnapshot beforehand and records it as an undo step. ShowItems must run after the scene's
 * item list changes, since it matches controls to items and rewires each item's resize and change
 * callbacks.
 */
#include "designer/TFrmDesignMain.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "designer/DesignView.h"
#include "dialogs/TFrmInputWay.h"
#include "dialogs/TFrmOpenWay.h"
#include "dialogs/TFrmOutputWay.h"
#include "dialogs/TFrmPageSetup.h"
#include "dialogs/TFrmSaveWay.h"
#include "model/TprintScene.h"
#include "preview/TFrmPreview.h"
#include "store/PrintConfig.h"
#include "store/SchemeStore.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <set>

namespace qvp {

namespace design {

namespace {

// The rulers' thickness and the grey gap around the rulers and the page.
constexpr int kRulerSize = 20;
constexpr int kGap = 10;
// The colour behind the rulers and the page, set on both the scroll area and the canvas.
const QColor kGrey(128, 128, 128);

} // namespace

// One item on the page: its design view, and the mouse handed to the window.
class ItemControl : public QWidget
{
public:
    // Mouse tracking lets moves without a button reach ItemMouseMove, which updates the cursor and
    // the position panes. The control keeps only the item's address; ShowItems deletes it once the
    // item leaves the scene.
    ItemControl(QWidget* page, TFrmDesignMain& window, TCustomTool& item)
        : QWidget(page), m_window(window), m_item(&item)
    {
        setMouseTracking(true);
    }

    TCustomTool& Item() const { return *m_item; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DesignView::Paint(painter, *m_item);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The position is in the control's own coordinates, the ones the item's sizing zones are
        // measured in.
        m_window.ItemMouseDown(*this, e->position().toPoint(), e->button(), e->buttons(),
                               e->modifiers());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_window.ItemMouseMove(*this, e->position().toPoint(), e->buttons());
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_window.ItemMouseUp(*this); }
    // A double click opens the properties only when a property editor is set.
    void mouseDoubleClickEvent(QMouseEvent*) override { m_window.ItemDoubleClick(); }

private:
    TFrmDesignMain& m_window;
    TCustomTool* m_item;
};

// The white page: the mouse handed to the window, and the rubber band drawn
// as a dotted frame over the items.
class PagePanel : public QWidget
{
public:
    PagePanel(QWidget* parent, TFrmDesignMain& window) : QWidget(parent), m_window(window)
    {
        // The page fills itself white through its palette, over the grey canvas.
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setMouseTracking(true);
    }

    void SetBand(std::optional<QRect> band)
    {
        // The same band again changes nothing, which spares a geometry change on each mouse move
        // that leaves the band as it was.
        if (band == m_band)
            return;
        m_band = band;
        if (m_band) {
            // The frame is made once, on the first band, and is transparent to the mouse so
            // presses and moves still reach the page and the items under it.
            if (!m_frame) {
                m_frame = new BandFrame(this);
                m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            // One pixel wider and taller than the band, because BandFrame draws its outline from a
            // rectangle one pixel smaller; the outline then covers the band itself.
            m_frame->setGeometry(m_band->adjusted(0, 0, 1, 1));
            // Raised on each change because ShowItems raises the item controls, its siblings on
            // the page.
            m_frame->raise();
            m_frame->show();
        } else if (m_frame) {
            m_frame->hide();
        }
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_window.PageMouseDown(e->position().toPoint(), e->button(), e->buttons(), e->modifiers());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_window.PageMouseMove(e->position().toPoint(), e->buttons());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_window.PageMouseUp(e->position().toPoint(), e->button());
    }

private:
    // The band's frame lies above the items: a dotted black line.
    class BandFrame : public QWidget
    {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    };

    TFrmDesignMain& m_window;
    std::optional<QRect> m_band;
    BandFrame* m_frame = nullptr;
};

// A millimetre ruler: yellow, red ticks every millimetre (longer every fifth,
// across every tenth with the centimetre's number beside it).
class Ruler : public QWidget
{
public:
    Ruler(QWidget* parent, Qt::Orientation orientation)
        : QWidget(parent), m_orientation(orientation)
    {
    }

    void SetPixelsPerMm(double ppm) { m_ppm = ppm; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::yellow);
        painter.setPen(Qt::red);
        QFont font(kDesignRulerFont);
        font.setPointSize(9);
        painter.setFont(font);
        const bool horizontal = m_orientation == Qt::Horizontal;
        const int length = horizontal ? width() : height();
        const int across = horizontal ? height() : width();
        // k counts millimetres; each tick is placed from k × ppm rounded on its own, so rounding
        // errors don't add up along the ruler: at 96 dpi (about 3.78 px/mm) the 10 mm tick lands
        // at 38.
        for (int k = 0;; ++k) {
            const int at = RoundEven(k * m_ppm);
            if (at >= length)
                break;
            // Ticks start 0, 8 or 14 pixels in from the outer edge, so on the 20-pixel ruler
            // Layout sets they are 20, 12 and 6 pixels long.
            const int from = k % 10 == 0 ? 0 : k % 5 == 0 ? 8 : 14;
            if (horizontal)
                painter.drawLine(at, from, at, across);
            else
                painter.drawLine(from, at, across, at);
            // The centimetre's number goes beside each tenth tick, but not at zero.
            if (k % 10 == 0 && k > 0) {
                const QString number = QString::number(k / 10);
                if (horizontal)
                    painter.drawText(QRect(at + 2, 0, 40, across), Qt::AlignLeft | Qt::AlignTop,
                                     number);
                else
                    painter.drawText(QRect(0, at + 2, across, 40), Qt::AlignLeft | Qt::AlignTop,
                                     number);
            }
        }
    }

private:
    Qt::Orientation m_orientation;
    // Replaced by the window's own pixels per millimetre when Layout runs.
    double m_ppm = kScreenPixelsPerMm;
};

} // namespace design

namespace {

// Adds an action owned by the bar, under the name given; an empty hint makes the tooltip the
// action's text.
QAction* NamedAction(QWidget* bar, const char* name, const QString& text, const QString& hint)
{
    auto* action = new QAction(text, bar);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? text : hint);
    bar->addAction(action);
    return action;
}

} // namespace

TFrmDesignMain::TFrmDesignMain(RenderContext context, const QString& module,
                               const QString& programFolder, Prompter& prompter, FileChooser& files,
                               QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_module(module), m_folder(programFolder),
      m_prompter(prompter), m_files(files)
{
    setObjectName(QStringLiteral("FrmDesignMain"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(module);
    // Screen pixels per millimetre from the logical DPI: 96 dpi gives about 3.78.
    m_ppm = PixelsPerMm{logicalDpiX() / 25.4, logicalDpiY() / 25.4};
    // The render context works at the same pixels per millimetre as the page.
    m_context.screen = m_ppm;
    // A blank 210 × 297 mm page until a scheme is loaded.
    m_scene = std::make_unique<TprintScene>(module, 210, 297);
    m_editor = std::make_unique<DesignEditor>(*m_scene, m_ppm);
    // Each change the editor makes to the item list comes back through ShowItems, which brings the
    // controls in line.
    m_editor->SetOnItemsChanged([this] { ShowItems(); });
    // Layout sizes the page and the rulers that BuildWindow creates, so BuildWindow must come
    // first.
    BuildWindow();
    Layout();

    // The module's default scheme, when printcfg.ini names one.
    if (const QString name = ReadDefaultWay(m_folder, m_module); !name.isEmpty()) {
        // Set before the load, so a later save writes the default again even when this load fails.
        m_defaultWay = true;
        // A failed load is reported and leaves the blank page; the window still opens.
        if (const Outcome loaded = LoadIntoDesigner(name); !loaded)
            m_prompter.Error(loaded.Error());
    }
    // Loading the default is not an undo step and does not count as a change.
    m_editor->ClearHistory();
    m_editor->SetModified(false);
    UpdateCommands();
    // The window sees the keys before its controls do.
    qApp->installEventFilter(this);
}

TFrmDesignMain::~TFrmDesignMain()
{
    // Removed first so no key reaches the window while it is torn down.
    qApp->removeEventFilter(this);
    // The items' callbacks capture the controls deleted next; they are cleared so a later change
    // or resize of an item cannot reach a freed control.
    for (TCustomTool& item : m_scene->Items()) {
        item.SetOnChange({});
        item.SetOnResize({});
    }
    for (design::ItemControl* control : m_controls)
        delete control;
    m_controls.clear();
    m_editor->ClearSelection();
    m_scene->Reset();
}

void TFrmDesignMain::BuildWindow()
{
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* fileMenu = menuBar->addMenu(kDesignMenuFile);
    QMenu* editMenu = menuBar->addMenu(kDesignMenuEdit);
    QMenu* toolsMenu = menuBar->addMenu(kDesignMenuTools);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtnNew = NamedAction(toolBar, "BtnNew", kDesignNew, QString());
    BtnOpen = NamedAction(toolBar, "BtnOpen", kDesignOpen, QString());
    BtnSave = NamedAction(toolBar, "BtnSave", kDesignSave, QString());
    toolBar->addSeparator();
    BtnPrint = NamedAction(toolBar, "BtnPrint", kDesignPrint, QString());
    BtnPreview = NamedAction(toolBar, "BtnPreview", kDesignPreview, QString());
    toolBar->addSeparator();
    BtnSx = NamedAction(toolBar, "BtnSx", kDesignProperties, QString());
    SpeedButton1 = NamedAction(toolBar, "SpeedButton1", kDesignForward, QString());
    SpeedButton2 = NamedAction(toolBar, "SpeedButton2", kDesignBackward, QString());
    toolBar->addSeparator();
    BtnUndo = NamedAction(toolBar, "BtnUndo", kDesignUndo, kDesignUndoHint);
    BtnRedo = NamedAction(toolBar, "BtnRedo", kDesignRedo, kDesignRedoHint);
    toolBar->addSeparator();
    BtnSnap = NamedAction(toolBar, "BtnSnap", kDesignSnap, kDesignSnapHint);
    BtnSnap->setCheckable(true);
    // The snap button starts in the editor's current state; toggling it afterwards sets the
    // editor.
    BtnSnap->setChecked(m_editor->SnapToGrid());
    connect(BtnNew, &QAction::triggered, this, &TFrmDesignMain::BtnNewClick);
    connect(BtnOpen, &QAction::triggered, this, &TFrmDesignMain::BtnOpenClick);
    connect(BtnSave, &QAction::triggered, this, &TFrmDesignMain::BtnSaveClick);
    connect(BtnPrint, &QAction::triggered, this, &TFrmDesignMain::BtnPrintClick);
    connect(BtnPreview, &QAction::triggered, this, &TFrmDesignMain::BtnPreviewClick);
    connect(BtnSx, &QAction::triggered, this, &TFrmDesignMain::BtnSxClick);
    connect(SpeedButton1, &QAction::triggered, this, &TFrmDesignMain::SpeedButton1Click);
    connect(SpeedButton2, &QAction::triggered, this, &TFrmDesignMain::SpeedButton2Click);
    connect(BtnUndo, &QAction::triggered, this, &TFrmDesignMain::BtnUndoClick);
    connect(BtnRedo, &QAction::triggered, this, &TFrmDesignMain::BtnRedoClick);
    connect(BtnSnap, &QAction::toggled, this, [this](bool on) { m_editor->SetSnapToGrid(on); });

    // The tool column: the add tools, then the alignment tools.
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolColumn"));
    tools->setOrientation(Qt::Vertical);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each add tool's hint is both its caption and its tooltip; triggering it arms that tool on
    // the page.
    const auto addTool = [this, tools](const char* name, const QString& hint, AddTool tool) {
        QAction* action = NamedAction(tools, name, hint, hint);
        connect(action, &QAction::triggered, this, [this, tool] { ChooseTool(tool); });
        return action;
    };
    addTool("BtnAddText", kDesignTextTool, AddTool::Text);
    addTool("BtnAddGrid", kDesignGridTool, AddTool::Grid);
    addTool("BtnAddShape", kDesignBarCodeTool, AddTool::BarCode);
    QAction* shapes = NamedAction(tools, "BtnAddBarCode", kDesignShapeTool, kDesignShapeTool);
    auto* shapeMenu = new QMenu(this);
    shapeMenu->setObjectName(QStringLiteral("PopupShape"));
    // No shape items exist: the entries are shown, not offered.
    for (const QString& shape : kDesignShapes)
        shapeMenu->addAction(shape)->setEnabled(false);
    shapes->setMenu(shapeMenu);
    // InstantPopup opens the shape menu on a plain click; the cast gives null when the bar has no
    // button for the action.
    if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(shapes)))
        button->setPopupMode(QToolButton::InstantPopup);
    addTool("BtnAddPic", kDesignPictureTool, AddTool::Picture);
    tools->addSeparator();
    // Parallel to alignTools and to the caption and hint tables: index i pairs a name, a caption,
    // a hint and a tool, so all four must keep the same order and eight entries.
    const char* alignNames[] = {"BtnTop",       "BtnBotton",    "BtnLeft",      "BtnRight",
                                "SpeedButton9", "SpeedButton8", "SpeedButton6", "SpeedButton7"};
    const AlignTool alignTools[] = {AlignTool::Top,
                                    AlignTool::Bottom,
                                    AlignTool::Left,
                                    AlignTool::Right,
                                    AlignTool::SameWidth,
                                    AlignTool::SameHeight,
                                    AlignTool::SpaceVertically,
                                    AlignTool::SpaceHorizontally};
    for (int i = 0; i < 8; ++i) {
        QAction* action =
            NamedAction(tools, alignNames[i], kDesignAlignCaptions[i], kDesignAlignHints[i]);
        const AlignTool tool = alignTools[i];
        connect(action, &QAction::triggered, this, [this, tool] { Align(tool); });
    }

    // The menus.
    QAction* menuNew = fileMenu->addAction(kDesignMenuNew);
    connect(menuNew, &QAction::triggered, this, &TFrmDesignMain::BtnNewClick);
    fileMenu->addAction(kDesignOpen, this, &TFrmDesignMain::BtnOpenClick);
    fileMenu->addAction(kDesignSave, this, &TFrmDesignMain::BtnSaveClick);
    fileMenu->addAction(kDesignPreview, this, &TFrmDesignMain::BtnPreviewClick);
    QAction* menuPrint = fileMenu->addAction(kDesignPrint, this, &TFrmDesignMain::BtnPrintClick);
    // UpdateCommands only enables BtnPrint; the menu's print entry follows it through the action's
    // changed signal.
    connect(BtnPrint, &QAction::changed, menuPrint,
            [this, menuPrint] { menuPrint->setEnabled(BtnPrint->isEnabled()); });
    fileMenu->addSeparator();
    fileMenu->addAction(kDesignMenuExit, this, &QDialog::reject);
    editMenu->addAction(kDesignMenuText, this, [this] { ChooseTool(AddTool::Text); });
    editMenu->addAction(kDesignGridTool, this, [this] { ChooseTool(AddTool::Grid); });
    editMenu->addAction(kDesignBarCodeTool, this, [this] { ChooseTool(AddTool::BarCode); });
    toolsMenu->addAction(kDesignMenuImport, this, &TFrmDesignMain::ImportClick);
    toolsMenu->addAction(kDesignMenuExport, this, &TFrmDesignMain::ExportClick);
    // Shown but never enabled.
    toolsMenu->addAction(kDesignMenuSaveImage)->setEnabled(false);

    // The grey scroll box with the rulers and the page.
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // The canvas keeps the size Layout gives it, so the scroll area shows scroll bars instead of
    // squeezing the page.
    m_scrollBox->setWidgetResizable(false);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, design::kGrey);
    m_scrollBox->setPalette(grey);
    m_scrollBox->setBackgroundRole(QPalette::Window);
    // No parent here: setWidget below hands the canvas to the scroll area.
    m_canvas = new QWidget;
    m_canvas->setPalette(grey);
    m_canvas->setAutoFillBackground(true);
    m_hRuler = new design::Ruler(m_canvas, Qt::Horizontal);
    m_hRuler->setObjectName(QStringLiteral("RulerTop"));
    m_vRuler = new design::Ruler(m_canvas, Qt::Vertical);
    m_vRuler->setObjectName(QStringLiteral("RulerLeft"));
    PanPrint = new design::PagePanel(m_canvas, *this);
    PanPrint->setObjectName(QStringLiteral("PanPrint"));
    m_scrollBox->setWidget(m_canvas);

    m_pageMenu = new QMenu(this);
    m_pageMenu->setObjectName(QStringLiteral("PopupPage"));
    m_pageMenu->addAction(kDesignPageSetup, this, &TFrmDesignMain::PageSetupClick);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Three status panes: the mouse position, the tool or item state, and the item and selection
    // counts.
    RzCursor = new QLabel(kDesignCursorPane, status);
    RzCursor->setObjectName(QStringLiteral("RzCursor"));
    RzCursor->setMinimumWidth(220);
    rzzt = new QLabel(kDesignStatePane, status);
    rzzt->setObjectName(QStringLiteral("rzzt"));
    rzzt->setMinimumWidth(220);
    RzText = new QLabel(kDesignStatePane, status);
    RzText->setObjectName(QStringLiteral("RzText"));
    status->addWidget(RzCursor);
    status->addWidget(rzzt);
    status->addWidget(RzText, 1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(tools);
    middle->addWidget(m_scrollBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(toolBar);
    layout->addLayout(middle, 1);
    layout->addWidget(status);
    resize(1000, 760);
}

void TFrmDesignMain::SetPropertyEditor(PropertyEditor editor)
{
    m_propertyEditor = std::move(editor);
    // The properties button is enabled now that an editor is present.
    UpdateCommands();
}

void TFrmDesignMain::SetStartPrint(DesignPrint startPrint)
{
    m_startPrint = std::move(startPrint);
    UpdateCommands();
}

QWidget* TFrmDesignMain::PageWidget() const
{
    return PanPrint;
}

// A linear search of the controls; null when the item has no control, as before ShowItems has run
// for it.
QWidget* TFrmDesignMain::ControlOf(const TCustomTool& item) const
{
    for (design::ItemControl* control : m_controls)
        if (&control->Item() == &item)
            return control;
    return nullptr;
}

int TFrmDesignMain::ExecMaximized()
{
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TFrmDesignMain::Layout()
{
    // The page's millimetres in pixels: A4 at 96 dpi is 794 × 1123. The rulers sit in a 20-pixel
    // band after a 10-pixel gap, so the page starts at (30, 30) and the canvas, with a gap after
    // the page, is 834 × 1163.
    const int width = RoundEven(m_scene->PageWidth() * m_ppm.x);
    const int height = RoundEven(m_scene->PageHeight() * m_ppm.y);
    const int origin = design::kGap + design::kRulerSize;
    PanPrint->setGeometry(origin, origin, width, height);
    m_hRuler->SetPixelsPerMm(m_ppm.x);
    m_vRuler->SetPixelsPerMm(m_ppm.y);
    m_hRuler->setGeometry(origin, design::kGap, width, design::kRulerSize);
    m_vRuler->setGeometry(design::kGap, origin, design::kRulerSize, height);
    m_canvas->resize(origin + width + design::kGap, origin + height + design::kGap);
    // The rulers are repainted because their pixels per millimetre may change without a change of
    // size.
    m_hRuler->update();
    m_vRuler->update();
}

Outcome TFrmDesignMain::LoadIntoDesigner(const QString& name)
{
    // Loaded into a page of its own first: a failure leaves the design as it is.
    TprintScene loaded(m_module, 210, 297);
    LoadOptions options;
    options.ppm = m_ppm;
    // Loads with the window's pixels per millimetre, the same value SaveScheme is given.
    if (Outcome r = LoadScheme(m_context.connection.Database(), loaded, m_module, name, options);
        !r)
        return r;
    // The selection is dropped before the page's items are replaced by the loaded ones.
    m_editor->ClearSelection();
    SceneSnapshot(loaded).RestoreInto(*m_scene);
    // ShowItems rebuilds the controls for the new items, then Layout sizes the page to the loaded
    // page's size.
    ShowItems();
    Layout();
    ShowCounts(true);
    return {};
}

// ---- showing the items

void TFrmDesignMain::ShowItems()
{
    // Addresses of the items still in the scene; a control whose item address is not among them is
    // deleted.
    std::set<const TCustomTool*> live;
    for (const TCustomTool& item : m_scene->Items())
        live.insert(&item);
    // Controls of freed items go without touching them.
    std::map<const TCustomTool*, design::ItemControl*> shown;
    for (design::ItemControl* control : m_controls) {
        if (live.count(&control->Item()))
            shown[&control->Item()] = control;
        else
            delete control;
    }
    m_controls.clear();
    for (TCustomTool& item : m_scene->Items()) {
        // operator[] gives null for an item not yet shown, which gets a new control; an existing
        // control is reused as it is.
        design::ItemControl* control = shown[&item];
        if (!control)
            control = new design::ItemControl(PanPrint, *this, item);
        m_controls.push_back(control);
        // The callbacks are set anew on each pass, so each item points at its current control: a
        // resize moves the control, any other change repaints it.
        item.SetOnResize([control](TCustomTool& it) { control->setGeometry(it.BoundsRect()); });
        item.SetOnChange([control](TCustomTool&) { control->update(); });
        control->setGeometry(item.BoundsRect());
        control->raise(); // the stacking order is the items' order
        control->show();
        control->update();
    }
    ShowCounts(true);
    UpdateCommands();
}

void TFrmDesignMain::ShowCounts(bool itemsChanged)
{
    // After the item list changes the pane shows the item and selection counts; otherwise it shows
    // the editor's own text.
    RzText->setText(
        itemsChanged
            ? kDesignCountsState.arg(m_scene->ItemCount()).arg(m_scene->Selection().Count())
            : m_editor->CountText());
}

void TFrmDesignMain::UpdateCommands()
{
    // The properties and print buttons are enabled only once their handlers are set.
    BtnUndo->setEnabled(m_editor->CanUndo());
    BtnRedo->setEnabled(m_editor->CanRedo());
    BtnSx->setEnabled(static_cast<bool>(m_propertyEditor));
    BtnPrint->setEnabled(static_cast<bool>(m_startPrint));
}

QString TFrmDesignMain::ToolWord() const
{
    // The name of the armed add tool, empty when none is armed; it fills the item pane on each
    // item mouse move.
    switch (m_editor->Tool()) {
    case AddTool::Text:
        return kDesignTextTool;
    case AddTool::Grid:
        return kDesignGridTool;
    case AddTool::BarCode:
        return kDesignBarCodeTool;
    case AddTool::Picture:
        return kDesignPictureTool;
    case AddTool::None:
        break;
    }
    return QString();
}

// ---- the mouse

void TFrmDesignMain::ChooseTool(AddTool tool)
{
    m_editor->SetTool(tool);
    // The pointing hand marks an armed tool; None takes the cursor back and leaves the state pane
    // as it was.
    PanPrint->setCursor(Qt::PointingHandCursor);
    switch (tool) {
    case AddTool::Text:
        rzzt->setText(kDesignTextToolState);
        break;
    case AddTool::Grid:
        rzzt->setText(kDesignGridToolState);
        break;
    case AddTool::BarCode:
        rzzt->setText(kDesignBarCodeToolState);
        break;
    case AddTool::Picture:
        rzzt->setText(kDesignPictureToolState);
        break;
    case AddTool::None:
        PanPrint->unsetCursor();
        break;
    }
}

void TFrmDesignMain::PageMouseDown(QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                                   Qt::KeyboardModifiers modifiers)
{
    // The editor decides what the press starts; the window then shows whatever band the editor
    // reports.
    m_editor->PageMouseDown(pos, button, buttons, modifiers);
    PanPrint->SetBand(m_editor->Band());
    ShowCounts(false);
}

void TFrmDesignMain::PageMouseMove(QPoint pos, Qt::MouseButtons buttons)
{
    // The position pane follows the mouse even when no button is pressed.
    RzCursor->setText(kDesignPagePosition.arg(m_editor->PositionMm(pos)));
    // The band is redrawn only when the editor reports a change.
    if (m_editor->PageMouseMove(pos, buttons))
        PanPrint->SetBand(m_editor->Band());
}

void TFrmDesignMain::PageMouseUp(QPoint pos, Qt::MouseButton button)
{
    const PageRelease release = m_editor->PageMouseUp(pos, button);
    // The band is hidden on every release, whatever the editor did with it.
    PanPrint->SetBand(std::nullopt);
    ShowCounts(false);
    // A placed item ends the tool: the cursor and the state pane go back to ready and the counts
    // take in the new item; its properties open at once when the editor asks for it and an editor
    // is set.
    if (release.created) {
        PanPrint->unsetCursor();
        rzzt->setText(kDesignReady);
        ShowCounts(true);
        if (release.openProperties && m_propertyEditor)
            OpenProperties();
    }
    UpdateCommands();
    // The page menu opens at the release point, mapped from page to screen coordinates.
    if (release.popupMenu)
        m_pageMenu->popup(PanPrint->mapToGlobal(pos));
}

void TFrmDesignMain::ItemMouseDown(design::ItemControl& control, QPoint pos, Qt::MouseButton button,
                                   Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The cursor changes only when the editor returns one.
    if (const auto cursor =
            m_editor->ItemMouseDown(control.Item(), pos, button, buttons, modifiers))
        control.setCursor(*cursor);
    ShowCounts(false);
}

void TFrmDesignMain::ItemMouseMove(design::ItemControl& control, QPoint pos,
                                   Qt::MouseButtons buttons)
{
    TCustomTool& item = control.Item();
    // Taken before the move, which may change the item's bounds: an item at (100, 50) with the
    // mouse at (5, 7) reads (105, 57) on the page.
    const QPoint onPage = item.BoundsRect().topLeft() + pos;
    if (const auto cursor = m_editor->ItemMouseMove(item, pos, buttons))
        control.setCursor(*cursor);
    RzCursor->setText(kDesignItemPosition.arg(m_editor->PositionMm(onPage)));
    // The item's Left shown here is read after the move.
    rzzt->setText(kDesignItemLeft.arg(ToolWord()).arg(item.Left()));
}

void TFrmDesignMain::ItemMouseUp(design::ItemControl& control)
{
    m_editor->ItemMouseUp(control.Item());
    UpdateCommands();
}

void TFrmDesignMain::ItemDoubleClick()
{
    if (m_propertyEditor)
        BtnSxClick();
}

bool TFrmDesignMain::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is application-wide, so only key presses on widgets inside this window are
    // handled; every other event goes on.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other modifier bits, such as the keypad's, are masked off; Ctrl with Shift or Alt is not
    // plain Ctrl, so Ctrl+Shift+Z goes on to the editor.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_Z) {
        BtnUndoClick();
        return true;
    }
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_Y) {
        BtnRedoClick();
        return true;
    }
    // The count before the key decides whether the status shows the counts or the editor's text.
    const int before = m_scene->ItemCount();
    // Keys the editor does not handle go on to their widget.
    if (!m_editor->KeyPress(key->key(), key->modifiers()))
        return QDialog::eventFilter(watched, event);
    ShowCounts(m_scene->ItemCount() != before);
    UpdateCommands();
    return true;
}

// ---- the commands

void TFrmDesignMain::BtnNewClick()
{
    // A modified design is offered for saving first; the reset follows whatever the answer.
    if (m_editor->Modified() && m_prompter.Question(kDesignModifiedQuestion))
        BtnSaveClick();
    // The page before the reset is recorded, so undo brings it back.
    SceneSnapshot before(*m_scene);
    m_editor->ClearSelection();
    m_scene->Reset();
    m_editor->RecordStep(std::move(before));
    m_editor->SetModified(false);
    // A new scheme is nobody's default until the page setup says so.
    m_defaultWay = false;
    ShowItems();
    Layout();
}

void TFrmDesignMain::BtnOpenClick()
{
    TFrmOpenWay dialog(m_context.connection, m_module, m_scene->SchemeName(), m_prompter, this);
    const std::optional<QString> name = dialog.Execute();
    if (!name)
        return;
    // The snapshot is taken before the load but recorded only when the load succeeds.
    SceneSnapshot before(*m_scene);
    if (const Outcome loaded = LoadIntoDesigner(*name); !loaded) {
        m_prompter.Error(loaded.Error());
        return;
    }
    m_editor->RecordStep(std::move(before));
    m_editor->SetModified(false);
    // The opened scheme counts as the default only when it is the name the module's default reads
    // back as.
    m_defaultWay = *name == ReadDefaultWay(m_folder, m_module);
    UpdateCommands();
}

void TFrmDesignMain::BtnSaveClick()
{
    TFrmSaveWay dialog(m_context.connection, m_module, m_scene->SchemeName(), m_prompter, this);
    const std::optional<QString> name = dialog.Execute();
    if (!name)
        return;
    if (const Outcome saved =
            SaveScheme(m_context.connection.Database(), *m_scene, m_module, *name, m_ppm);
        !saved) {
        m_prompter.Error(saved.Error());
        return;
    }
    // The scheme's name changes only after the save succeeds; a scheme marked as default is
    // written back as the module's default under the name just saved.
    m_scene->SetSchemeName(*name);
    m_editor->SetModified(false);
    if (m_defaultWay) {
        if (const Outcome recorded = WriteDefaultWay(m_folder, m_module, *name); !recorded)
            m_prompter.Error(recorded.Error());
    }
}

void TFrmDesignMain::BtnPrintClick()
{
    // Does nothing until SetStartPrint provides the print routine.
    if (m_startPrint)
        m_startPrint(*m_scene, this);
}

void TFrmDesignMain::BtnPreviewClick()
{
    // The preview's print command uses PrintWithDialog, not the routine set by SetStartPrint.
    TFrmPreview preview(m_context, m_prompter, this);
    preview.SetScene(m_scene.get());
    preview.SetStartPrint(PrintWithDialog(m_prompter));
    preview.ExecMaximized();
    // Counting the pages puts the page at zoom 1, as the designer shows it.
    ShowItems();
}

void TFrmDesignMain::BtnSxClick()
{
    // With nothing selected the properties are the page's (labels per sheet).
    if (m_scene->Selection().Count() > 1) {
        m_prompter.Info(kDesignSelectOneItem);
        return;
    }
    if (m_propertyEditor)
        OpenProperties();
}

void TFrmDesignMain::OpenProperties()
{
    // Disarms the move so the dialog's closing click does not move an item.
    m_editor->Sizing().SetMoveArmed(false);
    // The design counts as modified even when the dialog is cancelled.
    m_editor->SetModified(true);
    SceneSnapshot before(*m_scene);
    // An undo step is recorded only when the property editor returns true.
    if (m_propertyEditor(*m_scene, m_ppm.x, m_ppm.y, this))
        m_editor->RecordStep(std::move(before));
    // ShowItems runs either way to bring the controls in line with the scene.
    ShowItems();
}

void TFrmDesignMain::SpeedButton1Click()
{
    m_editor->BringToFront();
    UpdateCommands();
}

void TFrmDesignMain::SpeedButton2Click()
{
    m_editor->SendToBack();
    UpdateCommands();
}

void TFrmDesignMain::Align(AlignTool tool)
{
    m_editor->Align(tool);
    UpdateCommands();
}

void TFrmDesignMain::PageReplaced(const QString& nameBefore)
{
    // Undo and redo restore a whole page, possibly under another scheme name, so the default flag
    // is checked again only when the name changed; Layout follows because the restored page may
    // have another size.
    if (m_scene->SchemeName() != nameBefore)
        m_defaultWay = m_scene->SchemeName() == ReadDefaultWay(m_folder, m_module);
    Layout();
    UpdateCommands();
}

void TFrmDesignMain::BtnUndoClick()
{
    const QString name = m_scene->SchemeName();
    // Only a step that was actually undone replaces the page.
    if (m_editor->Undo())
        PageReplaced(name);
}

void TFrmDesignMain::BtnRedoClick()
{
    const QString name = m_scene->SchemeName();
    if (m_editor->Redo())
        PageReplaced(name);
}

void TFrmDesignMain::PageSetupClick()
{
    // The snapshot is recorded only when the dialog is accepted (Execute returns 1), which also
    // takes over the dialog's default flag.
    SceneSnapshot before(*m_scene);
    TFrmPageSetup dialog(*m_scene, true, m_defaultWay, m_prompter, this);
    if (dialog.Execute() == 1) {
        m_defaultWay = dialog.DefaultWay();
        m_editor->RecordStep(std::move(before));
        m_editor->SetModified(true);
    }
    // Layout runs whether the dialog was accepted or not.
    Layout();
    UpdateCommands();
}

void TFrmDesignMain::ImportClick()
{
    // Import and export run their dialogs without touching the open page here.
    TFrmInputWay dialog(m_context.connection, m_module, m_prompter, m_files, this);
    dialog.Execute();
}

void TFrmDesignMain::ExportClick()
{
    TFrmOutputWay dialog(m_context.connection, m_module, m_prompter, m_files, this);
    dialog.Execute();
}

} // namespace qvp
