#include "api/qvPrintcrt.h"

#include "common/Texts.h"

#include "api/HostPrompter.h"
#include "api/MessageBoxPrompter.h"
#include "api/TkmrPrint.h"
#include "designer/TFrmDesignMain.h"
#include "dialogs/FileDialogChooser.h"
#include "dialogs/TFrmToolProperty.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "preview/TFrmPreview.h"
#include "render/TextDrawing.h"
#include "store/PrintConfig.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// The library's state, one set per process: the grids the host added, the
// print object of the last SetInit and where messages go.
struct LibraryState {
    qvp::GridRecs grids;
    std::unique_ptr<qvp::TkmrPrint> print;
    // A host that goes on after a failed SetInit hears about it once.
    bool toldUninitialised = false;
    qvp::HostPrompter prompter{[](void* owner) -> std::unique_ptr<qvp::Prompter> {
                                   return std::make_unique<qvp::MessageBoxPrompter>(
                                       static_cast<QWidget*>(owner));
                               },
                               stderr};
};

// Never destroyed: the print object, its connection and the grids live until
// the process ends, and Qt's own globals may be gone by the time static
// objects of the library would be destroyed.
LibraryState& State()
{
    static LibraryState* state = new LibraryState;
    return *state;
}

qvp::Prompter& Messages()
{
    return State().prompter;
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Drawing and printing need an application object with a GUI; a host that
// has none gets one that lives as long as the process. Without a display
// (a server, a test) it draws offscreen.
qvp::Outcome EnsureApplication()
{
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return qvp::Failure{qvp::kHostCannotDraw};
        return {};
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qvPrintcrt";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return {};
}

// The boxes of a host window that is closed and destroyed lose their owner.
void WatchHostWindow(void* window)
{
    static QMetaObject::Connection watch;
    QObject::disconnect(watch);
    State().prompter.SetHostWindow(window);
    if (auto* widget = static_cast<QWidget*>(window))
        watch = QObject::connect(widget, &QObject::destroyed,
                                 [] { State().prompter.SetHostWindow(nullptr); });
}

// The host's main window, the owner of the library's windows.
QWidget* HostWindow()
{
    return static_cast<QWidget*>(State().prompter.HostWindow());
}

// QVP_CLOSE_AFTER_MS=N closes the library's modal windows N milliseconds
// after they open, so a test or a script can drive the Show calls without a
// user; −1 without it.
int CloseWindowsAfter()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QVP_CLOSE_AFTER_MS", &ok);
    return ok && ms >= 0 ? ms : -1;
}

qvp::TkmrPrint* Print()
{
    LibraryState& state = State();
    if (!state.print && !state.toldUninitialised) {
        state.toldUninitialised = true;
        Messages().Error(qvp::kNotInitialised);
    }
    return state.print.get();
}

void ReportException(const std::exception& e)
{
    Messages().Error(QString::fromUtf8(e.what()));
}

// An export into a file: 0 when written, 1 when refused or failed (the
// reason told).
int32_t Export(qvp::Outcome (qvp::TkmrPrint::*exportFile)(const QString&, const QString&),
               const char* schemeName, const char* path)
{
    try {
        qvp::TkmrPrint* print = Print();
        if (!print)
            return 1;
        if (const qvp::Outcome r = (print->*exportFile)(Text(schemeName), Text(path)); !r) {
            Messages().Error(r.Error());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        ReportException(e);
        return 1;
    }
}

} // namespace

extern "C" {

void SetInit(void* hostWindow, const char* moduleName, int32_t dbKind, const char* connection)
{
    try {
        LibraryState& state = State();
        if (const qvp::Outcome app = EnsureApplication(); !app) {
            Messages().Error(app.Error());
            return;
        }
        qvp::InstallFontSubstitutions();
        WatchHostWindow(hostWindow);
        state.toldUninitialised = false;
        // The previous print object is released; the grids stay.
        state.print.reset();
        qvp::Result<std::unique_ptr<qvp::TkmrPrint>> created = qvp::TkmrPrint::Create(
            Text(moduleName), dbKind, Text(connection), qvp::ProgramFolder(), state.grids);
        if (!created) {
            state.toldUninitialised = true;
            Messages().Error(created.Error());
            return;
        }
        state.print = std::move(created.Value());
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void AddGrid(const char* name, int32_t rowCount, int32_t colCount)
{
    try {
        if (qvp::TkmrPrint* print = Print()) {
            if (const qvp::Outcome r = print->AddGrid(Text(name), rowCount, colCount); !r)
                Messages().Error(r.Error());
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void SetGridCells(const char* name, int32_t col, int32_t row, const char* text)
{
    try {
        if (qvp::TkmrPrint* print = Print())
            print->SetGridCells(Text(name), col, row, Text(text));
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// ShowPreview: the module's default scheme (the empty new scheme when there
// is none) in the preview, a modal window owned by the host's window.
void ShowPreview(void)
{
    try {
        qvp::TkmrPrint* print = Print();
        if (!print)
            return;
        // A default scheme that is not stored leaves nothing to preview.
        qvp::Result<std::unique_ptr<qvp::TprintScene>> page =
            print->LoadPage(print->DefaultSchemeName());
        if (!page) {
            Messages().Error(page.Error());
            return;
        }
        const int closeAfter = CloseWindowsAfter();
        if (!qvp::CanShowWindows() && closeAfter < 0) {
            // Nobody could close a modal window here: it would hang the host.
            Messages().Error(qvp::kNoScreenForWindows);
            return;
        }
        qvp::TFrmPreview preview(print->MakeRenderContext(), Messages(), HostWindow());
        preview.SetScene(page.Value().get());
        // The print button: the print dialog, without the scheme list.
        preview.SetStartPrint(qvp::PrintWithDialog(Messages()));
        if (closeAfter >= 0)
            QTimer::singleShot(closeAfter, &preview, &QDialog::reject);
        preview.ExecMaximized();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// ShowDesign: the designer (TFrmDesignMain) with the module's default scheme,
// a modal window owned by the host's window, maximised.
void ShowDesign(void)
{
    try {
        qvp::TkmrPrint* print = Print();
        if (!print)
            return;
        const int closeAfter = CloseWindowsAfter();
        if (!qvp::CanShowWindows() && closeAfter < 0) {
            // Nobody could close a modal window here: it would hang the host.
            Messages().Error(qvp::kNoScreenForWindows);
            return;
        }
        qvp::FileDialogChooser files(HostWindow());
        const qvp::RenderContext context = print->MakeRenderContext();
        qvp::TFrmDesignMain design(context, print->ModuleName(), print->ProgramFolder(), Messages(),
                                   files, HostWindow());
        // "属性": the property dialog for the one selected item, with the
        // host's grids for its tables and fields; a step to undo when
        // anything was applied (OK, or 应用 before 取消).
        design.SetPropertyEditor(
            [print, &files](qvp::TprintScene& page, double x, double y, QWidget* parent) {
                qvp::TFrmToolProperty dialog(page, x, y, print->Grids(), Messages(), parent);
                dialog.SetFileChooser(files);
                const bool accepted = dialog.exec() == QDialog::Accepted;
                return accepted || dialog.Applied();
            });
        // "打印": the print dialog without the scheme list, as the preview's.
        design.SetStartPrint([&context](qvp::TprintScene& scene, QWidget* parent) {
            if (const qvp::Outcome r =
                    qvp::PrintScene(scene, context, Messages(), false, true, parent);
                !r)
                Messages().Error(r.Error());
        });
        if (closeAfter >= 0)
            QTimer::singleShot(closeAfter, &design, &QDialog::reject);
        design.ExecMaximized();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// ShowPrint: the module's default scheme on a printer, at once or after the
// print dialog with the module's schemes to choose from.
void ShowPrint(int32_t showDialog)
{
    try {
        qvp::TkmrPrint* print = Print();
        if (!print)
            return;
        qvp::Result<std::unique_ptr<qvp::TprintScene>> page = print->LoadPage(QString());
        if (!page) {
            Messages().Error(page.Error());
            return;
        }
        const bool withDialog = showDialog != 0;
        if (withDialog) {
            const int closeAfter = CloseWindowsAfter();
            if (!qvp::CanShowWindows() && closeAfter < 0) {
                Messages().Error(qvp::kNoScreenForWindows);
                return;
            }
            // Closing the dialog is its Cancel: nothing is printed.
            if (closeAfter >= 0)
                QTimer::singleShot(closeAfter, [] {
                    if (QWidget* dialog = QApplication::activeModalWidget())
                        dialog->close();
                });
        }
        if (const qvp::Outcome r = qvp::PrintScene(*page.Value(), print->MakeRenderContext(),
                                                   Messages(), true, withDialog, HostWindow());
            !r)
            Messages().Error(r.Error());
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

int32_t ExportPdf(const char* schemeName, const char* path)
{
    return Export(&qvp::TkmrPrint::ExportPdf, schemeName, path);
}

int32_t ExportXlsx(const char* schemeName, const char* path)
{
    return Export(&qvp::TkmrPrint::ExportXlsx, schemeName, path);
}

void SetMessageCallback(QvpMessageCallback callback, void* context)
{
    State().prompter.SetCallback(callback, context);
}

} // extern "C"
