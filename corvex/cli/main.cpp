#include "CommandLine.h"

#include "store/GlobalParams.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The printouts need fonts, so a graphical application, but never a
    // screen: without a platform of the user's choosing none is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return corvex::runCommandLine(args, out, err, corvex::defaultProgramFolder());
}
