/*
 * Checks that MessageBoxPrompter shows a Message as a modal QMessageBox whose icon, text and
 * detailed text match the message. A zero-delay timer reads the box and clicks Ok, so the blocking
 * show call returns.
 */
#include "widgets/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

// shown stays false when no modal QMessageBox was active as the timer fired. This lets the test
// tell a box that never appeared from one with empty fields.
struct SeenBox {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString details;
};

/// Shows the message and notes what its box looks like once it is up.
SeenBox showAndClose(const Message& message)
{
    SeenBox seen;
    // The timer fires only once an event loop runs, here the modal loop inside prompter.show. So
    // it has to be queued before show is called, and clicking Ok is what lets show return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {true, box->icon(), box->text(), box->detailedText()};
        box->button(QMessageBox::Ok)->click();
    });
    MessageBoxPrompter prompter;
    prompter.show(message);
    return seen;
}

TEST(MessageBoxPrompterTest, WholeListsGoUnderTheDetailsOfTheBox)
{
    struct Case {
        const char* name;
        Message message;
        QMessageBox::Icon icon;
    };
    // Two lines joined by a newline stand for a whole list. The cases expect it in the box's
    // detailed text, not its main text.
    const QString lines = u"初一1班 语文（王芳） 的一节普通课\n初一2班 语文（王芳） 的一节普通课"_s;
    const Case cases[] = {
        {"information with details",
         {Message::Kind::Info, u"智能排课结束"_s, u"排课结束！"_s, Message::Default::Yes, lines},
         QMessageBox::Information},
        {"an error with details",
         {Message::Kind::Error, u"智能排课"_s, u"下面的原因"_s, Message::Default::Yes, lines},
         QMessageBox::Critical},
        {"information without",
         {Message::Kind::Info, u"智能排课结束"_s, u"排课结束！"_s},
         QMessageBox::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenBox seen = showAndClose(c.message);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.text, c.message.text);
        EXPECT_EQ(seen.details, c.message.details);
    }
}

} // namespace
} // namespace corvex
