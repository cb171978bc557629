/*
 * Checks FormatDateTimeVcl on one fixed moment, 2024-03-05 08:07:09.045, against a table of format
 * strings built from letter codes such as YYYY, MM, DD, hh, nn, ss and zzz, plus quoted literals.
 */
#include "TestSupport.h"

#include "render/DateFormat.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(DateFormatTest, FormatsWithTheClassicLetters)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(8, 7, 9, 45));
    struct Case {
        const char* format;
        const char* expected;
    };
    // An empty format gives "YYYY-MM-DD hh:mm:ss". Text in single or double quotes is copied
    // without its quotes. "mm" is the month except right after an hour. "am/pm" gives "am" for
    // 08:07.
    const Case cases[] = {
        {"YYYY-MM-DD", "2024-03-05"},
        {"hh:mm:ss", "08:07:09"},
        {"YYYY-MM-DD hh:mm:ss", "2024-03-05 08:07:09"},
        {"MM/DD/YYYY", "03/05/2024"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"YYYY年MM月DD日", "2024年03月05日"},
        {"yy-m-d h:n:s", "24-3-5 8:7:9"},
        {"h:m", "8:7"}, // m right after an hour is the minute
        {"hh:nn:ss.zzz", "08:07:09.045"},
        {"'Date' yyyy", "Date 2024"},
        {"\"mm\" mm", "mm 03"},
        {"", "2024-03-05 08:07:09"},
        {"am/pm", "am"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(QString::fromUtf8(c.expected),
                  FormatDateTimeVcl(QString::fromUtf8(c.format), when));
    }
}
