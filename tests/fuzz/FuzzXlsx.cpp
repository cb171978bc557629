// Feeds workbook files to the reader: every file named on the command line,
// every file in a folder named there, and with --variants N that many
// damaged copies of each (bytes overwritten, inserted or removed at random,
// from --seed S). The reader must come back from each, whatever it holds.
// Each variant is written to "fuzz-variant" with its source's suffix
// (.xlsx, .xls or .csv, so that each reaches its own reader) in the working
// folder before it is read, so a crash leaves behind the file that caused
// it; a clean run removes it.
//
//   corvex-fuzz-xlsx [--variants N] [--seed S] FILE|FOLDER...

#include "FuzzSupport.h"
#include "spreadsheet/WorkbookReader.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

/// Reads all there is to read of a file; whether a worksheet could be read.
bool readWorkbook(const QString& path)
{
    corvex::WorkbookReader reader;
    if (!reader.open(path))
        return false;
    bool read = false;
    for (int n = 1; n <= reader.worksheetCount(); ++n) {
        if (!reader.selectWorksheet(n))
            continue;
        read = true;
        for (int row = 1; row <= std::min(reader.lastRow(), 200); ++row)
            for (int column = 1; column <= std::min(reader.lastColumn(), 50); ++column)
                (void)reader.wholeNumber(row, column);
    }
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int variants = 0;
    unsigned seed = 1;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--variants") && i + 1 < args.size()) {
            variants = args[++i].toInt();
        } else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            seed = args[++i].toUInt();
        } else if (QFileInfo(args[i]).isDir()) {
            QDirIterator it(args[i], QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << args[i];
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: corvex-fuzz-xlsx [--variants N] [--seed S] FILE|FOLDER...\n");
        return 2;
    }
    files.sort();

    std::mt19937 random(seed);
    int fed = 0;
    int read = 0;
    for (const QString& file : std::as_const(files)) {
        std::fprintf(stderr, "%s\n", qPrintable(file));
        read += readWorkbook(file) ? 1 : 0;
        ++fed;
        QFile in(file);
        if (variants <= 0 || !in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray original = in.readAll();
        if (original.isEmpty())
            continue;
        const QString variantPath =
            QStringLiteral("fuzz-variant.") + QFileInfo(file).suffix().toLower();
        for (int v = 0; v < variants; ++v) {
            const QByteArray bytes = fuzz::damaged(
                original, random, [](std::mt19937& r) { return static_cast<char>(r() & 0xff); });
            if (!fuzz::writeFile(variantPath, bytes)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(variantPath));
                return 2;
            }
            read += readWorkbook(variantPath) ? 1 : 0;
            ++fed;
        }
        QFile::remove(variantPath);
    }
    std::printf("%d files fed, %d read\n", fed, read);
    return 0;
}
