#include "TestSupport.h"

#include "host/CsvReader.h"

#include <gtest/gtest.h>

using qvp::CsvRows;
using qvp::ParseCsv;

TEST(CsvReaderTest, SplitsRowsAndFields)
{
    EXPECT_EQ((CsvRows{{"名称", "数量"}, {"苹果", "3"}}), ParseCsv("名称,数量\r\n苹果,3\r\n"));
    EXPECT_EQ((CsvRows{{"a", "b"}, {"c", ""}}), ParseCsv("a,b\nc,"));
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
