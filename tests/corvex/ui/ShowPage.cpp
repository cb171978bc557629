// Shows one of the two tabs "编辑计划姓名" and "采集信息" of the
// teaching-assignments window in a plain window of its own, for
// screenshots:
//   corvex-show-page DATABASE names|import [WIDTHxHEIGHT]
// Message boxes are recorded, not shown, so the page itself is seen.
#include "entry/ImportPage.h"
#include "entry/NamesPage.h"
#include "widgets/Fonts.h"

#include "store/GlobalParams.h"
#include "store/Session.h"
#include "texts/EntryTexts.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    corvex::installChineseUi();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    corvex::RecordingPrompter prompter;
    corvex::ConnectionParams params;
    params.databaseName = args[1];
    corvex::Session session(params, prompter, corvex::defaultProgramFolder());

    QWidget window;
    window.setWindowTitle(corvex::texts::assignmentsCaption);
    auto* layout = new QVBoxLayout(&window);
    if (args[2] == u"names"_s) {
        auto* page = new corvex::NamesPage(session, &window);
        layout->addWidget(page);
        page->pageShown();
    } else {
        auto* page = new corvex::ImportPage(session, &window);
        layout->addWidget(page);
        page->pageShown();
    }
    const QStringList size = args.value(3).split(u'x');
    if (size.size() == 2)
        window.resize(size[0].toInt(), size[1].toInt());
    window.show();
    return app.exec();
}
