/*
 * Checks ReadDefaultWay and WriteDefaultWay against real files in a temporary directory, where the
 * setting lives in parameter/printcfg.ini as a defaultway key in a section named after the module.
 * Writing creates the folder and file when they are missing and replaces an existing key whatever
 * its case. It adds the key to a section that lacks it, appends new sections, keeps every other
 * line and writes the file back with plain line feeds.
 */
#include "TestSupport.h"

#include "store/PrintConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

QString ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Writes raw bytes, so the test controls the line endings exactly, CRLF included.
void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(PrintConfigTest, CreatesTheFolderAndFileForTheFirstDefault)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // Reading before any file exists gives an empty name.
    EXPECT_TRUE(ReadDefaultWay(folder, QStringLiteral("销售")).isEmpty());
    EXPECT_TRUE(WriteDefaultWay(folder, QStringLiteral("销售"), QStringLiteral("发货单")).Ok());
    EXPECT_EQ(QStringLiteral("[销售]\ndefaultway=发货单\n"),
              ReadFile(dir.filePath(QStringLiteral("parameter/printcfg.ini"))));
    EXPECT_EQ(QStringLiteral("发货单"), ReadDefaultWay(folder, QStringLiteral("销售")));
    // The folder is found with or without its trailing slash.
    EXPECT_EQ(QStringLiteral("发货单"), ReadDefaultWay(dir.path(), QStringLiteral("销售")));
}

TEST(PrintConfigTest, ReplacesTheModulesKeyAndKeepsEverythingElse)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QDir(dir.path()).mkdir(QStringLiteral("parameter"));
    WriteFile(
        dir.filePath(QStringLiteral("parameter/printcfg.ini")),
        "; settings\r\n[采购]\r\ndefaultway=订单\r\n\r\n[销售]\r\nother=1\r\nDefaultWay=旧\r\n");
    EXPECT_TRUE(WriteDefaultWay(folder, QStringLiteral("销售"), QStringLiteral("新")).Ok());
    EXPECT_TRUE(WriteDefaultWay(folder, QStringLiteral("库存"), QStringLiteral("盘点")).Ok());
    // The CRLF endings come back as LF, the key spelled DefaultWay is replaced in place in lower
    // case, and the new section follows a blank line.
    EXPECT_EQ(
        QStringLiteral("; settings\n[采购]\ndefaultway=订单\n\n[销售]\nother=1\ndefaultway=新\n"
                       "\n[库存]\ndefaultway=盘点\n"),
        ReadFile(dir.filePath(QStringLiteral("parameter/printcfg.ini"))));
    EXPECT_EQ(QStringLiteral("订单"), ReadDefaultWay(folder, QStringLiteral("采购")));
    EXPECT_EQ(QStringLiteral("新"), ReadDefaultWay(folder, QStringLiteral("销售")));
}

TEST(PrintConfigTest, AddsTheKeyToAnExistingSectionWithoutIt)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QDir(dir.path()).mkdir(QStringLiteral("parameter"));
    WriteFile(dir.filePath(QStringLiteral("parameter/printcfg.ini")),
              "[销售]\nother=1\n\n[采购]\ndefaultway=订单\n");
    EXPECT_TRUE(WriteDefaultWay(folder, QStringLiteral("销售"), QStringLiteral("新")).Ok());
    // The missing key goes at the end of its own section, before the blank line that separates it
    // from the next.
    EXPECT_EQ(QStringLiteral("[销售]\nother=1\ndefaultway=新\n\n[采购]\ndefaultway=订单\n"),
              ReadFile(dir.filePath(QStringLiteral("parameter/printcfg.ini"))));
}
