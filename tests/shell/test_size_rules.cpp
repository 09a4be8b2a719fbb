// The window-size rules and the command line, without a window.
#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "shell/window_size.h"

namespace zqt {
namespace {

// Checks pure calculations on plain structs: the first window rectangle from the screen size, the
// metrics kept from a size message, the frame rebuilt from saved settings, and the start-list name
// taken from an argument. The size message and the restore are inverses, so one case feeds the
// restored frame back through the size message and expects the saved numbers again. The case
// values sit on both sides of each limit: a screen width of 1001 gives the 1000 by 740 window,
// while 1000 still gives 780 by 580.
TEST(InitialWindowSize, ChosenByScreenWidthAndCentred) {
    struct Case {
        int32_t screen_w, screen_h, w, h;
    };
    const Case cases[] = {
        {1001, 800, 1000, 740}, {1000, 800, 780, 580},   {781, 600, 780, 580},
        {780, 600, 620, 460},   {1280, 1024, 1000, 740}, {640, 480, 620, 460},
    };
    for (const auto& c : cases) {
        WindowRect r = initial_window_rect(c.screen_w, c.screen_h);
        EXPECT_EQ(r.width, c.w) << c.screen_w;
        EXPECT_EQ(r.height, c.h) << c.screen_w;
        EXPECT_EQ(r.x, (c.screen_w - c.w) / 2) << c.screen_w;
        EXPECT_EQ(r.y, (c.screen_h - c.h) / 2) << c.screen_w;
    }
}

TEST(InitialWindowSize, CentringTruncatesTowardZero) {
    // A display narrower than the window: (600 - 620) / 2 = -10, (455 - 460) / 2 = -2.
    WindowRect r = initial_window_rect(600, 455);
    EXPECT_EQ(r.x, -10);
    EXPECT_EQ(r.y, -2);
    r = initial_window_rect(781, 601);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 10);
}

TEST(SizeMessage, SmallClientClampsWidthAndFrameHeight) {
    ShellState shell;
    SavedSettings saved;
    apply_size_message(shell, saved, 300, 100, 300, 100, FrameParts{20, 4, 4, 0});
    EXPECT_EQ(saved.client_width, 520);
    EXPECT_EQ(shell.raw_client_width, 300);
    EXPECT_EQ(saved.client_height, 100);
    // The frame would be 100 + 20 + 2 * 4 = 128 high and is raised to 260; the client height
    // beside it stays as sent.
    EXPECT_EQ(saved.frame_height, 260);
    EXPECT_EQ(shell.sized_width, 300);
    EXPECT_EQ(shell.sized_height, 100);
}

TEST(SizeMessage, LargeClientKeepsItsSizeAndAddsTheFrame) {
    ShellState shell;
    SavedSettings saved;
    apply_size_message(shell, saved, 780, 540, 780, 540, FrameParts{22, 4, 4, 0});
    EXPECT_EQ(saved.client_width, 780);
    EXPECT_EQ(shell.raw_client_width, 780);
    EXPECT_EQ(saved.client_height, 540);
    EXPECT_EQ(saved.frame_height, 540 + 22 + 8);
    // Under a menu bar the client is lower; the frame is as high as before.
    apply_size_message(shell, saved, 780, 520, 780, 520, FrameParts{22, 4, 4, 20});
    EXPECT_EQ(saved.client_height, 520);
    // 520 + 20 for the menu + 22 + 8 is 570 again, so a menu bar that comes or goes does not
    // change the saved frame height.
    EXPECT_EQ(saved.frame_height, 540 + 22 + 8);
}

TEST(RestoreSavedSize, FitsOrIsPulledInsideTheScreen) {
    const FrameParts parts{22, 4, 4, 0};
    {
        // The saved client width gets its borders back.
        SavedSettings saved;
        saved.client_width = 700;
        saved.frame_height = 500;
        saved.client_height = 500;
        // 700 + 2 * 4 = 708 wide, centred at (1024 - 708) / 2 = 158 and (768 - 500) / 2 = 134.
        EXPECT_EQ(restored_frame_rect(saved, 1024, 768, parts), (WindowRect{158, 134, 708, 500}));
        EXPECT_EQ(saved.client_width, 700);
    }
    {
        SavedSettings saved;
        saved.client_width = 1200;
        saved.frame_height = 900;
        saved.client_height = 900;
        // 1208 by 900 does not fit: the centred position would be negative, so the frame gets a
        // margin of 10 on every side, 1024 - 20 by 768 - 20.
        EXPECT_EQ(restored_frame_rect(saved, 1024, 768, parts), (WindowRect{10, 10, 1004, 748}));
        EXPECT_EQ(saved.client_width, 1004 - 8);
        EXPECT_EQ(saved.client_height, 748 - 22 - 8);
        // The pulled-in frame is 748 high, yet the saved frame height keeps the old 900.
        EXPECT_EQ(saved.frame_height, 900);
    }
    {
        // A difference of -1 halves to 0: the frame stays at the edge, unchanged.
        SavedSettings saved;
        saved.client_width = 1017;
        saved.frame_height = 700;
        // 1017 + 8 = 1025 is one wider than the screen, but the test for a fit sees the halved
        // difference, which is 0.
        EXPECT_EQ(restored_frame_rect(saved, 1024, 768, parts), (WindowRect{0, 34, 1025, 700}));
    }
}

TEST(RestoreSavedSize, ARestoredFrameSizesItsClientAsSaved) {
    for (const int32_t menu : {0, 20}) {
        const FrameParts parts{22, 4, 4, menu};
        ShellState shell;
        SavedSettings saved;
        saved.client_width = 812;
        saved.frame_height = 613;
        const WindowRect r = restored_frame_rect(saved, 1280, 1024, parts);
        // The client that such a frame leaves: 613 - 30 = 583 high without a menu, 563 with one of
        // 20.
        const int32_t client_w = r.width - 8, client_h = r.height - 22 - 8 - menu;
        apply_size_message(shell, saved, client_w, client_h, client_w, client_h, parts);
        EXPECT_EQ(saved.client_width, 812) << menu;
        EXPECT_EQ(saved.frame_height, 613) << menu;
    }
}

TEST(CommandLine, StartListNameFromTheArgument) {
    struct Case {
        const char* arg;
        std::string field;
    };
    // The name field is 30 characters wide and padded with blanks.
    const std::string blanks(30, ' ');
    const Case cases[] = {
        {nullptr, "START.ZQT" + blanks.substr(9)},
        {"MY.ZQT", "MY.ZQT" + blanks.substr(6)},
        {"GROUP1.ZQT rest of line", "GROUP1.ZQT" + blanks.substr(10)},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {"", blanks},
    };
    for (const auto& c : cases) {
        FileNames names;
        apply_command_line(names, c.arg);
        // A null argument falls back to the default name, a blank ends the name, and 40 characters
        // are cut to 30.
        EXPECT_EQ(names.field(kStartList), c.field) << (c.arg ? c.arg : "(none)");
    }
}

}  // namespace
}  // namespace zqt
