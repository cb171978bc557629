// Shows one of the library's dialogs on a sample scheme store, for looking
// at it: qvprint-dialog-show page-setup|open|save|export|print|design (the
// designer with the sample note as the module's default scheme), or
// qvprint-dialog-show property-text|property-grid|property-page [TAB] (the
// property dialog of the sample's first data-bound text, of its grid or of
// the page itself, on a tab such as TabColumn).

#include "SampleScheme.h"

#include "api/MessageBoxPrompter.h"
#include "designer/TFrmDesignMain.h"
#include "dialogs/FileDialogChooser.h"
#include "dialogs/TFrmOpenWay.h"
#include "dialogs/TFrmOutputWay.h"
#include "dialogs/TFrmPageSetup.h"
#include "dialogs/TFrmPrint.h"
#include "dialogs/TFrmSaveWay.h"
#include "dialogs/TFrmToolProperty.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"
#include "print/PrintRun.h"
#include "store/PrintConfig.h"
#include "store/SchemeStore.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace qvp;

// Builds a throwaway SQLite scheme store in a temporary folder and saves the sample delivery note
// into it under four scheme names. It then opens the one dialog named by the first argument, or
// the open dialog when no argument is given or the argument is not recognized. The store is opened
// on a named connection inside its own block. Later code looks the store up again by that name,
// and every dialog reaches it through the PrintConnection built from the same name. Failing to
// open the store, create its tables, save a scheme or write the default way returns 1; otherwise
// main returns 0 once the dialog closes.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("open");
    // The folder holds the database file and whatever WriteDefaultWay writes for the designer.
    // QTemporaryDir removes it when main returns, so each run starts from an empty store.
    QTemporaryDir folder;
    const QString connection = QStringLiteral("show");
    {
        // The local handle ends with this block, but the connection stays registered under its
        // name, so QSqlDatabase::database below reaches the same open database.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(folder.filePath(QStringLiteral("qvPrint.db")));
        if (!db.open() || !EnsureSchemeTables(db, 0).Ok())
            return 1;
    }
    // One scene is saved four times, so the four schemes differ only in their names; the open
    // dialog below is handed one of these names.
    const std::unique_ptr<TprintScene> note = BuildDeliveryNote();
    QSqlDatabase db = QSqlDatabase::database(connection);
    for (const QString& name : {SampleSchemeName(), QStringLiteral("发货单"),
                                QStringLiteral("收据"), QStringLiteral("月结对账单")})
        if (!SaveScheme(db, *note, SampleModule(), name).Ok())
            return 1;

    // The prompter and the chooser have no parent widget and serve whichever dialog is shown.
    MessageBoxPrompter prompter(nullptr);
    FileDialogChooser files(nullptr);
    const PrintConnection print{connection, 0};
    // The designer gets the temporary folder with a trailing slash as its program folder, and the
    // sample scheme is written as the module's default before the designer opens.
    if (which == QLatin1String("design")) {
        const QString programFolder = folder.path() + QLatin1Char('/');
        if (!WriteDefaultWay(programFolder, SampleModule(), SampleSchemeName()).Ok())
            return 1;
        RenderContext context;
        context.connection = print;
        TFrmDesignMain design(context, SampleModule(), programFolder, prompter, files);
        design.ExecMaximized();
    } else if (which.startsWith(QLatin1String("property-"))) {
        GridRecs grids;
        AddSampleGrids(grids, 3);
        const bool wantGrid = which == QLatin1String("property-grid");
        const bool wantPage = which == QLatin1String("property-page");
        for (TCustomTool& item : note->Items()) {
            if (wantPage)
                break; // nothing selected: the page's labels
            const auto* text = dynamic_cast<const TptText*>(&item);
            if (wantGrid ? dynamic_cast<const TptGrid*>(&item) != nullptr
                         : text && text->TextSource() == tsData) {
                note->Selection().Add(item);
                break;
            }
        }
        TFrmToolProperty dialog(*note, kScreenPixelsPerMm, kScreenPixelsPerMm, grids, prompter);
        // The optional second argument is looked up as a widget's object name inside the dialog;
        // an unknown name leaves the tab as the dialog opened it.
        if (argc > 2) {
            auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("PgcProperty"));
            if (auto* tab = dialog.findChild<QWidget*>(QString::fromLocal8Bit(argv[2])))
                tabs->setCurrentWidget(tab);
        }
        dialog.exec();
    } else if (which == QLatin1String("page-setup")) {
        TFrmPageSetup dialog(*note, true, true, prompter);
        dialog.Execute();
    } else if (which == QLatin1String("print")) {
        // The print dialog as ShowPrint shows it: with the module's schemes
        // and the system's printers.
        PrintDialogSetup setup;
        setup.schemeChoice = true;
        setup.connection = print;
        setup.module = SampleModule();
        setup.schemeName = note->SchemeName();
        // The sample claims three pages with the first one current, while the printer list and the
        // current printer come from the system.
        setup.pageCount = 3;
        setup.currentPage = 1;
        setup.printers = PrinterNames();
        setup.currentPrinter = CurrentPrinterName();
        TFrmPrint dialog(setup, prompter);
        dialog.Execute();
    } else if (which == QLatin1String("save")) {
        TFrmSaveWay dialog(print, SampleModule(), note->SchemeName(), prompter);
        dialog.Execute();
    } else if (which == QLatin1String("export")) {
        TFrmOutputWay dialog(print, SampleModule(), prompter, files);
        dialog.Execute();
    } else {
        TFrmOpenWay dialog(print, SampleModule(), QStringLiteral("收据"), prompter);
        dialog.Execute();
    }
    return 0;
}
