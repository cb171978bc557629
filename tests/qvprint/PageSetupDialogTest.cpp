/*
 * Checks TFrmPageSetup working on a TprintScene. The dialog opens with the scene's page size,
 * margins and scheme name in two-decimal boxes, and picks the paper entry that matches the width
 * and height. Typing a width or choosing a paper keeps the size boxes and the paper entry in step.
 * OK validates the boxes, writes them to the scene and accepts; a bad value instead sends exactly
 * one error Message through the Prompter and leaves the scene as it was. Cancel and Escape change
 * nothing. The keyboard tests show the dialog and wait for it to be active, so that focus and keys
 * behave as they do for a user.
 */
#include "DialogTestSupport.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "dialogs/TFrmPageSetup.h"
#include "model/TprintScene.h"
#include "print/PageSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// The default 210 × 297 page opens as A4. The scheme name and two margins are set before the
// dialog is built, and the dialog shows them as soon as it exists.
struct PageSetupFixture {
    explicit PageSetupFixture(double width = 210, double height = 297, bool nameEditable = true,
                              bool defaultWay = false)
        : scene(QStringLiteral("销售"), width, height)
    {
        scene.SetSchemeName(QStringLiteral("发货单"));
        scene.SetLeftMargin(10);
        scene.SetTopMargin(12.5);
        // The dialog keeps references to the scene and prompter, so both are declared before it
        // and outlive it.
        dialog = std::make_unique<TFrmPageSetup>(scene, nameEditable, defaultWay, prompter);
    }

    // Looks a box up by object name. A name with no match gives null, and callers use the result
    // directly.
    QLineEdit* Box(const char* name) const
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QComboBox* Paper() const { return dialog->findChild<QComboBox*>(QStringLiteral("CmbPaper")); }
    // Types a text (plain ASCII) into a box as the user does: the old text
    // selected and replaced key by key.
    void Type(const char* box, const QString& text) const
    {
        QLineEdit* edit = Box(box);
        // The old text is cleared by key events and the new text typed key by key. The box
        // therefore sees the same edits a user makes, unlike a plain setText.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    TprintScene scene;
    RecordingPrompter prompter;
    std::unique_ptr<TFrmPageSetup> dialog;
};

} // namespace

TEST(TFrmPageSetupTest, OpensWithThePagesValuesAndItsPaper)
{
    // 210 × 296 is one millimetre short of A4 and falls to the custom entry. An unset right margin
    // shows as "0.00".
    const struct {
        double width;
        double height;
        QString paper;
    } cases[] = {
        {210, 297, kPaperA4},
        {210, 296, kPaperCustom},
        {130, 184, kPaper32},
    };
    for (const auto& c : cases) {
        PageSetupFixture f(c.width, c.height);
        EXPECT_EQ(kPageSetupCaption, f.dialog->windowTitle());
        EXPECT_EQ(c.paper, f.Paper()->currentText()) << c.width << " x " << c.height;
        EXPECT_EQ(QString::number(c.width) + QStringLiteral(".00"), f.Box("EdtPaperWidth")->text());
        EXPECT_EQ(QStringLiteral("10.00"), f.Box("EdtLeftMargin")->text());
        EXPECT_EQ(QStringLiteral("0.00"), f.Box("EdtRightMargin")->text());
        EXPECT_EQ(QStringLiteral("12.50"), f.Box("EdtTopMargin")->text());
        EXPECT_EQ(QStringLiteral("发货单"), f.Box("EdtName")->text());
        EXPECT_TRUE(f.Box("EdtName")->isEnabled());
    }
}

TEST(TFrmPageSetupTest, TypingAWidthFindsThePaperATypedHeightDoesNot)
{
    PageSetupFixture f(210, 297);
    // The height is put in with setText first, so typing a width of 148 makes 148 × 210 and
    // matches A5. The width box keeps the typed "148" rather than reformatting it. A height typed
    // afterwards leaves A5 chosen even though 148 × 300 matches no paper.
    f.Box("EdtPaperHeight")->setText(QStringLiteral("210.00"));
    f.Type("EdtPaperWidth", QStringLiteral("148"));
    EXPECT_EQ(kPaperA5, f.Paper()->currentText());
    EXPECT_EQ(QStringLiteral("148"), f.Box("EdtPaperWidth")->text());
    f.Type("EdtPaperWidth", QStringLiteral("150"));
    EXPECT_EQ(kPaperCustom, f.Paper()->currentText());
    // The height box leaves the paper as it is.
    f.Type("EdtPaperWidth", QStringLiteral("148"));
    f.Type("EdtPaperHeight", QStringLiteral("300"));
    EXPECT_EQ(kPaperA5, f.Paper()->currentText());
}

TEST(TFrmPageSetupTest, ChoosingAPaperWritesItsSizeTheCustomEntryNothing)
{
    PageSetupFixture f(210, 297);
    QComboBox* paper = f.Paper();
    // The Down key moves the paper from A4 to A3 and writes 297 × 420 into the boxes.
    QTest::keyClick(paper, Qt::Key_Down); // A4 → A3
    EXPECT_EQ(kPaperA3, paper->currentText());
    EXPECT_EQ(QStringLiteral("297.00"), f.Box("EdtPaperWidth")->text());
    EXPECT_EQ(QStringLiteral("420.00"), f.Box("EdtPaperHeight")->text());
    paper->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is raised by hand. Activating index 0
    // must leave the A3 size in the boxes.
    Q_EMIT paper->activated(0);
    EXPECT_EQ(QStringLiteral("297.00"), f.Box("EdtPaperWidth")->text());
    EXPECT_EQ(QStringLiteral("420.00"), f.Box("EdtPaperHeight")->text());
}

TEST(TFrmPageSetupTest, OkWritesTheBoxesToThePage)
{
    PageSetupFixture f(210, 297, true, false);
    f.Box("EdtName")->setText(QStringLiteral("收据"));
    f.Type("EdtPaperWidth", QStringLiteral("148"));
    f.Type("EdtPaperHeight", QStringLiteral("210"));
    f.Type("EdtRightMargin", QStringLiteral("5.25"));
    f.Type("EdtBottomMargin", QStringLiteral(" 7 "));
    f.dialog->findChild<QCheckBox*>(QStringLiteral("ChkDefaultWay"))->setChecked(true);
    // The click is queued before Execute so that it lands once the dialog is modal; Execute then
    // returns 1. The expected layout lists the name, width, height and the left, right, top and
    // bottom margins. The typed " 7 " is trimmed to 7.
    ClickWhenModal(QStringLiteral("BtnOk"));
    EXPECT_EQ(1, f.dialog->Execute());
    EXPECT_EQ((PageLayout{QStringLiteral("收据"), 148, 210, 10, 5.25, 12.5, 7}), LayoutOf(f.scene));
    EXPECT_TRUE(f.dialog->DefaultWay());
    EXPECT_TRUE(f.prompter.Messages().empty());
}

TEST(TFrmPageSetupTest, CancelChangesNothing)
{
    // DefaultWay starts true. Unchecking the box and then cancelling keeps it true and leaves the
    // scene unchanged.
    PageSetupFixture f(210, 297, true, true);
    const PageLayout before = LayoutOf(f.scene);
    f.Type("EdtPaperWidth", QStringLiteral("100"));
    f.dialog->findChild<QCheckBox*>(QStringLiteral("ChkDefaultWay"))->setChecked(false);
    ClickWhenModal(QStringLiteral("BtnCancel"));
    EXPECT_EQ(0, f.dialog->Execute());
    EXPECT_EQ(before, LayoutOf(f.scene));
    EXPECT_TRUE(f.dialog->DefaultWay());
}

TEST(TFrmPageSetupTest, ANameThatMayNotBeEditedStays)
{
    // With the name not editable, its box is disabled. Clearing it still lets OK accept, and the
    // scene keeps its old name.
    PageSetupFixture f(210, 297, false);
    EXPECT_FALSE(f.Box("EdtName")->isEnabled());
    f.Box("EdtName")->setText(QString());
    f.dialog->BtnOkClick();
    EXPECT_EQ(QDialog::Accepted, f.dialog->result());
    EXPECT_EQ(QStringLiteral("发货单"), f.scene.SchemeName());
}

TEST(TFrmPageSetupTest, BadValuesAreRefusedWithAMessageAndChangeNothing)
{
    // Each case breaks a single box. A zero height, a negative margin, a top margin equal to the
    // page height, and a name of only a space are all refused. Every case must give one error with
    // the prompt title.
    const struct {
        const char* box;
        QString text;
        QString message;
    } cases[] = {
        {"EdtPaperWidth", QStringLiteral("abc"), kPaperSizeInvalid},
        {"EdtPaperHeight", QStringLiteral("0"), kPaperSizeInvalid},
        {"EdtLeftMargin", QStringLiteral("-1"), kMarginsInvalid},
        {"EdtTopMargin", QStringLiteral("297"), kMarginsInvalid},
        {"EdtName", QStringLiteral(" "), kSchemeNameEmpty},
    };
    for (const auto& c : cases) {
        PageSetupFixture f(210, 297);
        const PageLayout before = LayoutOf(f.scene);
        f.Box(c.box)->setText(c.text);
        f.dialog->BtnOkClick();
        EXPECT_NE(QDialog::Accepted, f.dialog->result()) << c.box;
        EXPECT_EQ(before, LayoutOf(f.scene)) << c.box;
        ASSERT_EQ(1u, f.prompter.Messages().size()) << c.box;
        EXPECT_EQ((Message{Message::Kind::Error, kPromptTitle, c.message}),
                  f.prompter.Messages()[0]);
    }
}

TEST(TFrmPageSetupTest, EnterAndDownMoveOnUpMovesBack)
{
    PageSetupFixture f(210, 297);
    // Key focus needs the dialog shown and active, so the test waits for activation before sending
    // keys.
    f.dialog->show();
    f.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.dialog.get()));
    QLineEdit* width = f.Box("EdtPaperWidth");
    QLineEdit* height = f.Box("EdtPaperHeight");
    QLineEdit* left = f.Box("EdtLeftMargin");
    width->setFocus();
    // Return in a box moves focus on instead of closing the dialog. Down moves forward and Up
    // moves back.
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(height, QApplication::focusWidget());
    QTest::keyClick(height, Qt::Key_Down);
    EXPECT_EQ(left, QApplication::focusWidget());
    QTest::keyClick(left, Qt::Key_Up);
    EXPECT_EQ(height, QApplication::focusWidget());
    // Enter did not close the dialog.
    EXPECT_TRUE(f.dialog->isVisible());
    // Enter on OK presses it.
    QPushButton* ok = f.dialog->findChild<QPushButton*>(QStringLiteral("BtnOk"));
    ok->setFocus();
    // Return on the focused OK button accepts the dialog.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(QDialog::Accepted, f.dialog->result());
}

TEST(TFrmPageSetupTest, EscapeCancels)
{
    PageSetupFixture f(210, 297);
    f.dialog->show();
    f.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.dialog.get()));
    QLineEdit* height = f.Box("EdtPaperHeight");
    height->setFocus();
    // The typed height of 100 is dropped when Escape rejects the dialog, so the scene keeps 297.
    f.Type("EdtPaperHeight", QStringLiteral("100"));
    QTest::keyClick(height, Qt::Key_Escape);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(QDialog::Rejected, f.dialog->result());
    EXPECT_EQ(297, f.scene.PageHeight());
}
