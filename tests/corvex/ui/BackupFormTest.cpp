// The kept copies of the database as the windows use them: one copy per
// button at most, the list of copies, and "恢复备份" from the main window.
#include "UiTestSupport.h"

#include "app/BackupsModel.h"
#include "app/TBackupForm.h"
#include "store/Backups.h"
#include "store/TableModel.h"
#include "texts/AppTexts.h"
#include "widgets/FormBase.h"
#include "widgets/TableGrid.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

/// Runs `act` on the restore window once it is up, then closes it.
void whenRestoreWindowIsUp(ProgramFixture& fx, const std::function<void(TBackupForm&)>& act)
{
    QTimer::singleShot(0, fx.main.get(), [&fx, act] {
        auto* dialog = fx.main->findChild<TBackupForm*>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        act(*dialog);
        dialog->findChild<QPushButton*>(u"Button2"_s)->click();
    });
}

TEST(BackupsTest, OneButtonKeepsAtMostOneCopy)
{
    ProgramFixture fx;
    ASSERT_TRUE(listBackups(*fx.session).empty());

    // Two operations that rewrite many rows, inside one handler of a window.
    FormBase* form = fx.find<FormBase>(u"LimitForm"_s);
    form->guarded([&fx] {
        fx.session->keepBackup(BackupReason::Reset);
        fx.session->keepBackup(BackupReason::FixedLessons);
    });
    EXPECT_EQ(listBackups(*fx.session).size(), 1u);

    // The main window's operations, each its own action.
    fx.button(u"BitBtn5"_s)->click();
    ASSERT_EQ(listBackups(*fx.session).size(), 2u);
    EXPECT_EQ(listBackups(*fx.session).front().operation, u"排课"_s);
    fx.button(u"BitBtn6"_s)->click();
    EXPECT_EQ(listBackups(*fx.session).size(), 3u);
}

TEST(BackupsTest, ListShowsTheCopiesNewestFirst)
{
    ProgramFixture fx;
    QDateTime time(QDate(2024, 9, 2), QTime(8, 30, 5));
    fx.session->setClock([&time] { return time; });
    fx.session->keepBackup(BackupReason::Schedule);
    time = time.addSecs(90);
    fx.session->keepBackup(BackupReason::ResetAll);

    BackupsModel model(*fx.session);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.reload();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    const auto cell = [&model](int row, int column) {
        return model.index(row, column).data().toString();
    };
    EXPECT_EQ(cell(0, BackupsModel::Time), u"2024-09-02 08:31:35"_s);
    EXPECT_EQ(cell(0, BackupsModel::Operation), u"全部清空"_s);
    EXPECT_EQ(cell(1, BackupsModel::Time), u"2024-09-02 08:30:05"_s);
    EXPECT_EQ(cell(1, BackupsModel::Operation), u"排课"_s);
    // The size in kilobytes, one decimal.
    const qint64 bytes = model.backup(1).bytes;
    ASSERT_GT(bytes, 0);
    EXPECT_EQ(cell(1, BackupsModel::Size), u"%1 KB"_s.arg(bytes / 1024.0, 0, 'f', 1));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), texts::restoreTimeColumn);
}

TEST(BackupsTest, RestoreFromTheMainWindowBringsTheDatabaseBack)
{
    ProgramFixture fx;
    Database& db = fx.session->db();
    const QStringList before = dumpTables(db);
    fx.button(u"BitBtn5"_s)->click(); // scheduling keeps a copy first
    ASSERT_EQ(listBackups(*fx.session).size(), 1u);
    const QString copyTime = BackupsModel::timeText(listBackups(*fx.session).front());

    // An edit in an open window after the copy.
    FormBase* subjects = fx.open(u"BitBtn4"_s, u"LimitForm"_s);
    TableModel* grid = subjects->findChild<TableGrid*>(u"DBGrid1"_s)->tableModel();
    ASSERT_TRUE(grid->setData(grid->index(0, 1), u"音乐"_s));
    const QStringList changed = dumpTables(db);
    ASSERT_NE(changed, before);

    // "no" changes nothing.
    fx.prompter.clear();
    whenRestoreWindowIsUp(fx, [](TBackupForm& dialog) {
        EXPECT_EQ(dialog.model().rowCount(), 1);
        dialog.findChild<QPushButton*>(u"Button1"_s)->click();
        EXPECT_FALSE(dialog.restored());
    });
    fx.button(u"BitBtn13"_s)->click();
    ASSERT_EQ(fx.prompter.messages().size(), 1u);
    EXPECT_EQ(fx.prompter.messages()[0].kind, Message::Kind::Question);
    EXPECT_EQ(fx.prompter.messages()[0].byDefault, Message::Default::No);
    EXPECT_EQ(dumpTables(db), changed);
    EXPECT_TRUE(subjects->isVisible());

    // "yes" puts the copy back and tells where the database as it was went.
    fx.prompter.clear();
    fx.prompter.queueAnswer(true);
    whenRestoreWindowIsUp(fx, [](TBackupForm& dialog) {
        dialog.findChild<QPushButton*>(u"Button1"_s)->click();
        EXPECT_TRUE(dialog.restored());
        // The database as it was before the restore is a copy too.
        EXPECT_EQ(dialog.model().rowCount(), 2);
    });
    fx.button(u"BitBtn13"_s)->click();
    EXPECT_EQ(dumpTables(db), before);
    ASSERT_EQ(fx.prompter.messages().size(), 2u);
    EXPECT_EQ(fx.prompter.messages()[0].text, texts::restoreQuestion.arg(copyTime, u"排课"_s));
    const std::vector<BackupInfo> copies = listBackups(*fx.session);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(fx.prompter.messages()[1].text,
              texts::restoreDone.arg(copyTime, u"排课"_s, copies.front().name));
    EXPECT_EQ(fx.session->params().TimetableReset, 1); // read again from the copy

    // The open window went and shows the restored table when opened again.
    EXPECT_FALSE(subjects->isVisible());
    fx.open(u"BitBtn4"_s, u"LimitForm"_s);
    EXPECT_EQ(grid->index(0, 1).data().toString(), u"语文"_s);
    EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::InSubjects);
}

TEST(BackupsTest, RestoreWindowWithoutCopiesSaysSo)
{
    ProgramFixture fx;
    whenRestoreWindowIsUp(fx, [](TBackupForm& dialog) {
        EXPECT_EQ(dialog.model().rowCount(), 0);
        EXPECT_FALSE(dialog.findChild<QPushButton*>(u"Button1"_s)->isEnabled());
        EXPECT_EQ(dialog.findChild<QLabel*>(u"Label2"_s)->text(), texts::restoreNoBackups);
    });
    fx.button(u"BitBtn13"_s)->click();
    EXPECT_TRUE(fx.prompter.messages().empty());
}

} // namespace
} // namespace corvex::test
