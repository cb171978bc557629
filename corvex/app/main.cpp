#include "TMainForm.h"
#include "UrlOpener.h"
#include "widgets/Fonts.h"
#include "widgets/MessageBoxPrompter.h"

#include "store/ConnectionParams.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Seed.h"
#include "store/Session.h"
#include "texts/AppTexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    corvex::installChineseUi();

    const QString folder = corvex::defaultProgramFolder();
    const QStringList args = QCoreApplication::arguments();
    const QString path =
        args.size() > 1 ? args[1] : corvex::ConnectionParams::defaultDatabasePath(folder);

    const corvex::AppSettings settings = corvex::AppSettings::load(folder);
    corvex::MessageBoxPrompter prompter;
    std::unique_ptr<corvex::Session> session;
    try {
        // A missing database is created with the seed, so the first start works.
        if (!QFileInfo::exists(path))
            corvex::createDatabaseFile(path);
        corvex::ConnectionParams params;
        params.databaseName = path;
        params.password = settings.databasePassword;
        session = std::make_unique<corvex::Session>(params, prompter, folder);
        session->setFileChooser(prompter);
        // A damaged file still opens, so that "恢复备份" can put a copy back.
        if (!session->damage().isEmpty())
            prompter.show({corvex::Message::Kind::Error, corvex::texts::programName,
                           session->damageMessage()});
    } catch (const corvex::DbError& e) {
        QMessageBox::critical(nullptr, corvex::texts::programName, e.message());
        return 1;
    }

    corvex::DesktopUrlOpener urls;
    corvex::TMainForm main(*session, urls, settings);
    main.show();
    return app.exec();
}
