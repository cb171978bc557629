// The kept copies of the database as the windows use them: one copy per
// button at most.
#include "UiTestSupport.h"

#include "store/Backups.h"
#include "widgets/FormBase.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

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

} // namespace
} // namespace corvex::test
