// Opens the main window on a database and clicks one of its buttons, for
// the screenshots of scripts/screenshots.sh:
//   corvex-show-window DATABASE [BUTTON|tab:N [boxes|page:N]]
// "tab:N" only shows the N-th tab of the main window (from 1); "page:N"
// shows the N-th tab of the window the button opened.
// Without "boxes" the message boxes are recorded instead of shown, so the
// window itself is seen; with it, they are real boxes.
#include "app/TMainForm.h"
#include "app/UrlOpener.h"
#include "widgets/Fonts.h"
#include "widgets/FormBase.h"
#include "widgets/MessageBoxPrompter.h"

#include "store/GlobalParams.h"
#include "store/Session.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class NoUrls : public corvex::UrlOpener
{
public:
    void open(const QString&) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    corvex::installChineseUi();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    const QString button = args.value(2);
    const bool boxes = args.value(3) == u"boxes"_s;
    const int page = args.value(3).startsWith(u"page:"_s) ? args.value(3).mid(5).toInt() : 0;

    corvex::MessageBoxPrompter real;
    corvex::RecordingPrompter recorded;
    corvex::Prompter& prompter = boxes ? static_cast<corvex::Prompter&>(real) : recorded;
    corvex::ConnectionParams params;
    params.databaseName = args[1];
    corvex::Session session(params, prompter, corvex::defaultProgramFolder());
    NoUrls urls;
    corvex::TMainForm main(session, urls, corvex::AppSettings{});
    main.show();
    if (!button.isEmpty()) {
        QTimer::singleShot(300, &main, [&main, button, page] {
            if (button.startsWith(u"tab:"_s)) {
                if (auto* tabs = main.findChild<QTabWidget*>(u"PageControl1"_s))
                    tabs->setCurrentIndex(button.mid(4).toInt() - 1);
                return;
            }
            auto* b = main.findChild<QPushButton*>(button);
            if (!b)
                return;
            // Show the tab that holds the button first.
            if (auto* tabs = main.findChild<QTabWidget*>(u"PageControl1"_s)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(b))
                        tabs->setCurrentIndex(i);
            }
            b->click();
            if (page < 1)
                return;
            // After the window's first activation, which picks its own tab.
            QTimer::singleShot(500, &main, [&main, page] {
                for (QTabWidget* pages : main.findChildren<QTabWidget*>(u"PageControl1"_s))
                    if (pages->window() != &main && pages->window()->isVisible())
                        pages->setCurrentIndex(page - 1);
            });
        });
    }
    return app.exec();
}
