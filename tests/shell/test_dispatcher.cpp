// WndProc: routing by screen mode, the switch protocol, the destroy path.
#include <gtest/gtest.h>

#include "shell/screen_switch.h"
#include "shell/shell_fixture.h"
#include "shell/start_screen.h"

namespace zqt {
namespace {

using test::ShellTest;
using ws::Msg;

// The screen answers 7 and WndProc still returns 0, so a screen's status is a signal to the
// dispatcher and not the result of the message.
TEST_F(ShellTest, RoutesEveryRoutedKindToTheCurrentScreenAndAnswersZero) {
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3, 7);
    const ws::StdWindow w = open_window();
    // Opening the window already sends Create to the current screen, which is why the tests clear
    // the record before the messages they are about.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, Msg::Create);
    seen.clear();
    for (Msg m : {Msg::Size, Msg::Command, Msg::Paint, Msg::Timer, Msg::Control, Msg::Char}) {
        EXPECT_EQ(WndProc(*program, w.client, m, 11, 22), 0) << int(m);
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& s : seen) {
        EXPECT_EQ(s.mode, 3);
        EXPECT_EQ(s.mp1, 11u);
        EXPECT_EQ(s.mp2, 22u);
    }
    seen.clear();
    // WndProc answers these two kinds without asking the screen, and the erase message is the one
    // here that returns 1.
    EXPECT_EQ(WndProc(*program, w.client, Msg::EraseBackground, 0, 0), 1);
    EXPECT_EQ(WndProc(*program, w.client, Msg::User, 0, 0), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ShellTest, CloseIsLeftToTheDefaultProcedureWhichEndsTheLoop) {
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3);
    const ws::StdWindow w = open_window();
    seen.clear();
    // Close does not reach the screen. The quit is looked for after the pump has run the waiting
    // messages.
    ws::send_msg(w.client, Msg::Close);
    EXPECT_TRUE(seen.empty());
    rec.pump();
    EXPECT_TRUE(rec.quit_seen());
}

TEST_F(ShellTest, StatusOneStartsTheNewScreenWithTheSameParameters) {
    program->shell.screen_mode = ScreenMode::TABLE_MENU;
    program->screens[ScreenMode::TABLE_MENU] = [this](Program& p, ws::Window client, Msg msg,
                                                      ws::MsgParam mp1, ws::MsgParam mp2) -> int16_t {
        seen.push_back({1, msg, mp1, mp2});
        // The result of switch_screen has to be returned, since that status makes WndProc send
        // Create to the screen of the new mode. Command 123 with 2 therefore arrives at screen 2
        // as Create with 123 and 2.
        if (msg == Msg::Command) return switch_screen(p, client, ScreenMode::COLUMN_EDITOR);
        return 0;
    };
    install_test_screen(2);
    const ws::StdWindow w = open_window();
    seen.clear();
    // Zeroed so that a positive width afterwards can only come from a new reading of the metrics.
    program->shell.char_width = 0;
    WndProc(*program, w.client, Msg::Command, 123, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].mode, 2);
    EXPECT_EQ(seen[1].msg, Msg::Create);
    EXPECT_EQ(seen[1].mp1, 123u);
    EXPECT_EQ(seen[1].mp2, 2u);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::COLUMN_EDITOR);
    EXPECT_FALSE(ws::is_visible(w.client));   // hidden by the screen that left
    EXPECT_GT(program->shell.char_width, 0);  // metrics read again at the creation
}

TEST_F(ShellTest, StatusOneWithoutAChangeRecreatesTheSameScreen) {
    program->shell.screen_mode = ScreenMode::CHART;
    int creations = 0;
    // The screen answers 1 for Timer alone and leaves the mode as it is, so the Create that
    // follows goes back to this same screen. Its own Create answers 0, which ends the exchange at
    // two creations.
    program->screens[ScreenMode::CHART] = [&](Program&, ws::Window, Msg msg, ws::MsgParam,
                                              ws::MsgParam) -> int16_t {
        if (msg == Msg::Create) ++creations;
        return msg == Msg::Timer ? 1 : 0;
    };
    const ws::StdWindow w = open_window();
    EXPECT_EQ(creations, 1);
    WndProc(*program, w.client, Msg::Timer, 1, 0);
    EXPECT_EQ(creations, 2);
}

TEST_F(ShellTest, AModeWithoutAScreenRoutesNothing) {
    // Modes 0 to 9 all get a recording screen, so a message for mode 42 that was sent to any of
    // them would show up. The record is not cleared after the opening, so the check covers that
    // Create too.
    for (int m = 0; m < 10; ++m) install_test_screen(m, 1);
    program->shell.screen_mode = static_cast<ScreenMode>(42);
    const ws::StdWindow w = open_window();
    for (Msg m : {Msg::Size, Msg::Command, Msg::Paint, Msg::Char})
        EXPECT_EQ(WndProc(*program, w.client, m, 0, 0), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ShellTest, CreationMetricsComeFromTheDefaultFont) {
    // The size has to be set before the window opens, because the metrics are read at the
    // creation.
    rec.set_screen_size(1280, 1024);
    install_test_screen(3);
    program->shell.screen_mode = ScreenMode::CHART;
    open_window();
    const auto& r = rec.font_rules();
    EXPECT_EQ(program->shell.char_width, r.default_advance);
    EXPECT_EQ(program->shell.line_height, r.default_ascender + r.default_descender);
    EXPECT_GT(program->shell.em_height, 0);
    EXPECT_EQ(program->shell.screen_width, 1280);
}

TEST_F(ShellTest, SizeMessageKeepsTheClampedAndRawSizes) {
    install_test_screen(3);
    program->shell.screen_mode = ScreenMode::CHART;
    const ws::StdWindow w = open_window();
    seen.clear();
    // The saved width is raised from 300 to 520 while the raw and sized widths keep 300. The
    // client height of 100 is kept as it is, and a lower limit shows in the saved frame height
    // instead.
    rec.client_resized(w.client, 300, 100);
    EXPECT_EQ(program->store.saved.client_width, 520);
    EXPECT_EQ(program->shell.raw_client_width, 300);
    EXPECT_EQ(program->store.saved.client_height, 100);
    EXPECT_EQ(program->shell.sized_width, 300);
    EXPECT_EQ(program->shell.sized_height, 100);
    EXPECT_GE(program->store.saved.frame_height, 260);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().msg, Msg::Size);  // routed after the rules were applied
}

// The shutdown's one question shows whether it ran: tables changed and the
// answer No writes no table file.
class ShutdownTest : public ShellTest {
protected:
    // Sets up a run whose shutdown leaves traces: the parameters count as loaded, so the parameter
    // file may be written, the changed tables bring up the question, and the directory for both
    // files exists. Tests that expect no trace alter one of these conditions or another flag.
    void SetUp() override {
        program->shell.parameters_loaded = 1;
        program->store.tables.tables_changed = 1;
        std::filesystem::create_directories(dir / "ZQT2O");
    }
    // Counts over all message boxes recorded since the test began, so a count that stays at 1
    // after a further destroy proves that no second shutdown asked.
    int questions() const {
        int n = 0;
        for (const auto& b : rec.message_boxes())
            if (b.text == kSaveTablesQuestion) ++n;
        return n;
    }
    bool parameter_file_written() const { return dir.exists("ZQT2O/PARMS.ZQT"); }
};

// The command switches to EXITING, and the Create that follows the switch runs the shutdown and
// destroys the client, all within the one WndProc call. The destroy messages this causes, and the
// later one for the frame, must find shutdown_started set and do nothing more.
TEST_F(ShutdownTest, ExitCommandRunsTheShutdownOnceThroughEveryDestroy) {
    program->shell.screen_mode = ScreenMode::TABLE_MENU;
    program->screens[ScreenMode::TABLE_MENU] = [](Program& p, ws::Window client, Msg msg, ws::MsgParam,
                                                  ws::MsgParam) -> int16_t {
        if (msg == Msg::Command) return switch_screen(p, client, ScreenMode::EXITING);
        return 0;
    };
    const ws::StdWindow w = open_window();
    program->startup.same_slot_update = 2;  // cleared before the shutdown runs
    // The answer must be in place before the command, because the question is asked while WndProc
    // is still running.
    rec.answer_message_box(ws::MbResult::No);
    WndProc(*program, w.client, Msg::Command, 191, 2);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_EQ(program->startup.same_slot_update, 0);
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(parameter_file_written());
    EXPECT_FALSE(ws::is_window(w.client));
    rec.pump();
    EXPECT_TRUE(rec.quit_seen());

    // Removing the file and marking the tables as changed again makes a second shutdown visible,
    // as it would write the file or ask once more.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    program->store.tables.tables_changed = 1;
    ws::destroy_window(w.frame);
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(parameter_file_written());
}

TEST_F(ShutdownTest, ClosingTheWindowRunsTheShutdownOnce) {
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3);
    const ws::StdWindow w = open_window();
    // With Yes the table file is written and the changed mark is cleared, unlike the No of the
    // exit test, where only the parameter file is checked for.
    rec.answer_message_box(ws::MbResult::Yes);
    ws::send_msg(w.client, Msg::Close);
    rec.pump();
    EXPECT_TRUE(rec.quit_seen());
    ws::destroy_window(w.frame);
    EXPECT_EQ(questions(), 1);
    EXPECT_TRUE(parameter_file_written());
    EXPECT_TRUE(dir.exists("ZQT2O/TABLE.ZQT"));  // answered Yes
    EXPECT_EQ(program->store.tables.tables_changed, 0);
    // A second destroy message finds the flag set.
    WndProc(*program, w.client, Msg::Destroy, 0, 0);
    EXPECT_EQ(questions(), 1);
}

TEST_F(ShutdownTest, NoShutdownWhileAColourWindowIsClosing) {
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3);
    const ws::StdWindow w = open_window();
    program->dialog.dialog_kind = kColourClosingKind;
    // While the dialog kind is kColourClosingKind, Destroy must leave shutdown_started unset. If
    // it were set here, the real end of the program would skip the question and the saving.
    WndProc(*program, w.client, Msg::Destroy, 0, 0);
    EXPECT_NE(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_EQ(questions(), 0);
    EXPECT_FALSE(parameter_file_written());
    // With the kind back at 0, destroying the frame runs the shutdown that was held back.
    program->dialog.dialog_kind = 0;
    ws::destroy_window(w.frame);
    EXPECT_EQ(questions(), 1);
}

TEST_F(ShutdownTest, ExitingModeIgnoresEverythingButACreation) {
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3);
    const ws::StdWindow w = open_window();
    // The mode is set directly, without switch_screen, so no Create follows and the exit does not
    // start by itself.
    program->shell.screen_mode = ScreenMode::EXITING;
    seen.clear();
    for (Msg m : {Msg::Size, Msg::Command, Msg::Paint, Msg::Char})
        EXPECT_EQ(WndProc(*program, w.client, m, 0, 0), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(questions(), 0);
    // A colour window closing also holds back the exit's shutdown.
    program->dialog.dialog_kind = kColourClosingKind;
    // Create is what starts the exit in this mode. When it is held back the client also stays
    // alive, so the window is not lost before its data is saved.
    WndProc(*program, w.client, Msg::Create, 0, 0);
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(ws::is_window(w.client));
}

TEST_F(ShutdownTest, ReloadWithoutUpdateWritesNothing) {
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3);
    const ws::StdWindow w = open_window();
    // A pending_update of 9 still lets the shutdown be marked as started, but neither the question
    // nor the parameter file follows, although SetUp marked the tables as changed.
    program->startup.pending_update = 9;
    ws::destroy_window(w.frame);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_EQ(questions(), 0);
    EXPECT_FALSE(parameter_file_written());
}

TEST_F(ShutdownTest, ARunThatNeverReadTheParameterFileWritesNothing) {
    // Undoes the flag from SetUp. The shutdown is still marked as started, but parameters that
    // were not loaded must not overwrite the file on disk.
    program->shell.parameters_loaded = 0;
    program->shell.screen_mode = ScreenMode::CHART;
    install_test_screen(3);
    const ws::StdWindow w = open_window();
    ws::destroy_window(w.frame);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_FALSE(parameter_file_written());
}

}  // namespace
}  // namespace zqt
