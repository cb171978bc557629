/*
 * Checks how HostPrompter routes the library's messages. If the host has given a window, each
 * message goes to a box that a factory builds for that window. A registered callback takes every
 * message in place of the boxes, until the callback is set back to null. When no window can be
 * shown, each message is written as one tab-separated line to a stream. The fixture records the
 * boxes in a vector and reads the stream back from a temporary file, so a test can see which of
 * the three routes a message took.
 */
#include "TestSupport.h"

#include "api/HostPrompter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace qvp;

namespace {

// Stands in for the shared library's message boxes: records each message
// with the window that would own its box.
class RecordedBox : public Prompter
{
public:
    RecordedBox(void* owner, std::vector<std::pair<void*, Message>>& log)
        : m_owner(owner), m_log(log)
    {
    }
    // Answers yes only to questions, so the value Question returns shows that a box, and not the
    // stream, gave the answer.
    bool Show(const Message& message) override
    {
        m_log.emplace_back(m_owner, message);
        return message.kind == Message::Kind::Question;
    }

private:
    void* m_owner;
    std::vector<std::pair<void*, Message>>& m_log;
};

struct Received {
    int32_t kind = -1;
    std::string title;
    std::string text;
    int calls = 0;
};

// Plays the host's callback: it keeps the last message in the Received passed as context and
// counts the calls. Its 1 is the yes that Question reports.
int32_t Receive(int32_t kind, const char* title, const char* text, void* context)
{
    auto* received = static_cast<Received*>(context);
    received->kind = kind;
    received->title = title;
    received->text = text;
    ++received->calls;
    return 1;
}

class HostPrompterTest : public ::testing::Test
{
protected:
    // The factory hands every box the same log, so a test sees each box built for any owner.
    HostPrompterTest()
        : stream(std::tmpfile()),
          prompter([this](void* owner) { return std::make_unique<RecordedBox>(owner, boxes); },
                   stream)
    {
    }
    ~HostPrompterTest() override { std::fclose(stream); }

    // What went to the fallback stream so far.
    QString Streamed()
    {
        // Flushing and rewinding reads everything written so far from the start, however often
        // this is called.
        std::fflush(stream);
        std::rewind(stream);
        std::string text;
        for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
            text += static_cast<char>(c);
        return QString::fromStdString(text);
    }

    std::FILE* stream;
    std::vector<std::pair<void*, Message>> boxes;
    HostPrompter prompter;
    int window = 0; // any address stands for the host's window
};

} // namespace

TEST_F(HostPrompterTest, GivesAHostsWindowTheBoxes)
{
    prompter.SetHostWindow(&window);
    prompter.Error(QStringLiteral("方案不存在：没有"));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(&window, boxes[0].first);
    EXPECT_EQ(
        (Message{Message::Kind::Error, QStringLiteral("提示"), QStringLiteral("方案不存在：没有")}),
        boxes[0].second);
    EXPECT_TRUE(Streamed().isEmpty());
}

TEST_F(HostPrompterTest, SendsEveryMessageToARegisteredCallbackInstead)
{
    Received received;
    prompter.SetHostWindow(&window);
    prompter.SetCallback(Receive, &received);
    EXPECT_TRUE(prompter.Question(QStringLiteral("方案被修改，是否保存？")));
    EXPECT_EQ(QVP_MESSAGE_QUESTION, received.kind);
    EXPECT_EQ("提示", received.title);
    EXPECT_EQ("方案被修改，是否保存？", received.text);
    prompter.Info(QStringLiteral("请先选择1个项目！"));
    EXPECT_EQ(QVP_MESSAGE_INFO, received.kind);
    EXPECT_EQ(2, received.calls);
    EXPECT_TRUE(boxes.empty());

    // A null function removes the callback, so this error goes back to a box and the count stays
    // at 2.
    prompter.SetCallback(nullptr, &received);
    prompter.Error(QStringLiteral("x"));
    EXPECT_EQ(2, received.calls);
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(HostPrompterTest, WritesLinesWhenNoWindowCanBeShown)
{
    // The tests run on the offscreen platform: a box would hang with nobody
    // to close it.
    ASSERT_FALSE(CanShowWindows());
    prompter.Error(
        Failure{QStringLiteral("读取方案失败"), QStringLiteral("server closed\n\tthe connection")});
    EXPECT_FALSE(prompter.Question(QStringLiteral("标题"), QStringLiteral("是否保存？")));
    EXPECT_TRUE(boxes.empty());
    // The detail follows the text after "：". Its newline and tab are written escaped, so each
    // message stays on one line of three tab-separated fields.
    EXPECT_EQ(QStringLiteral("error\t提示\t读取方案失败：server closed\\n\\tthe connection\n"
                             "question\t标题\t是否保存？\n"),
              Streamed());
}
