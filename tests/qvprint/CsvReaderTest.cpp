/*
 * Tests three functions. ParseCsv splits text into rows of fields, handling quotes and enforcing
 * size limits. DecodeCsvText accepts UTF-8 as it is and otherwise tries GB18030. ReadCsvFile
 * checks the path, decodes and parses, and puts "CSV文件<path>：" before each message. Errors are
 * Chinese texts compared exactly, and every failing parse here returns no rows.
 */
#include "TestSupport.h"

#include "host/CsvReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qvp::CsvRows;
using qvp::ParseCsv;

TEST(CsvReaderTest, SplitsRowsAndFields)
{
    EXPECT_EQ((CsvRows{{"名称", "数量"}, {"苹果", "3"}}), ParseCsv("名称,数量\r\n苹果,3\r\n"));
    // An empty field after a final comma is kept, and the last line needs no line break.
    EXPECT_EQ((CsvRows{{"a", "b"}, {"c", ""}}), ParseCsv("a,b\nc,"));
    // A lone comma is one row of two empty fields, while empty input is no rows at all.
    EXPECT_EQ((CsvRows{{"", ""}}), ParseCsv(","));
    EXPECT_EQ(CsvRows{}, ParseCsv(""));
}

TEST(CsvReaderTest, ReadsQuotedFieldsWithCommasQuotesAndLineBreaks)
{
    EXPECT_EQ((CsvRows{{"a,b", "say \"hi\"", "two\nlines"}, {"x"}}),
              ParseCsv("\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\nx\n"));
}

TEST(CsvReaderTest, IgnoresALeadingByteOrderMark)
{
    EXPECT_EQ((CsvRows{{"单号"}}), ParseCsv("\xEF\xBB\xBF单号\n"));
}

namespace {

std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The decoding test expects these bytes to read as the same two-row table as its UTF-8 case, and
// the file test reads them from disk.
const std::string kGbSample = "\xC3\xFB\xB3\xC6,\xCA\xFD\xC1\xBF\n\xC6\xBB\xB9\xFB,3\n";

} // namespace

TEST(CsvReaderTest, BoundsCellsAndTablesAndNamesTheRowAndColumn)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error; // empty: read
    };
    // A cell may hold 32767 characters, counted as characters rather than bytes, and the message
    // names the 1-based row and column of the cell. The quoted case is 16384 "x\n" pairs, which is
    // 32768 characters in one cell. The wide case is one row of 1000001 empty fields. The mixed
    // case has a first row of 1000 fields and 1000 more rows, so 1001 rows times 1000 columns is
    // 1001000 cells, above the 1000000 limit.
    const Case cases[] = {
        {"a cell of the longest length", "a,b\nc,d," + Repeat("x", 32767) + "\n", ""},
        {"Chinese characters count as characters", "a\n" + Repeat("字", 32767), ""},
        {"one character more", "a,b\nc,d," + Repeat("x", 32768) + "\n",
         "第2行第3列的内容超过32767个字符！"},
        {"inside quotes, across line breaks", "a\n\"" + Repeat("x\n", 16384) + "\"",
         "第2行第1列的内容超过32767个字符！"},
        {"Chinese, one more", "a\n" + Repeat("字", 32768), "第2行第1列的内容超过32767个字符！"},
        {"one row too wide", Repeat(",", 1000000), "表格超过1000000个单元格！"},
        // laid out as rows times the widest row
        {"one wide row among many", Repeat(",", 999) + "\n" + Repeat("x\n", 1000),
         "表格超过1000000个单元格！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const CsvRows rows = ParseCsv(c.text, &error);
        EXPECT_EQ(c.error, error);
        // A failure leaves the result empty, and each accepted case yields at least one row.
        EXPECT_EQ(c.error.empty(), !rows.empty());
    }
}

TEST(CsvReaderTest, TakesUtf8AsItIsAndGb18030WhenItDecodesCleanly)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::string text;
    };
    // The NUL case passes an explicit length of 6 so the string keeps the NUL byte that a C string
    // would end at.
    const Case cases[] = {
        {"UTF-8", "名称,数量\n苹果,3\n", true, "名称,数量\n苹果,3\n"},
        {"ASCII", "a,b\n", true, "a,b\n"},
        {"GB18030", kGbSample, true, "名称,数量\n苹果,3\n"},
        {"GB18030 four-byte sequence", "\x81\x30\x81\x30", true, "\xC2\x80"},
        {"a lone byte no encoding has", "a,\xFF\n", false, ""},
        {"a sequence cut at the end", "\xC3\xFB\xB3", false, ""},
        {"a NUL byte", std::string("a,b\0c\n", 6), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // DecodeCsvText returns false for a byte neither encoding accepts, for a sequence cut off
        // at the end, and for a NUL byte; text is compared only when decoding succeeds.
        EXPECT_EQ(c.ok, qvp::DecodeCsvText(c.bytes, text));
        if (c.ok) {
            EXPECT_EQ(c.text, text);
        }
    }
}

TEST(CsvReaderTest, ReadsFilesAndRefusesWhatIsNoCsvTextWithTheFilesName)
{
    QTemporaryDir dir;
    // If open fails, the failure is recorded but the path is still returned, so the later
    // expectations still run.
    auto write = [&](const char* name, const std::string& bytes) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName().toStdString();
    };
    const std::string gb = write("gb.csv", kGbSample);
    // The length of 16 keeps the embedded NUL bytes in the written data.
    const std::string binary =
        write("binary.csv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    // The second row's second cell holds 40000 characters, above the 32767 limit.
    const std::string longCell = write("long.csv", "a,b\nc," + Repeat("x", 40000));
    const std::string large = dir.filePath(QStringLiteral("large.csv")).toStdString();
    {
        QFile file(QString::fromStdString(large));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 33 << 20 bytes is one MiB above the 32MB limit that ReadCsvFile reports.
        ASSERT_TRUE(file.resize(33 << 20)); // sparse: zeros the system does not store
    }
    const std::string folder = dir.path().toStdString();
    const std::string missing = dir.filePath(QStringLiteral("nosuch.csv")).toStdString();

    CsvRows rows;
    std::string error;
    ASSERT_TRUE(qvp::ReadCsvFile(gb, rows, error)) << error;
    EXPECT_EQ((CsvRows{{"名称", "数量"}, {"苹果", "3"}}), rows);

    struct Case {
        std::string path;
        std::string error;
    };
    // A directory, a missing file, undecodable bytes, an over-long cell and an oversized file each
    // give their own message, all with the same path prefix.
    const Case cases[] = {
        {folder, "CSV文件" + folder + "：不是文件，是一个文件夹或设备！"},
        {missing, "CSV文件" + missing + "：无法读取！"},
        {binary,
         "CSV文件" + binary + "：不是UTF-8或GB18030编码的文本，请另存为UTF-8编码的CSV文件！"},
        {longCell, "CSV文件" + longCell + "：第2行第2列的内容超过32767个字符！"},
        {large, "CSV文件" + large + "：文件超过32MB！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        rows = {{"before"}};
        // Clearing the error before each case means a message left from the previous case cannot
        // match this one.
        error.clear();
        EXPECT_FALSE(qvp::ReadCsvFile(c.path, rows, error));
        EXPECT_EQ(c.error, error);
    }
}
