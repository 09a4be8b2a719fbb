// The whole process on the record window system: its exit status and the
// group lock.
#include <chrono>

#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "store/group_lock.h"

namespace zqt {
namespace {

using test::ShellTest;
using RunProgram = ShellTest;

TEST_F(RunProgram, AnotherProgramInTheGroupIsShownAndEndsTheRun) {
    install_distribution();
    const GroupLock other = lock_group(std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    EXPECT_EQ(run_program(*program, "\\ZQT2O\\START.ZQT"), 5);
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Another ZQT/2 Program Is Using This Group");
    EXPECT_EQ(rec.message_boxes()[0].title, "ZqtOS2");
    EXPECT_EQ(rec.message_boxes()[0].icon, ws::MbIcon::Warning);
    EXPECT_FALSE(dir.exists("LOG.ZQT"));  // no start-up ran
}

TEST_F(RunProgram, AFailedStartUpEndsWithStatusOne) {
    EXPECT_EQ(run_program(*program, "NOSUCH.ZQT"), 1);
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Open Failed For Start List : NOSUCH.ZQT");
}

}  // namespace
}  // namespace zqt
