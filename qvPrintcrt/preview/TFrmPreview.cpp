#include "preview/TFrmPreview.h"

#include "common/Prompter.h"
#include "common/Texts.h"

#include "controls/VdGrids.h"
#include "dialogs/TFrmPrint.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "print/PrintRun.h"
#include "render/Pagination.h"
#include "render/PaintPage.h"
#include "store/SchemeStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace qvp {

namespace {

// The zoom factors of the zoom list, in its order.
constexpr double kZoomFactors[] = {3, 2, 1.5, 1, 0.75, 0.5, 0.25};
constexpr int kZoomIndexOfOne = 3;
// Window and scroll area background: red, green and blue 60 each.
const QColor kBackground(60, 60, 60);

// The box the page is painted in; the window paints it.
class PageBox : public QWidget
{
public:
    PageBox(QWidget* parent, std::function<void(QWidget*)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { m_paint(this); }

private:
    std::function<void(QWidget*)> m_paint;
};

} // namespace

TFrmPreview::TFrmPreview(RenderContext context, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_prompter(prompter),
      m_chooser(ChooseSchemeFromList)
{
    setObjectName(QStringLiteral("FrmPreview"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    BuildWindow();
    SetZoom(1.0);
}

TFrmPreview::~TFrmPreview() = default;

void TFrmPreview::BuildWindow()
{
    QPalette dark = palette();
    dark.setColor(QPalette::Window, kBackground);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [this](const char* name, const QString& text, const QString& hint,
                         void (TFrmPreview::*handler)()) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint.isEmpty() ? text : hint);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    TbOpen = action("TbOpen", kPreviewOpenHint, kPreviewOpenHint, &TFrmPreview::TbOpenClick);
    TbPrint = action("TbPrint", kPreviewPrint, QString(), &TFrmPreview::TbPrintClick);
    TbPrint->setEnabled(false);
    m_toolBar->addSeparator();
    CmbXsbl = new QComboBox(m_toolBar);
    CmbXsbl->setObjectName(QStringLiteral("CmbXsbl"));
    CmbXsbl->addItems(kPreviewZoomChoices);
    CmbXsbl->setCurrentIndex(kZoomIndexOfOne);
    connect(CmbXsbl, &QComboBox::currentIndexChanged, this, &TFrmPreview::CmbXsblChange);
    m_toolBar->addWidget(CmbXsbl);
    m_toolBar->addSeparator();
    TbFirst = action("TbFirst", kPreviewFirst, QString(), &TFrmPreview::TbFirstClick);
    TbPrevious = action("TbPrevious", kPreviewPrevious, QString(), &TFrmPreview::TbPreviousClick);
    TbNext = action("TbNext", kPreviewNext, QString(), &TFrmPreview::TbNextClick);
    TbLast = action("TbLast", kPreviewLast, QString(), &TFrmPreview::TbLastClick);
    m_toolBar->addSeparator();
    TbGrid = action("TbGrid", kPreviewGridHint, kPreviewGridHint, &TFrmPreview::TbGridClick);
    TbGrid->setCheckable(true);
    TbExit = action("TbExit", kPreviewExit, QString(), &TFrmPreview::reject);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setPalette(dark);
    m_scrollArea->setBackgroundRole(QPalette::Window);
    m_scrollArea->viewport()->installEventFilter(this);
    m_canvas = new QWidget;
    m_canvas->setPalette(dark);
    m_canvas->setAutoFillBackground(true);
    PaintBox = new PageBox(m_canvas, [this](QWidget* box) { PaintPageBox(box); });
    PaintBox->setObjectName(QStringLiteral("PaintBox1"));
    m_scrollArea->setWidget(m_canvas);

    PnlShow = new QWidget(this);
    PnlShow->setObjectName(QStringLiteral("PnlShow"));
    auto* panelLayout = new QVBoxLayout(PnlShow);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    auto* tableRow = new QHBoxLayout;
    auto* tableLabel = new QLabel(kPreviewDataTable, PnlShow);
    CmbTable = new QComboBox(PnlShow);
    CmbTable->setObjectName(QStringLiteral("CmbTable"));
    CmbTable->setMinimumContentsLength(16);
    tableLabel->setBuddy(CmbTable);
    tableRow->addWidget(tableLabel);
    tableRow->addWidget(CmbTable);
    tableRow->addStretch(1);
    panelLayout->addLayout(tableRow);
    GridShow = new TVdStringGrid(PnlShow);
    GridShow->setObjectName(QStringLiteral("GridShow"));
    GridShow->SetRowSelect(true);
    GridShow->setMinimumHeight(160);
    panelLayout->addWidget(GridShow);
    PnlShow->hide();
    connect(CmbTable, &QComboBox::currentIndexChanged, this, &TFrmPreview::CmbTableChange);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(status);
        m_panes[i]->setObjectName(QStringLiteral("StatusPane%1").arg(i));
        m_panes[i]->setMinimumWidth(i < 2 ? 200 : 0);
        status->addWidget(m_panes[i], i == 2 ? 1 : 0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(PnlShow);
    layout->addWidget(status);
    resize(900, 700);
}

void TFrmPreview::SetStartPrint(std::function<void(TFrmPreview&)> startPrint)
{
    m_startPrint = std::move(startPrint);
    TbPrint->setEnabled(static_cast<bool>(m_startPrint));
}

void TFrmPreview::SetScene(TprintScene* scene)
{
    m_scene = scene;
    InitView();
    const QSignalBlocker block(CmbTable);
    CmbTable->clear();
    if (m_context.grids)
        CmbTable->addItems(m_context.grids->Names());
    CmbTable->setCurrentIndex(CmbTable->count() > 0 ? 0 : -1);
    RefreshDataPanel();
}

int TFrmPreview::ExecMaximized()
{
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TFrmPreview::InitView()
{
    setWindowTitle(kPreviewCaption.arg(m_scene ? m_scene->SchemeName() : QString()));
    const GridRecs none;
    const GridRecs& grids = m_context.grids ? *m_context.grids : none;
    m_state = RenderState();
    if (m_scene) {
        m_state.SetPageCount(qvp::PageCount(*m_scene, grids));
        PrepareCounters(*m_scene, grids, m_state);
    }
    GoToPage(1);
    Layout();
}

void TFrmPreview::SetZoom(double zoom)
{
    m_zoom = zoom == 0 ? 1.0 : zoom;
    m_panes[1]->setText(kPreviewZoomStatus.arg(m_zoom * 100, 0, 'f', 2));
    Layout();
}

int TFrmPreview::PageCount() const
{
    return m_scene ? SheetCount(*m_scene, m_state.PageCount()) : 1;
}

void TFrmPreview::GoToPage(int page)
{
    m_page = std::clamp(page, 1, PageCount());
    m_panes[0]->setText(kPreviewPageStatus.arg(PageCount()).arg(m_page));
    PaintBox->update();
}

QSize TFrmPreview::PageSize() const
{
    if (!m_scene)
        return {};
    return QSize(static_cast<int>(std::lround(m_scene->SheetWidth() * m_screen.x * m_zoom)),
                 static_cast<int>(std::lround(m_scene->SheetHeight() * m_screen.y * m_zoom)));
}

void TFrmPreview::Layout()
{
    m_screen = PixelsPerMm{PaintBox->logicalDpiX() / 25.4, PaintBox->logicalDpiY() / 25.4};
    const int band = static_cast<int>(std::lround(m_screen.y * 5 * m_zoom));
    const QSize page = PageSize();
    const int areaWidth = m_scrollArea->viewport()->width();
    m_canvas->resize(std::max(areaWidth, page.width()), page.height() + 2 * band);
    const int left = page.width() < areaWidth ? (areaWidth - page.width()) / 2 : 0;
    PaintBox->setGeometry(left, band, page.width(), page.height());
    PaintBox->update();
}

bool TFrmPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        Layout();
    return QDialog::eventFilter(watched, event);
}

void TFrmPreview::PaintPageBox(QWidget* box)
{
    QPainter painter(box);
    painter.fillRect(box->rect(), Qt::white);
    if (!m_scene)
        return;
    PaintSheet(*m_scene, painter, m_zoom, m_page, box->rect(), m_context, m_state);
}

QImage TFrmPreview::RenderCurrentPage()
{
    return PaintBox->grab().toImage();
}

bool TFrmPreview::OpenScheme(const QString& name)
{
    if (const Outcome loaded = LoadOwnScheme(name); !loaded) {
        m_prompter.Error(loaded.Error());
        return false;
    }
    return true;
}

Outcome TFrmPreview::LoadOwnScheme(const QString& name)
{
    const QString module = m_scene ? m_scene->Module() : QString();
    auto scene = std::make_unique<TprintScene>(module, 210, 297);
    LoadOptions options;
    options.ppm = m_context.screen;
    options.readAutoSpace = false;
    const Outcome loaded =
        LoadScheme(m_context.connection.Database(), *scene, module, name, options);
    if (!loaded)
        return loaded;
    // The page object shown before may be this window's own: it goes only
    // after the new one took its place.
    m_ownScene.swap(scene);
    m_scene = m_ownScene.get();
    InitView();
    return {};
}

Outcome TFrmPreview::StartPrint(bool schemeChoice, bool showDialog)
{
    if (!m_scene)
        return {};
    // Without any printer there is nothing to choose from either.
    if (m_printFile.isEmpty() && CurrentPrinterName().isEmpty() && PrinterNames().isEmpty())
        return Failure{kNoDefaultPrinter};
    if (!showDialog)
        return PrintPages(1, PageCount(), QString(), 100, 0, 1);

    PrintDialogSetup setup;
    setup.schemeChoice = schemeChoice;
    setup.connection = m_context.connection;
    setup.module = m_scene->Module();
    setup.schemeName = m_scene->SchemeName();
    setup.pageCount = PageCount();
    setup.currentPage = CurrentPage();
    setup.printers = PrinterNames();
    setup.currentPrinter = CurrentPrinterName();
    TFrmPrint dialog(setup, m_prompter, this);
    if (dialog.Execute() != 1)
        return {};
    const PrintChoice& choice = dialog.Choice();
    if (schemeChoice) {
        if (const Outcome loaded = LoadOwnScheme(choice.scheme); !loaded)
            return loaded;
        PaintBox->repaint();
    }
    return PrintPages(choice.firstPage, choice.lastPage, choice.printerName, choice.scale,
                      choice.pagesKind, choice.copies);
}

Outcome TFrmPreview::PrintPages(int first, int last, const QString& printerName, double scale,
                                int pagesKind, int copies)
{
    if (!m_scene)
        return {};
    PrintJob job;
    job.printerName = printerName;
    job.range = PrintRange{first, last, scale, pagesKind};
    job.copies = copies;
    job.outputFile = m_printFile;
    job.betweenPages = [] { QApplication::processEvents(); };
    // The window handles its events between pages: no second run meanwhile.
    const bool printable = TbPrint->isEnabled();
    TbPrint->setEnabled(false);
    PaintBox->hide();
    const Result<PrintedPages> printed = PrintOnPrinter(*m_scene, m_context, job);
    PaintBox->show();
    TbPrint->setEnabled(printable);
    if (!printed)
        return printed.Error();
    return {};
}

void TFrmPreview::TbOpenClick()
{
    const QString module = m_scene ? m_scene->Module() : QString();
    const Result<QStringList> names = ListSchemes(m_context.connection.Database(), module);
    if (!names) {
        m_prompter.Error(names.Error());
        return;
    }
    const std::optional<QString> picked =
        m_chooser(this, names.Value(), m_scene ? m_scene->SchemeName() : QString());
    if (picked && !picked->isEmpty())
        OpenScheme(*picked);
}

void TFrmPreview::TbPrintClick()
{
    if (m_startPrint)
        m_startPrint(*this);
}

void TFrmPreview::CmbXsblChange()
{
    const int index = CmbXsbl->currentIndex();
    if (index >= 0 && index < static_cast<int>(std::size(kZoomFactors)))
        SetZoom(kZoomFactors[index]);
}

void TFrmPreview::TbFirstClick()
{
    GoToPage(1);
}

void TFrmPreview::TbPreviousClick()
{
    if (m_page > 1)
        GoToPage(m_page - 1);
}

void TFrmPreview::TbNextClick()
{
    if (m_page < PageCount())
        GoToPage(m_page + 1);
}

void TFrmPreview::TbLastClick()
{
    GoToPage(PageCount());
}

void TFrmPreview::TbGridClick()
{
    PnlShow->setVisible(TbGrid->isChecked());
    RefreshDataPanel();
}

void TFrmPreview::CmbTableChange()
{
    RefreshDataPanel();
}

void TFrmPreview::RefreshDataPanel()
{
    // A closed panel copies nothing: a large grid costs only when looked at.
    if (!TbGrid->isChecked() || !m_context.grids)
        return;
    // The entry chosen, even when two grids share its name.
    const int index = CmbTable->currentIndex();
    const StringGrid* grid = index >= 0 && index < m_context.grids->Count()
                                 ? m_context.grids->At(index).Grid.get()
                                 : nullptr;
    if (grid)
        GridShow->AssignCells(*grid);
    else
        GridShow->AssignCells(StringGrid(1, 1));
}

std::function<void(TFrmPreview&)> PrintWithDialog(Prompter& prompter)
{
    return [&prompter](TFrmPreview& preview) {
        if (const Outcome printed = preview.StartPrint(false, true); !printed)
            prompter.Error(printed.Error());
    };
}

Outcome PrintScene(TprintScene& scene, const RenderContext& context, Prompter& prompter,
                   bool schemeChoice, bool showDialog, QWidget* parent, const QString& outputFile)
{
    TFrmPreview preview(context, prompter, parent);
    preview.SetPrintOutputFile(outputFile);
    preview.SetScene(&scene);
    return preview.StartPrint(schemeChoice, showDialog);
}

std::optional<QString> ChooseSchemeFromList(QWidget* parent, const QStringList& names,
                                            const QString& current)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FrmOpenWay"));
    dialog.setWindowTitle(kOpenSchemeCaption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(kOpenSchemeLabel, &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("LstWay"));
    list->addItems(names);
    if (const int at = static_cast<int>(names.indexOf(current)); at >= 0)
        list->setCurrentRow(at);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open = buttons->addButton(kOpenSchemeOpen, QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("BtnOpen"));
    buttons->addButton(kOpenSchemeCancel, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);
    // "打开" without a chosen scheme does nothing.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (list->currentItem())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->text();
}

} // namespace qvp
