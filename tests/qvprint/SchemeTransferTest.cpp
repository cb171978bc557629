/*
 * Tests moving schemes between a store and a standalone scheme file. SchemeFileName adds the file
 * extension; ExportSchemes writes chosen schemes into a file it creates or replaces whole, and
 * leaves the folder as it was when it fails; ReadSchemeFileNames and ImportSchemes read them back
 * into a store. StoreWithSchemes builds the common source store, and ExpectSameScheme and Names
 * compare stores by their rows and by their listed names through SchemeRows and ListSchemes.
 * Import gives a taken name a "~1" suffix, refuses a name that would grow too long, and leaves no
 * rows of a scheme whose copy fails; opening a file in Read mode neither creates nor changes it.
 */
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/Texts.h"
#include "model/TprintScene.h"
#include "model/TptText.h"
#include "store/SchemeFile.h"
#include "store/SchemeStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// The module of most schemes; the third scheme in StoreWithSchemes belongs to another module, so
// listing and export by module have something to leave out.
const QString kModule = QStringLiteral("销售");

// A scheme store in a temporary folder with the sample delivery note
// ("发货单") and a small second scheme ("收据") of the module, and a scheme
// of another module.
class StoreWithSchemes
{
public:
    // EXPECT is used, so a failed step is reported while construction goes on and the test
    // continues with whatever was saved.
    StoreWithSchemes()
    {
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        const std::unique_ptr<TprintScene> note = BuildDeliveryNote();
        EXPECT_TRUE(SaveScheme(file.Db(), *note, kModule, QStringLiteral("发货单")).Ok());
        // A smaller page than the note's, so the two schemes' rows differ.
        TprintScene receipt(kModule, 148, 210);
        receipt.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("收据"));
        EXPECT_TRUE(SaveScheme(file.Db(), receipt, kModule, QStringLiteral("收据")).Ok());
        TprintScene other(QStringLiteral("采购"), 210, 297);
        EXPECT_TRUE(
            SaveScheme(file.Db(), other, QStringLiteral("采购"), QStringLiteral("订单")).Ok());
    }

    SqliteFile file;
};

// Whether two stores hold the same rows for two schemes, table by table.
void ExpectSameScheme(QSqlDatabase a, const QString& nameA, QSqlDatabase b, const QString& nameB)
{
    // Guards against two empty row sets, which would compare equal and pass for a missing scheme.
    EXPECT_FALSE(SchemeRows(a, QStringLiteral("qvpnt_way"), kModule, nameA).empty());
    // SchemeRows leaves out v_name, so a scheme stored under a new name, such as after a "~1"
    // rename, still matches its source row for row.
    for (const QString& table : SchemeTableNames())
        EXPECT_EQ(SchemeRows(a, table, kModule, nameA), SchemeRows(b, table, kModule, nameB))
            << table.toStdString();
}

// Sorted so the check does not depend on the order ListSchemes returns; on failure it records the
// error and returns an empty list.
QStringList Names(QSqlDatabase db)
{
    Result<QStringList> names = ListSchemes(db, kModule);
    EXPECT_TRUE(names.Ok()) << names.Text().toStdString();
    QStringList sorted = names.Ok() ? names.Value() : QStringList();
    sorted.sort();
    return sorted;
}

} // namespace

// The extension test ignores case ("a.QVP" is kept) and looks only at the final suffix, so
// "a.qvp.bak" gets another ".qvp" and "a." ends with two dots.
TEST(SchemeFileNameTest, AddsTheExtensionOnlyWhenMissing)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"报表", "报表.qvp"},           {"/tmp/a.qvp", "/tmp/a.qvp"}, {"a.QVP", "a.QVP"},
        {"a.qvp.bak", "a.qvp.bak.qvp"}, {"a.mdb", "a.mdb.qvp"},       {"a.", "a..qvp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.written), SchemeFileName(QString::fromUtf8(c.chosen)))
            << c.chosen;
}

// Only the named scheme is written, and the folder then holds that one file, with no leftover
// temporary or journal file.
TEST(SchemeExportTest, WritesTheNamedSchemesToOneNewFile)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("导出.qvp"));
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule, {QStringLiteral("发货单")}, path).Ok());
    // FolderFiles includes hidden files, so a leftover file whose name starts with a dot would
    // also make this fail.
    EXPECT_EQ(QStringList{QStringLiteral("导出.qvp")}, FolderFiles(out.path()));

    SchemeFileConnection file(path, SchemeFileConnection::Mode::Read);
    ASSERT_TRUE(file.IsOpen()) << file.Error().toStdString();
    // The store has two schemes of the module, but only the one asked for is in the file.
    EXPECT_EQ(QStringList{QStringLiteral("发货单")}, Names(file.Db()));
    ExpectSameScheme(store.file.Db(), QStringLiteral("发货单"), file.Db(),
                     QStringLiteral("发货单"));
}

// A second export to the same path replaces the file rather than adding to it: only the second
// scheme is listed.
TEST(SchemeExportTest, ReplacesAnExistingFileWhole)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("a.qvp"));
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule, {QStringLiteral("发货单")}, path).Ok());
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule, {QStringLiteral("收据")}, path).Ok());
    EXPECT_EQ(QStringList{QStringLiteral("a.qvp")}, FolderFiles(out.path()));
    SchemeFileConnection file(path, SchemeFileConnection::Mode::Read);
    EXPECT_EQ(QStringList{QStringLiteral("收据")}, Names(file.Db()));
}

// Each bad target must give its own message and leave the folder without any file; the "taken.qvp"
// folder does not count, because FolderFiles lists files only.
TEST(SchemeExportTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    // A folder that is not there, and a target that is a folder.
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("taken.qvp")));
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {out.filePath(QStringLiteral("missing/a.qvp")), kFileNotWritten},
        {out.filePath(QStringLiteral("taken.qvp")), kOverwriteFileFailed},
    };
    for (const auto& c : cases) {
        const Outcome r =
            ExportSchemes(store.file.Db(), kModule, {QStringLiteral("发货单")}, c.path);
        ASSERT_FALSE(r.Ok()) << c.path.toStdString();
        EXPECT_EQ(c.message, r.Error().message);
        EXPECT_EQ(QStringList(), FolderFiles(out.path())) << c.path.toStdString();
    }
    // The folder standing in the way of the overwrite is still there afterwards.
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("taken.qvp"))).isDir());
}

// A byte-for-byte comparison shows that an export failing after it has begun leaves the earlier
// file exactly as it was.
TEST(SchemeExportTest, AFailedExportKeepsTheOldFile)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("a.qvp"));
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule, {QStringLiteral("收据")}, path).Ok());
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // The store loses its item table: the export fails half-way.
    Exec(store.file.Db(), QStringLiteral("drop table qvpnt_item"));
    // The export now fails because the scheme's items cannot be read.
    EXPECT_FALSE(ExportSchemes(store.file.Db(), kModule, {QStringLiteral("收据")}, path).Ok());
    // Still one file, so nothing was left beside it by the failed attempt.
    EXPECT_EQ(QStringList{QStringLiteral("a.qvp")}, FolderFiles(out.path()));
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, after.readAll());
}

// Round trip: export two schemes, read the names back from the file, import them into a new store
// and compare every table row by row.
TEST(SchemeImportTest, ExportThenImportGivesBackTheSameSchemes)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("a.qvp"));
    const QStringList names{QStringLiteral("发货单"), QStringLiteral("收据")};
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule, names, path).Ok());
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    exported.close();

    // The target has no scheme tables yet, and the import still succeeds.
    SqliteFile target;
    SchemeFileConnection file(path, SchemeFileConnection::Mode::Read);
    ASSERT_TRUE(file.IsOpen());
    const Result<QStringList> found = ReadSchemeFileNames(file.Db(), kModule);
    ASSERT_TRUE(found.Ok()) << found.Text().toStdString();
    const Result<QStringList> stored =
        ImportSchemes(file.Db(), target.Db(), 0, kModule, found.Value());
    ASSERT_TRUE(stored.Ok()) << stored.Text().toStdString();
    // ImportSchemes returns the names it stored under; with no name taken they equal the names
    // read from the file.
    EXPECT_EQ(found.Value(), stored.Value());
    for (const QString& name : names)
        ExpectSameScheme(store.file.Db(), name, target.Db(), name);
    EXPECT_EQ(names, Names(target.Db()));

    // Reading the file left it as it was.
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, exported.readAll());
}

// Importing into the store the scheme came from: each attempt appends "~1" to the candidate until
// the name is free, so the second import tries 发货单, then 发货单~1, and settles on 发货单~1~1 rather than
// counting up to ~2.
TEST(SchemeImportTest, ANameThatIsTakenGetsTildeOneUntilItIsFree)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("a.qvp"));
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule, {QStringLiteral("发货单")}, path).Ok());
    SchemeFileConnection file(path, SchemeFileConnection::Mode::Read);

    // Into the store the scheme came from: 发货单 is taken, then 发货单~1.
    for (const QString& expected : {QStringLiteral("发货单~1"), QStringLiteral("发货单~1~1")}) {
        const Result<QStringList> stored =
            ImportSchemes(file.Db(), store.file.Db(), 0, kModule, {QStringLiteral("发货单")});
        ASSERT_TRUE(stored.Ok()) << stored.Text().toStdString();
        EXPECT_EQ(QStringList{expected}, stored.Value());
        // The renamed copy holds the same rows as the original, because v_name is left out of the
        // comparison.
        ExpectSameScheme(store.file.Db(), QStringLiteral("发货单"), store.file.Db(), expected);
    }
    EXPECT_EQ((QStringList{QStringLiteral("发货单"), QStringLiteral("发货单~1"),
                           QStringLiteral("发货单~1~1"), QStringLiteral("收据")}),
              Names(store.file.Db()));
}

// A 59-character name plus "~1" is 61 characters; ImportTargetName refuses it instead of
// shortening it.
TEST(SchemeImportTest, ANameThatWouldGrowTooLongIsRefused)
{
    SqliteFile target;
    ASSERT_TRUE(EnsureSchemeTables(target.Db(), 0).Ok());
    const QString name(59, QChar(u'长'));
    TprintScene scene(kModule, 210, 297);
    ASSERT_TRUE(SaveScheme(target.Db(), scene, kModule, name).Ok());
    const Result<QString> renamed = ImportTargetName(target.Db(), kModule, name);
    ASSERT_FALSE(renamed.Ok());
    EXPECT_EQ(kSchemeNameTooLong, renamed.Error().message);
}

TEST(SchemeImportTest, AFailedCopyLeavesNoRowsOfThatScheme)
{
    StoreWithSchemes store;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("a.qvp"));
    // The file holds both schemes, in the order they are imported below.
    ASSERT_TRUE(ExportSchemes(store.file.Db(), kModule,
                              {QStringLiteral("收据"), QStringLiteral("发货单")}, path)
                    .Ok());
    SqliteFile target;
    ASSERT_TRUE(EnsureSchemeTables(target.Db(), 0).Ok());
    // The page row of the delivery note cannot be written: its grid columns
    // and items are in by then.
    Exec(target.Db(),
         QStringLiteral("CREATE TRIGGER no_note BEFORE INSERT ON qvpnt_scene WHEN NEW.v_name = "
                        "'发货单' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    SchemeFileConnection file(path, SchemeFileConnection::Mode::Read);
    const Result<QStringList> stored = ImportSchemes(
        file.Db(), target.Db(), 0, kModule, {QStringLiteral("收据"), QStringLiteral("发货单")});
    // 收据 is copied first and succeeds, then the scene row of 发货单 is refused after its other rows
    // were written.
    ASSERT_FALSE(stored.Ok());
    EXPECT_EQ(kCopySchemeFailed, stored.Error().message);
    // The scheme copied before the failure stays; the failure removes only the scheme being
    // copied.
    EXPECT_EQ(QStringList{QStringLiteral("收据")}, Names(target.Db()));
    for (const QString& table : SchemeTableNames())
        EXPECT_TRUE(SchemeRows(target.Db(), table, kModule, QStringLiteral("发货单")).empty())
            << table.toStdString();
}

// Three files that open but are not usable: bytes that are not a database, a database without
// scheme tables, and a real scheme file holding only another module's scheme. The first two give
// kNotASchemeFile, the third kNoSchemeToImport.
TEST(SchemeImportTest, AFileThatHoldsNoSchemeOfTheModuleIsRefused)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.qvp"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    const QString noTables = dir.filePath(QStringLiteral("plain.qvp"));
    {
        // Write mode creates the file; the block ends the connection before the file is read
        // below.
        SchemeFileConnection f(noTables, SchemeFileConnection::Mode::Write);
        Exec(f.Db(), QStringLiteral("create table t (a int)"));
    }
    const QString otherModule = dir.filePath(QStringLiteral("other.qvp"));
    {
        // The store and its file go away with the block; only the exported file is kept.
        StoreWithSchemes store;
        ASSERT_TRUE(ExportSchemes(store.file.Db(), QStringLiteral("采购"), {QStringLiteral("订单")},
                                  otherModule)
                        .Ok());
    }
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {damaged, kNotASchemeFile},
        {noTables, kNotASchemeFile},
        {otherModule, kNoSchemeToImport},
    };
    for (const auto& c : cases) {
        SchemeFileConnection file(c.path, SchemeFileConnection::Mode::Read);
        // Even the damaged file opens, so the refusal has to come from ReadSchemeFileNames.
        ASSERT_TRUE(file.IsOpen()) << c.path.toStdString();
        const Result<QStringList> names = ReadSchemeFileNames(file.Db(), kModule);
        ASSERT_FALSE(names.Ok()) << c.path.toStdString();
        EXPECT_EQ(c.message, names.Error().message) << c.path.toStdString();
    }
}

// Read mode on a path that does not exist fails to open and leaves no file at that path.
TEST(SchemeImportTest, AMissingFileIsNotCreatedByReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.qvp"));
    SchemeFileConnection file(path, SchemeFileConnection::Mode::Read);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
}
