// The historical data screen driven through WndProc on the sample
// distribution (20 stocks, latest slot 249 of year 26), and its adjustments.
#include <cstdio>
#include <string>
#include <vector>

#include "maintenance/entry_screen_fixture.h"
#include "maintenance/historical_data_parts.h"
#include "store/constants.h"

namespace zqt {
namespace {

using test::EntryScreenTest;

// Drives the historical data screen and the arithmetic behind it. The screen shows a ring of 520
// day slots as rows, oldest first, so row 519 is the latest slot and row 0 the slot after it.
// Edits, splits and distributions change the entered_price and entered_volume buffers; EXIT or a
// step to another symbol writes them to the record and file, while CANCEL drops them. Dialog
// answers are queued before the button press that opens the dialog. Prices are held in cents.
std::string date_text(Store& store, int slot) {
    const CalendarDate d = slot_date(store, slot);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2.2d/%2.2d/%2.2d", d.month, d.day, d.year);
    return buf;
}

TEST(HistoryAdjustments, SplitScalesPricesAndVolumesUpToTheRowOnly) {
    std::vector<int32_t> price(kEntryRows, 101), volume(kEntryRows, 1000);
    price[1] = NO_VALUE;
    volume[2] = NO_VALUE;
    // A split of a for b turns each price into price x b / a and each volume into volume x a / b,
    // from row 0 up to and including the given row. Here 1000 shares become 1000 x 2 / 1 = 2000,
    // and row 301 is the first one left alone.
    apply_split(price, volume, 300, 2, 1);
    EXPECT_EQ(price[0], 50);  // 101 x 1 / 2, truncated
    EXPECT_EQ(volume[0], 2000);
    EXPECT_EQ(price[1], NO_VALUE);  // no value stays no value
    EXPECT_EQ(volume[2], NO_VALUE);
    EXPECT_EQ(price[300], 50);
    EXPECT_EQ(price[301], 101);
    EXPECT_EQ(volume[301], 1000);

    std::vector<int32_t> p(kEntryRows, 300), v(kEntryRows, 1001);
    // 3 for 2 gives 300 x 2 / 3 = 200 and 1001 x 3 / 2 = 1501.5, cut to 1501.
    apply_split(p, v, 519, 3, 2);
    EXPECT_EQ(p[519], 200);
    EXPECT_EQ(v[519], 1501);
    // The product is not cut to 32 bits before the division.
    std::vector<int32_t> big(kEntryRows, 1500000000), bv(kEntryRows, 0);
    // 1500000000 x 2 is 3000000000, more than an int32_t holds, though the result after dividing
    // by 3 fits again.
    apply_split(big, bv, 0, 3, 2);
    EXPECT_EQ(big[0], 1000000000);
}

TEST(HistoryAdjustments, DistributionNeverTakesAPriceBelowZero) {
    std::vector<int32_t> price(kEntryRows, 300);
    price[1] = 1250;
    // 5.00 is taken from rows 0 and 1: 300 - 500 would be negative and stops at 0, 1250 - 500
    // leaves 750. Row 2 lies after the given row and keeps its 300.
    apply_distribution(price, 1, 500);
    EXPECT_EQ(price[0], 0);
    EXPECT_EQ(price[1], 750);
    EXPECT_EQ(price[2], 300);
}

TEST(HistoryAdjustments, SplitFieldsAreOneOrTwoDigits) {
    struct Case {
        const char* text;
        int32_t value;  // -1: not a number
    };
    // A blank counts as the digit 0 in its place, so " 3" is 3 but "3 " is 30. Only the first two
    // characters are read, which makes "123" 12, and an empty field is 0 rather than an error.
    const Case cases[] = {{"02", 2},  {"2", 2},  {" 3", 3},  {"3 ", 30}, {"", 0},
                          {"12", 12}, {"a", -1}, {"1.", -1}, {"123", 12}};
    for (const Case& c : cases) {
        const std::optional<int32_t> v = parse_split_field(c.text);
        EXPECT_EQ(v.value_or(-1), c.value) << c.text;
    }
}

TEST(HistoryRows, DayTextNamesItsRowWhereverTheRingStarts) {
    Calendar cal;
    // The day text is the slot number plus one, and the row is the distance from the slot after
    // the latest, modulo 520. With latest slot 300, "520" is slot 519 and row 519 - 301 = 218;
    // "001" is slot 0 and row 0 - 301 + 520 = 219.
    cal.latest_slot = 300;
    EXPECT_EQ(row_of_day_text(cal, "302"), 0);  // row 0 is slot 301
    EXPECT_EQ(row_of_day_text(cal, "520"), 218);
    EXPECT_EQ(row_of_day_text(cal, "001"), 219);  // slot 0 after the wrap
    EXPECT_EQ(row_of_day_text(cal, "301"), 519);  // the latest slot
    // With the latest day in the last slot, the ring starts at slot 0 and row and slot numbers
    // coincide.
    cal.latest_slot = 519;
    EXPECT_EQ(row_of_day_text(cal, "001"), 0);
    EXPECT_EQ(history_slot(cal, 0), 0);
    EXPECT_EQ(history_slot(cal, 519), 519);
}

TEST_F(EntryScreenTest, HistoryShowsEveryDaySlotOldestFirst) {
    start();
    rec.clear_ops();
    open_history();
    Store& store = program->store;
    ASSERT_EQ(store.calendar.latest_slot, 249);
    const ws::WindowData& list = data(kHistoryListId);
    EXPECT_EQ(list.container.title, "UPDATE STOCK PRICE AND VOLUME");
    ASSERT_EQ(list.container.columns.size(), 4u);
    const char* titles[] = {"DAY", "DATE  ", "PRICE", "VOLUME"};
    for (size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(list.container.columns[c].title, titles[c]);
        EXPECT_EQ(list.container.columns[c].align, ws::Align::Right);
    }
    EXPECT_EQ(list.container.split_after, 2);
    EXPECT_EQ(list.container.split_percent, 42);
    ASSERT_EQ(ws::container_rows(control(kHistoryListId)), 520);

    // Row 519 is the latest day; row 0 the oldest, two years back.
    EXPECT_EQ(cell(kHistoryListId, 519, 0), "250");
    const CalendarDate latest =
        calendar_date(store, false, store.calendar.current_day, store.calendar.current_year);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2.2d/%2.2d/%2.2d", latest.month, latest.day, latest.year);
    EXPECT_EQ(cell(kHistoryListId, 519, 1), buf);
    // Row 0 is slot 250, shown as day 251. Row 270 is slot (250 + 270) mod 520 = 0, where the
    // numbering starts again at 001.
    EXPECT_EQ(cell(kHistoryListId, 0, 0), "251");
    EXPECT_EQ(cell(kHistoryListId, 0, 1), date_text(store, 250));
    EXPECT_EQ(cell(kHistoryListId, 270, 0), "001");
    const StockRecord& ald = record_of(1);
    EXPECT_EQ(cell(kHistoryListId, 519, 2), price_cell_text(ald.close_cents(249)));
    EXPECT_EQ(cell(kHistoryListId, 519, 2), "143.04");
    EXPECT_EQ(cell(kHistoryListId, 519, 3), "93600");

    const ScreenFrame f = entry_screen_frame(*program);
    const char* texts[] = {"NEXT SYMBOL",  "PREV SYMBOL", "LOG TO DISK",  "CANCEL",
                           "MODIFY VALUE", "SPLIT",       "DISTRIBUTION", "EXIT"};
    // The eight button ids are consecutive, which lets the loop reach them by adding i. The first
    // four form the left column and the others the right one; both run down through the heights
    // 310, 210, 110 and 10, as 710 - 100 x 4 is 310 again.
    for (int i = 0; i < 8; ++i) {
        const ws::WindowData& b = data(int16_t(kHistoryNextSymbol + i));
        EXPECT_EQ(b.text, texts[i]);
        EXPECT_EQ(b.pos.x, f.x(i < 4 ? 10 : 490));
        EXPECT_EQ(b.pos.y, f.y(i < 4 ? 310 - 100 * i : 710 - 100 * i));
        EXPECT_EQ(b.background, i % 2 == 0 ? CLR_DARKBLUE : CLR_DARKGREEN);
    }
    EXPECT_EQ(list.pos.cx, f.x(330));

    const int32_t cw = program->shell.char_width;
    const BoxTextLines lines = box_text_lines(f.y(390), f.y(435), program->shell.em_height);
    // The texts are placed from the middle of their box, moved left by a fixed number of character
    // widths and not by their measured length.
    const int32_t left = (f.x(15) + f.x(155)) / 2;
    const int32_t centre = (f.x(180) + f.x(440)) / 2;
    ASSERT_NE(text_op("SYMBOL : 0001"), nullptr);
    EXPECT_EQ(text_op("SYMBOL : 0001")->points[0], (ws::Point{left - 8 * cw, lines.lower}));
    ASSERT_NE(text_op("NAME : ALD  "), nullptr);  // cut to 12 characters
    EXPECT_EQ(text_op("NAME : ALD  ")->points[0], (ws::Point{left - 8 * cw, lines.upper}));
    ASSERT_NE(text_op("TWO YEARS"), nullptr);
    EXPECT_EQ(text_op("TWO YEARS")->points[0], (ws::Point{centre - 6 * cw, lines.lower}));
    ASSERT_NE(text_op("UPDATE STOCK DATA"), nullptr);
}

TEST_F(EntryScreenTest, HistoryRowsMoveUpWhenTheDateAdvances) {
    start();
    Calendar& cal = program->store.calendar;
    // Slot and day are moved on together, as a new trading day would do, before the screen opens.
    // The ring then starts one slot later, so day 250 moves from row 519 to row 518.
    ++cal.latest_slot;
    ++cal.current_day;
    open_history();
    EXPECT_EQ(cell(kHistoryListId, 519, 0), "251");
    EXPECT_EQ(cell(kHistoryListId, 518, 0), "250");
}

TEST_F(EntryScreenTest, HistoryModifyValueEditsADayAndExitWritesIt) {
    start();
    open_history();
    select_row(kHistoryListId, 519);
    EXPECT_EQ(history->current_row, 519);
    std::string caption, price, volume;
    // Runs while the dialog is open: it reads the presets first, then overwrites them and presses
    // button 1 to accept. Field 13 is the caption, 15 the price and 16 the volume.
    rec.answer_dialog([&](ws::Window dlg) {
        caption = ws::query_window_text(ws::window_from_id(dlg, 13));
        price = ws::query_window_text(ws::window_from_id(dlg, 15));
        volume = ws::query_window_text(ws::window_from_id(dlg, 16));
        ws::set_window_text(ws::window_from_id(dlg, 15), "150.00");
        ws::set_window_text(ws::window_from_id(dlg, 16), "200000");
        rec.press(dlg, 1);
    });
    press(kHistoryModifyValue);
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{15}));
    EXPECT_EQ(caption, date_text(program->store, 249) + "  (Day 250)");
    EXPECT_EQ(price, "000143.04");
    EXPECT_EQ(volume, "000093600");
    EXPECT_EQ(cell(kHistoryListId, 519, 2), "150.00");
    EXPECT_EQ(cell(kHistoryListId, 519, 3), "200000");
    EXPECT_EQ(program->store.data_changed, 1);

    // The edit so far lives in the buffers, with data_changed set to 1. EXIT writes it out and
    // clears the flag; 150.00 arrives in both file and record as 15000 cents.
    press(kHistoryExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(program->store.data_changed, 0);
    const test::FileDay day = test::day_in_file(data_file("ALD"), 249);
    EXPECT_EQ(day.close, 15000);
    EXPECT_EQ(day.volume, 200000);
    EXPECT_EQ(record_of(1).close_cents(249), 15000);
    // The button used to leave stays remembered as the focus: EXIT is the fourth on the right,
    // index 3.
    EXPECT_EQ(history->focus.area, kEntryRightButtons);
    EXPECT_EQ(history->focus.index, 3);
}

TEST_F(EntryScreenTest, HistoryNeighbourButtonsReopenWithinTheTwoYears) {
    start();
    open_history();
    select_row(kHistoryListId, 518);
    // Buttons 102 and 103 accept the values, then reopen the dialog on the row before or after.
    // One press therefore uses two answers here: the first stores 1.00 in row 518 and moves to
    // 519, the second stores 2.00 there and ends, as no row follows.
    answer_entry("1", "", 103);  // ">" to row 519
    answer_entry("2", "", 103);  // ">" on row 519: no further
    press(kHistoryModifyValue);
    EXPECT_EQ(rec.dialogs_opened().size(), 2u);
    EXPECT_EQ(history->current_row, 519);
    EXPECT_EQ(cell(kHistoryListId, 518, 2), "1.00");
    EXPECT_EQ(cell(kHistoryListId, 519, 2), "2.00");
    select_row(kHistoryListId, 0);
    // The same limit at the other end: the dialog closes and row 0 stays current, so the total
    // rises by one only, from 2 to 3.
    answer_entry("3", "", 102);  // "<" on row 0: no further
    press(kHistoryModifyValue);
    EXPECT_EQ(rec.dialogs_opened().size(), 3u);
    EXPECT_EQ(history->current_row, 0);
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(EntryScreenTest, SplitWithThePresetsHalvesTheEarlierHistory) {
    start();
    open_history();
    // Copies, because the split changes the buffers in place and the checks need the earlier
    // values.
    const std::vector<int32_t> price = history->entered_price;
    const std::vector<int32_t> volume = history->entered_volume;
    const std::string before = data_file("ALD");
    select_row(kHistoryListId, 300);
    std::string shares, for_shares;
    // Accepts the presets untouched: 2 for 1.
    rec.answer_dialog([&](ws::Window dlg) {
        shares = ws::query_window_text(ws::window_from_id(dlg, 15));
        for_shares = ws::query_window_text(ws::window_from_id(dlg, 16));
        rec.press(dlg, 1);
    });
    press(kHistorySplit);
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{13}));
    EXPECT_EQ(shares, "02");
    EXPECT_EQ(for_shares, "01");
    // Sampled at both ends and inside the adjusted range; the selected row 300 itself belongs to
    // it.
    for (int row : {0, 150, 300}) {
        EXPECT_EQ(history->entered_price[size_t(row)], price[size_t(row)] / 2) << row;
        EXPECT_EQ(history->entered_volume[size_t(row)], volume[size_t(row)] * 2) << row;
    }
    EXPECT_EQ(history->entered_price[301], price[301]);
    EXPECT_EQ(history->entered_volume[519], volume[519]);
    EXPECT_EQ(cell(kHistoryListId, 300, 2), price_cell_text(price[300] / 2));

    // CANCEL leaves the record and its file as they were.
    press(kHistoryCancel);
    EXPECT_EQ(data_file("ALD"), before);
    EXPECT_EQ(record_of(1).close_cents(history_slot(program->store.calendar, 300)), price[300]);
    EXPECT_EQ(history->focus.area, kEntryLeftButtons);
    EXPECT_EQ(history->focus.index, 3);
}

TEST_F(EntryScreenTest, NextSymbolAfterASplitWritesTheAdjustedHistory) {
    start();
    open_history();
    const std::vector<int32_t> price = history->entered_price;
    const std::vector<int32_t> volume = history->entered_volume;
    select_row(kHistoryListId, 300);
    answer_entry("3", "2", 1);  // 3 for 2, typed as single digits
    press(kHistorySplit);
    // Stepping to the next symbol saves the current one first, so the file must already hold the
    // split without an EXIT.
    press(kHistoryNextSymbol);
    EXPECT_EQ(program->store.data_changed, 0);
    EXPECT_EQ(cache().current_stock, 2);
    EXPECT_EQ(ws::query_focus(), control(kHistoryNextSymbol));
    const std::string file = data_file("ALD");
    const Calendar& cal = program->store.calendar;
    // The rows on both sides of the limit, 300 and 301, and both ends. In the file they are slots
    // 30, 31, 250 and 249, so the adjusted part wraps round the end of the ring.
    for (int row : {0, 300, 301, 519}) {
        const test::FileDay day = test::day_in_file(file, history_slot(cal, row));
        const bool adjusted = row <= 300;
        EXPECT_EQ(day.close, adjusted ? price[size_t(row)] * 2 / 3 : price[size_t(row)]) << row;
        EXPECT_EQ(day.volume, adjusted ? volume[size_t(row)] * 3 / 2 : volume[size_t(row)]) << row;
    }
}

TEST_F(EntryScreenTest, SplitOfNoSharesOrOfNonNumbersChangesNothing) {
    start();
    open_history();
    const std::vector<int32_t> price = history->entered_price;
    select_row(kHistoryListId, 519);
    // Price is multiplied by the second number and divided by the first, volume the other way
    // round, so a zero in either field would mean a division by zero. "00" covers a zero written
    // with two digits and "x" a field that does not parse.
    for (const auto& [a, b] : {std::pair{"0", "1"}, {"2", "00"}, {"2", "0"}, {"x", "1"}}) {
        answer_entry(a, b, 1);
        press(kHistorySplit);
        EXPECT_EQ(history->entered_price, price) << a << " for " << b;
    }
    // Ignored in silence: no message asks the user to confirm anything.
    EXPECT_TRUE(rec.message_boxes().empty());
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(EntryScreenTest, DistributionLowersEarlierPricesToNoLessThanZero) {
    start();
    open_history();
    // Set straight in the buffers to get one price below the preset 5.00 and one above it: 300
    // ends at 0, and 2000 - 500 gives 1500.
    history->entered_price[0] = 300;
    history->entered_price[1] = 2000;
    select_row(kHistoryListId, 1);
    std::string preset;
    rec.answer_dialog([&](ws::Window dlg) {
        preset = ws::query_window_text(ws::window_from_id(dlg, 15));
        rec.press(dlg, 1);
    });
    // Row 2 comes after the selected row 1, so its value is kept for comparison before the button
    // is pressed.
    const int32_t untouched = history->entered_price[2];
    press(kHistoryDistribution);
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{14}));
    EXPECT_EQ(preset, "000005.00");
    EXPECT_EQ(history->entered_price[0], 0);
    EXPECT_EQ(history->entered_price[1], 1500);
    EXPECT_EQ(history->entered_price[2], untouched);
    EXPECT_EQ(cell(kHistoryListId, 0, 2), "0.00");
    EXPECT_EQ(program->store.data_changed, 1);
}

TEST_F(EntryScreenTest, SymbolStepsWrapThroughTheIndexStock) {
    start();
    open_history();
    // Stock 0 is the index and takes part in the round: from stock 1 back to 0, back again to 20,
    // the last, then forward to 0 and 1. The last step uses the key 'n', which acts like NEXT
    // SYMBOL.
    press(kHistoryPrevSymbol);
    EXPECT_EQ(cache().current_stock, 0);
    EXPECT_TRUE(drew("SYMBOL : 0000"));
    press(kHistoryPrevSymbol);
    EXPECT_EQ(cache().current_stock, 20);
    EXPECT_EQ(ws::query_focus(), control(kHistoryPrevSymbol));
    press(kHistoryNextSymbol);
    EXPECT_EQ(cache().current_stock, 0);
    type('n');
    EXPECT_EQ(cache().current_stock, 1);
    EXPECT_EQ(cell(kHistoryListId, 519, 2), "143.04");
}

TEST_F(EntryScreenTest, HistoryLogHoldsTheBuffersAsTheyStand) {
    start();
    open_history();
    select_row(kHistoryListId, 519);
    // The new values are accepted but neither EXIT nor a symbol step follows, so a log showing
    // 150.00 and 200000 can only come from the buffers.
    answer_entry("150.00", "200000", 1);
    press(kHistoryModifyValue);
    rec.answer_message_box(ws::MbResult::Ok);
    press(kHistoryLogToDisk);
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Stock Data Logged to Disk Log File");
    EXPECT_EQ(rec.message_boxes()[0].title, "ZqtOS2");
    EXPECT_EQ(rec.message_boxes()[0].icon, ws::MbIcon::None);
    const std::string log = log_text();
    const std::string head =
        "\n\n\n STOCK 0001 : ALD    \n"
        "\n DAY    DATE       PRICE     VOLUME "
        "\n ---  --------    -------   --------"
        "\n 251  " +
        date_text(program->store, 250);
    const size_t at = log.find(head);
    ASSERT_NE(at, std::string::npos) << log;
    const std::string last = "\n 250  " + date_text(program->store, 249) + "    150.00     200000 ";
    // The log has to end with the latest day, with nothing written after its row.
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
    int lines = 0;
    for (size_t i = at; i < log.size(); ++i) lines += log[i] == '\n';
    // Counted from the heading on: four line feeds around the stock line, two before the column
    // titles and the rule, and one in front of each of the 520 rows.
    EXPECT_EQ(lines, 4 + 2 + 520);
}

TEST_F(EntryScreenTest, HistoryRefusesChangesToForeignData) {
    start();
    open_history();
    // Switched after the screen is open, which shows that each button tests the format when
    // pressed. The refusal comes before any dialog opens, so no answer is queued.
    program->store.settings.data_format = kTc2000;
    press(kHistoryModifyValue);
    press(kHistorySplit);
    press(kHistoryDistribution);
    ASSERT_EQ(rec.message_boxes().size(), 3u);
    for (const auto& box : rec.message_boxes()) {
        EXPECT_EQ(box.text, "Data Modification Not Available");
        EXPECT_EQ(box.title, "ZqtOS2");
        EXPECT_EQ(box.icon, ws::MbIcon::Warning);
    }
    EXPECT_TRUE(rec.dialogs_opened().empty());
    EXPECT_EQ(program->store.data_changed, 0);
}

TEST_F(EntryScreenTest, HistoryKeysUseFourButtonsOnBothSides) {
    start();
    open_history();
    // TAB changes between the button columns and the arrows move within one, wrapping at its ends:
    // DOWN from EXIT, the lowest, goes to MODIFY VALUE, and UP returns. TAB keeps the height, so
    // EXIT leads to CANCEL, and ENTER then presses it.
    key(ws::VK_TAB);
    EXPECT_EQ(ws::query_focus(), control(kHistoryModifyValue));
    key(ws::VK_DOWN);
    key(ws::VK_DOWN);
    EXPECT_EQ(ws::query_focus(), control(kHistoryDistribution));
    key(ws::VK_DOWN);
    EXPECT_EQ(ws::query_focus(), control(kHistoryExit));
    key(ws::VK_DOWN);
    EXPECT_EQ(ws::query_focus(), control(kHistoryModifyValue));
    key(ws::VK_UP);
    key(ws::VK_TAB);
    EXPECT_EQ(ws::query_focus(), control(kHistoryCancel));
    key(ws::VK_ENTER);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

}  // namespace
}  // namespace zqt
