#include "CommandLine.h"

#include "store/GlobalParams.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // A printout needs fonts, so a graphical application, but never a
    // screen: without a platform of the user's choosing none is used. The
    // other commands stay a plain program.
    std::unique_ptr<QCoreApplication> app;
    if (corvex::commandLinePaints(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return corvex::runCommandLine(args, out, err, corvex::defaultProgramFolder());
}
