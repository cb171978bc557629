#include "TestSupport.h"

#include "store/ConnectionText.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(ConnectionTextTest, ReadsTheKeysOfAConnectionText)
{
    QString error;
    const auto s = ParseConnectionText(
        QStringLiteral(" Driver=QPSQL; host=127.0.0.1 ;port=5433;dbname=erp;user=u;password=p=q;"),
        &error);
    ASSERT_TRUE(s.has_value()) << error.toStdString();
    EXPECT_EQ(QStringLiteral("QPSQL"), s->driver);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), s->host);
    EXPECT_EQ(5433, s->port);
    EXPECT_EQ(QStringLiteral("erp"), s->database);
    EXPECT_EQ(QStringLiteral("u"), s->user);
    EXPECT_EQ(QStringLiteral("p=q"), s->password);
}

TEST(ConnectionTextTest, RefusesUnknownKeysAndBadPorts)
{
    QString error;
    EXPECT_FALSE(ParseConnectionText(QStringLiteral("port=abc"), &error).has_value());
    EXPECT_EQ(QStringLiteral("连接字符串中的端口无效：abc"), error);
    EXPECT_FALSE(ParseConnectionText(QStringLiteral("server=x"), &error).has_value());
    EXPECT_FALSE(ParseConnectionText(QStringLiteral("justtext"), &error).has_value());
}

TEST(ConnectionTextTest, ReportsAMissingDriverWithoutOpening)
{
    ConnectionSettings s;
    s.driver = QStringLiteral("QNOSUCHDRIVER");
    EXPECT_EQ(QStringLiteral("数据库驱动不可用：QNOSUCHDRIVER"), OpenConnection(s, QStringLiteral("x")));
}
