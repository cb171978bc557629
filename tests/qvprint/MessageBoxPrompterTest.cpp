/*
 * Checks that MessageBoxPrompter shows each Message as a modal QMessageBox owned by the host
 * widget, picks the icon by the message kind, and reports a Yes answer as true. The helper queues
 * a zero-delay timer before calling Show. The timer fires inside the box's modal loop, records how
 * the box looks and clicks the named button, which lets Show return. After the host is deleted,
 * boxes must come up with no parent.
 */
#include "TestSupport.h"

#include "api/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace qvp;

namespace {

// Holds the box as seen while it was open. The defaults remain if no modal QMessageBox was found.
struct SeenBox {
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// Shows a message and, once its box is up, notes what the box looks like and
// presses the button the test names.
SeenBox ShowAndAnswer(MessageBoxPrompter& prompter, const Message& message,
                      QMessageBox::StandardButton press, bool* answer = nullptr)
{
    SeenBox seen;
    // A zero-delay single shot runs only once an event loop turns. Here that is the loop Show
    // enters, so the box already exists when the lambda runs. The captured references are still
    // alive because Show has not yet returned.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no QMessageBox is active, nothing is clicked and seen keeps its defaults.
        if (!box)
            return;
        seen = {box->parentWidget(), box->icon(), box->windowTitle(), box->text()};
        box->button(press)->click();
    });
    const bool yes = prompter.Show(message);
    if (answer)
        *answer = yes;
    return seen;
}

} // namespace

TEST(MessageBoxPrompterTest, OwnsItsBoxesByTheHostsWindow)
{
    QWidget host;
    host.show();
    MessageBoxPrompter prompter(&host);
    const SeenBox error = ShowAndAnswer(
        prompter,
        {Message::Kind::Error, QStringLiteral("提示"), QStringLiteral("方案不存在：没有")},
        QMessageBox::Ok);
    EXPECT_EQ(&host, error.parent);
    EXPECT_EQ(QMessageBox::Critical, error.icon);
    EXPECT_EQ(QStringLiteral("提示"), error.title);
    EXPECT_EQ(QStringLiteral("方案不存在：没有"), error.text);

    // The question box is answered with Yes, so Show must return true.
    bool answer = false;
    const SeenBox question = ShowAndAnswer(
        prompter, {Message::Kind::Question, QStringLiteral("提示"), QStringLiteral("是否保存？")},
        QMessageBox::Yes, &answer);
    EXPECT_EQ(&host, question.parent);
    EXPECT_EQ(QMessageBox::Question, question.icon);
    EXPECT_TRUE(answer);
}

TEST(MessageBoxPrompterTest, ShowsBoxesWithoutOwnerOnceTheWindowIsGone)
{
    // The prompter outlives its host here, and the box it shows must then have no parent.
    auto* host = new QWidget;
    MessageBoxPrompter prompter(host);
    delete host;
    const SeenBox info = ShowAndAnswer(
        prompter,
        {Message::Kind::Info, QStringLiteral("提示"), QStringLiteral("请先选择1个项目！")},
        QMessageBox::Ok);
    EXPECT_EQ(nullptr, info.parent);
    EXPECT_EQ(QMessageBox::Information, info.icon);
}
