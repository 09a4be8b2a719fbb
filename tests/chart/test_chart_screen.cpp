// The chart screen through WndProc: menu, navigation, tables and marks,
// zoom, timer, keys and the hand-over to the table listing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chart/chart_menu.h"
#include "chart/test_chart_screen_fixture.h"
#include "winsys/window_system.h"

namespace zqt {
namespace {

using test::ChartScreenTest;
using ws::Msg;

// Every item of the chart's menu as "bar/item=id".
std::vector<std::string> flatten(const ws::MenuTemplate& m) {
    // A bar entry without a submenu is a direct command and yields its own id, as in "~Next=131".
    // One with a submenu contributes just its items, prefixed with the bar text, as in
    // "~Table/Next Table=11", so the id of a pull-down title is not compared.
    std::vector<std::string> out;
    for (const auto& bar : m.items) {
        if (bar.submenu.empty()) out.push_back(bar.text + "=" + std::to_string(bar.id));
        for (const auto& it : bar.submenu)
            out.push_back(bar.text + "/" + it.text + "=" + std::to_string(it.id));
    }
    return out;
}

// The whole menu is compared in order, texts and mnemonic marks included, so a renamed, moved or
// renumbered item fails here. The second half leaves the chart with its timer running, to show
// that the exit also cleans up the timer.
TEST_F(ChartScreenTest, EntryLoadsMenuThreeAndExitRemovesIt) {
    enter_chart();
    EXPECT_EQ(ws::frame_menu(frame()), 3);
    EXPECT_EQ(chart->menu_present, 1);
    EXPECT_TRUE(ws::is_visible(client()));
    EXPECT_EQ(ws::query_focus(), client());
    EXPECT_TRUE(chart_shows("AAA CORP"));  // the first paint computed and drew stock 1

    const ws::MenuTemplate* m = ws::active_window_system().find_menu(3);
    ASSERT_NE(m, nullptr);
    std::vector<std::string> expected = {"~Next=131",
                                         "~Prev=132",
                                         "~Symbol=133",
                                         "~Table/Next Table=11",
                                         "~Table/Previous Table=12",
                                         "~Table/Select Table=13",
                                         "~Table/Display Table=14",
                                         "~Table/Mark Table=15",
                                         "~Table/UnMark Table=16",
                                         "~Table/Next Marked Table=17",
                                         "~Table/Prev Marked Table=18",
                                         "~Table/Print Graph=19",
                                         "~Table/Line Width=20",
                                         "~Color/~Background=21",
                                         "~Color/Bo~rder=22",
                                         "~Color/~Hash=23",
                                         "~Color/~Day=24",
                                         "~Color/Da~te=25",
                                         "~Color/~Label=26",
                                         "~Color/~Symbol=27",
                                         "~Color/~Notes=28",
                                         "~Color/~Palette=29",
                                         "Ti~mer/~Start=31",
                                         "Ti~mer/S~top=32",
                                         "Ti~mer/S~et=33",
                                         "~Range/520 Days=41",
                                         "~Range/390 Days=42",
                                         "~Range/260 Days=43",
                                         "~Range/130 Days=44"};
    // Zoom k carries id 60 + k, so the items run from 61 to 74, while UnZoom takes 60 although it
    // stands last in the pull-down.
    for (int k = 1; k <= 14; ++k)
        expected.push_back("~Zoom/Zoom " + std::to_string(k) + "=" + std::to_string(60 + k));
    expected.push_back("~Zoom/UnZoom=60");
    expected.push_back("N~otes=81");
    expected.push_back("E~xit=134");
    EXPECT_EQ(flatten(*m), expected);

    // The timer has to be running before the exit, otherwise the empty timer list checked below
    // would prove nothing.
    menu(kCmdTimerStart);
    menu(kCmdExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    // SetUp emptied this list after start-up, so the single 1 is the table menu's creation message
    // caused by the exit.
    EXPECT_EQ(created, std::vector<int>{1});
    EXPECT_EQ(ws::frame_menu(frame()), 0);
    EXPECT_EQ(chart->menu_present, 0);
    EXPECT_EQ(chart->timer_running, 0);
    EXPECT_TRUE(rec.timers().empty());
}

// The index sits at position 0 of the ring of stocks: forward the order is 1, 2, 3, 0, and one
// step back from 0 gives 3 again.
TEST_F(ChartScreenTest, NextFromTheLastStockShowsTheIndexAndPrevComesBack) {
    enter_chart();
    menu(kCmdNext);
    menu(kCmdNext);
    EXPECT_EQ(stock(), 3);
    EXPECT_TRUE(chart_shows("CCC CORP"));
    menu(kCmdNext);
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(store().cache.loaded_stock, 0);
    // The number alone is not enough: the current record must also point at the index's own
    // record, not at that of the last stock.
    EXPECT_EQ(store().cache.current_record, &store().cache.index_record);
    EXPECT_EQ(chart->symbol_step, 1);
    // "CCC CORP" was already drawn on the way forward. Without clearing the recorded operations
    // the last check would pass on that old text.
    rec.clear_ops();
    menu(kCmdPrev);
    EXPECT_EQ(stock(), 3);
    EXPECT_EQ(chart->symbol_step, -1);
    EXPECT_TRUE(chart_shows("CCC CORP"));
}

// The cases run on from one another without a reset, each starting at the stock the one before
// left. From stock 1 the six forward keys give 2, 3, 0, 1, 2, 3, the two backward keys 2, 1, the
// letters 2, 3, 2, 1, and the last two cases stay at 1.
TEST_F(ChartScreenTest, KeysStepStocksAndTables) {
    enter_chart();
    struct Case {
        ws::VKey vk;
        char c;
        int stock_delta;
    };
    for (const Case k : {Case{ws::VK_SPACE, 0, 1}, Case{ws::VK_NEWLINE, 0, 1}, Case{ws::VK_ENTER, 0, 1},
                         Case{ws::VK_TAB, 0, 1}, Case{ws::VK_PAGEUP, 0, 1}, Case{ws::VK_UP, 0, 1},
                         Case{ws::VK_PAGEDOWN, 0, -1}, Case{ws::VK_DOWN, 0, -1}, Case{ws::VK_NONE, 'n', 1},
                         Case{ws::VK_NONE, 'N', 1}, Case{ws::VK_NONE, 'p', -1}, Case{ws::VK_NONE, 'P', -1},
                         Case{ws::VK_NONE, 'q', 0}, Case{ws::VK_F1, 0, 0}}) {
        const int before = stock();
        if (k.vk != ws::VK_NONE) key(k.vk);
        else letter(k.c);
        // Adding 4 before the remainder keeps a step back from the index in range: (0 - 1 + 4) % 4
        // is 3, where -1 % 4 would be -1 in C++.
        const int expected = (before + k.stock_delta + 4) % 4;  // 3 stocks and the index
        EXPECT_EQ(stock(), expected) << int(k.vk) << " " << k.c;
    }
    // A released key does nothing.
    const int before = stock();
    // The space bar stepped forward in the loop above, so the KEY_UP flag is what makes the
    // difference here.
    WndProc(*program, client(), Msg::Char, ws::char_mp1(ws::KEY_VIRTUAL | ws::KEY_UP),
            ws::char_mp2(0, ws::VK_SPACE));
    EXPECT_EQ(stock(), before);

    key(ws::VK_RIGHT);
    EXPECT_EQ(table(), 1);  // the comparison table: the chart hands it to the listing
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
}

// W in either case steps the line width 1, 2, 3 and then back to 1. T hands over to the table
// listing and X to the table menu.
TEST_F(ChartScreenTest, LettersLeaveAndWiden) {
    enter_chart();
    letter('w');
    letter('W');
    EXPECT_EQ(chart->line_width, 3);
    letter('w');
    EXPECT_EQ(chart->line_width, 1);
    letter('T');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(created, std::vector<int>{5});
    EXPECT_EQ(ws::frame_menu(frame()), 0);

    // The chart state stays for the next visit.
    program->shell.screen_mode = ScreenMode::CHART;
    // A width that differs from the starting value of 1 shows whether a second entry resets the
    // shared chart state.
    chart->line_width = 2;
    enter_chart();
    EXPECT_EQ(chart->line_width, 2);
    letter('X');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

// Unlike the stocks, the tables do not form a ring for these commands: a step below 0 or above 59
// is dropped, and the chart stays on screen.
TEST_F(ChartScreenTest, NextTableStaysAtTheEnds) {
    enter_chart();
    menu(kCmdPreviousTable);
    EXPECT_EQ(table(), 0);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    store().tables.current_table = 59;  // the highest of 60 tables
    menu(kCmdNextTable);
    EXPECT_EQ(table(), 59);
    key(ws::VK_RIGHT);
    EXPECT_EQ(table(), 59);
    key(ws::VK_LEFT);
    EXPECT_EQ(table(), 58);
}

// The answer is registered before the command is chosen because the dialog opens and closes while
// menu() pumps. The request is copied inside the answer, while the dialog is still up.
TEST_F(ChartScreenTest, SelectTableReachesEveryTable) {
    enter_chart();
    DialogRequest seen;
    std::string shown;
    rec.answer_dialog([&](ws::Window dlg) {
        seen = program->dialog.request;
        // The big step is 5, so one press from table 0 gives 5, which the dialog's text shows with
        // three digits.
        rec.press(dlg, 104);  // >> : 5
        shown = ws::query_window_text(ws::window_from_id(dlg, 10));
        rec.press(dlg, 1);
    });
    menu(kCmdSelectTable);
    EXPECT_EQ(rec.dialogs_opened().back(), 5);
    EXPECT_EQ(seen.value, 0);
    EXPECT_EQ(seen.maximum, 59);
    EXPECT_EQ(seen.big_step, 5);
    EXPECT_EQ(seen.upper_text_id, 10);
    EXPECT_EQ(shown, "Table = 005");
    EXPECT_EQ(table(), 5);
    EXPECT_EQ(program->dialog.dialog_kind, 0);

    // One step down from table 0 wraps to the last table, and it is shown.
    rec.answer_dialog([&](ws::Window dlg) {
        // The dialog starts from the current table: 5 - 5 is 0, and one small step below 0 goes
        // round to the maximum, 59.
        rec.press(dlg, 101);  // << : 0
        rec.press(dlg, 102);  // < : the highest index
        rec.press(dlg, 1);
    });
    menu(kCmdSelectTable);
    EXPECT_EQ(table(), 59);
}

// The dialog starts at the current stock, 1, and button 103 adds one per press: 1, 2, 3. The
// maximum is the number of stocks, so 3 is still accepted.
TEST_F(ChartScreenTest, SymbolDialogChoosesTheStock) {
    enter_chart();
    DialogRequest seen;
    rec.answer_dialog([&](ws::Window dlg) {
        seen = program->dialog.request;
        rec.press(dlg, 103);
        rec.press(dlg, 103);  // stock 3
        rec.press(dlg, 1);
    });
    letter('s');
    EXPECT_EQ(rec.dialogs_opened().back(), 4);
    EXPECT_EQ(seen.value, 1);
    EXPECT_EQ(seen.maximum, 3);
    EXPECT_EQ(seen.big_step, 5);
    EXPECT_EQ(stock(), 3);
    EXPECT_TRUE(chart_shows("CCC CORP"));
}

TEST_F(ChartScreenTest, MarksAndMarkedTableStepping) {
    enter_chart();
    // Start-up may have left the flag set, so it is cleared to make the change visible.
    store().tables.tables_changed = 0;
    // No table marked: nothing changes but the flag is set.
    letter('m');
    EXPECT_EQ(table(), 0);
    EXPECT_EQ(store().tables.tables_changed, 1);

    store().tables.current_table = 5;
    menu(kCmdMarkTable);
    EXPECT_EQ(store().tables.tables[5].options[2], 'M');
    store().tables.current_table = 50;
    menu(kCmdMarkTable);
    // Table 7 is marked and unmarked again between two marked ones, so the steps below also show
    // that a removed mark is passed over on the way from 5 to 50.
    store().tables.current_table = 7;
    menu(kCmdMarkTable);
    menu(kCmdUnmarkTable);
    EXPECT_EQ(store().tables.tables[7].options[2], '0');

    store().tables.current_table = 0;
    menu(kCmdNextMarkedTable);
    EXPECT_EQ(table(), 5);
    letter('M');
    EXPECT_EQ(table(), 50);
    menu(kCmdNextMarkedTable);
    EXPECT_EQ(table(), 5);  // wrapped past the last table
    menu(kCmdPrevMarkedTable);
    EXPECT_EQ(table(), 50);  // wrapped below table 0
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::CHART);

    // The only marked table is the current one: the steps end before it.
    store().tables.tables[5].options[2] = '0';
    menu(kCmdNextMarkedTable);
    EXPECT_EQ(table(), 50);
}

TEST_F(ChartScreenTest, ZoomOnAGraphParameter) {
    enter_chart();
    // Column 1 has graph parameter 0: zoom "on" with 0 is the normal layout.
    menu(kCmdFirstZoom);
    EXPECT_EQ(chart->zoom, 0);
    // The zoom is the part of p2 below the hundreds: 307 less 300 for the colour leaves 7. The
    // menu item with offset 1 reads columns[1], so offsets and columns both count from 0.
    store().tables.columns[1].p2 = 307;  // colour 3, full width, top half
    menu(kCmdFirstZoom + 1);
    EXPECT_EQ(chart->zoom, 7);
    EXPECT_EQ(chart->layout.zoom, 7);  // placed for the zoom
    // The item's own column does not matter while a zoom is on. Offset 13 has no column in this
    // table, yet it still ends the zoom.
    menu(kCmdFirstZoom + 13);          // any zoom item while zoomed: back to normal
    EXPECT_EQ(chart->zoom, 0);
    menu(kCmdFirstZoom + 13);  // Zoom 14 lies beyond the table's columns
    EXPECT_EQ(chart->zoom, 0);
    menu(kCmdFirstZoom + 1);
    menu(kCmdUnZoom);
    EXPECT_EQ(chart->zoom, 0);
    EXPECT_EQ(chart->layout.zoom, 0);
}

// A menu choice leaves a redraw request behind and the next paint consumes it, setting it back to
// kFullRebuild. The test delivers the command and the paint separately to see both states.
TEST_F(ChartScreenTest, RangeAndRedrawRequests) {
    enter_chart();
    EXPECT_EQ(chart->redraw_request, RedrawRequest::kFullRebuild);
    for (int id = kCmdFirstRange; id <= kCmdLastRange; ++id) {
        rec.choose_menu(frame(), int16_t(id));
        // Delivers the posted command without painting. With the menu() helper, which pumps, the
        // pending request would be gone before it could be checked.
        rec.dispatch_posted();
        // The range is stored as an offset: 520 Days, id 41, gives 0 and 130 Days, id 44, gives 3.
        EXPECT_EQ(store().saved.chart_range, id - kCmdFirstRange);
        EXPECT_EQ(chart->redraw_request, RedrawRequest::kRepaint);
        rec.pump();
        EXPECT_EQ(chart->redraw_request, RedrawRequest::kFullRebuild);
    }
    // Clearing here makes the absence of "AAA CORP" meaningful, since earlier paints had drawn it.
    rec.clear_ops();
    rec.choose_menu(frame(), kCmdNotes);
    rec.dispatch_posted();
    EXPECT_EQ(chart->redraw_request, RedrawRequest::kShowNotes);
    rec.pump();
    EXPECT_TRUE(chart_shows("FILE NOT FOUND : "));
    EXPECT_FALSE(chart_shows("AAA CORP"));
    // The notes are exhausted: Notes again shows the chart.
    rec.clear_ops();
    menu(kCmdNotes);
    EXPECT_TRUE(chart_shows("AAA CORP"));
    EXPECT_FALSE(chart_shows("FILE NOT FOUND : "));
}

TEST_F(ChartScreenTest, TimerSlideShowAndTimerSet) {
    // The interval is stored in tenths of a second: 3000 stands for 300000 ms, the value the timer
    // is started with.
    store().saved.timer_interval = 3000;
    enter_chart();
    menu(kCmdTimerStart);
    EXPECT_EQ(chart->timer_running, 1);
    ASSERT_EQ(rec.timers().count({client(), 1}), 1u);
    EXPECT_EQ(rec.timers().at({client(), 1}), 300000u);

    // Each tick moves to the next stock, past the last one to the index.
    for (int expected : {2, 3, 0, 1}) {
        // One tick does the work of one Next command, so four ticks from stock 1 go through the
        // index and end at 1 again.
        ASSERT_TRUE(rec.fire_timer(client(), 1));
        rec.pump();
        EXPECT_EQ(stock(), expected);
    }

    DialogRequest seen;
    std::string shown;
    rec.answer_dialog([&](ws::Window dlg) {
        seen = program->dialog.request;
        shown = ws::query_window_text(ws::window_from_id(dlg, 13));
        rec.press(dlg, 101);          // << : 4500
        rec.fire_timer(client(), 1);  // waits for the dialog
        rec.press(dlg, 1);
    });
    menu(kCmdTimerSet);
    EXPECT_EQ(rec.dialogs_opened().back(), 12);
    // The stored 300000 ms lies far above the dialog's limit, so the dialog offers its maximum
    // instead.
    EXPECT_EQ(seen.value, 5000);
    EXPECT_EQ(seen.maximum, 5000);
    EXPECT_EQ(seen.big_step, 500);
    EXPECT_EQ(shown, "Timer = 5000 (Msec)");
    // One big step down gives 5000 - 500 = 4500 ms, which is stored as 4500 / 100 = 45.
    EXPECT_EQ(store().saved.timer_interval, 45);
    // The tick fired while the dialog was open did not move the chart on from stock 1.
    EXPECT_EQ(stock(), 1);
    // The running timer keeps its interval until it is started again.
    EXPECT_EQ(rec.timers().at({client(), 1}), 300000u);
    menu(kCmdTimerStop);
    EXPECT_EQ(chart->timer_running, 0);
    EXPECT_TRUE(rec.timers().empty());
    menu(kCmdTimerStart);
    EXPECT_EQ(rec.timers().at({client(), 1}), 4500u);
}

// Escape must discard what was chosen in the dialog. For the timer this also means that the stored
// 3000 is not replaced by the limited value the dialog offered.
TEST_F(ChartScreenTest, EscapedDialogsChangeNeitherTimerNorStockNorTable) {
    store().saved.timer_interval = 3000;  // offered as 5000 ms
    enter_chart();
    for (const int16_t id : {kCmdTimerSet, kCmdSymbol, kCmdSelectTable}) {
        rec.answer_dialog([&](ws::Window dlg) {
            // Press a step button first, so that Escape has a changed value to throw away.
            rec.press(dlg, 104);
            rec.type_key(ws::VK_ESC);
        });
        menu(id);
        EXPECT_EQ(store().saved.timer_interval, 3000) << id;
        EXPECT_EQ(stock(), 1) << id;
        EXPECT_EQ(table(), 0) << id;
    }
    EXPECT_EQ(rec.unanswered(), 0);
    EXPECT_TRUE(chart_shows("AAA CORP"));
}

TEST_F(ChartScreenTest, TimerSetIsIgnoredOnAComparisonTable) {
    enter_chart();
    const size_t opened = rec.dialogs_opened().size();
    // The table is switched behind the chart's back and nothing is painted before the command, so
    // the chart is still the active screen when the command reaches it.
    store().tables.current_table = 1;
    WndProc(*program, client(), Msg::Command, ws::make_param(kCmdTimerSet, ws::CMD_FROM_MENU), 0);
    EXPECT_EQ(rec.dialogs_opened().size(), opened);
}

// Entering with a comparison table must leave nothing of the chart behind: the listing is created
// once and the chart's menu is off the frame.
TEST_F(ChartScreenTest, AComparisonTableGoesToTheListing) {
    store().tables.current_table = 1;
    enter_chart();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(created, std::vector<int>{5});
    EXPECT_EQ(ws::frame_menu(frame()), 0);
    EXPECT_EQ(chart->menu_present, 0);
}

TEST_F(ChartScreenTest, PrintGraphWithoutPrinterOnlyRepaints) {
    enter_chart();
    // The entry's own paint had drawn the stock name, so the list is emptied to prove that the
    // failed print led to a new paint.
    rec.clear_ops();
    menu(kCmdPrintGraph);
    EXPECT_TRUE(rec.print_jobs().empty());
    EXPECT_TRUE(chart_shows("AAA CORP"));
    EXPECT_EQ(chart->redraw_request, RedrawRequest::kFullRebuild);

    rec.set_printer_available(true);
    menu(kCmdPrintGraph);
    ASSERT_EQ(rec.print_jobs().size(), 1u);
    EXPECT_EQ(rec.print_jobs()[0].document, "ZQTPr");
    // A job that was opened must also be finished, not just started under the right title.
    EXPECT_TRUE(rec.print_jobs()[0].ended);
}

}  // namespace
}  // namespace zqt

namespace zqt::test {

// Next typed before the entry's first paint still gets the placement of the
// entry: the chart draws its graphs, not an empty frame.
TEST_F(ChartScreenTest, NextBeforeTheFirstPaintKeepsThePendingPlacement) {
    store().tables.columns[0].p2 = 101;  // colour 1, full screen
    program->shell.screen_mode = ScreenMode::CHART;
    // Creation is sent by hand because enter_chart() would pump, and the first paint would then
    // come before the key.
    WndProc(*program, client(), ws::Msg::Create, 0, 0);
    rec.type_key(ws::VK_NEWLINE, client());  // before any paint
    // The key is still waiting at this point, so what is recorded from here on comes from handling
    // it and from the paint that follows.
    rec.clear_ops();
    rec.pump();
    EXPECT_EQ(stock(), 2);
    EXPECT_TRUE(chart_shows("BBB CORP"));
    EXPECT_TRUE(chart_shows("CLOSING PRICE"));  // the legend of a placed graph
}

}  // namespace zqt::test
