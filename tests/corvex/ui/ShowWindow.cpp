// Opens the main window on a database and clicks one of its buttons, for
// the screenshots of scripts/screenshots.sh:
//   corvex-show-window DATABASE [BUTTON[/BUTTON...]|tab:N [boxes|page:N]]
// "tab:N" only shows the N-th tab of the main window (from 1); "page:N"
// shows the N-th tab of the window the button opened. Buttons after the
// first, separated by "/", are clicked in turn in the window that shows
// them (the teacher timetables' "手动调课", then a lesson); "tab:N" among
// them shows a tab of that window.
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
            auto* b = main.findChild<QPushButton*>(button.section(u'/', 0, 0));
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
        // The further buttons, each in the visible window that has it.
        const QStringList more = button.split(u'/').mid(1);
        for (int i = 0; i < more.size(); ++i) {
            QTimer::singleShot(900 * (i + 1), &main, [name = more[i]] {
                if (name.startsWith(u"tab:"_s)) {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* tabs = w->findChild<QTabWidget*>(u"PageControl1"_s);
                            tabs && w->isVisible() && tabs->window() == w)
                            tabs->setCurrentIndex(name.mid(4).toInt() - 1);
                    return;
                }
                for (QWidget* w : QApplication::topLevelWidgets())
                    for (auto* b : w->findChildren<QPushButton*>(name))
                        if (b->window() == w && b->isVisible()) {
                            b->click();
                            return;
                        }
            });
        }
    }
    return app.exec();
}
