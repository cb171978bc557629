/*
 * Checks ParseConnectionText, which turns semicolon-separated key=value text into
 * ConnectionSettings or a Result holding a Chinese error text. It also checks that OpenConnection
 * refuses a driver Qt does not have. The cases cover spacing around pairs, a trailing semicolon, a
 * value that contains '=', unknown keys, a non-numeric port and text without '='.
 */
#include "TestSupport.h"

#include "store/ConnectionText.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(ConnectionTextTest, ReadsTheKeysOfAConnectionText)
{
    const Result<ConnectionSettings> parsed = ParseConnectionText(
        QStringLiteral(" Driver=QPSQL; host=127.0.0.1 ;port=5433;dbname=erp;user=u;password=p=q;"));
    ASSERT_TRUE(parsed.Ok()) << parsed.Text().toStdString();
    const ConnectionSettings* s = &parsed.Value();
    EXPECT_EQ(QStringLiteral("QPSQL"), s->driver);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), s->host);
    EXPECT_EQ(5433, s->port);
    EXPECT_EQ(QStringLiteral("erp"), s->database);
    EXPECT_EQ(QStringLiteral("u"), s->user);
    EXPECT_EQ(QStringLiteral("p=q"), s->password);
}

TEST(ConnectionTextTest, RefusesUnknownKeysAndBadPorts)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"port=abc", "连接字符串中的端口无效：abc"},
        {"server=x", "连接字符串中的未知项：server"},
        {"justtext", "连接字符串格式错误：justtext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<ConnectionSettings> parsed = ParseConnectionText(QString::fromUtf8(c.text));
        ASSERT_FALSE(parsed.Ok());
        EXPECT_EQ(QString::fromUtf8(c.message), parsed.Text());
    }
}

TEST(ConnectionTextTest, ReportsAMissingDriverWithoutOpening)
{
    ConnectionSettings s;
    s.driver = QStringLiteral("QNOSUCHDRIVER");
    // The settings carry only a driver name, and the driver error comes back directly.
    EXPECT_EQ(QStringLiteral("数据库驱动不可用：QNOSUCHDRIVER"),
              OpenConnection(s, QStringLiteral("x")).Text());
}
