// The table listing through WndProc on the sample distribution: reached from
// the table function menu's DISPLAY TABLE, scrolled by its menu and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/table_listing.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "store/dos_path.h"
#include "table_menu_fixture.h"
#include "tables/table_listing_screen.h"
#include "winsys/winsys.h"

namespace zqt {
namespace {

using ws::DrawOp;

// Table 0 of the sample: CLOSING PRICE, PRICE 50 DAY AVERAGE, DAILY VOLUME,
// VOLUME 20 DAY AVERAGE. Table 13: comparisons across the group.
constexpr int16_t kPriceTable = 0;
constexpr int16_t kByStockTable = 13;

// Each test drives a fresh Program through a recording window system: the helpers send input and
// pump the queue, and the checks read the recorded drawing operations and the screen's own state.
// Members are destroyed in reverse order of declaration, so program goes while active and rec
// still exist, and dir outlives them all.
class TableListingTest : public ::testing::Test {
public:
    test::ScratchDir dir;
    ws::RecordWindowSystem rec;
    ws::ScopedWindowSystem active{rec};
    std::unique_ptr<Program> program = std::make_unique<Program>();
    // Shared with the screen procedure installed in SetUp, so a test can read the scroll position,
    // layout and font metrics the screen works with, and can also move the page by writing
    // top_row.
    std::shared_ptr<TableListingState> listing = std::make_shared<TableListingState>();

    void SetUp() override {
        // This has to happen before start() opens the main window, so that the listing screen runs
        // on the state held here and not on one the tests cannot see.
        program->screens[ScreenMode::TABLE_LISTING] = table_listing_screen_proc(listing);
    }

    void start() {
        ASSERT_TRUE(test::lay_out_sample(dir));
        apply_command_line(program->store.names, test::kSampleStartList);
        open_main_window(*program);
        rec.pump();
        ASSERT_TRUE(rec.message_boxes().empty()) << rec.message_boxes()[0].text;
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }

    // From the menu to the listing of table t.
    void display(int16_t t) {
        // The table is chosen by writing current_table directly, without touching the menu's list
        // box. The button press needs the table menu to be showing, so a test that is already in
        // the listing must leave it first.
        program->store.tables.current_table = t;
        rec.clear_ops();
        rec.press(client(), kDisplayTable);
        rec.pump();
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    }

    ws::Window client() const { return program->shell.client; }
    ws::Window frame() const { return program->shell.frame; }

    void command(int16_t id) {
        // Clearing first means the recorder holds only what this one step draws. Without it
        // text_at could find a text left over from an earlier page at the same place. Menu choices
        // go to the frame, while keys and characters go to the client window.
        rec.clear_ops();
        rec.choose_menu(frame(), id);
        rec.pump();
    }
    void key(ws::VKey vk) {
        rec.clear_ops();
        rec.type_key(vk, client());
        rec.pump();
    }
    void type(char c) {
        rec.clear_ops();
        rec.type_char(c, client());
        rec.pump();
    }

    // Sizes the frame so that a page shows exactly rows rows.
    void size_for_page_rows(int rows) {
        // The font's line height is only known once the listing has been shown, so display() must
        // come before this.
        const int32_t line = listing->line_height;
        ASSERT_GT(line, 0);
        // A line takes line + 1 pixels and five more lines are needed besides the rows. With a
        // line height of 16 and 20 rows this gives 25 * 17 = 425.
        const int32_t wanted = (rows + 5) * (line + 1);
        const ws::WindowPos f = ws::query_window_pos(frame());
        const int32_t now = ws::query_window_rect(client()).y_top;
        // Only the difference in client height is added to the frame's height, so whatever the
        // frame itself takes up stays as it is.
        ws::set_window_pos(frame(), f.x, f.y, f.cx, f.cy + wanted - now, ws::SWP_SIZE);
        rec.pump();
        ASSERT_EQ(program->store.saved.client_height, wanted);
        ASSERT_EQ(listing_page_rows(*program, *listing), rows);
    }

    // Device positions of the grid, from the listing font's metrics.
    int32_t height() const { return program->store.saved.client_height; }
    int32_t line() const { return listing->line_height; }
    // Columns stand 13 character widths apart, counted from the first one shown. With a character
    // width of 8, the first shown column is at 1 * 104 + 24 = 128 and the next at 232. The result
    // depends on first_column at the moment of the call, so ask after scrolling.
    int32_t column_x(int c) const {
        return (c - listing->first_column + 1) * 13 * listing->char_width + 24;
    }
    // Heading lines step down by line - 1 pixels, as y grows upwards. For a height of 425 and a
    // line of 16, k = 0, 1, 2 give 410, 395 and 380. The row label heading shares the third line,
    // and the dashes follow at 365, which is where k = 3 would fall.
    int32_t heading_y(int k) const { return height() + k - (k + 1) * line() + 1; }
    int32_t row_y(int r) const {
        const int i = r - listing->top_row;
        return height() - line() - ((i + 4) * line() + i + 5);
    }

    // Matches the start point exactly, to the pixel, and gives the first text recorded there. The
    // pointer leads into the recorder's list, so use it before the next helper clears that list.
    const DrawOp* text_at(int32_t x, int32_t y) const {
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text && op.points[0] == ws::Point{x, y}) return &op;
        return nullptr;
    }
    // A place without text yields a marker instead of a null pointer, so a failed comparison
    // prints a readable difference rather than crashing the test.
    std::string text_at_or_empty(int32_t x, int32_t y) const {
        const DrawOp* op = text_at(x, y);
        return op ? op->text : std::string("<none>");
    }
    // Row labels drawn at x = 1, top to bottom.
    std::vector<std::string> labels_drawn() const {
        // The y limit keeps out the heading and the dashes, which also start at x = 1 but stand
        // higher than the first row. The statistics' labels start further right and are not
        // counted. Storing -y makes an ascending sort run from top to bottom, since y grows
        // upwards.
        std::vector<std::pair<int32_t, std::string>> found;
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text && op.points[0].x == 1 &&
                op.points[0].y < row_y(listing->top_row) + 1)
                found.emplace_back(-op.points[0].y, op.text);
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }

    // Every text drawn, with its place.
    std::vector<std::tuple<int32_t, int32_t, std::string>> texts_drawn() const {
        // The order of drawing is kept, so comparing two of these lists checks the sequence as
        // well as the texts and their places.
        std::vector<std::tuple<int32_t, int32_t, std::string>> out;
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text) out.emplace_back(op.points[0].x, op.points[0].y, op.text);
        return out;
    }

    ColumnDef& column(int16_t t, int c) {
        // The columns of all tables lie in one flat array, columns_per_table entries for each
        // table. With 12 per table, column 2 of table 13 would be entry 13 * 12 + 2 = 158. The
        // reference lets a test overwrite the definition in place.
        return program->store.tables.columns[size_t(t) * program->store.settings.columns_per_table + c];
    }
    void rename(int16_t t, int c, const char* name) {
        // The name field is 27 characters padded with blanks, then a terminating zero. The new
        // name is copied without any length check, so it must not exceed 27 characters.
        std::memset(column(t, c).name, ' ', 27);
        std::memcpy(column(t, c).name, name, std::strlen(name));
        column(t, c).name[27] = '\0';
    }

    std::string log_contents() const {
        return test::read_file(resolve_existing(program->store.names.name(kLogFile)));
    }
};

TEST_F(TableListingTest, ShowsTheByDayListingInTheListingFont) {
    start();
    display(kPriceTable);
    EXPECT_EQ(ws::frame_menu(frame()), kListingMenuId);
    EXPECT_FALSE(listing->layout.by_stock);
    // 520 day slots and, below them, one row each for average, minimum and maximum: 520 + 3 = 523.
    EXPECT_EQ(listing->layout.rows, 523);
    EXPECT_EQ(listing->layout.columns_in_use, 4);

    const auto& ops = rec.ops();
    // The first filled rectangle recorded has to be the ground, covering the whole client area.
    const auto fill = std::find_if(ops.begin(), ops.end(),
                                   [](const DrawOp& op) { return op.kind == DrawOp::Kind::FillRect; });
    ASSERT_NE(fill, ops.end());
    EXPECT_EQ(fill->colour, CLR_DARKBLUE);
    EXPECT_EQ(fill->rect, ws::query_window_rect(client()));
    // Courier 10 points wide and 12.5 high at 96 dpi: 213 and 267 sixteenths.
    const DrawOp* heading = text_at(1, height() - 3 * line() + 3);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text, "DAY   DATE  ");
    EXPECT_EQ(heading->font, "Courier");
    EXPECT_EQ(heading->colour, CLR_WHITE);
    // Ten points at 96 dpi are 13.33 pixels, or 213.3 sixteenths, cut to 213. In 16.16 fixed point
    // one sixteenth of a pixel is 1 << 12, hence the shift. The height works alike: 12.5 points
    // are 16.67 pixels, 266.7 sixteenths, rounded to 267.
    EXPECT_EQ(heading->box_w, 213 << 12);
    EXPECT_EQ(heading->box_h, 267 << 12);
    EXPECT_EQ(text_at_or_empty(1, height() - 4 * line() + 4), "---- -------");

    EXPECT_EQ(text_at_or_empty(column_x(0), heading_y(0)), "CLOSING  ");
    EXPECT_EQ(text_at_or_empty(column_x(0), heading_y(1)), "PRICE    ");
    // A name of two words still gets its third heading line, drawn as nine blanks. A name of four
    // words, as in column 1, loses the fourth.
    EXPECT_EQ(text_at_or_empty(column_x(0), heading_y(2)), "         ");
    EXPECT_EQ(text_at_or_empty(column_x(1), heading_y(1)), "50       ");
    EXPECT_EQ(text_at_or_empty(column_x(1), heading_y(2)), "DAY      ");
    EXPECT_EQ(text_at_or_empty(column_x(3), height() - 4 * line() + 4), "---------");

    // Row 0 is the oldest slot of the ring, labelled with its slot number and date.
    const int slot = (program->store.calendar.latest_slot + 1) % 520;
    const std::string label = text_at_or_empty(1, row_y(0));
    char number[8];
    // Slots are numbered from 1 on the screen. If the latest slot is 519, the oldest is (519 + 1)
    // % 520 = 0 and its label starts with "001 ".
    std::snprintf(number, sizeof number, "%3.3d ", slot + 1);
    EXPECT_EQ(label.substr(0, 4), number);
    EXPECT_EQ(label.size(), 12u);
    EXPECT_EQ(label, listing_row_label(program->store, program->engine, listing->layout, 0));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(text_at_or_empty(column_x(c), row_y(0)),
                  listing_value_text(program->engine.row(c)[0], column(kPriceTable, c).p0));
}

TEST_F(TableListingTest, TakesOverFromTheChartAndReturnsToTheMenu) {
    start();
    const ws::Window list = ws::window_from_id(client(), kTableListId);
    // Positions in the list are table indexes, so this picks table 12, the one just before the
    // comparison table. It has to be one that opens as a chart.
    rec.user_select(list, kByStockTable - 1);
    rec.user_enter(list);
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    // The next table is a comparison: the chart hands it to the listing.
    command(11);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(ws::frame_menu(frame()), kListingMenuId);
    EXPECT_TRUE(listing->layout.by_stock);
    EXPECT_EQ(text_at_or_empty(1, height() - 3 * line() + 3), " #   SYMBOL ");

    command(kListExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_NE(ws::window_from_id(client(), kTableListId), ws::NO_WINDOW);
    // Display Table of the chart lists a by-day table by day.
    rec.user_select(ws::window_from_id(client(), kTableListId), kPriceTable);
    rec.user_enter(ws::window_from_id(client(), kTableListId));
    rec.pump();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    command(14);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_FALSE(listing->layout.by_stock);
    EXPECT_EQ(text_at_or_empty(1, height() - 3 * line() + 3), "DAY   DATE  ");
}

TEST_F(TableListingTest, ScrollsByMenuAndKeysWithinTheGrid) {
    start();
    display(kPriceTable);
    size_for_page_rows(20);

    command(kListBottom);
    // The last page starts at the row count less the page size: 523 - 20 = 503.
    EXPECT_EQ(listing->top_row, 503);
    // The last page ends with the three statistics.
    EXPECT_EQ(text_at_or_empty(9 * listing->char_width, row_y(520)), "AVG");
    EXPECT_EQ(text_at_or_empty(9 * listing->char_width, row_y(521)), "MIN");
    EXPECT_EQ(text_at_or_empty(9 * listing->char_width, row_y(522)), "MAX");
    // Row 523 would be the twenty-first on this page and does not exist in the grid, so nothing
    // may be drawn in its place.
    EXPECT_EQ(text_at(9 * listing->char_width, row_y(523)), nullptr);
    EXPECT_EQ(text_at_or_empty(column_x(0), row_y(520)),
              listing_value_text(program->engine.row(0)[520], column(kPriceTable, 0).p0));

    struct Step {
        const char* what;
        std::function<void(TableListingTest&)> act;
        int top_row;
        int first_column;
    };
    // The steps build on each other: each starts from the position the one before left, so
    // inserting or moving one changes the expected numbers after it. A page is 20 rows.
    // first_column may reach 4, one past the last column in use (0 to 3), and stops there. Going
    // to the top changes the row only and leaves the column at 3.
    const Step steps[] = {
        {"Home", [](auto& t) { t.key(ws::VK_HOME); }, 0, 0},
        {"Up at the top", [](auto& t) { t.key(ws::VK_UP); }, 0, 0},
        {"PgUp at the top", [](auto& t) { t.command(kListPageUp); }, 0, 0},
        {"n", [](auto& t) { t.type('n'); }, 20, 0},
        {"PgDn", [](auto& t) { t.key(ws::VK_PAGEDOWN); }, 40, 0},
        {"d", [](auto& t) { t.type('d'); }, 41, 0},
        {"U", [](auto& t) { t.type('U'); }, 40, 0},
        {"p", [](auto& t) { t.type('p'); }, 20, 0},
        {"End", [](auto& t) { t.key(ws::VK_END); }, 503, 0},
        {"Down at the bottom", [](auto& t) { t.key(ws::VK_DOWN); }, 503, 0},
        {"PgDn at the bottom", [](auto& t) { t.command(kListPageDown); }, 503, 0},
        {"t", [](auto& t) { t.type('t'); }, 0, 0},
        {"b", [](auto& t) { t.type('b'); }, 503, 0},
        {"Left at the first column", [](auto& t) { t.key(ws::VK_LEFT); }, 503, 0},
        {"Right", [](auto& t) { t.key(ws::VK_RIGHT); }, 503, 1},
        {"r", [](auto& t) { t.type('r'); }, 503, 2},
        {"R", [](auto& t) { t.command(kListRight); }, 503, 3},
        {"Right at the last", [](auto& t) { t.type('R'); }, 503, 4},
        {"Right past the last", [](auto& t) { t.type('r'); }, 503, 4},
        {"l", [](auto& t) { t.type('l'); }, 503, 3},
        {"T", [](auto& t) { t.command(kListTop); }, 0, 3},
    };
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(listing->top_row, s.top_row) << s.what;
        EXPECT_EQ(listing->first_column, s.first_column) << s.what;
        EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING) << s.what;
    }
    // The page starts at the first shown column: column 3 stands where column 0 stood.
    EXPECT_EQ(column_x(3), 13 * listing->char_width + 24);
    EXPECT_EQ(text_at_or_empty(column_x(3), heading_y(0)), "VOLUME   ");
    EXPECT_EQ(text_at(column_x(2), heading_y(0)), nullptr);
    // Exactly 20 rows are drawn.
    EXPECT_EQ(labels_drawn().size(), 20u);

    // Exit clears the position: the next visit starts at the top left.
    type('x');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::frame_menu(frame()), 0);
    EXPECT_EQ(listing->top_row, 0);
    EXPECT_EQ(listing->first_column, 0);
}

TEST_F(TableListingTest, TheWheelScrollsThreeRowsANotchWithinTheGrid) {
    start();
    display(kPriceTable);
    // The largest top row that still fills the page. It must exceed 10 so that the first cases,
    // which reach row 9, are not cut off by the lower end.
    const int32_t last = listing->layout.rows - listing_page_rows(*program, *listing);
    ASSERT_GT(last, 10);
    struct Case {
        int16_t notches;
        int32_t top;
    };
    // The cases run on from one another. Negative notches move down: -2 gives row 6 and -1 gives
    // 9, then 1 goes back to 6. Five notches up would give 6 - 15 = -9 and stop at 0, and -1000
    // stops at the last page.
    for (const Case c :
         {Case{-2, 6}, Case{-1, 9}, Case{1, 6}, Case{5, 0}, Case{-1000, last}, Case{-1, last}}) {
        rec.clear_ops();
        rec.turn_wheel(client(), c.notches);
        rec.pump();
        EXPECT_EQ(listing->top_row, c.top) << c.notches;
        EXPECT_FALSE(rec.ops().empty()) << c.notches;  // drawn again
    }
}

TEST_F(TableListingTest, ScrollingRedrawsTheComputedValuesInTheirFormats) {
    start();
    display(kPriceTable);
    // A scroll redraws without computing: the values put into the engine show.
    program->engine.row(0)[0] = -1234;
    program->engine.row(1)[0] = 12345678;
    program->engine.row(1)[1] = NO_VALUE;
    program->engine.row(2)[0] = 1234567;
    command(kListTop);
    // Prices are held in hundredths, so -1234 is 12.34 with its sign in the first of nine places.
    // 12345678 would be 123456.78, but there are only five places before the point, so stars take
    // the place of the digits.
    EXPECT_EQ(text_at_or_empty(column_x(0), row_y(0)), "-   12.34");
    EXPECT_EQ(text_at_or_empty(column_x(1), row_y(0)), " *****.**");
    EXPECT_EQ(text_at_or_empty(column_x(1), row_y(1)), "  No Data");
    // DAILY VOLUME: whole shares, right-aligned in nine places.
    ASSERT_EQ(column(kPriceTable, 2).p0, 21);
    EXPECT_EQ(text_at_or_empty(column_x(2), row_y(0)), "  1234567");

    // The real volumes of the sample as the volume column shows them.
    command(kListNextSymbol);
    command(kListPrevSymbol);
    // Row 519 is the newest day, the last one before the statistics start at 520.
    const int32_t volume = program->engine.row(2)[519];
    ASSERT_NE(volume, NO_VALUE);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%9d", volume);
    command(kListBottom);
    EXPECT_EQ(text_at_or_empty(column_x(2), row_y(519)), buf);
    EXPECT_EQ(std::string(buf).find('.'), std::string::npos);
}

TEST_F(TableListingTest, HeadsAColumnWithTheThreeWordsOfItsName) {
    start();
    rename(kPriceTable, 1, "MOVING AVERAGE 20 DAY");
    // Characters 0 to 8 fill the first heading line, J at 9 is skipped, KL starts at 10, the blank
    // at 12 ends it and MN starts at 13.
    rename(kPriceTable, 2, "ABCDEFGHIJKL MN");
    display(kPriceTable);
    EXPECT_EQ(text_at_or_empty(column_x(1), heading_y(0)), "MOVING   ");
    EXPECT_EQ(text_at_or_empty(column_x(1), heading_y(1)), "AVERAGE  ");
    EXPECT_EQ(text_at_or_empty(column_x(1), heading_y(2)), "20       ");
    // A word longer than nine characters is cut; the next word starts after one skipped character.
    EXPECT_EQ(text_at_or_empty(column_x(2), heading_y(0)), "ABCDEFGHI");
    EXPECT_EQ(text_at_or_empty(column_x(2), heading_y(1)), "KL       ");
    EXPECT_EQ(text_at_or_empty(column_x(2), heading_y(2)), "MN       ");
}

TEST_F(TableListingTest, ListsAComparisonTableByStockInItsSortOrder) {
    start();
    // Column 2 becomes the PE comparison, which has no value for stocks
    // without earnings; sort setting 12: descending on column 2.
    column(kByStockTable, 2) = column(kByStockTable, 3);
    // The sort setting is a single character counted from '0', so values above 9 run on past the
    // digits: 12 is stored as '<'. It must be set before the listing is shown, because the order
    // is worked out then.
    program->store.tables.tables[kByStockTable].options[1] = char('0' + 12);
    display(kByStockTable);
    const ListingLayout& layout = listing->layout;
    ASSERT_TRUE(layout.by_stock);
    EXPECT_EQ(layout.sort_column, 2);
    EXPECT_TRUE(layout.descending);
    const int stocks = program->store.cache.stock_count;
    ASSERT_EQ(stocks, 20);
    // The group holds stocks 1..20 and then the index stock (entry 20).
    EXPECT_EQ(layout.rows, stocks + 4);
    EXPECT_EQ(text_at_or_empty(1, height() - 3 * line() + 3), " #   SYMBOL ");

    std::vector<int32_t> sorted;
    int no_value = 0;
    // The bound is inclusive because the index stock takes one more row after the 20 stocks.
    for (int r = 0; r <= stocks; ++r) {
        sorted.push_back(listing_value(program->engine, layout, 2, r));
        no_value += sorted.back() == NO_VALUE;
    }
    // Both kinds of row must be present, or the checks on where the rows without a value stand
    // would prove nothing.
    ASSERT_GT(no_value, 0);
    ASSERT_LT(no_value, stocks);
    for (int r = 0; r < no_value; ++r) EXPECT_EQ(sorted[size_t(r)], NO_VALUE) << r;
    // The whole list passes as descending with the NO_VALUE rows at its head, so NO_VALUE has to
    // compare at least as high as any real value here. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), std::greater<>()));
    // Every stock of the group is listed once.
    std::vector<int16_t> order(program->engine.day_work_table.begin(),
                               program->engine.day_work_table.begin() + stocks + 1);
    // day_work_table holds the stock index for each row. Sorting a copy and finding exactly 0 to
    // 20 shows that no stock is missing or listed twice, without disturbing the table the screen
    // draws from.
    std::sort(order.begin(), order.end());
    for (int i = 0; i <= stocks; ++i) EXPECT_EQ(order[size_t(i)], i);

    // The rows show label, symbol and the sorted values; statistics at 5 character widths.
    for (int r = 0; r < std::min(stocks + 1, int(listing_page_rows(*program, *listing))); ++r) {
        const std::string label = text_at_or_empty(1, row_y(r));
        char number[8];
        // Rows by stock are numbered from 0 with four digits, so the first is "0000 ". Day labels
        // instead show the slot number plus one with three.
        std::snprintf(number, sizeof number, "%4.4d ", r);
        EXPECT_EQ(label.substr(0, 5), number) << r;
        EXPECT_EQ(text_at_or_empty(column_x(2), row_y(r)), listing_value_text(sorted[size_t(r)], 183)) << r;
    }
    command(kListBottom);
    EXPECT_EQ(text_at_or_empty(5 * listing->char_width, row_y(layout.rows - 3)), "AVG");
    EXPECT_EQ(text_at_or_empty(5 * listing->char_width, row_y(layout.rows - 1)), "MAX");
    // The index stock closes the group.
    const auto last = std::find(program->engine.day_work_table.begin(),
                                program->engine.day_work_table.begin() + stocks + 1, int16_t(stocks));
    const int index_row = int(last - program->engine.day_work_table.begin());
    // Any other key repaints (and computes again) from the same top row.
    listing->top_row = int16_t(index_row);
    type('z');
    EXPECT_EQ(text_at_or_empty(1, row_y(index_row)).substr(5, 5), "INDEX");
}

TEST_F(TableListingTest, AByStockListingLeavesTheChosenStockCurrent) {
    start();
    program->store.cache.current_stock = 3;
    display(kByStockTable);
    ASSERT_TRUE(listing->layout.by_stock);
    const std::string symbol = symbol_key_text(program->store);
    // Listing by stock works through the whole group, so the stock chosen before has to be current
    // again afterwards, in both current_stock and work_stock.
    EXPECT_EQ(program->store.cache.current_stock, 3);
    EXPECT_EQ(program->store.cache.work_stock, 3);

    // The log's header names it, the next computation too.
    const std::string before = log_contents();
    command(kListLogTable);
    const std::string appended = log_contents().substr(before.size());
    EXPECT_NE(appended.find(" SYMBOL 0003 : " + symbol + "\n"), std::string::npos)
        << appended.substr(0, 120);
    command(kListLogTable);
    // The search begins where the first logged table ends, so only the header of the second one
    // can satisfy it.
    EXPECT_NE(log_contents().find(" SYMBOL 0003 : " + symbol + "\n", before.size() + appended.size()),
              std::string::npos);
    EXPECT_EQ(program->store.cache.current_stock, 3);
    EXPECT_EQ(symbol_key_text(program->store), symbol);
}

TEST_F(TableListingTest, StepsThroughTheGroupsAndLeavesAtEitherEnd) {
    start();
    // The group size must be set before the listing is shown. With 21 entries, counting the index
    // stock, groups start at 0, 8 and 16. A full group has 8 + 3 = 11 rows with its statistics,
    // and the last has 4 + 1 + 3 = 8.
    program->store.settings.group_size = 8;
    display(kByStockTable);
    EXPECT_EQ(program->engine.group_start, 0);
    EXPECT_EQ(listing->layout.rows, 11);
    // Moves the page off the top left corner first, so that the reset by Next Group below can be
    // seen.
    command(kListDown);
    command(kListRight);
    EXPECT_EQ(listing->first_column, 1);

    command(kListNextGroup);
    EXPECT_EQ(program->engine.group_start, 8);
    EXPECT_EQ(listing->layout.rows, 11);
    EXPECT_EQ(listing->top_row, 0);
    EXPECT_EQ(listing->first_column, 0);
    command(kListNextGroup);
    EXPECT_EQ(program->engine.group_start, 16);
    // Stocks 17 to 20 and the index stock.
    EXPECT_EQ(listing->layout.rows, 8);
    command(kListPrevGroup);
    EXPECT_EQ(program->engine.group_start, 8);
    command(kListNextGroup);
    // The first of these two steps returns to the group at 16. The second would start at 24, past
    // the last entry, and so goes back to the menu.
    command(kListNextGroup);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::frame_menu(frame()), 0);

    // Back again: the group starts over; Prev Group on the first group leaves.
    display(kByStockTable);
    EXPECT_EQ(program->engine.group_start, 0);
    command(kListPrevGroup);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

TEST_F(TableListingTest, OneGroupForAllStocksStaysOnTheScreen) {
    start();
    // With a single group there is no end to step over: unlike the case with several groups, Next
    // Group and Prev Group keep the listing open at group 0.
    ASSERT_LT(program->store.cache.stock_count, program->store.settings.group_size);
    display(kByStockTable);
    command(kListNextGroup);
    command(kListPrevGroup);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(program->engine.group_start, 0);
}

TEST_F(TableListingTest, LogTableAppendsTheWholeGrid) {
    start();
    // Twelve columns in use: the sample's four, then copies of them.
    for (int c = 4; c < 12; ++c) {
        // The copy brings the source's format along with its computation, and c % 4 cycles through
        // the four originals: column 4 copies 0, column 11 copies 3. The new name then tells the
        // copies apart in the headings.
        column(kPriceTable, c) = column(kPriceTable, c % 4);
        char name[28];
        std::snprintf(name, sizeof name, "COPY %d OF COLUMN %d", c, c % 4);
        rename(kPriceTable, c, name);
    }
    display(kPriceTable);
    ASSERT_EQ(listing->layout.columns_in_use, 12);
    // Somewhere in the middle of the grid.
    for (int i = 0; i < 5; ++i) command(kListPageDown);
    command(kListRight);
    command(kListRight);
    const int16_t top = listing->top_row;
    ASSERT_GT(top, 0);
    rec.clear_ops();
    // A plain repaint at this position, recorded alone, serves as the reference page. The paint
    // done for the log must draw the same texts at the same places in the same order.
    ws::invalidate(client(), false);
    rec.pump();
    const std::vector<std::tuple<int32_t, int32_t, std::string>> page = texts_drawn();

    const std::string before = log_contents();
    command(kListLogTable);
    // The screen shows the page it showed: the rest of the grid goes to the
    // log only, and nothing lands on the headings or the row labels.
    EXPECT_EQ(texts_drawn(), page);
    const std::string after = log_contents();
    ASSERT_GT(after.size(), before.size());
    ASSERT_EQ(after.substr(0, before.size()), before);
    const std::string appended = after.substr(before.size());
    EXPECT_EQ(appended, table_log_text(program->store, program->engine, listing->layout));

    // rfind with start 0 can match only at the very beginning, so this tests that the new text
    // starts with the title. Table 0 is printed as 0001.
    EXPECT_EQ(appended.rfind("\n\n TABLE  0001 : PRICE AND MOVING AVERAGES  \n", 0), 0u);
    // Three heading lines, the dash line and 523 rows of twelve values.
    int rows = 0;
    size_t start_of_line = appended.find("\n ---  --------  ");
    ASSERT_NE(start_of_line, std::string::npos);
    // The marker is 17 characters long with its newline, so this skips the label part. Each of the
    // twelve columns then takes ten dashes and two blanks.
    const std::string dashes = appended.substr(start_of_line + 17, 12 * 12);
    EXPECT_EQ(dashes, [] {
        std::string s;
        for (int i = 0; i < 12; ++i) s += "----------  ";
        return s;
    }());
    for (size_t p = appended.find('\n', start_of_line + 1); p != std::string::npos;
         p = appended.find('\n', p + 1)) {
        const size_t end = appended.find('\n', p + 1);
        // The piece starts with the newline before the row, so its length is 1 + 16 for the label
        // and 12 * 12 for the values, 161 in all. The final row runs to the end of the text; a
        // newline after it would count as one more, too short, row.
        const std::string line = appended.substr(p, end == std::string::npos ? std::string::npos : end - p);
        EXPECT_EQ(line.size(), 17u + 12 * 12) << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 523);
    EXPECT_NE(appended.find("\n           AVG  "), std::string::npos);
    EXPECT_NE(appended.find("COPY     "), std::string::npos);

    // The screen stays where it was; the next paint computes again and logs nothing.
    EXPECT_EQ(listing->top_row, top);
    EXPECT_EQ(listing->first_column, 2);
    // The request to log must be cleared once it has been served, or the next paint would append
    // the table again.
    EXPECT_EQ(listing->log_flag, 0);
    command(kListTop);
    EXPECT_EQ(log_contents(), after);
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

TEST_F(TableListingTest, ATableOutsideTheTablesListsNothing) {
    start();
    // The index equals the number of tables, one past the last valid one. The screen still opens
    // and paints its ground, but draws no text.
    display(int16_t(program->store.tables.tables.size()));
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_TRUE(std::any_of(rec.ops().begin(), rec.ops().end(), [](const DrawOp& op) {
        return op.kind == DrawOp::Kind::FillRect && op.colour == CLR_DARKBLUE;
    }));
    EXPECT_TRUE(rec.texts().empty());
    // Scrolling and logging must also cope with a listing that has no table behind it, and the
    // exit key must still lead back to the menu.
    command(kListBottom);
    command(kListLogTable);
    type('x');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

}  // namespace
}  // namespace zqt
