// Comma-separated text read as a workbook of one sheet.
#include "SheetTestSupport.h"

#include "spreadsheet/CsvBook.h"
#include "spreadsheet/WorkbookReader.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

using Rows = std::vector<QStringList>;

TEST(CsvBookTest, SplitsLinesAndQuotedFields)
{
    // Each case gives the raw text and the fields expected on each line. A blank line gives an
    // empty row, while a final line break adds no row: "a,b\nc,d\n" is two rows.
    struct Case {
        const char* name;
        QString text;
        Rows rows;
    } cases[] = {
        {"plain lines", u"a,b\nc,d\n"_s, {{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}}},
        {"CR LF and CR line ends", u"a\r\nb\rc"_s, {{u"a"_s}, {u"b"_s}, {u"c"_s}}},
        {"empty fields and lines", u",x,\n\n,"_s, {{u""_s, u"x"_s, u""_s}, {}, {u""_s, u""_s}}},
        {"a quoted comma, quote and line break",
         u"\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\n"_s,
         {{u"a,b"_s, u"say \"hi\""_s, u"two\nlines"_s}}},
        {"a quote inside a field is kept", u"ab\"c,d"_s, {{u"ab\"c"_s, u"d"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        QString error;
        ASSERT_TRUE(CsvBook::parse(c.text, rows, error)) << error.toStdString();
        EXPECT_EQ(rows, c.rows);
    }
    Rows rows;
    QString error;
    EXPECT_FALSE(CsvBook::parse(u"a,\"b\nc"_s, rows, error));
    EXPECT_TRUE(error.contains(u"line 1"_s)) << error.toStdString();
}

TEST(CsvBookTest, DecodesUtf8AndFallsBackToGb18030)
{
    const QString text = u"年级,班级,语文"_s;
    // The same header is decoded from three encodings: plain UTF-8, UTF-8 behind a byte-order mark
    // that decode must drop, and GB18030 for the fallback.
    QStringEncoder gb("GB18030");
    EXPECT_EQ(CsvBook::decode(text.toUtf8()), text);
    EXPECT_EQ(CsvBook::decode("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(CsvBook::decode(gb.encode(text)), text);
}

TEST(CsvBookTest, TheReaderTakesACsvFileAsOneSheetNamedAfterIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"任课.CSV"_s);
    // The third line is "long," followed by 300 x's, so its second field is longer than the
    // 255-character cut checked below. The upper-case .CSV suffix must still be taken as CSV.
    test::writeFileBytes(path, u"年级,班级\n初一, 3 \n"_s.toUtf8() +
                                   QByteArray(300, 'x').prepend("long,"));
    WorkbookReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.errorDetail().toStdString();
    EXPECT_TRUE(reader.isCsv());
    ASSERT_EQ(reader.worksheetCount(), 1);
    // The single sheet takes the file's name without its extension.
    EXPECT_EQ(reader.worksheetName(1), u"任课"_s);
    ASSERT_TRUE(reader.selectWorksheet(1));
    EXPECT_EQ(reader.text(2, 1), u"初一"_s);
    // The blanks around 3 do not stop the cell reading as a whole number.
    EXPECT_EQ(reader.wholeNumber(2, 2), 3);
    EXPECT_EQ(reader.text(3, 2).size(), 255) << "cells are cut as every cell is";
    EXPECT_EQ(reader.lastRow(), 3);
    // A CSV file offers only sheet 1, so selecting sheet 2 fails.
    EXPECT_FALSE(reader.selectWorksheet(2));

    // Only a file named .csv is taken as text.
    const QString other = dir.filePath(u"任课.txt"_s);
    test::writeFileBytes(other, "a,b\n");
    EXPECT_FALSE(reader.open(other));
    // The failed open also clears isCsv, which was left set by the earlier CSV file.
    EXPECT_FALSE(reader.isCsv());
}

} // namespace
} // namespace corvex
