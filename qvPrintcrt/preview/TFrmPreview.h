#pragma once

#include "common/Outcome.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"
#include "store/ValueEncoding.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class QWidget;

namespace qvp {

class Prompter;
class TprintScene;
class TVdStringGrid;
class TFrmPreview;

/// Asks the user for one of the module's schemes (the names in stored order,
/// the current one preselected); nothing when the user cancels.
using SchemeChooser = std::function<std::optional<QString>(
    QWidget* parent, const QStringList& names, const QString& current)>;

/// The print preview: one page of a scheme at a time, drawn by `PaintPage`
/// with the host's data, a zoom list, page navigation, a status bar (page,
/// zoom, and a third pane left empty) and a data panel showing the host's
/// grids. Only the page shown is drawn, and the page count comes from the
/// grids' row counts, so the first page of a large grid shows at once; the
/// data panel copies a grid only while it is open.
///
/// The page object handed over stays its owner's; a scheme opened here is
/// loaded into the preview's own page object, which the preview frees.
class TFrmPreview : public QDialog
{
    Q_OBJECT

public:
    TFrmPreview(RenderContext context, Prompter& prompter, QWidget* parent = nullptr);
    ~TFrmPreview() override;

    /// Shows a page object (not taken over): the view starts on page 1 and
    /// the data panel lists the host's grids, the first selected.
    void SetScene(TprintScene* scene);
    /// Shows the window maximised and modal (also where no window manager
    /// maximises it) and returns when it closes.
    int ExecMaximized();
    /// Caption, page count, counters, page 1 and layout.
    void InitView();
    /// Stores the zoom (0 counts as 1.0), shows it in the status bar and lays
    /// the page out again.
    void SetZoom(double zoom);
    /// Shows page n (kept within 1 to the page count).
    void GoToPage(int page);
    /// Loads a scheme of the current module into the preview's own page
    /// object and shows it; a failure is told and changes nothing shown.
    bool OpenScheme(const QString& name);

    TprintScene* Scene() const { return m_scene; }
    /// The report's pages as printed: sheets of the page's labels.
    int PageCount() const;
    int CurrentPage() const { return m_page; }
    double Zoom() const { return m_zoom; }
    /// The page's size on screen at the current zoom.
    QSize PageSize() const;
    /// The page shown, as the window draws it.
    QImage RenderCurrentPage();

    /// How `TbOpen` asks for a scheme (a list dialog by default).
    void SetSchemeChooser(SchemeChooser chooser) { m_chooser = std::move(chooser); }
    /// What `TbPrint` does; without it the button is disabled.
    void SetStartPrint(std::function<void(TFrmPreview&)> startPrint);

    /// Prints the page object shown. Without the dialog: every page, once,
    /// at 100 %, on the current printer. With it: the print dialog (with the
    /// module's schemes when `schemeChoice`) decides; a scheme chosen there is
    /// loaded into the preview's own page object and shown, then printed.
    /// Cancel prints nothing. Fails, with nothing printed, when there is no
    /// printer at all or the chosen scheme cannot be loaded, and when printing
    /// fails on the way.
    Outcome StartPrint(bool schemeChoice, bool showDialog);
    /// Prints pages `first` to `last` (both 0: every page; kept within the
    /// page count) on the named printer (empty or not installed: the current
    /// one) at `scale` percent, every page, odd or even pages (`pagesKind` 0,
    /// 1, 2), `copies` times. The page box is hidden meanwhile.
    Outcome PrintPages(int first, int last, const QString& printerName, double scale, int pagesKind,
                       int copies);
    /// Prints into this PDF file instead of a printer (empty: a printer).
    void SetPrintOutputFile(const QString& path) { m_printFile = path; }

    // The toolbar and panel, named as the window's controls.
    void TbOpenClick();
    void TbPrintClick();
    void CmbXsblChange();
    void TbFirstClick();
    void TbPreviousClick();
    void TbNextClick();
    void TbLastClick();
    void TbGridClick();
    void CmbTableChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void Layout();
    void PaintPageBox(QWidget* box);
    void RefreshDataPanel();
    Outcome LoadOwnScheme(const QString& name);

    RenderContext m_context;
    Prompter& m_prompter;
    TprintScene* m_scene = nullptr;
    std::unique_ptr<TprintScene> m_ownScene;
    RenderState m_state;
    double m_zoom = 1.0;
    int m_page = 1;
    PixelsPerMm m_screen;
    SchemeChooser m_chooser;
    std::function<void(TFrmPreview&)> m_startPrint;
    QString m_printFile;

    QToolBar* m_toolBar = nullptr;
    QAction* TbOpen = nullptr;
    QAction* TbPrint = nullptr;
    QComboBox* CmbXsbl = nullptr;
    QAction* TbFirst = nullptr;
    QAction* TbPrevious = nullptr;
    QAction* TbNext = nullptr;
    QAction* TbLast = nullptr;
    QAction* TbGrid = nullptr;
    QAction* TbExit = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_canvas = nullptr;
    QWidget* PaintBox = nullptr;
    QWidget* PnlShow = nullptr;
    QComboBox* CmbTable = nullptr;
    TVdStringGrid* GridShow = nullptr;
    QLabel* m_panes[3] = {nullptr, nullptr, nullptr};
};

/// The print button's usual run: the print dialog without the scheme list;
/// a failure is told through the prompter.
std::function<void(TFrmPreview&)> PrintWithDialog(Prompter& prompter);

/// Prints a page object the way `ShowPrint` and the designer's print command
/// do: through a preview window that is not shown (`TFrmPreview::StartPrint`).
/// `outputFile`: a PDF file in place of a printer (empty: a printer).
Outcome PrintScene(TprintScene& scene, const RenderContext& context, Prompter& prompter,
                   bool schemeChoice, bool showDialog, QWidget* parent = nullptr,
                   const QString& outputFile = QString());

/// The list dialog `TFrmPreview` asks for a scheme with by default.
std::optional<QString> ChooseSchemeFromList(QWidget* parent, const QStringList& names,
                                            const QString& current);

} // namespace qvp
