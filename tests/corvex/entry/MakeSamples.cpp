// Writes the sample workbooks of samples/ from the demo school:
//   corvex-make-samples OUT_DIR
#include "SampleWorkbooks.h"

#include "store/Database.h"
#include "store/DemoSchool.h"
#include "store/Seed.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    // Exactly one argument, the output folder, is taken; a wrong count exits with 2, kept apart
    // from the 1 of a failed write.
    if (args.size() != 2) {
        err << "usage: corvex-make-samples OUT_DIR" << Qt::endl;
        return 2;
    }
    // The demo database lives in a temporary folder that is removed when `work` is destroyed at
    // the end of main.
    QTemporaryDir work;
    const QString dbPath = work.filePath(u"demo.db"_s);
    corvex::createDatabaseFile(dbPath, corvex::writeDemoSchool);
    corvex::ConnectionParams params;
    params.databaseName = dbPath;
    corvex::Database db(params);
    // Making OUT_DIR and any missing parents first lets write save into a folder that did not
    // exist before.
    QDir().mkpath(args[1]);
    QString error;
    if (!corvex::test::SampleWorkbooks::write(db, args[1], &error)) {
        err << error << Qt::endl;
        return 1;
    }
    return 0;
}
