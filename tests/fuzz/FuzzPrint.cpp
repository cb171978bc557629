// Feeds damaged input to the print library and fails loudly if one brings it
// down or hangs it. Two kinds of input:
//
//   qvprint-fuzz schemes [--variants N] [--seed S]
//       Stores the sample delivery note in a scheme database, then that
//       many times overwrites a few of its stored values (the four scheme
//       tables, any column) with hostile ones: numbers out of every range,
//       huge and negative sizes, fonts, formats and conditions that are
//       not what they should be, random bytes, NULL. Each damaged scheme
//       is loaded and its report rendered to PDF over the sample's grids.
//
//   qvprint-fuzz csv [--variants N] [--seed S] [FILE|FOLDER...]
//       Reads each CSV file (and the sample's own lines) as the print host
//       reads a grid's file, and that many damaged copies of it (bytes
//       overwritten, inserted or removed); the rows are handed to the sample
//       report as its lines and rendered. What the reader refuses as not
//       text is parsed byte for byte all the same, so the parser and the
//       report see every variant.
//
// The damaged input is written to the working folder first ("fuzz-scheme.db"
// or "fuzz-variant.csv"; the report goes to "fuzz-report.pdf"), so a crash
// or a hang leaves behind what caused it.
// A variant that takes longer than --seconds (30) ends the run as a hang.

#include "FuzzSupport.h"
#include "SampleScheme.h"
#include "grid/GridRecs.h"
#include "host/CsvReader.h"
#include "model/TprintScene.h"
#include "print/PdfExport.h"
#include "render/EvaluateCondition.h"
#include "render/RenderContext.h"
#include "store/SchemeStore.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using qvp::GridRecs;
using qvp::TprintScene;

struct Options {
    QString mode;
    int variants = 100;
    unsigned seed = 1;
    unsigned seconds = 30;
    QStringList files;
};

const QString kDbFile = QStringLiteral("fuzz-scheme.db");
const QString kPdfFile = QStringLiteral("fuzz-report.pdf");
const QString kConnection = QStringLiteral("fuzz");

/// Values a damaged or hostile scheme row may hold.
QVariant hostileValue(std::mt19937& random)
{
    static const QVariantList values = {
        QVariant(),
        0,
        -1,
        1,
        2,
        3,
        7,
        255,
        256,
        65535,
        -2147483647 - 1,
        2147483647,
        static_cast<qlonglong>(9223372036854775807LL),
        1e308,
        -1e308,
        1e-300,
        0.0001,
        -0.5,
        5000.0,
        -5000.0,
        QString(),
        QStringLiteral("宋体,9,0,0"),
        QStringLiteral("Arial,-5,1,1"),
        QStringLiteral("Arial,100000,1,1,1,1"),
        QStringLiteral(",,,"),
        QStringLiteral("明细"),
        QStringLiteral("单据"),
        QStringLiteral("金额"),
        QStringLiteral("数量*单价"),
        QStringLiteral("[金额]*2"),
        QStringLiteral("1; drop table qvpnt_item"),
        QStringLiteral("(with recursive c(x) as (select 1 union all select x+1 from c) "
                       "select count(*) from c)"),
        QStringLiteral("printf('%.1000000000c','x')"),
        QStringLiteral("zeroblob(2000000000)"),
        QStringLiteral("yyyy-mm-dd hh:nn:ss"),
        QStringLiteral("%s%n%p"),
        QStringLiteral("0.00;-0.00;#,##0.000000000000000000000000"),
        QStringLiteral("'; drop table qvpnt_way; --"),
        QStringLiteral("999999999999999999999999999999"),
        QStringLiteral("1e999"),
        QStringLiteral("NaN"),
        QString(40000, QChar(0x6587)),
        QString(3000, QLatin1Char(',')),
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x7f\xff\xff\xff\x7f\xff\xff\xff", 24),
        QByteArray(""),
    };
    std::uniform_int_distribution<qsizetype> pick(0, values.size() - 1);
    QVariant value = values[pick(random)];
    if (random() % 8 == 0) {
        QByteArray bytes(static_cast<qsizetype>(random() % 300), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xff);
        value = random() % 2 ? QVariant(bytes) : QVariant(QString::fromLatin1(bytes));
    }
    return value;
}

/// The stored scheme's rows, as (table, rowid) pairs, and each table's
/// columns.
struct StoredRows {
    std::vector<std::pair<QString, qlonglong>> rows;
    QHash<QString, QStringList> columns;
};

StoredRows storedRows(QSqlDatabase db)
{
    StoredRows stored;
    for (const QString& table : qvp::SchemeTableNames()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select rowid, * from ") + table);
        const QSqlRecord record = q.record();
        QStringList names;
        for (int i = 1; i < record.count(); ++i)
            names << record.fieldName(i);
        stored.columns.insert(table, names);
        while (q.next())
            stored.rows.emplace_back(table, q.value(0).toLongLong());
    }
    return stored;
}

QSqlDatabase openStore(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::contains(kConnection)
                          ? QSqlDatabase::database(kConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(2);
    }
    return db;
}

/// Loads the stored scheme and renders it over the grids; whether a page
/// came out. Failures are answers, not faults: only a crash or hang is.
bool renderStored(QSqlDatabase db, GridRecs& grids)
{
    TprintScene scene(qvp::SampleModule(), 210, 297);
    if (!qvp::LoadScheme(db, scene, qvp::SampleModule(), qvp::SampleSchemeName()).Ok())
        return false;
    qvp::RenderContext context;
    context.grids = &grids;
    context.connection = qvp::PrintConnection{kConnection, 0};
    qvp::ConditionEvaluator conditions(context.connection);
    context.conditions = &conditions;
    context.now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    const qvp::Result<int> pages = qvp::RenderToPdf(scene, context, kPdfFile);
    return pages.Ok() && pages.Value() > 0;
}

int fuzzSchemes(const Options& o)
{
    QFile::remove(kDbFile);
    QByteArray pristine;
    {
        QSqlDatabase db = openStore(kDbFile);
        auto note = qvp::BuildDeliveryNote();
        if (!qvp::EnsureSchemeTables(db, 0).Ok() ||
            !qvp::SaveScheme(db, *note, qvp::SampleModule(), qvp::SampleSchemeName()).Ok()) {
            std::fprintf(stderr, "cannot store the sample scheme\n");
            return 2;
        }
        db.close();
        QFile file(kDbFile);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        pristine = file.readAll();
    }
    GridRecs grids;
    qvp::AddSampleGrids(grids, 25);

    std::mt19937 random(o.seed);
    int rendered = 0;
    int changed = 0;
    for (int v = 0; v < o.variants; ++v) {
        if (!fuzz::writeFile(kDbFile, pristine))
            return 2;
        QSqlDatabase db = openStore(kDbFile);
        const StoredRows stored = storedRows(db);
        std::uniform_int_distribution<std::size_t> row(0, stored.rows.size() - 1);
        for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k) {
            const auto& [table, rowid] = stored.rows[row(random)];
            const QStringList& columns = stored.columns[table];
            // The key columns now and then too: a row of another scheme.
            const QString column = columns[static_cast<qsizetype>(random()) % columns.size()];
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update ") + table + QStringLiteral(" set ") + column +
                      QStringLiteral(" = ? where rowid = ?"));
            q.addBindValue(hostileValue(random));
            q.addBindValue(rowid);
            // A NOT NULL refusal leaves the row as it was.
            changed += q.exec() && q.numRowsAffected() > 0 ? 1 : 0;
        }
        std::fprintf(stderr, "variant %d\n", v + 1);
        alarm(o.seconds);
        rendered += renderStored(db, grids) ? 1 : 0;
        alarm(0);
        db.close();
    }
    QFile::remove(kDbFile);
    QFile::remove(kPdfFile);
    std::printf("%d damaged schemes (%d stored values changed) rendered, %d with pages\n",
                o.variants, changed, rendered);
    return 0;
}

/// A byte of a damaged CSV file: mostly separators, quotes and line breaks,
/// digits and the other characters of numbers, and bytes that keep the text
/// UTF-8, so the parser and the report see most variants rather than the
/// decoder alone.
char csvByte(std::mt19937& random)
{
    switch (random() % 8) {
    case 0:
    case 1:
    case 2:
        return "\",\r\n"[random() % 4];
    case 3:
    case 4:
    case 5:
        return "0123456789.-eE +"[random() % 16];
    default:
        return static_cast<char>(random() & (random() % 3 ? 0x7f : 0xff));
    }
}

/// A grid of the rows, as the host hands a CSV file's rows over (the first
/// row the headers); no more rows than a few pages show.
void addGrid(GridRecs& grids, const QString& name, const qvp::CsvRows& rows)
{
    std::size_t width = 1;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    const std::size_t count = std::min<std::size_t>(rows.size(), 40);
    qvp::StringGrid& grid = grids.Add(name, static_cast<int>(std::max<std::size_t>(count, 1)),
                                      static_cast<int>(std::min<std::size_t>(width, 64)));
    for (std::size_t r = 0; r < count; ++r)
        for (std::size_t c = 0; c < rows[r].size() && c < 64; ++c)
            grid.SetCells(static_cast<int>(c), static_cast<int>(r),
                          QString::fromStdString(rows[r][c]));
}

/// Reads a CSV file as the host does and renders the sample note with its
/// rows as the lines; whether it read.
bool readCsv(const QString& path)
{
    qvp::CsvRows rows;
    std::string error;
    const bool read = qvp::ReadCsvFile(path.toStdString(), rows, error);
    if (!read) {
        // The parser sees what the decoder refused as well: its bytes as
        // they are.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        rows = qvp::ParseCsv(file.readAll().toStdString());
    }
    GridRecs grids;
    addGrid(grids, QStringLiteral("单据"), qvp::ParseCsv(qvp::SampleNoteCsv().toStdString()));
    addGrid(grids, QStringLiteral("明细"), rows);
    renderStored(QSqlDatabase::database(kConnection, false), grids);
    return read;
}

int fuzzCsv(const Options& o)
{
    {
        QFile::remove(kDbFile);
        QSqlDatabase db = openStore(kDbFile);
        auto note = qvp::BuildDeliveryNote();
        if (!qvp::EnsureSchemeTables(db, 0).Ok() ||
            !qvp::SaveScheme(db, *note, qvp::SampleModule(), qvp::SampleSchemeName()).Ok())
            return 2;
    }
    // The sample's own lines are a seed of every run.
    const QString samplePath = QStringLiteral("fuzz-sample.csv");
    if (!fuzz::writeFile(samplePath, qvp::SampleLinesCsv(25)))
        return 2;
    const QString variantPath = QStringLiteral("fuzz-variant.csv");
    std::mt19937 random(o.seed);
    int fed = 0;
    int read = 0;
    for (const QString& file : QStringList{samplePath} + o.files) {
        std::fprintf(stderr, "%s\n", qPrintable(file));
        alarm(o.seconds);
        read += readCsv(file) ? 1 : 0;
        ++fed;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray original = in.readAll();
        for (int v = 0; v < o.variants && !original.isEmpty(); ++v) {
            if (!fuzz::writeFile(variantPath, fuzz::damaged(original, random, csvByte)))
                return 2;
            alarm(o.seconds);
            read += readCsv(variantPath) ? 1 : 0;
            ++fed;
        }
        alarm(0);
    }
    QFile::remove(variantPath);
    QFile::remove(samplePath);
    QSqlDatabase::database(kConnection, false).close();
    QFile::remove(kDbFile);
    QFile::remove(kPdfFile);
    std::printf("%d CSV files fed, %d read\n", fed, read);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A hostile condition gets a second, not the host's five.
    if (qEnvironmentVariableIsEmpty("QVP_CONDITION_SECONDS"))
        qputenv("QVP_CONDITION_SECONDS", "1");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--variants") && hasValue) {
            o.variants = args[++i].toInt();
        } else if (a == QLatin1String("--seed") && hasValue) {
            o.seed = args[++i].toUInt();
        } else if (a == QLatin1String("--seconds") && hasValue) {
            o.seconds = args[++i].toUInt();
        } else if (o.mode.isEmpty()) {
            o.mode = a;
        } else if (QFileInfo(a).isDir()) {
            QDirIterator it(a, {QStringLiteral("*.csv")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                o.files << it.next();
        } else {
            o.files << a;
        }
    }
    o.files.sort();
    if (o.mode == QLatin1String("schemes"))
        return fuzzSchemes(o);
    if (o.mode == QLatin1String("csv"))
        return fuzzCsv(o);
    std::fprintf(stderr, "usage: qvprint-fuzz schemes [--variants N] [--seed S] [--seconds T]\n"
                         "       qvprint-fuzz csv [--variants N] [--seed S] [--seconds T] "
                         "[FILE|FOLDER...]\n");
    return 2;
}
