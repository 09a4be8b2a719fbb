// The table function menu through WndProc on the sample distribution.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "screens/common/button_screen_layout.h"
#include "shell/window_size.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "table_menu_fixture.h"

namespace zqt {
namespace {

using test::TableMenuTest;
using ws::DrawOp;

// The number is padded with zeros to four digits, so stock 1 gives "SYMBOL : 0001", 13 characters
// in all.
std::string symbol_line(int stock) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "SYMBOL : %4.4d", stock);
    return buf;
}

// "NAME : " and the symbol, 12 characters in all.
std::string name_line(const char* symbol) {
    // The seven blanks bring even an empty symbol to 14 characters, so the cut at 12 is filled in
    // full. It leaves five characters for the symbol: "ABC" gives "NAME : ABC" and two blanks, and
    // a longer symbol loses its tail.
    return ("NAME : " + std::string(symbol) + "       ").substr(0, 12);
}

TEST_F(TableMenuTest, CreatesTheListAndTheTenButtons) {
    start();
    const Tables& tables = program->store.tables;
    const ws::Window list = control(kTableListId);
    ASSERT_NE(list, ws::NO_WINDOW);
    ASSERT_EQ(ws::list_count(list), program->store.settings.table_count);
    // The length is given because list items are compared with their trailing blanks: exactly 27
    // characters are taken from the name, wherever a terminator may stand.
    EXPECT_EQ(ws::list_item_text(list, 0), std::string(tables.tables[0].name, 27));
    EXPECT_EQ(ws::list_item_text(list, 0), "PRICE AND MOVING AVERAGES  ");
    EXPECT_EQ(ws::list_item_text(list, 59), "*** SPARE TABLE ***        ");
    EXPECT_EQ(data(kTableListId).foreground, CLR_WHITE);
    EXPECT_EQ(data(kTableListId).background, CLR_DARKBLUE);
    EXPECT_TRUE(ws::is_visible(list));
    EXPECT_TRUE(ws::is_visible(client()));

    struct Button {
        int16_t id;
        const char* text;
        int32_t background;
    };
    // The ids must run from 101 without a gap, since the loop below derives the place of a button
    // from its id.
    const Button buttons[] = {
        {101, "NEXT SYMBOL", CLR_DARKGREEN},   {102, "PREV SYMBOL", CLR_DARKBLUE},
        {103, "DISPLAY TABLE", CLR_DARKGREEN}, {104, "ADJUST DATE", CLR_DARKBLUE},
        {105, "MODIFY SYMBOL", CLR_DARKGREEN}, {106, "HISTORICAL DATA", CLR_DARKGREEN},
        {107, "DAILY DATA", CLR_DARKBLUE},     {108, "MODIFY TABLE", CLR_DARKGREEN},
        {109, "EARNINGS", CLR_DARKBLUE},       {110, "EXIT", CLR_DARKGREEN},
    };
    // The frame turns layout units into pixels of the saved client size, so the expected places
    // follow whatever size the start-up settled on.
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    for (const Button& b : buttons) {
        ASSERT_NE(control(b.id), ws::NO_WINDOW) << b.id;
        EXPECT_EQ(data(b.id).control, ws::ControlKind::PushButton);
        EXPECT_EQ(data(b.id).text, b.text);
        EXPECT_EQ(data(b.id).foreground, CLR_WHITE) << b.id;
        EXPECT_EQ(data(b.id).background, b.background) << b.id;
        // Five buttons stand in a column. Id 107 gives index 6, so column 1 and row 1; id 105
        // gives index 4, the lowest row of the left column.
        const int index = b.id - 101;
        const ControlRect r = button_rect(f, index / 5, index % 5);
        const ws::WindowPos pos = ws::query_window_pos(control(b.id));
        EXPECT_EQ((ControlRect{pos.x, pos.y, pos.cx, pos.cy}), r) << b.id;
    }
    // The left column's lowest button sits 10 units above the bottom.
    EXPECT_EQ(ws::query_window_pos(control(105)).y, f.y(10));
    // This literal and the one above pin the layout itself. The loop compares with button_rect, so
    // by itself it would not notice a change in that function.
    EXPECT_EQ(ws::query_window_pos(control(106)).x, f.x(460));
    const ws::WindowPos lp = ws::query_window_pos(list);
    EXPECT_EQ((ControlRect{lp.x, lp.y, lp.cx, lp.cy}), list_rect(f, program->shell.char_width, 46));

    EXPECT_EQ(rec.focus(), control(101));
    // Area 1 at position 0 is button 101, so the menu's own record of the focus agrees with the
    // window that really has it.
    EXPECT_EQ(menu->focus.area, 1);
    EXPECT_EQ(menu->focus.position, 0);
}

// The menu is created anew on every return to it, so the restoring of the size hangs on a flag
// that outlives the menu's windows.
TEST_F(TableMenuTest, RestoresTheSavedWindowSizeOnlyAtTheFirstCreation) {
    start();
    EXPECT_EQ(program->shell.saved_size_restored, 1);
    // Going and coming back does not move the frame again.
    ws::set_window_pos(program->shell.frame, 5, 6, 700, 500, ws::SWP_MOVE | ws::SWP_SIZE);
    press(kDailyData);
    // The list holds the mode of each screen entered. Without this check a press that did nothing
    // would leave the frame in place and let the test pass.
    ASSERT_EQ(reached, std::vector<int>{7});
    return_to_menu();
    const ws::WindowPos pos = ws::query_window_pos(program->shell.frame);
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 6);
    EXPECT_EQ(pos.cx, 700);
    EXPECT_EQ(pos.cy, 500);
}

// The start-up is written out here instead of calling start(), because the screen size and the
// replaced menu procedure must be in place before the main window opens.
TEST_F(TableMenuTest, ATooWideSavedSizeIsPulledInAtTheFirstCreation) {
    rec.set_screen_size(800, 600);
    ASSERT_TRUE(test::lay_out_sample(dir));
    apply_command_line(program->store.names, test::kSampleStartList);
    // Replace the menu for the start-up's hand-over: widen the saved size
    // just before the menu's first creation.
    const ScreenProc real = program->screens[ScreenMode::TABLE_MENU];
    // The original procedure is captured by value before the table entry is replaced. Looking it
    // up in the table at call time would find this wrapper again and recurse without end.
    program->screens[ScreenMode::TABLE_MENU] = [real](Program& p, ws::Window w, ws::Msg msg,
                                                      ws::MsgParam mp1, ws::MsgParam mp2) -> int16_t {
        // The values are changed just before the real procedure handles its first Create, so
        // nothing in the start-up can overwrite them first. The flag keeps a later creation from
        // changing them again.
        if (msg == ws::Msg::Create && !p.shell.saved_size_restored) {
            p.store.saved.client_width = 2000;
            p.store.saved.frame_height = 300;
        }
        return real(p, w, msg, mp1, mp2);
    };
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    const ws::WindowPos pos = ws::query_window_pos(program->shell.frame);
    EXPECT_EQ(pos.x, 10);
    // The width of 2000 does not fit the 800 pixels of the screen and becomes 780, which leaves 10
    // at either side. The height of 300 fits, is kept and is centred at y = 150.
    EXPECT_EQ(pos.cx, 780);
    EXPECT_EQ(pos.y, (600 - 300) / 2);
    EXPECT_EQ(pos.cy, 300);
}

TEST_F(TableMenuTest, FirstPaintDrawsTheBoxesAndTexts) {
    start();
    // The start-up has already painted. Clearing the record first makes the operations below come
    // from one paint, so that counts and order can be checked.
    rec.clear_ops();
    ws::invalidate(client(), false);
    rec.pump();
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    // These point into the recorder's own list, so nothing may be drawn until the last of them has
    // been read.
    std::vector<const DrawOp*> boxes;
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::Box) boxes.push_back(&op);
    ASSERT_FALSE(rec.ops().empty());
    // The ground has to be filled first, because a later fill would wipe out the boxes and texts.
    EXPECT_EQ(rec.ops()[0].kind, DrawOp::Kind::FillRect);
    EXPECT_EQ(rec.ops()[0].colour, CLR_DARKGRAY);
    struct Box {
        int32_t colour, x0, y0, x1, y1;
    };
    // The order counts, as the boxes are compared by index. Each coloured box lies 5 units inside
    // a black one: 175 to 450 holds 180 to 445. Y grows upwards, so the first corner is the lower
    // left.
    const Box expected[] = {
        {CLR_BLACK, 175, 385, 450, 440},   {CLR_DARKGREEN, 180, 390, 445, 435},
        {CLR_BLACK, 10, 385, 160, 440},    {CLR_BLACK, 460, 385, 610, 440},
        {CLR_DARKBLUE, 15, 390, 155, 435}, {CLR_DARKBLUE, 465, 390, 605, 435},
    };
    // The count is asserted first because the loop indexes expected by the number of boxes drawn.
    ASSERT_EQ(boxes.size(), std::size(expected));
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->colour, expected[i].colour) << i;
        EXPECT_EQ(boxes[i]->box_style, ws::BoxStyle::Outline) << i;
        EXPECT_EQ(boxes[i]->points[0], f.at(expected[i].x0, expected[i].y0)) << i;
        EXPECT_EQ(boxes[i]->points[1], f.at(expected[i].x1, expected[i].y1)) << i;
    }

    const int32_t cw = program->shell.char_width;
    const int32_t lh = program->shell.line_height;
    const int32_t bottom = f.y(390), top = f.y(435);
    // The height left over by two lines is split into three gaps. With 60 pixels inside and a line
    // height of 18 the gap is (60 - 36) / 3 = 8.
    const int32_t gap = (top - bottom - 2 * lh) / 3;
    // The lower line is raised by a further third of a line. In the same example lower is bottom +
    // 8 + 6 = bottom + 14, and upper is top - 8 - 18 = top - 26.
    const int32_t lower = bottom + gap + lh / 3, upper = top - gap - lh;
    const DrawOp* title = text_op("TECHNICAL ANALYSIS");
    const DrawOp* subtitle = text_op("  TABLE FUNCTIONS ");
    ASSERT_TRUE(title && subtitle);
    // Both titles are 18 characters long, counting the blanks in the second, and both start 12
    // character widths left of the middle of the box.
    EXPECT_EQ(title->points[0], (ws::Point{(f.x(180) + f.x(445)) / 2 - 12 * cw, upper}));
    EXPECT_EQ(subtitle->points[0], (ws::Point{(f.x(180) + f.x(445)) / 2 - 12 * cw, lower}));
    EXPECT_EQ(title->colour, CLR_WHITE);

    // The stock after the start-up is stock 1, drawn in both side boxes.
    ASSERT_EQ(cache().current_stock, 1);
    // Each text has to turn up exactly twice, once for either side box. A box left empty or drawn
    // twice shows in the counts.
    int symbols = 0, names = 0;
    for (const auto& op : rec.ops()) {
        if (op.kind != DrawOp::Kind::Text) continue;
        if (op.text == symbol_line(1)) {
            ++symbols;
            // The first match is taken to be the left box and the second the right one, so this
            // also fixes the order in which the boxes are drawn.
            const int32_t centre = symbols == 1 ? (f.x(15) + f.x(155)) / 2 : (f.x(465) + f.x(605)) / 2;
            EXPECT_EQ(op.points[0], (ws::Point{centre - 7 * cw, lower}));
        }
        if (op.text == name_line(cache().symbol_key)) {
            ++names;
            EXPECT_EQ(op.points[0].y, upper);
        }
    }
    EXPECT_EQ(symbols, 2);
    EXPECT_EQ(names, 2) << "first stock's symbol: " << cache().symbol_key;
}

TEST_F(TableMenuTest, NextSymbolOnTheLastStockShowsTheIndexAndPrevWrapsBack) {
    start();
    const int16_t last = cache().stock_count;
    ASSERT_GT(last, 1);
    // The stock is set directly instead of stepping through the whole list. The paint that follows
    // brings the menu into line with it before the key step is tested.
    cache().current_stock = last;
    ws::invalidate(client(), false);
    rec.pump();

    rec.clear_ops();
    press(kNextSymbol);
    EXPECT_EQ(cache().current_stock, 0);
    // Stock 0 stands for the index, so stepping past the last stock lands there and not on stock
    // 1.
    EXPECT_TRUE(drew(symbol_line(0)));
    EXPECT_TRUE(drew(name_line("INDEX")));
    // Only the stock boxes are redrawn, each cleared inside its outline.
    EXPECT_FALSE(drew("TECHNICAL ANALYSIS"));
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    int fills = 0;
    for (const auto& op : rec.ops()) {
        if (op.kind != DrawOp::Kind::FillRect) continue;
        ++fills;
        EXPECT_EQ(op.colour, CLR_DARKGRAY);
        // The fill starts one pixel in from the left and lower edges and ends at the coordinates
        // of the right and upper ones.
        const bool left = op.rect == ws::Rect{f.x(15) + 1, f.y(390) + 1, f.x(155), f.y(435)};
        const bool right = op.rect == ws::Rect{f.x(465) + 1, f.y(390) + 1, f.x(605), f.y(435)};
        EXPECT_TRUE(left || right);
    }
    EXPECT_EQ(fills, 2);
    // A step is finished within the menu, so no command may stay behind as the last one.
    EXPECT_EQ(menu->last_command, 0);

    rec.clear_ops();
    // The letters do the same as the buttons, in either case. The stock goes from 0 back to the
    // last with 'p', on to 0 with 'N' and to 1 with 'n'.
    type('p');
    EXPECT_EQ(cache().current_stock, last);
    EXPECT_TRUE(drew(symbol_line(last)));
    rec.clear_ops();
    type('N');
    EXPECT_EQ(cache().current_stock, 0);
    EXPECT_TRUE(drew(symbol_line(0)));
    type('n');
    EXPECT_EQ(cache().current_stock, 1);
}

TEST_F(TableMenuTest, EnterOnATableOpensTheChartOrForAComparisonTheListing) {
    start();
    const Tables& t = program->store.tables;
    const int cols = program->store.settings.columns_per_table;
    int by_day = -1, by_stock = -1;
    for (int i = 0; i < program->store.settings.table_count; ++i) {
        // The columns of all tables lie in one flat array, cols entries to a table, so i * cols is
        // the first column of table i. Its p0 decides which screen the table opens.
        const int16_t code = t.columns[size_t(i * cols)].p0;
        // Codes 180 to 183 mark a comparison of stocks, which opens the listing. The test searches
        // for its tables, so it does not depend on their places in the sample.
        if (code >= 180 && code <= 183 && by_stock < 0) by_stock = i;
        // Table 0 is passed over, so choosing the table found here is a real move away from the
        // top of the list.
        if (code > 1 && code < 180 && by_day < 0 && i > 0) by_day = i;
    }
    // An index still at -1 would be handed to the list as a selection, so the test stops here if
    // the sample has no such table.
    ASSERT_GE(by_stock, 0);
    ASSERT_GE(by_day, 0);

    // Double click: the selection, then the enter notification.
    rec.user_select(control(kTableListId), by_stock);
    // The selection alone sets the current table, before any Enter. The screen opened next relies
    // on that value.
    EXPECT_EQ(t.current_table, by_stock);
    EXPECT_EQ(menu->focus.area, kFocusList);
    rec.user_enter(control(kTableListId));
    rec.pump();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(reached, std::vector<int>{5});
    EXPECT_EQ(control(kTableListId), ws::NO_WINDOW);
    EXPECT_EQ(control(101), ws::NO_WINDOW);
    // The controls go with the menu, and its created mark must go back to 0 along with them.
    EXPECT_EQ(menu->created, 0);

    // Back on the menu the list shows the same table; Enter from the keyboard.
    return_to_menu();
    EXPECT_EQ(ws::list_selection(control(kTableListId)), by_stock);
    EXPECT_EQ(menu->focus.area, kFocusLeftButtons);
    // Coming back puts the focus on the left buttons, where Enter would press a button instead of
    // opening the table.
    ws::set_focus(control(kTableListId));
    rec.user_select(control(kTableListId), by_day);
    key(ws::VK_ENTER);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    EXPECT_EQ(t.current_table, by_day);
    // The list was not cleared in between, so it shows both trips in order: listing, then chart.
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((reached), (std::vector<int>{5, 3}));
}

TEST_F(TableMenuTest, ButtonsLeaveForTheirScreens) {
    start();
    struct Case {
        int16_t id;
        int mode;
    };
    // The other four buttons open no screen of their own: 101 and 102 step the stock, 105 runs
    // dialogs over the menu and 110 ends the program.
    const Case cases[] = {{103, 5}, {104, 4}, {106, 6}, {107, 7}, {108, 2}, {109, 8}};
    for (const Case& c : cases) {
        // Emptied on every pass, so that exactly one entry proves that one press entered one
        // screen.
        reached.clear();
        press(c.id);
        EXPECT_EQ(int(program->shell.screen_mode), c.mode) << c.id;
        EXPECT_EQ(reached, std::vector<int>{c.mode}) << c.id;
        EXPECT_EQ(control(c.id), ws::NO_WINDOW) << c.id;
        return_to_menu();
        EXPECT_EQ(menu->focus.area, 1);
        EXPECT_EQ(menu->focus.position, 0);
        EXPECT_EQ(rec.focus(), control(101));
    }
    // Every return built the controls afresh, once.
    EXPECT_EQ(ws::list_count(control(kTableListId)), program->store.settings.table_count);
    // Six returns lie behind this count. Controls left over from an earlier creation would push it
    // above ten.
    int buttons = 0;
    for (ws::Window c : rec.find(client())->children)
        if (rec.find(c)->control == ws::ControlKind::PushButton) ++buttons;
    EXPECT_EQ(buttons, 10);
}

TEST_F(TableMenuTest, TheFocusWalksTheButtonsAndTheList) {
    start();
    ASSERT_EQ(rec.focus(), control(101));
    struct Step {
        ws::VKey key;
        int16_t focused;
    };
    // The areas form a ring: left buttons, list, right buttons. Tab and Right go forward, Left
    // goes back, and the row is kept, so 105 leads through the list to 110. Up and Down stay in
    // the column and wrap, as from 101 to 105.
    const Step steps[] = {
        {ws::VK_DOWN, 102},
        {ws::VK_PAGEDOWN, 103},
        {ws::VK_UP, 102},
        {ws::VK_UP, 101},
        {ws::VK_UP, 105},
        {ws::VK_TAB, kTableListId},
        {ws::VK_TAB, 110},
        {ws::VK_RIGHT, 105},
        {ws::VK_LEFT, 110},
        {ws::VK_PAGEUP, 109},
        {ws::VK_LEFT, kTableListId},
        {ws::VK_LEFT, 104},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(rec.focus(), control(s.focused)) << "key " << s.key << " to " << s.focused;
    }
    // Newline presses the focused button: ADJUST DATE leaves for the date screen.
    key(ws::VK_NEWLINE);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
    return_to_menu();

    // Enter on PREV SYMBOL steps back and keeps the focus there; a click on
    // NEXT SYMBOL moves the walk onto it.
    key(ws::VK_DOWN);
    key(ws::VK_ENTER);
    EXPECT_EQ(cache().current_stock, 0);
    EXPECT_EQ(rec.focus(), control(102));
    // The click has to move the walk to 101 as well. Had it stayed on 102, the Down below would
    // end on 103 instead of 102.
    rec.press(client(), kNextSymbol);
    rec.pump();
    EXPECT_EQ(cache().current_stock, 1);
    key(ws::VK_DOWN);
    EXPECT_EQ(rec.focus(), control(102));

    // Space in the list presses nothing.
    key(ws::VK_TAB);
    ASSERT_EQ(rec.focus(), control(kTableListId));
    type(' ');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(cache().current_stock, 1);
}

TEST_F(TableMenuTest, XInTheListLeavesTheProgram) {
    start();
    // Values other than 0 are planted here so that the zeros checked below prove that leaving the
    // program clears both fields.
    program->startup.same_slot_update = 2;
    program->startup.pending_update = 9;
    ws::set_focus(control(kTableListId));
    type('x');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::EXITING);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_EQ(program->startup.same_slot_update, 0);
    EXPECT_EQ(program->startup.pending_update, 0);
    EXPECT_TRUE(rec.quit_seen());
    EXPECT_FALSE(ws::is_window(client()));
    EXPECT_TRUE(reached.empty());
}

TEST_F(TableMenuTest, ExitButtonLeavesTheProgramOnce) {
    start();
    press(kExitCommand);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::EXITING);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
    EXPECT_TRUE(rec.quit_seen());
    // Closing a second time, after EXIT has already shut the program down, must leave the shutdown
    // mark as it is.
    close_main_window(*program);
    EXPECT_EQ(program->shell.shutdown_started, kShutdownStarted);
}

TEST_F(TableMenuTest, CommandsAndKeysWaitWhileADialogIsOpen) {
    start();
    // The mark alone blocks the input, with no dialog on the screen. If it were ignored, the stock
    // would step to 2 and either 'x' or EXIT would end the program.
    program->dialog.dialog_kind = 203;
    press(kNextSymbol);
    type('x');
    press(kExitCommand);
    EXPECT_EQ(cache().current_stock, 1);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    program->dialog.dialog_kind = 0;
}

TEST_F(TableMenuTest, ModifySymbolEditsNameAndTargetPricesAndWritesTheStock) {
    start();
    type('n');  // stock 2
    ASSERT_EQ(cache().current_stock, 2);
    const std::string symbol(cache().symbol_key, 7);
    std::string shown_name, shown_1, shown_2;
    // The answers are queued before the press, because both dialogs run while the command is being
    // handled. They are used in order: the name first, then the target prices.
    rec.answer_dialog([&](ws::Window dlg) {
        EXPECT_EQ(ws::dialog_template_id(dlg), 10);
        shown_name = ws::query_window_text(ws::window_from_id(dlg, 15));
        ws::set_window_text(ws::window_from_id(dlg, 15), "ACMEX");
        rec.press(dlg, 1);
    });
    rec.answer_dialog([&](ws::Window dlg) {
        EXPECT_EQ(ws::dialog_template_id(dlg), 11);
        shown_1 = ws::query_window_text(ws::window_from_id(dlg, 15));
        shown_2 = ws::query_window_text(ws::window_from_id(dlg, 16));
        // One price is typed short and the other in the padded form the dialog shows. Both must be
        // read as 12 dollars and 50 cents.
        ws::set_window_text(ws::window_from_id(dlg, 15), "12.5");
        ws::set_window_text(ws::window_from_id(dlg, 16), "00012.50");
        // The menu repaints behind the dialog, selecting the stock again.
        ws::send_msg(client(), ws::Msg::Paint);
        rec.press(dlg, 1);
    });
    // This is a copy, since the pointer leads to the cache's record, which the command is about to
    // change.
    const StockRecord before = *cache().current_record;
    press(kModifySymbol);
    EXPECT_EQ(rec.unanswered(), 0);
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{10, 11}));
    EXPECT_EQ(shown_name, std::string(before.name, 19));
    char buf[32];
    // A price is shown with five digits, a point and two digits, as in "00012.50". One field holds
    // the cents of both prices, so 2575 would mean 25 for the first and 75 for the second.
    // Negative values are shown as 0.
    std::snprintf(buf, sizeof buf, "%5.5d.%2.2d", std::max<int>(before.info[kTargetPrice1], 0),
                  std::max<int>(before.info[kTargetCents] / 100, 0));
    EXPECT_EQ(shown_1, buf);
    std::snprintf(buf, sizeof buf, "%5.5d.%2.2d", std::max<int>(before.info[kTargetPrice2], 0),
                  std::max<int>(before.info[kTargetCents] % 100, 0));
    EXPECT_EQ(shown_2, buf);
    EXPECT_EQ(program->dialog.dialog_kind, 0);
    EXPECT_EQ(program->store.data_changed, 1);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(rec.focus(), control(kModifySymbol));

    // What the data file now holds: load the window again from the files.
    file_service(program->store, FileService::kLoadWindow);
    ASSERT_EQ(select_stock(program->store, 2), 2);
    const StockRecord& r = *cache().current_record;
    EXPECT_EQ(std::string(r.symbol, 7), symbol);
    // The name fills 20 bytes: 5 letters, 14 blanks up to 19 characters, and a terminating zero.
    EXPECT_EQ(std::string(r.name, 20), "ACMEX" + std::string(14, ' ') + '\0');
    EXPECT_EQ(r.info[kTargetPrice1], 12);  // "12.5": the point stands where it was typed
    EXPECT_EQ(r.info[kTargetPrice2], 12);
    EXPECT_EQ(r.info[kTargetCents], 50 * 100 + 50);
    // Writing the record must leave the price and volume history of the stock byte for byte as it
    // was.
    EXPECT_EQ(std::memcmp(r.price_dollars, before.price_dollars, sizeof r.price_dollars), 0);
    EXPECT_EQ(std::memcmp(r.volume_cents, before.volume_cents, sizeof r.volume_cents), 0);
}

// Every file under the scratch directory but the log, by path.
std::map<std::string, std::string> files_under(const test::ScratchDir& dir) {
    // With the path as key, comparing two of these maps finds files that were added, removed or
    // changed. The log is left out so that a new line in it does not count as a change.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file() && e.path().filename() != "LOG.ZQT")
            out[e.path().string()] = test::read_file(e.path());
    return out;
}

TEST_F(TableMenuTest, ModifySymbolCancelledChangesAndWritesNothing) {
    start();
    type('n');  // stock 2
    const StockRecord before = *cache().current_record;
    const auto files = files_under(dir);
    // Escape in the name dialog, the close box of the target prices dialog.
    rec.answer_dialog([&](ws::Window dlg) {
        ws::set_window_text(ws::window_from_id(dlg, 15), "ACMEX");
        rec.type_key(ws::VK_ESC, ws::window_from_id(dlg, 15));
    });
    // The second answer is needed although the first dialog is cancelled, because the target
    // prices are asked for in any case.
    rec.answer_dialog([&](ws::Window dlg) {
        ws::set_window_text(ws::window_from_id(dlg, 15), "99.99");
        rec.user_close(dlg);
    });
    press(kModifySymbol);
    EXPECT_EQ(rec.unanswered(), 0);
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{10, 11}));
    EXPECT_EQ(program->store.data_changed, 0);
    // The maps are compared inside EXPECT_TRUE so that a failure does not print the contents of
    // whole files, as EXPECT_EQ would.
    EXPECT_TRUE(files_under(dir) == files);
    EXPECT_EQ(std::memcmp(cache().current_record, &before, sizeof before), 0);

    // Only the target prices taken: the name stays, the prices change.
    rec.answer_dialog([&](ws::Window dlg) {
        ws::set_window_text(ws::window_from_id(dlg, 15), "ACMEX");
        rec.type_key(ws::VK_ESC, ws::window_from_id(dlg, 15));
    });
    rec.answer_dialog([&](ws::Window dlg) {
        ws::set_window_text(ws::window_from_id(dlg, 15), "7.25");
        rec.press(dlg, 1);
    });
    press(kModifySymbol);
    EXPECT_EQ(program->store.data_changed, 1);
    EXPECT_FALSE(files_under(dir) == files);
    const StockRecord& r = *cache().current_record;
    EXPECT_EQ(std::string(r.name, 19), std::string(before.name, 19));
    // "7.25" is split into 7 in the price field and 25 in the hundreds of the shared cents field.
    EXPECT_EQ(r.info[kTargetPrice1], 7);
    EXPECT_EQ(r.info[kTargetCents] / 100, 25);
}

TEST_F(TableMenuTest, ModifySymbolSelectsAStockSteppedBeforeAnyPaint) {
    start();
    // The command arrives before the paint that would select the stock.
    ws::send_msg(client(), ws::Msg::Char, ws::char_mp1(ws::KEY_CHAR), ws::char_mp2('n'));
    ASSERT_EQ(cache().current_stock, 2);
    ASSERT_EQ(select_stock(program->store, 2), 2);
    const std::string name_before(cache().current_record->name, 19);
    const int16_t before_1 = cache().current_record->info[kTargetPrice1];
    const int16_t before_cents = cache().current_record->info[kTargetCents];
    // Stock 1 is selected again and then just the number is set to 2. The cache now names stock 2
    // while its record still belongs to stock 1, the state in which the command could edit the
    // wrong stock.
    cache().current_stock = 1;
    ASSERT_EQ(select_stock(program->store, 1), 1);
    cache().current_stock = 2;  // stepped, not yet selected
    std::string shown;
    rec.answer_dialog([&](ws::Window dlg) {
        shown = ws::query_window_text(ws::window_from_id(dlg, 15));
        rec.press(dlg, 1);
    });
    rec.answer_dialog([&](ws::Window dlg) { rec.press(dlg, 1); });
    // Sent directly for the same reason: pumping first would let a paint select the stock and hide
    // what is tested.
    ws::send_msg(client(), ws::Msg::Command, kModifySymbol, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(select_stock(program->store, 2), 2);
    const StockRecord& r = *cache().current_record;
    EXPECT_EQ(shown, std::string(r.name, 19));
    // OK on fields left as shown keeps the name and the prices.
    EXPECT_EQ(std::string(r.name, 19), name_before);
    // A negative price is shown as zero, and OK stores what is shown, so -1 comes back as 0.
    EXPECT_EQ(r.info[kTargetPrice1], std::max<int16_t>(before_1, 0));
    EXPECT_EQ(r.info[kTargetCents], before_cents);
}

TEST_F(TableMenuTest, ForeignDataRefusesModifySymbol) {
    start();
    for (int16_t format : {kTc2000, kMetaStock, kFormatP}) {
        program->store.settings.data_format = format;
        press(kModifySymbol);
    }
    // One box is expected for each of the three formats. No dialog answers are queued, since the
    // refusal has to come before a dialog opens.
    ASSERT_EQ(rec.message_boxes().size(), 3u);
    for (const auto& box : rec.message_boxes()) {
        EXPECT_EQ(box.text, "Data Modification Not Available");
        EXPECT_EQ(box.title, "ZqtOS2");
        EXPECT_EQ(box.buttons, ws::MbButtons::Ok);
        EXPECT_EQ(box.icon, ws::MbIcon::Warning);
    }
    EXPECT_TRUE(rec.dialogs_opened().empty());
    EXPECT_EQ(program->store.data_changed, 0);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

TEST_F(TableMenuTest, ResizingMovesTheControls) {
    start();
    ws::set_window_pos(program->shell.frame, 0, 0, 900, 650, ws::SWP_SIZE);
    rec.pump();
    // The frame is built after the pump because the resize updates the saved client size. Taken
    // earlier, it would give the places for the old size.
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    const ws::WindowPos p = ws::query_window_pos(control(110));
    // Column 1, row 4 is button 110, the last one, by the same count from 101 as in the creation
    // test.
    EXPECT_EQ((ControlRect{p.x, p.y, p.cx, p.cy}), button_rect(f, 1, 4));
    const ws::WindowPos lp = ws::query_window_pos(control(kTableListId));
    EXPECT_EQ((ControlRect{lp.x, lp.y, lp.cx, lp.cy}), list_rect(f, program->shell.char_width, 46));
}

// The program's own screen table puts the menu at mode 1.
TEST(TableMenuWiring, TheProgramsScreenTableRunsTheMenu) {
    // This test does without the fixture, so the screen table is the one the program sets up
    // itself. The recorder is declared before the scope that makes it active and before the
    // program, and so outlives both.
    test::ScratchDir dir;
    ws::RecordWindowSystem rec;
    ws::ScopedWindowSystem active(rec);
    auto program = std::make_unique<Program>();
    ASSERT_TRUE(test::lay_out_sample(dir));
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::query_window_text(ws::window_from_id(program->shell.client, 110)), "EXIT");
    EXPECT_TRUE(rec.has_text("TECHNICAL ANALYSIS"));
    // The character goes through the window that has the focus, so this also shows that the menu
    // is wired up for keys and not just drawn.
    rec.type_char('x');
    rec.pump();
    EXPECT_TRUE(rec.quit_seen());
}

}  // namespace
}  // namespace zqt
