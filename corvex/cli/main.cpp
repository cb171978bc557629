#include "CommandLine.h"
#include "texts/CliTexts.h"

#include "store/GlobalParams.h"

#include <QCoreApplication>
#ifndef CORVEX_CLI_PRINTS_ELSEWHERE
#include <QGuiApplication>
#endif
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

#ifdef CORVEX_CLI_PRINTS_ELSEWHERE
#include <unistd.h>
#endif

namespace {

#ifdef CORVEX_CLI_PRINTS_ELSEWHERE
/// Runs the command line in the program with the printouts, which lies
/// beside this one, with the same arguments; returns only when it could
/// not be started.
int handOverToPrinting(char* argv[])
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    QString program;
    if (n > 0) {
        self[n] = '\0';
        const QString path = QString::fromLocal8Bit(self);
        program = path.left(path.lastIndexOf(u'/') + 1) + QStringLiteral("corvex-cli-paint");
        const QByteArray file = program.toLocal8Bit();
        argv[0] = const_cast<char*>(file.constData());
        execv(file.constData(), argv);
    }
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    QTextStream err(stderr);
    err << corvex::texts::printingProgramNotStarted.arg(program, why) << Qt::endl;
    return 1;
}
#endif

/// Sets the heap up for a short run of a few commands.
void keepMemoryForTheRun()
{
#ifdef __GLIBC__
    // A run lasts a moment and its commands each read and free tables of
    // some hundred kilobytes: memory freed is kept for the next command
    // instead of going back to the system and being faulted in afresh.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // The heap grows in large steps, backed by huge pages where the system
    // gives them on request: a table of some thousand rows is then one
    // fault of the memory instead of hundreds.
    constexpr std::size_t hugePage = 2 * 1024 * 1024;
    mallopt(M_TOP_PAD, 16 * hugePage);
    if (void* probe = std::malloc(hugePage)) { // grows the heap by the pad
        const auto first =
            (reinterpret_cast<std::uintptr_t>(probe) + hugePage - 1) & ~(hugePage - 1);
        const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
        if (top > first)
            madvise(reinterpret_cast<void*>(first), top - first, MADV_HUGEPAGE);
        std::free(probe);
    }
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    keepMemoryForTheRun();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // A printout needs fonts, so a graphical application, but never a
    // screen: without a platform of the user's choosing none is used. The
    // other commands stay a plain program, which starts quicker without
    // the graphical libraries at all.
    std::unique_ptr<QCoreApplication> app;
    if (corvex::commandLinePaints(args)) {
#ifdef CORVEX_CLI_PRINTS_ELSEWHERE
        return handOverToPrinting(argv);
#else
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
#endif
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return corvex::runCommandLine(args, out, err, corvex::defaultProgramFolder());
}
