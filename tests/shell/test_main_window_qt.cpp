// The real main window, off-screen: title, size, the title screen's
// picture, and the close through the destroy path.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/test_support.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/shell_fixture.h"
#include "shell/window_size.h"
#include "store/colour_index.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

bool is_png(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

TEST(MainWindowQt, OpensPaintsTheTitleScreenAndClosesOnce) {
    test::ScratchDir dir;
    test::install_distribution(dir);
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    open_main_window(*program);
    const ws::Window frame = program->shell.frame;
    const ws::Window client = program->shell.client;
    ASSERT_TRUE(ws::is_window(frame));
    EXPECT_EQ(ws::query_window_text(frame), "ZQT/2 V2.1B For OS/2");
    const WindowRect expected = initial_window_rect(ws::query_sys_value(ws::SysValue::ScreenWidth),
                                                    ws::query_sys_value(ws::SysValue::ScreenHeight));
    const ws::WindowPos pos = ws::query_window_pos(frame);
    EXPECT_EQ(pos.cx, expected.width);
    EXPECT_EQ(pos.cy, expected.height);
    EXPECT_EQ(pos.x, expected.x);
    EXPECT_EQ(pos.y, expected.y);

    // The first paint is the start-up paint: its picture is the title screen.
    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path title_png = shots / "start_screen.png";
    fs::remove(title_png);
    ASSERT_TRUE(ws::save_window_image(client, title_png.string()));
    EXPECT_EQ(program->shell.startup_outcome, 1);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    const std::string picture = test::read_file(title_png);
    ASSERT_TRUE(is_png(picture));

    // A window of the same size filled with one colour compresses far smaller.
    const ws::StdWindow blank = ws::create_std_window(
        "blank", [](ws::Window w, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) -> ws::MsgResult {
            if (msg != ws::Msg::Paint) return ws::default_window_proc(w, msg, mp1, mp2);
            ws::PsHandle ps = ws::begin_paint(w);
            ps->fill_rect(ws::query_window_rect(w), CLR_DARKGRAY);
            return 0;
        });
    ws::set_window_pos(blank.frame, pos.x, pos.y, pos.cx, pos.cy, ws::SWP_MOVE | ws::SWP_SIZE);
    const fs::path blank_png = shots / "blank_reference.png";
    ASSERT_TRUE(ws::save_window_image(blank.client, blank_png.string()));
    const std::string reference = test::read_file(blank_png);
    EXPECT_GT(picture.size(), reference.size() + 2000) << picture.size() << " vs " << reference.size();
    ws::destroy_window(blank.frame);

    // Close: the message loop ends, destroying the frame runs the shutdown once.
    fs::remove(dir / "ZQT2O/PARMS.ZQT");
    ws::post_msg(client, ws::Msg::Close);
    ws::run_message_loop();
    close_main_window(*program);
    EXPECT_FALSE(ws::is_window(frame));
    EXPECT_EQ(program->shell.shutdown_started, 99);
    EXPECT_TRUE(dir.exists("ZQT2O/PARMS.ZQT"));
}

// The real frame: a start and an exit from a screen with a menu bar, the
// window never sized by hand, write back the size the start read.
TEST(MainWindowQt, AStartAndAnExitFromTheChartKeepTheSavedSize) {
    test::ScratchDir dir;
    test::install_distribution(dir);
    // A width of 700 (characters 8 and 9 code it): the sample's 800 would not
    // fit the off-screen display and be pulled in.
    std::string parameters = dir.read("ZQT2O/PARMS.ZQT");
    ASSERT_GT(parameters.size(), 9u);
    parameters[7] = char(32 + 7);
    parameters[8] = char(32 + 0);
    dir.write("ZQT2O/PARMS.ZQT", parameters);
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    open_main_window(*program);
    ASSERT_TRUE(
        ws::save_window_image(program->shell.client, (fs::temp_directory_path() / "zqt-w1.png").string()));
    fs::remove(fs::temp_directory_path() / "zqt-w1.png");
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::query_window_rect(program->shell.client).x_right, 700);
    ws::send_msg(program->shell.client, ws::Msg::Control, ws::make_param(100, ws::NOTIFY_ENTER),
                 ws::window_from_id(program->shell.client, 100));
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    ASSERT_NE(ws::frame_menu(program->shell.frame), 0);
    ws::post_msg(program->shell.client, ws::Msg::Close);
    ws::run_message_loop();
    close_main_window(*program);
    EXPECT_EQ(program->shell.shutdown_started, 99);
    EXPECT_EQ(dir.read("ZQT2O/PARMS.ZQT"), parameters);
}

}  // namespace
}  // namespace zqt
