/*
 * Tests the scheme dialogs for opening, saving and deleting, exporting and importing, against a
 * temporary SQLite store seeded by the fixture. RecordingPrompter records messages and replays
 * queued yes/no answers. QueuedFileChooser hands out queued file names and records each question
 * (save flag, proposed name, filter); with an empty queue it acts as a cancelled file dialog.
 * Tests either call a dialog's button slots directly or, before Execute, arrange a reaction to the
 * modal dialog. Results are checked against the store through ListSchemes and SchemeRows, and
 * against exported files read back through SchemeFileConnection.
 */
#include "DialogTestSupport.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "dialogs/TFrmInputWay.h"
#include "dialogs/TFrmOpenWay.h"
#include "dialogs/TFrmOutputWay.h"
#include "dialogs/TFrmSaveWay.h"
#include "model/TprintScene.h"
#include "model/TptText.h"
#include "store/SchemeFile.h"
#include "store/SchemeStore.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

const QString kModule = QStringLiteral("销售");

QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// A scheme store in a temporary folder holding "发货单" (the sample delivery
// note), "收据" and "Note" of the module, and a scheme of another module.
class SchemeDialogsTest : public ::testing::Test
{
protected:
    // Three schemes are stored under kModule: the sample note as "发货单", and a 148 × 210 receipt
    // with one text item saved as both "收据" and "Note". The receipt is also stored under "采购", so
    // the tests can check that schemes of another module are never listed.
    void SetUp() override
    {
        ASSERT_TRUE(EnsureSchemeTables(store.Db(), 0).Ok());
        const std::unique_ptr<TprintScene> note = BuildDeliveryNote();
        ASSERT_TRUE(SaveScheme(store.Db(), *note, kModule, QStringLiteral("发货单")).Ok());
        TprintScene receipt(kModule, 148, 210);
        receipt.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("收据"));
        ASSERT_TRUE(SaveScheme(store.Db(), receipt, kModule, QStringLiteral("收据")).Ok());
        ASSERT_TRUE(SaveScheme(store.Db(), receipt, kModule, QStringLiteral("Note")).Ok());
        ASSERT_TRUE(
            SaveScheme(store.Db(), receipt, QStringLiteral("采购"), QStringLiteral("订单")).Ok());
        connection = PrintConnection{store.ConnectionName(), 0};
    }

    // The dialog lists are compared with this order, not with literal names. A failed read adds a
    // failed expectation and returns an empty list.
    QStringList StoredNames() const
    {
        const Result<QStringList> names = ListSchemes(store.Db(), kModule);
        EXPECT_TRUE(names.Ok());
        return names.Ok() ? names.Value() : QStringList();
    }
    std::vector<Message> Messages() const { return prompter.Messages(); }
    static QListWidget* List(QWidget& dialog, const char* name)
    {
        return dialog.findChild<QListWidget*>(QString::fromLatin1(name));
    }

    SqliteFile store;
    PrintConnection connection;
    RecordingPrompter prompter;
    QueuedFileChooser files;
    QTemporaryDir folder;
};

Message Info(const QString& text)
{
    return {Message::Kind::Info, kPromptTitle, text};
}

Message Question(const QString& text)
{
    return {Message::Kind::Question, kPromptTitle, text};
}

} // namespace

// ---- open

TEST_F(SchemeDialogsTest, OpenListsTheModulesSchemesAndOpensTheSelectedOne)
{
    // Execute blocks on the modal dialog, so the Open click is queued first. The name returned is
    // the one in row 1.
    TFrmOpenWay dialog(connection, kModule, QString(), prompter);
    EXPECT_EQ(kOpenSchemeCaption, dialog.windowTitle());
    QListWidget* list = List(dialog, "LstWay");
    EXPECT_EQ(StoredNames(), ListTexts(*list));
    EXPECT_EQ(3, list->count());
    list->setCurrentRow(1);
    ClickWhenModal(QStringLiteral("BtnOpen"));
    EXPECT_EQ(std::optional<QString>(StoredNames()[1]), dialog.Execute());
    EXPECT_TRUE(Messages().empty());
}

// A current name that is not stored ("新建方案") falls back to the first row.
TEST_F(SchemeDialogsTest, OpenSelectsTheCurrentSchemeOrTheFirst)
{
    const QStringList stored = StoredNames();
    const struct {
        QString current;
        int row;
    } cases[] = {
        {stored[2], 2},
        {stored[1], 1},
        {QStringLiteral("新建方案"), 0},
    };
    for (const auto& c : cases) {
        TFrmOpenWay dialog(connection, kModule, c.current, prompter);
        EXPECT_EQ(c.row, List(dialog, "LstWay")->currentRow()) << c.current.toStdString();
        dialog.BtnOpenClick();
        EXPECT_EQ(stored[c.row], dialog.PickedName());
    }
}

TEST_F(SchemeDialogsTest, OpenWithoutASelectionDoesNothingCancelGivesNoName)
{
    TFrmOpenWay dialog(connection, kModule, QString(), prompter);
    // With no selection, Open neither accepts nor picks a name; Cancel then makes Execute return
    // no name.
    List(dialog, "LstWay")->clearSelection();
    dialog.BtnOpenClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    EXPECT_TRUE(dialog.PickedName().isEmpty());
    ClickWhenModal(QStringLiteral("BtnCancel"));
    EXPECT_EQ(std::nullopt, dialog.Execute());
}

TEST_F(SchemeDialogsTest, OpenOnAStoreWithoutSchemeTablesSaysSo)
{
    SqliteFile empty;
    // The store has no scheme tables, so the list stays empty and exactly one error is shown. Only
    // the start of its text is checked.
    TFrmOpenWay dialog(PrintConnection{empty.ConnectionName(), 0}, kModule, QString(), prompter);
    EXPECT_EQ(0, List(dialog, "LstWay")->count());
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(Message::Kind::Error, Messages()[0].kind);
    EXPECT_TRUE(Messages()[0].text.startsWith(kReadSchemeFailed));
}

// ---- save and delete

TEST_F(SchemeDialogsTest, SaveProposesTheCurrentNameAndAsksBeforeReplacing)
{
    // The proposed name is filled in and fully selected, so typing replaces it.
    TFrmSaveWay dialog(connection, kModule, QStringLiteral("发货单"), prompter);
    EXPECT_EQ(kSaveWayCaption, dialog.windowTitle());
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("EdtFanan"));
    EXPECT_EQ(QStringLiteral("发货单"), name->text());
    EXPECT_EQ(QStringLiteral("发货单"), name->selectedText());
    EXPECT_EQ(StoredNames(), ListTexts(*List(dialog, "ListBox1")));

    // A name already stored asks before replacing it. "No" keeps the dialog open, and "yes"
    // accepts the same name, so the same question is asked twice.
    prompter.QueueAnswer(false);
    dialog.BtnSaveClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    prompter.QueueAnswer(true);
    dialog.BtnSaveClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(QStringLiteral("发货单"), dialog.ConfirmedName());
    EXPECT_EQ(
        (std::vector<Message>{Question(kSchemeExistsOverwrite), Question(kSchemeExistsOverwrite)}),
        Messages());
}

TEST_F(SchemeDialogsTest, SaveUnderANewNameAsksNothing)
{
    // A name that differs from a stored one only in letter case is new.
    for (const QString& typed : {QStringLiteral("新方案"), QStringLiteral("note")}) {
        // Each name gets its own prompter, so any question asked for either one shows.
        RecordingPrompter asked;
        TFrmSaveWay dialog(connection, kModule, typed, asked);
        ClickWhenModal(QStringLiteral("BtnSave"));
        EXPECT_EQ(std::optional<QString>(typed), dialog.Execute());
        EXPECT_TRUE(asked.Messages().empty()) << typed.toStdString();
    }
}

TEST_F(SchemeDialogsTest, SaveTakesAClickedEntryAndRefusesAnEmptyName)
{
    // An empty name gives one error message and does not accept.
    TFrmSaveWay dialog(connection, kModule, QString(), prompter);
    dialog.BtnSaveClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    EXPECT_EQ((std::vector<Message>{{Message::Kind::Error, kPromptTitle, kSchemeNameEmpty}}),
              Messages());
    QListWidget* list = List(dialog, "ListBox1");
    // The dialog is shown so the list is laid out and the simulated click lands on the second
    // entry, which copies its text into the name field.
    dialog.show();
    const QRect entry = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(list->item(1)->text(),
              dialog.findChild<QLineEdit*>(QStringLiteral("EdtFanan"))->text());
}

TEST_F(SchemeDialogsTest, DeleteAsksAndNoChangesNothing)
{
    TFrmSaveWay dialog(connection, kModule, QString(), prompter);
    QListWidget* list = List(dialog, "ListBox1");
    const QStringList before = StoredNames();
    const int row = static_cast<int>(before.indexOf(QStringLiteral("发货单")));
    list->setCurrentRow(row);
    // A copy of the scheme's rows in every table, to prove that answering "no" leaves them
    // untouched.
    std::vector<std::vector<QStringList>> rows;
    for (const QString& table : SchemeTableNames())
        rows.push_back(SchemeRows(store.Db(), table, kModule, QStringLiteral("发货单")));

    prompter.QueueAnswer(false);
    dialog.BtnDeleteClick();
    EXPECT_EQ(before, StoredNames());
    EXPECT_EQ(before, ListTexts(*list));
    for (int i = 0; i < SchemeTableNames().size(); ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)],
                  SchemeRows(store.Db(), SchemeTableNames()[i], kModule, QStringLiteral("发货单")));

    // "Yes" removes the scheme from the store, from the list and from every scheme table, while
    // the dialog stays open.
    prompter.QueueAnswer(true);
    dialog.BtnDeleteClick();
    QStringList after = before;
    after.removeAll(QStringLiteral("发货单"));
    EXPECT_EQ(after, StoredNames());
    EXPECT_EQ(after, ListTexts(*list));
    for (const QString& table : SchemeTableNames())
        EXPECT_TRUE(SchemeRows(store.Db(), table, kModule, QStringLiteral("发货单")).empty())
            << table.toStdString();
    EXPECT_EQ((std::vector<Message>{Question(QStringLiteral("是否删除［发货单］方案？")),
                                    Question(QStringLiteral("是否删除［发货单］方案？"))}),
              Messages());
    // The dialog stays open for more.
    EXPECT_NE(QDialog::Accepted, dialog.result());
}

// ---- export

TEST_F(SchemeDialogsTest, ExportWritesOneFileWithASingleExtension)
{
    // Both "out" and "out.qvp" must give the single file "out.qvp": the extension is added only
    // when it is missing.
    for (const QString& typed : {QStringLiteral("out"), QStringLiteral("out.qvp")}) {
        QTemporaryDir target;
        RecordingPrompter told;
        QueuedFileChooser chooser;
        chooser.QueueFile(target.filePath(typed));
        TFrmOutputWay dialog(connection, kModule, told, chooser);
        EXPECT_EQ(kOutputWayCaption, dialog.windowTitle());
        QListWidget* list = List(dialog, "CheckListBox1");
        EXPECT_EQ(StoredNames(), ListTexts(*list));
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(Qt::Unchecked, list->item(i)->checkState());
        // Every entry starts unticked; only "发货单" is ticked, so the file must hold only that
        // scheme.
        list->item(static_cast<int>(StoredNames().indexOf(QStringLiteral("发货单"))))
            ->setCheckState(Qt::Checked);
        dialog.BtnOkClick();

        EXPECT_EQ(QStringList{QStringLiteral("out.qvp")}, FolderFiles(target.path()))
            << typed.toStdString();
        // The chooser is asked once, as a save question, with the module as the proposed name and
        // the export filter.
        ASSERT_EQ(1u, chooser.Questions().size());
        EXPECT_TRUE(chooser.Questions()[0].save);
        EXPECT_EQ(kModule, chooser.Questions()[0].proposedName);
        EXPECT_EQ(kExportFileFilter, chooser.Questions()[0].filter);
        EXPECT_EQ(std::vector<Message>{Info(kExportSucceeded)}, told.Messages());
        SchemeFileConnection file(target.filePath(QStringLiteral("out.qvp")),
                                  SchemeFileConnection::Mode::Read);
        const Result<QStringList> names = ReadSchemeFileNames(file.Db(), kModule);
        ASSERT_TRUE(names.Ok());
        EXPECT_EQ(QStringList{QStringLiteral("发货单")}, names.Value());
    }
}

TEST_F(SchemeDialogsTest, ExportSelectAllTicksEverySchemeAndTheDialogStaysOpen)
{
    files.QueueFile(folder.filePath(QStringLiteral("all")));
    TFrmOutputWay dialog(connection, kModule, prompter, files);
    dialog.BtnSelectAllClick();
    // After OK, the dialog is still open, so Cancel closes it and lets Execute return.
    WhenModal([](QWidget& d) {
        d.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
        // Still open after the export: cancel ends it.
        if (d.isVisible())
            d.findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
    });
    dialog.Execute();
    SchemeFileConnection file(folder.filePath(QStringLiteral("all.qvp")),
                              SchemeFileConnection::Mode::Read);
    const Result<QStringList> names = ReadSchemeFileNames(file.Db(), kModule);
    ASSERT_TRUE(names.Ok());
    // Select-all ticks every scheme of the module, so the file holds the same names as the store,
    // in the same order.
    EXPECT_EQ(StoredNames(), names.Value());
    EXPECT_EQ(std::vector<Message>{Info(kExportSucceeded)}, Messages());
}

TEST_F(SchemeDialogsTest, ExportThatCannotStartWritesNothing)
{
    const struct {
        const char* what;
        bool tick;
        QString chosen; // empty: the file dialog is cancelled
        std::vector<Message> messages;
        std::size_t questions;
    } cases[] = {
        {"nothing ticked", false, QStringLiteral("a"), {Info(kTickAScheme)}, 0},
        {"file dialog cancelled", true, QString(), {}, 1},
    };
    for (const auto& c : cases) {
        RecordingPrompter told;
        QueuedFileChooser chooser;
        if (!c.chosen.isEmpty())
            chooser.QueueFile(folder.filePath(c.chosen));
        TFrmOutputWay dialog(connection, kModule, told, chooser);
        if (c.tick)
            dialog.BtnSelectAllClick();
        dialog.BtnOkClick();
        EXPECT_EQ(c.messages, told.Messages()) << c.what;
        EXPECT_EQ(c.questions, chooser.Questions().size()) << c.what;
        EXPECT_EQ(QStringList(), FolderFiles(folder.path())) << c.what;
    }
}

TEST_F(SchemeDialogsTest, ExportToAFolderThatIsNotThereSaysSoAndWritesNothing)
{
    // The subfolder does not exist, so writing fails with an error that starts with
    // kFileNotWritten. OK stays enabled so the export can be tried again.
    files.QueueFile(folder.filePath(QStringLiteral("missing/out")));
    TFrmOutputWay dialog(connection, kModule, prompter, files);
    dialog.BtnSelectAllClick();
    dialog.BtnOkClick();
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(Message::Kind::Error, Messages()[0].kind);
    EXPECT_TRUE(Messages()[0].text.startsWith(kFileNotWritten)) << Messages()[0].text.toStdString();
    EXPECT_EQ(QStringList(), FolderFiles(folder.path()));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->isEnabled());
}

// ---- import

TEST_F(SchemeDialogsTest, ImportRenamesATakenNameEachTime)
{
    const QString path = folder.filePath(QStringLiteral("note.qvp"));
    ASSERT_TRUE(ExportSchemes(store.Db(), kModule, {QStringLiteral("发货单")}, path).Ok());
    // Each import of the same "发货单" finds its name taken and appends "~1" to the taken name, first
    // giving "发货单~1" and then "发货单~1~1".
    for (const QString& expected : {QStringLiteral("发货单~1"), QStringLiteral("发货单~1~1")}) {
        RecordingPrompter told;
        QueuedFileChooser chooser;
        chooser.QueueFile(path);
        TFrmInputWay dialog(connection, kModule, told, chooser);
        EXPECT_EQ(kInputWayCaption, dialog.windowTitle());
        // Anything other than one listed, ticked entry is cancelled, so the test fails through
        // Execute instead of hanging on the dialog.
        WhenModal([](QWidget& d) {
            QListWidget* list = List(d, "CheckListBox1");
            // Listed and ticked.
            if (list->count() == 1 && list->item(0)->checkState() == Qt::Checked)
                d.findChild<QPushButton*>(QStringLiteral("BtnImport"))->click();
            else
                d.findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
        });
        EXPECT_TRUE(dialog.Execute()) << expected.toStdString();
        EXPECT_EQ(QStringList{expected}, dialog.ImportedNames());
        EXPECT_EQ(std::vector<Message>{Info(kImportSucceeded)}, told.Messages());
        ASSERT_EQ(1u, chooser.Questions().size());
        EXPECT_FALSE(chooser.Questions()[0].save);
        EXPECT_EQ(kImportFileFilter, chooser.Questions()[0].filter);
        // The imported copy has exactly the rows of the original in every scheme table.
        for (const QString& table : SchemeTableNames())
            EXPECT_EQ(SchemeRows(store.Db(), table, kModule, QStringLiteral("发货单")),
                      SchemeRows(store.Db(), table, kModule, expected))
                << table.toStdString();
    }
    EXPECT_TRUE(StoredNames().contains(QStringLiteral("发货单~1~1")));
    // Three stored schemes plus two imports.
    EXPECT_EQ(5, StoredNames().size());
}

TEST_F(SchemeDialogsTest, ImportOfAFileThatIsNoSchemeFileSaysSoAndChangesNothing)
{
    const QString damaged = folder.filePath(QStringLiteral("damaged.qvp"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("not a database at all").repeated(200));
    }
    const QString otherModule = folder.filePath(QStringLiteral("other.qvp"));
    ASSERT_TRUE(
        ExportSchemes(store.Db(), QStringLiteral("采购"), {QStringLiteral("订单")}, otherModule)
            .Ok());
    const QString wrongName = folder.filePath(QStringLiteral("note.mdb"));
    ASSERT_TRUE(QFile::copy(otherModule, wrongName));
    // Random bytes, a missing path and a scheme file with the wrong extension all count as not a
    // scheme file. A valid file holding only another module's scheme gives kNoSchemeToImport. Each
    // case shows one Info message and leaves the store unchanged.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {damaged, kNotASchemeFile},
        {folder.filePath(QStringLiteral("missing.qvp")), kNotASchemeFile},
        {wrongName, kNotASchemeFile},
        {otherModule, kNoSchemeToImport},
    };
    const QStringList before = StoredNames();
    for (const auto& c : cases) {
        RecordingPrompter told;
        QueuedFileChooser chooser;
        chooser.QueueFile(c.path);
        TFrmInputWay dialog(connection, kModule, told, chooser);
        EXPECT_FALSE(dialog.Execute()) << c.path.toStdString();
        EXPECT_EQ(std::vector<Message>{Info(c.message)}, told.Messages()) << c.path.toStdString();
        EXPECT_EQ(before, StoredNames());
    }
    // The failed open of the missing path does not create it.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing.qvp"))));
}

TEST_F(SchemeDialogsTest, ImportWithNothingTickedSaysSoAndStays)
{
    const QString path = folder.filePath(QStringLiteral("two.qvp"));
    ASSERT_TRUE(
        ExportSchemes(store.Db(), kModule, {QStringLiteral("收据"), QStringLiteral("Note")}, path)
            .Ok());
    TFrmInputWay dialog(connection, kModule, prompter, files);
    ASSERT_TRUE(dialog.OpenFile(path));
    QListWidget* list = List(dialog, "CheckListBox1");
    // Sorted before comparing, because the list order is not fixed; every entry of the opened file
    // starts ticked.
    QStringList listed = ListTexts(*list);
    listed.sort();
    EXPECT_EQ((QStringList{QStringLiteral("Note"), QStringLiteral("收据")}), listed);
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(Qt::Checked, list->item(i)->checkState());
        list->item(i)->setCheckState(Qt::Unchecked);
    }
    // With everything unticked, Import says so and keeps the dialog open.
    dialog.BtnImportClick();
    EXPECT_NE(QDialog::Accepted, dialog.result());
    EXPECT_EQ(std::vector<Message>{Info(kTickAScheme)}, Messages());

    // Only the ticked one comes in.
    list->findItems(QStringLiteral("Note"), Qt::MatchExactly)
        .constFirst()
        ->setCheckState(Qt::Checked);
    dialog.BtnImportClick();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    // "Note" is already stored, so it comes in as "Note~1", and the store grows from 3 to 4.
    EXPECT_EQ(QStringList{QStringLiteral("Note~1")}, dialog.ImportedNames());
    EXPECT_EQ(4, StoredNames().size());
}

TEST_F(SchemeDialogsTest, ACancelledFileDialogImportsNothing)
{
    TFrmInputWay dialog(connection, kModule, prompter, files);
    // No file is queued, so the file dialog counts as cancelled: Execute returns false and nothing
    // is said.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(1u, files.Questions().size());
}
