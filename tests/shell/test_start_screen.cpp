// The start screen through WndProc: the title, the loading, its failures,
// and the window the process opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/startup_loading.h"
#include "shell/main_window.h"
#include "shell/placeholder_screen.h"
#include "shell/shell_fixture.h"
#include "shell/start_screen.h"
#include "shell/title_layout.h"

namespace zqt {
namespace {

using test::ShellTest;
using ws::DrawOp;
using ws::Msg;

// Sends the start screen its messages on a window system that records drawing, message boxes and
// the quit, then compares that record with the program's state. The usual order is to put the
// files in place, replace screens if needed, open the main window, and pump: the loading runs in
// the pump, so the mode is still START before it. Afterwards startup_outcome is 1 for success or 8
// for a file that failed to open, and startup_phase is 2 while the date confirmation waits. The
// pointers this search returns refer to the recorder's own operations, so they must be used before
// the record is cleared or grows.
std::vector<const DrawOp*> texts_with(const ws::RecordWindowSystem& rec, std::string_view prefix) {
    std::vector<const DrawOp*> out;
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::Text && op.text.rfind(prefix, 0) == 0) out.push_back(&op);
    return out;
}

// These tests are about the start screen: the table function menu after it
// stands as the plain placeholder, whose texts they look for.
void use_placeholder_menu(Program& program) {
    // Replaces the handler that messages reach in this mode, so it has to be in place before the
    // pump in which the start screen hands over.
    program.screens[ScreenMode::TABLE_MENU] = [](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam mp1,
                                                 ws::MsgParam mp2) {
        return placeholder_screen(p, ScreenMode::TABLE_MENU, w, msg, mp1, mp2);
    };
}

// The same for the system date screen that the date confirmation opens.
void use_placeholder_date_screen(Program& program) {
    // Needed before the pump as well, since the start-up switches to this mode by itself when the
    // confirmation is on.
    program.screens[ScreenMode::SYSTEM_DATE] = [](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam mp1,
                                                  ws::MsgParam mp2) {
        return placeholder_screen(p, ScreenMode::SYSTEM_DATE, w, msg, mp1, mp2);
    };
}

TEST_F(ShellTest, MainWindowTitleAndSizeByScreenWidth) {
    struct Case {
        int32_t screen_w, w, h;
    };
    for (const Case c :
         {Case{1001, 1000, 740}, Case{1000, 780, 580}, Case{781, 780, 580}, Case{780, 620, 460}}) {
        ws::RecordWindowSystem r;
        // A separate recorder stands in for the fixture's own until the end of this round, so each
        // screen width starts from a new window system and a new Program.
        ws::ScopedWindowSystem use(r);
        r.set_screen_size(c.screen_w, 768);
        Program p;
        open_main_window(p);
        const ws::WindowPos pos = ws::query_window_pos(p.shell.frame);
        EXPECT_EQ(pos.cx, c.w) << c.screen_w;
        EXPECT_EQ(pos.cy, c.h) << c.screen_w;
        EXPECT_EQ(pos.x, (c.screen_w - c.w) / 2) << c.screen_w;
        EXPECT_EQ(pos.y, (768 - c.h) / 2) << c.screen_w;
        EXPECT_EQ(ws::query_window_text(p.shell.frame), "ZQT/2 V2.1B For OS/2");
        // Nothing has been pumped yet, so the start-up has not run and the mode has not moved on.
        EXPECT_EQ(p.shell.screen_mode, ScreenMode::START);
        // The size message of the sizing has set the client metrics.
        const ws::Rect client = ws::query_window_rect(p.shell.client);
        EXPECT_EQ(p.shell.raw_client_width, client.x_right);
        EXPECT_EQ(p.store.saved.client_height, client.y_top);
        // 22 is the title bar and 4 one border, counted at top and bottom. No menu height is added
        // on this screen.
        EXPECT_EQ(p.store.saved.frame_height, client.y_top + 22 + 2 * 4);
    }
}

TEST_F(ShellTest, MissingStartListShowsTheFailureAndCloses) {
    // No files were installed, so the first file the start-up opens is already missing.
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    const auto& box = rec.message_boxes()[0];
    EXPECT_EQ(box.text, "Open Failed For Start List : START.ZQT");
    EXPECT_EQ(box.title, "ZqtOS2");
    EXPECT_EQ(box.buttons, ws::MbButtons::Ok);
    EXPECT_EQ(box.icon, ws::MbIcon::Warning);
    EXPECT_EQ(program->shell.startup_outcome, 8);
    EXPECT_TRUE(rec.quit_seen());
    EXPECT_TRUE(rec.has_text("**** OPEN FAILED FOR FILE ====>"));
    // The name is drawn from its 30-character field: 9 characters and 21 blanks.
    EXPECT_TRUE(rec.has_text("START.ZQT" + std::string(21, ' ')));
    // The progress text comes before the open, so it is on the screen even when the open fails.
    EXPECT_TRUE(rec.has_text(kProgressReadingStartList));
    EXPECT_EQ(rec.pointer(), ws::Pointer::Arrow);

    close_main_window(*program);
    // The shutdown still runs after a failed start.
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    // Nothing was read, so nothing is written over the user's files.
    EXPECT_FALSE(dir.exists("ZQT2O/PARMS.ZQT"));
}

TEST_F(ShellTest, MissingParameterFileShowsItsName) {
    install_distribution();
    // The start list is present, so the loading gets past it and fails at the next file.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Open Failed For Parameter File : \\ZQT2O\\PARMS.ZQT");
    EXPECT_EQ(program->shell.startup_outcome, 8);
    EXPECT_TRUE(rec.quit_seen());
    // 16 characters and 14 blanks fill the same 30-character field.
    EXPECT_TRUE(rec.has_text("\\ZQT2O\\PARMS.ZQT" + std::string(14, ' ')));
    close_main_window(*program);
    EXPECT_FALSE(dir.exists("ZQT2O/PARMS.ZQT"));
}

TEST_F(ShellTest, StartUpDrawsTheTitleLoadsAndHandsOverToTheTableMenu) {
    install_distribution();
    use_placeholder_menu(*program);
    // Wider than 1000, so the window opens at 1000 by 740.
    rec.set_screen_size(1024, 768);
    open_main_window(*program);
    // The sizes are taken before the pump because the table menu restores the saved window size
    // during it, and the title was drawn for the size before that.
    const ws::Rect client = ws::query_window_rect(program->shell.client);
    const int32_t w = program->store.saved.client_width;
    const int32_t h = program->store.saved.client_height;
    const int32_t sized = program->shell.sized_width;
    rec.pump();
    EXPECT_TRUE(rec.message_boxes().empty());
    EXPECT_EQ(program->shell.startup_outcome, 1);
    EXPECT_EQ(program->startup.startup_phase, 1);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(program->store.cache.current_stock, 1);
    EXPECT_EQ(program->store.cache.work_stock, 1);
    EXPECT_FALSE(rec.quit_seen());
    EXPECT_TRUE(ws::is_visible(program->shell.client));  // shown again by the next screen

    // The boxes of the title screen, in order, after the dark grey fill.
    const TitleLayout layout =
        title_layout(w, h, client.x_right, program->shell.char_width, program->shell.em_height);
    std::vector<const DrawOp*> boxes;
    bool grey_first = false;
    for (const auto& op : rec.ops()) {
        // The fill counts only while no box has been drawn, since a later one would cover the
        // boxes.
        if (op.kind == DrawOp::Kind::FillRect && boxes.empty() && op.colour == CLR_DARKGRAY)
            grey_first = true;
        if (op.kind == DrawOp::Kind::Box) boxes.push_back(&op);
    }
    EXPECT_TRUE(grey_first);
    // The count runs over the whole record, so the placeholder menu that follows must not draw a
    // box of its own.
    ASSERT_EQ(int(boxes.size()), layout.box_count);
    for (int i = 0; i < layout.box_count; ++i) {
        const TitleBox& b = layout.boxes[i];
        EXPECT_EQ(boxes[i]->colour, b.colour) << i;
        EXPECT_EQ(boxes[i]->points[0], (ws::Point{b.x0, b.y0})) << i;
        EXPECT_EQ(boxes[i]->points[1], (ws::Point{b.x1, b.y1})) << i;
        EXPECT_EQ(boxes[i]->box_style, ws::BoxStyle::Fill) << i;
    }

    // Title and subtitle in the outline font, sized to fill their bands.
    auto title = texts_with(rec, "ZQT/2");
    auto sub = texts_with(rec, "For OS/2");
    ASSERT_EQ(title.size(), 1u);
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(title[0]->font, "Helvetica Bold Italic");
    EXPECT_EQ(title[0]->colour, CLR_GREEN);
    EXPECT_EQ(sub[0]->font, "Helvetica Bold Italic");
    EXPECT_EQ(sub[0]->colour, CLR_BLUE);
    EXPECT_GT(title[0]->box_h, sub[0]->box_h);
    // The record fonts measure trunc(trunc(box width) * 60 / 100) per character.
    auto drawn_width = [&](const DrawOp* op) {
        // The character box is in 1/65536 pixel. Dividing first drops the fraction, as the record
        // fonts do: a box 100.9 wide gives 60 per character and 300 for five characters.
        return int32_t(op->text.size()) * ((op->box_w / 65536) * rec.font_rules().advance_per_em / 100);
    };
    const int32_t tw = drawn_width(title[0]), sw = drawn_width(sub[0]);
    // The title may fill the client less 280 and the subtitle the client less 160. A tenth is
    // allowed because the width grows in whole pixels per character: for a client of 992 the title
    // must come within 71 of 712.
    EXPECT_NEAR(tw, w - 280, (w - 280) / 10);
    EXPECT_NEAR(sw, w - 160, (w - 160) / 10);
    // Centred in the width from the last size message, not in the saved client width.
    EXPECT_EQ(title[0]->points[0].x, (sized - tw) / 2);
    EXPECT_EQ(sub[0]->points[0].x, (sized - sw) / 2);
    const int32_t th = title[0]->box_h / 65536, sh = sub[0]->box_h / 65536;
    // The baseline that centres the text in a band 160 high starting at h - 180, with 80 percent
    // of the height above the baseline and 20 below. For th = 100 it is (160 - 80 + 20) / 2 = 50
    // above the band's lower edge, leaving 30 free on both sides.
    EXPECT_EQ(title[0]->points[0].y, (160 - th * 80 / 100 + th * 20 / 100) / 2 + h - 180);
    // The subtitle's band is 100 high and lies directly under the title's, from h - 280 to h -
    // 180.
    EXPECT_EQ(sub[0]->points[0].y, (100 - sh * 80 / 100 + sh * 20 / 100) / 2 + h - 280);

    // Progress texts, opaque in white on the progress box, at the progress position.
    std::vector<std::string> progress;
    for (const auto& op : rec.ops()) {
        // The opaque background tells progress texts from the other texts in the record; it also
        // wipes out the text drawn before at the same place.
        if (op.kind != DrawOp::Kind::Text || !op.opaque) continue;
        progress.push_back(op.text);
        EXPECT_EQ(op.colour, CLR_WHITE);
        EXPECT_EQ(op.back_colour, CLR_BLACK);
        EXPECT_EQ(op.points[0], (ws::Point{layout.progress_x, layout.progress_y}));
        EXPECT_EQ(op.font, "");
    }
    const std::vector<std::string> expected_head = {kProgressReadingStartList, kProgressReadingParameters,
                                                    kProgressReadingPalette, kProgressReadingColours,
                                                    kProgressReadingTables};
    // The ASSERT guards the iterator range below, which would run past the end of a shorter list.
    ASSERT_GE(progress.size(), expected_head.size());
    // The files are read in this fixed order, each announced by one text.
    EXPECT_EQ(std::vector<std::string>(progress.begin(), progress.begin() + 5), expected_head);
    int loading = 0;
    for (size_t i = 5; i < progress.size(); ++i) {
        // What follows the five file texts must be a stock being loaded or an index being
        // calculated, in whatever mix; the flag also counts the loads, so that at least one is
        // proved.
        const bool cache = progress[i].rfind(" LOADING STOCK CACHE : (", 0) == 0;
        loading += cache;
        EXPECT_TRUE(cache || progress[i].rfind("CALCULATING STOCK INDEX:(", 0) == 0) << progress[i];
    }
    EXPECT_GT(loading, 0);
    EXPECT_FALSE(program->store.progress);  // other screens show no loading texts

    // The table menu's first creation restored the saved window size.
    EXPECT_EQ(program->shell.saved_size_restored, 1);
    EXPECT_TRUE(rec.has_text("TABLE FUNCTION MENU"));
    EXPECT_TRUE(rec.has_text("This screen is not yet available."));
}

TEST_F(ShellTest, ExitFromTheTableMenuWritesTheParameterFileOnce) {
    install_distribution();
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    // With the file gone, its presence after the exit can come only from a new write.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    // The key is handled at once, so mode, shutdown mark and file can be checked before the next
    // pump.
    rec.type_char('x', program->shell.client);  // the menu's EXIT key
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::EXITING);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_TRUE(dir.exists("ZQT2O/PARMS.ZQT"));
    rec.pump();
    EXPECT_TRUE(rec.quit_seen());
    // Removed a second time: if closing the window ran the write again, the file would be back.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    close_main_window(*program);
    EXPECT_FALSE(dir.exists("ZQT2O/PARMS.ZQT"));
    EXPECT_TRUE(program->engine.column_values.empty());  // memory released
    EXPECT_TRUE(program->store.cache.blocks.empty());
}

TEST_F(ShellTest, AStartAndAnExitFromAScreenWithAMenuKeepTheWindowSize) {
    install_distribution();
    // The whole file is kept for the comparison at the end, so any setting that changes on the way
    // through shows up, not just the size.
    const std::string parameters = dir.read("ZQT2O/PARMS.ZQT");
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    const ws::Window client = program->shell.client;
    rec.type_key(ws::VK_NEWLINE, ws::window_from_id(client, 100));  // the table list: to the chart
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    // The menu bar takes height from the client. The exit has to count it back in, or the saved
    // frame height would shrink by one menu at every run.
    ASSERT_NE(ws::frame_menu(program->shell.frame), 0);
    rec.user_close(program->shell.frame);
    rec.pump();
    close_main_window(*program);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_EQ(dir.read("ZQT2O/PARMS.ZQT"), parameters);
}

TEST_F(ShellTest, DateConfirmationGoesToTheSystemDateScreenAndBack) {
    install_distribution();
    use_placeholder_menu(*program);
    use_placeholder_date_screen(*program);
    // The added line switches the date confirmation on in the start list.
    dir.write("START.ZQT", dir.read("START.ZQT") + "#30=Y\n");
    open_main_window(*program);
    rec.pump();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
    // Phase 2 marks a start-up that has read its files but stopped before the stocks.
    EXPECT_EQ(program->startup.startup_phase, 2);
    EXPECT_EQ(program->shell.startup_outcome, 1);
    EXPECT_TRUE(program->store.cache.blocks.empty());  // stocks not loaded yet
    EXPECT_TRUE(rec.has_text("SYSTEM DATE UPDATE"));
    EXPECT_EQ(program->shell.saved_size_restored, 1);

    // Its CONTINUE goes back to the start screen, which loads the stocks
    // without reading the files again, then on to the table menu.
    rec.clear_ops();
    rec.type_key(ws::VK_NEWLINE, program->shell.client);
    rec.pump();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(program->startup.startup_phase, 1);
    EXPECT_FALSE(program->store.cache.blocks.empty());
    EXPECT_FALSE(rec.has_text(kProgressReadingStartList));
    EXPECT_TRUE(rec.has_text("ZQT/2"));  // the title is drawn again
    EXPECT_TRUE(rec.has_text("TABLE FUNCTION MENU"));
}

TEST_F(ShellTest, SavedSizeIsRestoredOnlyAtTheFirstCreation) {
    rec.set_screen_size(1024, 768);
    // 2000 + 8 by 900 does not fit 1024 by 768, so the first creation must pull the frame in to a
    // margin of 10.
    program->store.saved.client_width = 2000;
    program->store.saved.frame_height = 900;
    // Set by hand, because this test opens its window through the fixture and not through
    // open_main_window().
    program->shell.screen_width = 1024;
    program->shell.screen_height = 768;
    program->shell.screen_mode = ScreenMode::TABLE_MENU;
    const ws::StdWindow w = open_window();
    ws::WindowPos pos = ws::query_window_pos(w.frame);
    EXPECT_EQ(pos.x, 10);
    EXPECT_EQ(pos.y, 10);
    EXPECT_EQ(pos.cx, 1004);
    EXPECT_EQ(pos.cy, 748);
    EXPECT_EQ(program->store.saved.client_width, 1004 - 8);

    // Away to another screen and back: the frame stays where the user put it.
    ws::set_window_pos(w.frame, 50, 60, 700, 500, ws::SWP_MOVE | ws::SWP_SIZE);
    program->shell.screen_mode = ScreenMode::CHART;
    // Creates the chart screen in the same window, as a change of mode does.
    WndProc(*program, w.client, Msg::Create, 0, 0);
    rec.type_char('x', w.client);  // Exit from the chart returns to the menu
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    pos = ws::query_window_pos(w.frame);
    // A second restore would have moved the frame back to 10 and 1004.
    EXPECT_EQ(pos.x, 50);
    EXPECT_EQ(pos.cx, 700);
}

TEST_F(ShellTest, SecondPaintAfterStartUpDrawsNoTitle) {
    install_distribution();
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(program->shell.startup_outcome, 1);
    // Mode 0 again with start-up complete: nothing but the fill, status 1 re-creates.
    rec.clear_ops();
    program->shell.screen_mode = ScreenMode::START;
    // Calls the screen directly instead of WndProc, so its own effect on the mode is seen alone.
    start_screen(*program, program->shell.client, Msg::Paint, 0, 0);
    EXPECT_TRUE(texts_with(rec, "ZQT/2").empty());
    EXPECT_TRUE(texts_with(rec, "READING").empty());
    EXPECT_EQ(program->shell.startup_outcome, 1);
    // With outcome 1 already set, the paint leaves the mode as it is.
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::START);

    // The same-slot refresh: the title again and only the market index.
    rec.clear_ops();
    // This value asks for the refresh: the paint then recalculates the index without reading files
    // and hands over to the table menu itself.
    program->startup.same_slot_update = 2;
    start_screen(*program, program->shell.client, Msg::Paint, 0, 0);
    EXPECT_EQ(texts_with(rec, "ZQT/2").size(), 1u);
    EXPECT_TRUE(texts_with(rec, "READING").empty());
    EXPECT_FALSE(texts_with(rec, "CALCULATING STOCK INDEX:(").empty());
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

}  // namespace
}  // namespace zqt
