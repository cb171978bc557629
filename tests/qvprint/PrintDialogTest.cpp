/*
 * Exercises TFrmPrint through PrintDialogFixture. The fixture saves three schemes of the sample
 * module and one of another module into a scheme file, and describes a four-page report that shows
 * page 3 and has two printers. The dialog is built only on the first Dialog() call, so a test may
 * change setup before that, as the empty-module case does. Tests drive the dialog through child
 * widgets found by object name and through BtnOkClick, then read ModalResult, Choice and the
 * messages recorded by the prompter.
 */
#include "DialogTestSupport.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "dialogs/TFrmPrint.h"
#include "model/TprintScene.h"
#include "store/SchemeStore.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// A dialog over a report of four pages, page 3 shown, two printers, and a
// scheme file holding three schemes of the module and one of another.
struct PrintDialogFixture {
    explicit PrintDialogFixture(bool schemeChoice = false,
                                const QString& scheme = QStringLiteral("发货单"))
    {
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        const auto note = BuildDeliveryNote();
        // The same note is stored under three names, giving the list three entries to order and
        // choose among.
        for (const QString& name :
             {QStringLiteral("送货单"), QStringLiteral("发货单"), QStringLiteral("收据")})
            EXPECT_TRUE(SaveScheme(file.Db(), *note, SampleModule(), name).Ok());
        // A scheme of another module, which the module's list must leave out.
        EXPECT_TRUE(
            SaveScheme(file.Db(), *note, QStringLiteral("仓库"), QStringLiteral("盘点表")).Ok());
        // Without schemeChoice the scheme group PnlWay stays hidden.
        setup.schemeChoice = schemeChoice;
        setup.connection = PrintConnection{file.ConnectionName(), 0};
        setup.module = SampleModule();
        setup.schemeName = scheme;
        setup.pageCount = 4;
        setup.currentPage = 3;
        setup.printers = {QStringLiteral("办公室"), QStringLiteral("财务室")};
        setup.currentPrinter = QStringLiteral("财务室");
    }

    // Every Find goes through here, so the first lookup builds the dialog from setup as it stands
    // at that moment.
    TFrmPrint& Dialog()
    {
        if (!dialog)
            dialog = std::make_unique<TFrmPrint>(setup, prompter);
        return *dialog;
    }
    template <typename T> T* Find(const char* name)
    {
        return Dialog().findChild<T*>(QString::fromLatin1(name));
    }
    // Replaces a box's text key by key, as the user types it.
    void Type(QWidget* box, const QString& text)
    {
        // Selecting everything and pressing Backspace clears the box, so an empty text leaves it
        // empty. The keys then pass through the box's own input checks, which strip non-digits in
        // the page boxes.
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            spin->selectAll();
        else if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    void ChooseRange(const QString& from, const QString& to)
    {
        // RbRange is clicked first because the page boxes are disabled otherwise and would take no
        // keys.
        Find<QRadioButton>("RbRange")->click();
        Type(Find<QLineEdit>("EdtFrom"), from);
        Type(Find<QLineEdit>("EdtTo"), to);
    }
    QStringList Schemes()
    {
        QStringList names;
        auto* list = Find<QComboBox>("CmbWay");
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }

    SqliteFile file;
    PrintDialogSetup setup;
    RecordingPrompter prompter;
    std::unique_ptr<TFrmPrint> dialog;
};

} // namespace

TEST(TFrmPrintTest, OpensOnEveryPageOnceAt100PercentOnTheCurrentPrinter)
{
    PrintDialogFixture f;
    TFrmPrint& dialog = f.Dialog();
    EXPECT_EQ(QStringLiteral("打印销售-[发货单]"), dialog.windowTitle());
    EXPECT_FALSE(f.Find<QGroupBox>("PnlWay")->isVisibleTo(&dialog));
    EXPECT_TRUE(f.Find<QRadioButton>("RbAll")->isChecked());
    EXPECT_EQ(QStringLiteral("1"), f.Find<QLineEdit>("EdtFrom")->text());
    EXPECT_EQ(QStringLiteral("4"), f.Find<QLineEdit>("EdtTo")->text());
    EXPECT_EQ(QStringLiteral("所选页面"), f.Find<QComboBox>("CmbPageKind")->currentText());
    EXPECT_EQ(1, f.Find<QSpinBox>("SpnCopies")->value());
    EXPECT_EQ(100, f.Find<QSpinBox>("SpnScale")->value());
    EXPECT_EQ(QStringLiteral("财务室"), f.Find<QComboBox>("CmbPrintName")->currentText());
    EXPECT_EQ(2, f.Find<QComboBox>("CmbPrintName")->count());

    f.Find<QPushButton>("BtnOk")->click();
    // A ModalResult of 1 means accepted; 0 means refused or cancelled.
    EXPECT_EQ(1, dialog.ModalResult());
    // All pages give 1 to 4, one copy, the first page kind, 100% and the current printer; the
    // scheme is empty when no scheme list is shown.
    const PrintChoice expected{1, 4, 1, 0, 100, QStringLiteral("财务室"), QString()};
    EXPECT_EQ(expected, dialog.Choice());
    EXPECT_TRUE(f.prompter.Messages().empty());
}

TEST(TFrmPrintTest, ReadsBackEveryChoice)
{
    PrintDialogFixture f;
    f.Find<QRadioButton>("RbCurrent")->click();
    f.Find<QComboBox>("CmbPrintName")->setCurrentIndex(0);
    f.Find<QComboBox>("CmbPageKind")->setCurrentIndex(2);
    f.Type(f.Find<QSpinBox>("SpnCopies"), QStringLiteral("3"));
    f.Type(f.Find<QSpinBox>("SpnScale"), QStringLiteral("50"));
    f.Find<QPushButton>("BtnOk")->click();
    EXPECT_EQ(1, f.Dialog().ModalResult());
    // The current page is 3, so both ends of the range are 3; index 2 of the page kinds and the
    // first printer are read back as chosen.
    const PrintChoice expected{3, 3, 3, 2, 50, QStringLiteral("办公室"), QString()};
    EXPECT_EQ(expected, f.Dialog().Choice());
}

TEST(TFrmPrintTest, CancelChoosesNothing)
{
    PrintDialogFixture f;
    ClickWhenModal(QStringLiteral("BtnCancel"));
    EXPECT_EQ(0, f.Dialog().Execute());
    EXPECT_EQ(0, f.Dialog().ModalResult());
}

TEST(TFrmPrintTest, ThePageBoxesTakeDigitsOnlyAndOnlyWithThePageRange)
{
    PrintDialogFixture f;
    auto* from = f.Find<QLineEdit>("EdtFrom");
    auto* to = f.Find<QLineEdit>("EdtTo");
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    f.Find<QRadioButton>("RbRange")->click();
    EXPECT_TRUE(from->isEnabled());
    EXPECT_TRUE(to->isEnabled());
    // Letters, dashes, spaces and dots are dropped, leaving only 123.
    f.Type(from, QStringLiteral("1a-2 .3"));
    EXPECT_EQ(QStringLiteral("123"), from->text());
    f.Find<QRadioButton>("RbCurrent")->click();
    EXPECT_FALSE(from->isEnabled());
    f.Find<QRadioButton>("RbRange")->click();
    // Going back to all pages disables the boxes again.
    f.Find<QRadioButton>("RbAll")->click();
    EXPECT_FALSE(to->isEnabled());
}

TEST(TFrmPrintTest, APageRangeOutsideTheReportIsRefusedAndTheDialogStays)
{
    const QString refusal = QStringLiteral("页码范围必须在1~4之间，并且终止页码大于等于开始页码。");
    EXPECT_EQ(refusal, PageRangeMessage(4));
    struct Case {
        const char* name;
        QString from;
        QString to;
        bool accepted;
    };
    const Case cases[] = {
        {"2 to 4", QStringLiteral("2"), QStringLiteral("4"), true},
        {"one page", QStringLiteral("4"), QStringLiteral("4"), true},
        {"from page 0", QStringLiteral("0"), QStringLiteral("2"), false},
        {"to page 5 of 4", QStringLiteral("2"), QStringLiteral("5"), false},
        {"to before from", QStringLiteral("3"), QStringLiteral("2"), false},
        {"from left empty", QString(), QStringLiteral("3"), false},
        {"to left empty", QStringLiteral("1"), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps one case's messages and dialog state out of the next.
        PrintDialogFixture f;
        f.ChooseRange(c.from, c.to);
        f.Dialog().BtnOkClick();
        // A refusal leaves the dialog open with result 0 and shows exactly one Info message under
        // kPromptTitle.
        EXPECT_EQ(c.accepted ? 1 : 0, f.Dialog().ModalResult());
        if (c.accepted) {
            EXPECT_TRUE(f.prompter.Messages().empty());
            EXPECT_EQ(c.from.toInt(), f.Dialog().Choice().firstPage);
            EXPECT_EQ(c.to.toInt(), f.Dialog().Choice().lastPage);
        } else {
            const std::vector<Message> expected{{Message::Kind::Info, kPromptTitle, refusal}};
            EXPECT_EQ(expected, f.prompter.Messages());
        }
    }
}

TEST(TFrmPrintTest, CopiesOrAScaleThatIsNoNumberIsToldInsteadOfFailing)
{
    struct Case {
        const char* name;
        const char* box;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"copies left empty", "SpnCopies", QString(), kCopiesNotANumber},
        {"no scale", "SpnScale", QString(), kScaleNotANumber},
        {"a scale below 10", "SpnScale", QStringLiteral("5"), kScaleNotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintDialogFixture f;
        f.Type(f.Find<QSpinBox>(c.box), c.text);
        f.Dialog().BtnOkClick();
        EXPECT_EQ(0, f.Dialog().ModalResult());
        const std::vector<Message> expected{{Message::Kind::Info, kPromptTitle, c.message}};
        EXPECT_EQ(expected, f.prompter.Messages());
    }
}

TEST(TFrmPrintTest, TheSchemeListHoldsTheModulesSchemesWithTheCurrentOneChosen)
{
    PrintDialogFixture f(true);
    TFrmPrint& dialog = f.Dialog();
    EXPECT_TRUE(f.Find<QGroupBox>("PnlWay")->isVisibleTo(&dialog));
    // The module's schemes in stored order, no other module's.
    const Result<QStringList> stored = ListSchemes(f.file.Db(), SampleModule());
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(3, stored.Value().size());
    EXPECT_EQ(stored.Value(), f.Schemes());
    EXPECT_EQ(QStringLiteral("发货单"), f.Find<QComboBox>("CmbWay")->currentText());
    EXPECT_EQ(QStringLiteral("打印销售-[发货单]"), dialog.windowTitle());

    f.Find<QComboBox>("CmbWay")->setCurrentText(QStringLiteral("收据"));
    // Choosing another scheme changes the title to the shorter form shown.
    EXPECT_EQ(QStringLiteral("打印-[收据]"), dialog.windowTitle());
    f.Find<QPushButton>("BtnOk")->click();
    EXPECT_EQ(1, dialog.ModalResult());
    EXPECT_EQ(QStringLiteral("收据"), dialog.Choice().scheme);
}

TEST(TFrmPrintTest, ASchemeNotListedChoosesTheFirstAndAnEmptyListIsRefused)
{
    PrintDialogFixture other(true, QStringLiteral("没有"));
    // A current scheme that is not listed falls back to index 0 of the three.
    EXPECT_EQ(0, other.Find<QComboBox>("CmbWay")->currentIndex());
    EXPECT_EQ(3, other.Find<QComboBox>("CmbWay")->count());

    PrintDialogFixture empty(true);
    // Set before the first Find, so the dialog is built for a module with no stored schemes.
    empty.setup.module = QStringLiteral("空模块");
    EXPECT_TRUE(empty.Schemes().isEmpty());
    empty.Dialog().BtnOkClick();
    EXPECT_EQ(0, empty.Dialog().ModalResult());
    const std::vector<Message> expected{{Message::Kind::Info, kPromptTitle, kChooseAScheme}};
    EXPECT_EQ(expected, empty.prompter.Messages());
}

TEST(TFrmPrintTest, WithoutTheSchemeListTheDialogIsShorter)
{
    PrintDialogFixture without;
    PrintDialogFixture with(true);
    // Hiding the scheme group must shrink the dialog rather than leave its space behind.
    EXPECT_LT(without.Dialog().height(), with.Dialog().height());
}
