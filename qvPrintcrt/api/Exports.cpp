#include "api/qvPrintcrt.h"

#include "api/TkmrPrint.h"
#include "common/Prompter.h"
#include "grid/GridRecs.h"
#include "model/DrawItemText.h"
#include "model/TprintScene.h"
#include "print/PrintRun.h"
#include "store/PrintConfig.h"

#include <QApplication>
#include <QGuiApplication>

#include <exception>
#include <memory>

namespace {

// The library's state, one set per process: the grids the host added, the
// print object of the last SetInit and the port for messages.
struct LibraryState
{
    qvp::GridRecs grids;
    std::unique_ptr<qvp::TkmrPrint> print;
    void* hostWindow = nullptr;
    // A host that goes on after a failed SetInit hears about it once.
    bool toldUninitialised = false;
    std::unique_ptr<qvp::Prompter> prompter = std::make_unique<qvp::StreamPrompter>();
};

// Never destroyed: the print object, its connection and the grids live until
// the process ends, and Qt's own globals may be gone by the time static
// objects of the library would be destroyed.
LibraryState& State()
{
    static LibraryState* state = new LibraryState;
    return *state;
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Drawing and printing need an application object with a GUI; a host that
// has none gets one that lives as long as the process. Without a display
// (a server, a test) it draws offscreen.
bool EnsureApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qvPrintcrt";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

qvp::TkmrPrint* Print()
{
    LibraryState& state = State();
    if (!state.print && !state.toldUninitialised) {
        state.toldUninitialised = true;
        state.prompter->error(QStringLiteral("打印库尚未初始化，请先调用SetInit！"));
    }
    return state.print.get();
}

void ReportException(const std::exception& e)
{
    State().prompter->error(QString::fromUtf8(e.what()));
}

} // namespace

extern "C" {

void SetInit(void* hostWindow, const char* moduleName, int32_t dbKind, const char* connection)
{
    try {
        LibraryState& state = State();
        if (!EnsureApplication()) {
            state.prompter->error(QStringLiteral("宿主程序的应用对象不能显示窗口和绘图！"));
            return;
        }
        qvp::InstallFontSubstitutions();
        state.hostWindow = hostWindow;
        state.toldUninitialised = false;
        // The previous print object is released; the grids stay.
        state.print.reset();
        QString error;
        state.print = qvp::TkmrPrint::Create(Text(moduleName), dbKind, Text(connection),
                                             qvp::ProgramFolder(), state.grids, &error);
        if (!state.print) {
            state.toldUninitialised = true;
            state.prompter->error(error);
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void AddGrid(const char* name, int32_t rowCount, int32_t colCount)
{
    try {
        if (qvp::TkmrPrint* print = Print()) {
            const qvp::StoreOutcome r = print->AddGrid(Text(name), rowCount, colCount);
            if (!r)
                State().prompter->error(r.message);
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

// The preview and designer windows come with the library's windows; until
// then these calls load the default scheme (reporting what fails) and return.
void ShowPreview(void)
{
    try {
        if (qvp::TkmrPrint* print = Print()) {
            qvp::StoreOutcome r;
            if (!print->LoadPage(QString(), r))
                State().prompter->error(r.message);
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void ShowDesign(void)
{
    ShowPreview();
}

void ShowPrint(int32_t showDialog)
{
    try {
        qvp::TkmrPrint* print = Print();
        if (!print)
            return;
        qvp::StoreOutcome r;
        std::unique_ptr<qvp::TprintScene> scene = print->LoadPage(QString(), r);
        if (!scene) {
            State().prompter->error(r.message);
            return;
        }
        // With the dialog the user chooses scheme, printer, pages and copies
        // first; the dialog comes with the library's windows.
        if (showDialog != 0)
            return;
        qvp::RenderContext context = print->MakeRenderContext();
        const QString error = qvp::PrintOnPrinter(*scene, context, QString(), {}, 1);
        if (!error.isEmpty())
            State().prompter->error(error);
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

int32_t ExportPdf(const char* schemeName, const char* path)
{
    try {
        qvp::TkmrPrint* print = Print();
        if (!print)
            return 1;
        const qvp::StoreOutcome r = print->ExportPdf(Text(schemeName), Text(path));
        if (!r) {
            State().prompter->error(r.message);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        ReportException(e);
        return 1;
    }
}

} // extern "C"
