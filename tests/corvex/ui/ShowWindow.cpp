// Opens the main window on a database and clicks one of its buttons, for
// the screenshots of scripts/screenshots.sh:
//   corvex-show-window DATABASE [BUTTON|tab:N [boxes]]
// "tab:N" only shows the N-th tab of the main window (from 1).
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
        QTimer::singleShot(300, &main, [&main, button] {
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
        });
    }
    return app.exec();
}
