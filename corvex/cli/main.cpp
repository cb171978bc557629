#include "CommandLine.h"

#include "store/GlobalParams.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return corvex::runCommandLine(args, out, err, corvex::defaultProgramFolder());
}
