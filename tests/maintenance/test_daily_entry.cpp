// The daily quote entry screen driven through WndProc on the sample
// distribution (20 stocks, latest slot 249), and its shared entry rules.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/market_breadth.h"
#include "maintenance/daily_entry_parts.h"
#include "maintenance/entry_screen_fixture.h"

namespace zqt {
namespace {

using test::EntryScreenTest;

// Both parsers run over the same nine-character field, so one table serves both. The volume takes
// each character as a digit place, with anything that is not a digit as 0: "12.5" gives the places
// 1, 2, 0, 5, hence 1205. The price uses the point to split dollars from cents, and text without a
// point is whole dollars.
TEST(EntryParsing, ReadsNineCharactersWithBlanksAsZeroAndPricesByTheirPoint) {
    struct Case {
        const char* text;
        // Prices are in hundredths, and a result that does not fit in 32 bits stops at the largest
        // int32_t: "999999999" would need 99999999900 and gives 2147483647. Volumes of nine digits
        // fit as they are.
        int32_t price;
        int32_t volume;
    };
    const Case cases[] = {
        {"12.50", 1250, 12050},  // the point is a 0 in a volume
        {"1250", 125000, 1250},
        {"12.5", 1250, 1205},
        {"12", 1200, 12},
        {"000012.50", 1250, 12050},
        {" 1 2", 10200, 102},
        {"", 0, 0},
        {"1234567890", 2147483647, 123456789},  // the tenth character is not read
        {"12345678.9", 1234567800, 123456780},  // the point counts among the nine
        {"-5", 500, 5},                         // no text gives a negative value
        {"999999999", 2147483647, 999999999},
    };
    for (const Case& c : cases) {
        // The text is streamed so that a failure names its table row.
        EXPECT_EQ(parse_entered_price(c.text), c.price) << c.text;
        EXPECT_EQ(parse_entered_volume(c.text), c.volume) << c.text;
    }
}

// Entry fields are padded with zeros to the nine characters the parser reads, so text left
// untouched in the dialog reads back as the same number: 1250 becomes "000012.50", which parses to
// 1250. Cells carry no padding, but keep a leading zero for amounts under a dollar.
TEST(EntryTexts, FormatsEntryFieldsAndCells) {
    EXPECT_EQ(price_entry_text(1250), "000012.50");
    EXPECT_EQ(volume_entry_text(150000), "000150000");
    EXPECT_EQ(price_cell_text(1250), "12.50");
    EXPECT_EQ(price_cell_text(5), "0.05");
    EXPECT_EQ(volume_cell_text(12000000), "12000000");
}

TEST(EntryTexts, KeepsBoundedValuesInTheRecord) {
    StockRecord r{};
    // 12345.67 dollars and 12000000 shares both exceed what a record holds. The price stops at
    // 9999.99 as a whole, which is why the cents become 99 and do not stay 67.
    keep_entered_day(r, 7, 1234567, 12000000);
    EXPECT_EQ(r.price_dollars[7], 9999);
    // One field packs two values, the volume times 100 plus the cents of the price. The largest
    // result, 999999999, still fits in 32 bits, so raising either bound means checking this
    // product again.
    EXPECT_EQ(r.volume_cents[7], 9999999 * 100 + 99);
    // Values inside the bounds must come back unchanged through the accessors that undo the
    // packing.
    keep_entered_day(r, 8, 125, 150000);
    EXPECT_EQ(r.close_cents(8), 125);
    EXPECT_EQ(r.volume(8), 150000);
}

// Moving and normalising are separate steps, and a move alone may leave an index the column lacks.
// The second argument of the normalise call is the number of buttons in the right column, so a
// caller has to normalise after each move before using the focus to pick a control.
TEST(EntryFocusModel, WrapsIndexAndAreaAndKeepsTheShortRightColumnInRange) {
    EntryFocus f{kEntryRightButtons, 1};
    move_entry_focus(f, EntryKey::kNextIndex);
    normalise_entry_focus(f, 2);
    EXPECT_EQ(f.index, 0);  // index 2 in a column of two becomes 0
    move_entry_focus(f, EntryKey::kPreviousIndex);
    normalise_entry_focus(f, 2);
    EXPECT_EQ(f.index, 0);  // -1 becomes 3, which this column does not have
    // Stepping forward from the right column leads to the left one, and stepping back returns to
    // it.
    move_entry_focus(f, EntryKey::kNextArea);
    normalise_entry_focus(f, 2);
    EXPECT_EQ(f.area, kEntryLeftButtons);
    move_entry_focus(f, EntryKey::kPreviousArea);
    normalise_entry_focus(f, 2);
    EXPECT_EQ(f.area, kEntryRightButtons);
    // With four buttons in the right column index 3 is valid and stays, so the reset to 0 depends
    // on the count passed in and not on the area.
    EntryFocus g{kEntryRightButtons, 3};
    normalise_entry_focus(g, 4);
    EXPECT_EQ(g.index, 3);
}

TEST_F(EntryScreenTest, ShowsTheGroupWithItsPanelsButtonsAndList) {
    start();
    // Dropping what start() drew leaves only the drawing of the opened screen, which the exact
    // position lists further down rely on.
    rec.clear_ops();
    open_daily();
    const ws::WindowData& list = data(kDailyListId);
    EXPECT_EQ(list.control, ws::ControlKind::Container);
    EXPECT_EQ(list.container.title, "UPDATE STOCK PRICE AND VOLUME");
    ASSERT_EQ(list.container.columns.size(), 4u);
    const char* titles[] = {"SYM#", "SYMBOL", "PRICE", "VOLUME"};
    const ws::Align aligns[] = {ws::Align::Left, ws::Align::Left, ws::Align::Right, ws::Align::Right};
    for (size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(list.container.columns[c].title, titles[c]);
        EXPECT_EQ(list.container.columns[c].align, aligns[c]);
    }
    EXPECT_EQ(list.container.split_after, 2);
    EXPECT_EQ(list.container.split_percent, 50);
    EXPECT_EQ(ws::container_rows(control(kDailyListId)), 20);  // one row per stock
    EXPECT_EQ(cell(kDailyListId, 0, 0), "0001");
    // Symbols are padded with blanks to six characters, and the blanks are part of the cell text.
    EXPECT_EQ(cell(kDailyListId, 0, 1), "ALD   ");
    EXPECT_EQ(cell(kDailyListId, 0, 2), "143.04");
    EXPECT_EQ(cell(kDailyListId, 0, 3), "93600");
    EXPECT_EQ(cell(kDailyListId, 19, 0), "0020");

    // The places below are in the screen's own units, and the frame scales them to the current
    // client size. Comparing through the frame keeps the test independent of the window size in
    // the fixture.
    const ScreenFrame f = entry_screen_frame(*program);
    const char* texts[] = {"NEXT GROUP", "PREV GROUP", "LOG TO DISK", "EXIT", "MODIFY VALUE", "CANCEL"};
    const ws::Point places[] = {{10, 310}, {10, 210}, {10, 110}, {10, 10}, {490, 310}, {490, 210}};
    for (int i = 0; i < 6; ++i) {
        // Button ids run consecutively from kDailyNextGroup to kDailyCancel, so texts and places
        // must stay in id order. The first four form the left column and the last two the right
        // one.
        const ws::WindowData& b = data(int16_t(kDailyNextGroup + i));
        EXPECT_EQ(b.text, texts[i]);
        EXPECT_EQ(b.pos.x, f.x(places[i].x));
        EXPECT_EQ(b.pos.y, f.y(places[i].y));
        EXPECT_EQ(b.pos.cx, f.x(120));
        EXPECT_EQ(b.pos.cy, f.y(55));
        EXPECT_EQ(b.foreground, CLR_WHITE);
        EXPECT_EQ(b.background, i % 2 == 0 ? CLR_DARKBLUE : CLR_DARKGREEN);
    }
    EXPECT_EQ(list.pos.x, f.x(145));
    EXPECT_EQ(list.pos.cx, f.x(335));
    EXPECT_EQ(list.pos.cy, f.y(355));

    // Both side panels name the group; the text lines sit at the shared baselines.
    const int32_t cw = program->shell.char_width;
    const BoxTextLines lines = box_text_lines(f.y(390), f.y(435), program->shell.em_height);
    // Each centre is the mean of two edges that have already been scaled. Scaling the mean instead
    // could round differently and put the expected text a pixel off.
    const int32_t left = (f.x(15) + f.x(155)) / 2;
    const int32_t right = (f.x(460) + f.x(610)) / 2;
    const int32_t centre = (f.x(180) + f.x(445)) / 2;
    std::vector<ws::Point> from, to;
    for (const auto& op : rec.ops()) {
        if (op.kind != ws::DrawOp::Kind::Text) continue;
        if (op.text == "SYMBOL : 0001") from.push_back(op.points[0]);
        if (op.text == "TO : 0020") to.push_back(op.points[0]);
        if (op.text == "ONE DAY") {
            EXPECT_EQ(op.points[0], (ws::Point{centre - 5 * cw, lines.lower}));
        }
        if (op.text == "UPDATE STOCK DATA") {
            EXPECT_EQ(op.points[0], (ws::Point{centre - 12 * cw, lines.upper}));
        }
    }
    // Comparing whole vectors checks more than the positions: the line must be drawn exactly once
    // in each side panel, left before right.
    EXPECT_EQ(from, (std::vector<ws::Point>{{left - 8 * cw, lines.upper}, {right - 8 * cw, lines.upper}}));
    // The lower line is moved right by 5.9 character widths in whole-number arithmetic. With a
    // width of 8 that is 40 + 72 / 10 = 47.
    const int32_t shift = 5 * cw + (9 * cw) / 10;
    EXPECT_EQ(to, (std::vector<ws::Point>{{left - 8 * cw + shift, lines.lower},
                                          {right - 8 * cw + shift, lines.lower}}));
    // A newly opened screen has its focus on the list, not on a button.
    EXPECT_EQ(ws::query_focus(), control(kDailyListId));
}

TEST_F(EntryScreenTest, ModifyValueEditsTheRowAndExitStoresItBounded) {
    start();
    const int slot = program->store.calendar.latest_slot;
    open_daily();
    // Rows count from 0 and records from 1, so row 2 of the first group is record 3.
    select_row(kDailyListId, 2);  // CCI
    std::string caption, price, volume;
    // The answer is queued before the button press because the dialog runs inside that press.
    // Controls 13, 15 and 16 are the caption, price and volume, and button 1 accepts. The texts
    // found on opening are copied out first, since the handler then overwrites them.
    rec.answer_dialog([&](ws::Window dlg) {
        caption = ws::query_window_text(ws::window_from_id(dlg, 13));
        price = ws::query_window_text(ws::window_from_id(dlg, 15));
        volume = ws::query_window_text(ws::window_from_id(dlg, 16));
        ws::set_window_text(ws::window_from_id(dlg, 15), "12.5");
        ws::set_window_text(ws::window_from_id(dlg, 16), "12000000");
        rec.press(dlg, 1);
    });
    press(kDailyModifyValue);
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{42}));
    EXPECT_EQ(caption, "Symbol 0003 = CCI    ");
    EXPECT_EQ(price, "000147.95");
    EXPECT_EQ(volume, "004185800");
    EXPECT_EQ(cell(kDailyListId, 2, 2), "12.50");     // 12.5 is read as 1250 hundredths
    EXPECT_EQ(cell(kDailyListId, 2, 3), "12000000");  // shown as entered
    // This flag marks edits that are shown but not yet stored. EXIT clears it again after writing.
    EXPECT_EQ(program->store.data_changed, 1);
    EXPECT_EQ(record_of(3).close_cents(slot), 14795);  // not stored yet

    const std::string before = data_file("ANDW");
    press(kDailyExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(program->store.data_changed, 0);
    EXPECT_EQ(record_of(3).close_cents(slot), 1250);
    // The cell showed 12000000 as typed, but storing applies the record's limit, so the volume
    // becomes 9999999 both in memory and in the file.
    EXPECT_EQ(record_of(3).volume(slot), 9999999);
    const test::FileDay stored = test::day_in_file(data_file("CCI"), slot);
    EXPECT_EQ(stored.close, 1250);
    EXPECT_EQ(stored.volume, 9999999);
    EXPECT_EQ(data_file("ANDW"), before);  // rows not edited are not written
    // The focus lives in the screen's state and outlasts its controls. Index 3 of the left column
    // is EXIT, which is where the reopened screen puts the focus.
    EXPECT_EQ(daily->focus.area, kEntryLeftButtons);
    EXPECT_EQ(daily->focus.index, 3);

    // Back again: the stored values, and the focus where EXIT left it.
    open_daily();
    EXPECT_EQ(cell(kDailyListId, 2, 2), "12.50");
    EXPECT_EQ(cell(kDailyListId, 2, 3), "9999999");
    EXPECT_EQ(ws::query_focus(), control(kDailyExit));
}

// The market's counts are kept between charts: a quote stored through the
// daily entry shows in the very next breadth columns.
TEST_F(EntryScreenTest, AStoredQuoteShowsInTheNextBreadthCounts) {
    start();
    Store& store = program->store;
    const int slot = store.calendar.latest_slot;
    // The day slots form a ring of 520, so the day before slot 0 is slot 519.
    const int yesterday = slot == 0 ? 519 : slot - 1;
    // Advances go to row 0 and declines to row 1 of the given engine. Column 519 is the one that
    // stands for the latest day.
    auto breadth_on_latest_day = [&](EngineState& engine) {
        compute_advances(store, engine, ColumnDef{}, 0);
        compute_declines(store, engine, ColumnDef{}, 1);
        return std::pair{engine.row(0)[519], engine.row(1)[519]};
    };
    // This first computation must come before the edit. It gives the engine the chance to keep its
    // counts, and without it the later call would have nothing outdated to reuse.
    const auto [advances, declines] = breadth_on_latest_day(program->engine);
    // A dollar part above zero means yesterday's close was at least 100 hundredths, so an entered
    // price of 0.01 is certain to be a fall.
    ASSERT_GT(record_of(3).price_dollars[yesterday], 0);
    // Both closes are read now because EXIT overwrites the latest one.
    const int32_t before = record_of(3).close_cents(slot), previous = record_of(3).close_cents(yesterday);
    const bool rose = previous < before, fell = before < previous;

    // CCI turns the other way (or falls when it was unchanged).
    open_daily();
    select_row(kDailyListId, 2);
    answer_entry(fell ? "999.00" : "0.01", "", 1);
    press(kDailyModifyValue);
    press(kDailyExit);
    ASSERT_EQ(record_of(3).close_cents(slot), fell ? 99900 : 1);

    const auto [advances_now, declines_now] = breadth_on_latest_day(program->engine);
    // One stock counts as 100 in these rows. If CCI fell before, it now rises: advances gain 100
    // and declines lose 100. If it rose, the signs swap. If it was unchanged, advances stay and
    // declines gain 100.
    EXPECT_EQ(advances_now - advances, 100 * (int(fell) - int(rose)));
    EXPECT_EQ(declines_now - declines, 100 * (int(!fell) - int(fell)));
    // An engine that has computed nothing yet has to count from the records, so equal pairs show
    // that the first engine's result matches a full count.
    EngineState fresh;
    fresh.allocate(store.settings.columns_per_table);
    EXPECT_EQ(breadth_on_latest_day(fresh), std::pair(advances_now, declines_now));
}

TEST_F(EntryScreenTest, CancelDropsTheEnteredValues) {
    start();
    const std::string before = data_file("ALD");
    open_daily();
    // No row is selected first, so the edit goes to row 0, which is ALD, record 1.
    answer_entry("12.50", "150000", 1);
    press(kDailyModifyValue);
    EXPECT_EQ(cell(kDailyListId, 0, 2), "12.50");
    press(kDailyCancel);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    // The cell already showed 12.50, yet the record still has its old close of 143.04: the edit is
    // held apart from the record until it is stored.
    EXPECT_EQ(record_of(1).close_cents(program->store.calendar.latest_slot), 14304);
    EXPECT_EQ(data_file("ALD"), before);
    // Index 1 of the right column is CANCEL, so leaving this way also remembers the button used.
    EXPECT_EQ(daily->focus.area, kEntryRightButtons);
    EXPECT_EQ(daily->focus.index, 1);
    EXPECT_EQ(control(kDailyListId), ws::NO_WINDOW);  // the screen's controls are gone
    for (int16_t id = kDailyNextGroup; id <= kDailyCancel; ++id) EXPECT_EQ(control(id), ws::NO_WINDOW);
}

TEST_F(EntryScreenTest, ANewSizeMovesTheControls) {
    start();
    open_daily();
    rec.client_resized(client(), 1240, 900);
    ASSERT_EQ(program->store.saved.client_width, 1240);
    // The expected frame is built from the new size directly, not asked from the program, so a
    // layout still using the old size would fail here.
    const ScreenFrame f{1240, 900};
    EXPECT_EQ(data(kDailyCancel).pos.x, f.x(490));
    EXPECT_EQ(data(kDailyCancel).pos.y, f.y(210));
    EXPECT_EQ(data(kDailyCancel).pos.cx, f.x(120));
    EXPECT_EQ(data(kDailyListId).pos.cx, f.x(335));
    EXPECT_EQ(data(kDailyListId).pos.cy, f.y(355));
}

TEST_F(EntryScreenTest, LogToDiskWritesTheStoredValuesNotThePendingOnes) {
    start();
    open_daily();
    // The edit is left pending on purpose: the expected log below must show ALD at 143.04 and
    // 93600, not at 12.50 and 150000.
    answer_entry("12.50", "150000", 1);
    press(kDailyModifyValue);
    rec.answer_message_box(ws::MbResult::Ok);
    press(kDailyLogToDisk);
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Stock Data Logged to Disk Log File");
    EXPECT_EQ(rec.message_boxes()[0].title, "ZQTWin");
    EXPECT_EQ(rec.message_boxes()[0].icon, ws::MbIcon::None);
    const std::string log = log_text();
    const std::string head =
        "\n\nSYMBOL      VOLUME     CLOSE  COMPANY NAME       "
        "\n------      ------     -----  -------------------"
        "\n ALD         93600    143.04  ALD SAMPLE STOCK   "
        "\n ANDW       436200     64.37  ";
    ASSERT_NE(log.find(head), std::string::npos) << log;
    // Twenty stock lines, the last one ending the file.
    const size_t table = log.find(head);
    int lines = 0;
    // Each line begins with its newline and does not end with one. Counting from the table's start
    // gives a blank line, the titles and the rule, 3 in all, plus one for each of the 20 stocks.
    for (size_t i = table; i < log.size(); ++i) lines += log[i] == '\n';
    EXPECT_EQ(lines, 3 + 20);
    EXPECT_NE(log.back(), '\n');

    press(kDailyExit);  // the entered values are still stored afterwards
    EXPECT_EQ(record_of(1).close_cents(program->store.calendar.latest_slot), 1250);
}

TEST_F(EntryScreenTest, LogToDiskDoesNothingWhenLoggingIsOff) {
    start();
    open_daily();
    // Logging is switched off only after the screen is open, so the button has to look at the
    // setting when it is pressed.
    program->store.log_enabled = 0;
    const std::string before = log_text();
    press(kDailyLogToDisk);
    EXPECT_TRUE(rec.message_boxes().empty());
    EXPECT_EQ(log_text(), before);
}

TEST_F(EntryScreenTest, NeighbourButtonsReopenTheDialogWithinTheGroupOnly) {
    start();
    open_daily();
    std::vector<std::string> captions;
    auto answer = [&](const char* price, int16_t button) {
        // Price and button are captured by value because the handler runs after this helper has
        // returned and its parameters are gone. The captions outlive every handler and can be
        // captured by reference.
        rec.answer_dialog([&, price, button](ws::Window dlg) {
            captions.push_back(ws::query_window_text(ws::window_from_id(dlg, 13)));
            ws::set_window_text(ws::window_from_id(dlg, 15), price);
            rec.press(dlg, button);
        });
    };
    answer("1.00", 103);  // ">": on to the next row
    answer("2.00", 103);
    answer("3.00", 1);
    // A single press works through all three queued answers: row 0 moves on to row 1, that to row
    // 2, and button 1 ends the chain there.
    press(kDailyModifyValue);
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[1], "Symbol 0002 = ANDW   ");
    EXPECT_EQ(daily->current_row, 2);
    EXPECT_EQ(cell(kDailyListId, 0, 2), "1.00");
    EXPECT_EQ(cell(kDailyListId, 2, 2), "3.00");
    EXPECT_EQ(rec.unanswered(), 0);

    // ">" on the last stock row and "<" on row 0 keep the row and do not reopen.
    select_row(kDailyListId, 19);
    answer("4.00", 103);
    press(kDailyModifyValue);
    EXPECT_EQ(daily->current_row, 19);
    select_row(kDailyListId, 0);
    answer("5.00", 102);
    press(kDailyModifyValue);
    EXPECT_EQ(daily->current_row, 0);
    // Three dialogs from the chain plus one for each end of the list make five. A reopened dialog
    // would have added another caption.
    EXPECT_EQ(captions.size(), 5u);
    EXPECT_EQ(rec.unanswered(), 0);

    press(kDailyExit);
    const int slot = program->store.calendar.latest_slot;
    // One EXIT stores the edits of several rows, those left through a neighbour button included.
    // Row 0 was edited twice, and the later 5.00 replaces 1.00.
    EXPECT_EQ(record_of(2).close_cents(slot), 200);
    EXPECT_EQ(record_of(20).close_cents(slot), 400);
    EXPECT_EQ(record_of(1).close_cents(slot), 500);
}

// After "<" or ">" the highlighted row is the one the reopened dialog edits,
// on both quote screens, and the focus stays on the button the user pressed.
TEST_F(EntryScreenTest, TheHighlightFollowsTheNeighbourButtons) {
    struct Screen {
        const char* name;
        int16_t list_id;
        int16_t modify;
        bool daily;
    };
    start();
    for (const Screen& s : {Screen{"daily", kDailyListId, kDailyModifyValue, true},
                            Screen{"history", kHistoryListId, kHistoryModifyValue, false}}) {
        SCOPED_TRACE(s.name);
        if (s.daily) open_daily();
        else open_history();
        // The cast gives both branches of the conditional the shared base type. The checks below
        // then work on either screen's state through one reference.
        EntryScreenState& state = s.daily ? static_cast<EntryScreenState&>(*daily) : *history;
        select_row(s.list_id, 4);
        state.focus = EntryFocus{kEntryRightButtons, 0};
        std::vector<int32_t> highlighted;
        // Button 103 goes forward, 102 goes back and 1 accepts, so starting at row 4 the dialogs
        // edit rows 4, 5, 6 and 5.
        for (int16_t button : {103, 103, 102, 1}) {
            rec.answer_dialog([&, button](ws::Window dlg) {
                // The selection is read while the dialog is open, which shows that the highlight
                // moves before each reopening and not just after the last dialog closes.
                highlighted.push_back(ws::container_selection(control(s.list_id)));
                rec.press(dlg, button);
            });
        }
        press(s.modify);
        EXPECT_EQ(highlighted, (std::vector<int32_t>{4, 5, 6, 5}));
        EXPECT_EQ(state.current_row, 5);
        EXPECT_EQ(ws::container_selection(control(s.list_id)), 5);
        EXPECT_EQ(state.focus.area, kEntryRightButtons);
        EXPECT_EQ(ws::query_focus(), control(s.modify));
        press(s.daily ? int16_t(kDailyCancel) : int16_t(kHistoryCancel));
    }
}

TEST_F(EntryScreenTest, ForeignDataRefusesModification) {
    start();
    open_daily();
    // The format changes after the screen has opened, so the refusal must come from the button
    // press itself.
    program->store.settings.data_format = kMetaStock;
    press(kDailyModifyValue);
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Data Modification Not Available");
    EXPECT_EQ(rec.message_boxes()[0].title, "ZqtOS2");
    EXPECT_EQ(rec.message_boxes()[0].icon, ws::MbIcon::Warning);
    EXPECT_TRUE(rec.dialogs_opened().empty());
    EXPECT_EQ(program->store.data_changed, 0);
}

TEST_F(EntryScreenTest, GroupButtonsChangeNothingWithFewerThan520Stocks) {
    start();
    open_daily();
    press(kDailyNextGroup);
    EXPECT_EQ(program->engine.group_start, 0);
    // Though the group stays the same, the pressed button still takes the focus.
    EXPECT_EQ(ws::query_focus(), control(kDailyNextGroup));
    press(kDailyPrevGroup);
    EXPECT_EQ(program->engine.group_start, 0);
    EXPECT_EQ(ws::query_focus(), control(kDailyPrevGroup));
    EXPECT_EQ(cell(kDailyListId, 0, 0), "0001");
}

TEST_F(EntryScreenTest, KeysWalkTheFocusAndActivateButtons) {
    start();
    open_daily();
    struct Step {
        ws::VKey key;
        int16_t focused;
    };
    // The steps depend on each other, since each key starts from the focus the one before left.
    // Left and right move through three areas in a ring (list, right column, left column), while
    // up and down move within a column. Page up acts like up here, taking index 3 to 2.
    const Step steps[] = {
        {ws::VK_TAB, kDailyModifyValue},  // list -> right column
        {ws::VK_DOWN, kDailyCancel},
        {ws::VK_DOWN, kDailyModifyValue},  // a column of two wraps to its first button
        {ws::VK_RIGHT, kDailyNextGroup},   // right column -> left column
        {ws::VK_UP, kDailyExit},           // index -1 wraps to 3
        {ws::VK_PAGEUP, kDailyLogToDisk},
        {ws::VK_LEFT, kDailyModifyValue},  // back to the right column: its index is 0 again
        {ws::VK_LEFT, kDailyListId},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(ws::query_focus(), control(s.focused)) << int(s.key);
    }
    // Going left from the list wraps round to the left column at index 0, and two steps down reach
    // index 2, LOG TO DISK.
    key(ws::VK_LEFT);
    key(ws::VK_DOWN);
    key(ws::VK_DOWN);
    ASSERT_EQ(ws::query_focus(), control(kDailyLogToDisk));
    rec.answer_message_box(ws::MbResult::Ok);
    // The key must act on the focused button. The message box proves that logging ran without a
    // press of the button itself.
    key(ws::VK_NEWLINE);
    ASSERT_EQ(rec.message_boxes().size(), 1u);
    // The letter x leaves the screen from the keyboard, whichever button has the focus.
    type('x');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

// Adds nothing to the fixture. It gives the tests that start with numbered stocks a suite name of
// their own.
class ManyStocksTest : public EntryScreenTest {};

TEST_F(ManyStocksTest, SixHundredStocksMakeTwoGroupsWithBlankRowsAfterTheLast) {
    start_with_numbered_stocks(600);
    ASSERT_EQ(cache().stock_count, 600);
    open_daily();
    // A group holds at most 520 stocks, so 600 of them split into 1 to 520 and 521 to 600.
    EXPECT_EQ(ws::container_rows(control(kDailyListId)), 520);
    EXPECT_TRUE(drew("SYMBOL : 0001"));
    EXPECT_TRUE(drew("TO : 0520"));
    EXPECT_EQ(cell(kDailyListId, 519, 1), "S0520 ");

    rec.clear_ops();
    press(kDailyNextGroup);
    EXPECT_EQ(program->engine.group_start, 520);
    EXPECT_TRUE(drew("SYMBOL : 0521"));
    EXPECT_TRUE(drew("TO : 0600"));
    // The group starts at 520, so row 79 is stock 520 + 79 + 1 = 600, the last one. The list keeps
    // its 520 rows and fills the rest with blanks as wide as each column's text: 4, 6, 10 and 10.
    EXPECT_EQ(cell(kDailyListId, 79, 0), "0600");
    EXPECT_EQ(cell(kDailyListId, 80, 0), "    ");
    EXPECT_EQ(cell(kDailyListId, 80, 1), "      ");
    EXPECT_EQ(cell(kDailyListId, 80, 2), std::string(10, ' '));
    EXPECT_EQ(cell(kDailyListId, 519, 3), std::string(10, ' '));

    // A blank row cannot be modified.
    select_row(kDailyListId, 80);
    press(kDailyModifyValue);
    EXPECT_TRUE(rec.dialogs_opened().empty());

    press(kDailyNextGroup);  // the last group: nothing changes
    EXPECT_EQ(program->engine.group_start, 520);

    // An edit survives the log's walk through every cache window.
    select_row(kDailyListId, 0);
    answer_entry("2.00", "700", 1);
    press(kDailyModifyValue);
    rec.answer_message_box(ws::MbResult::Ok);
    press(kDailyLogToDisk);
    // Changing the group stores pending edits just as EXIT does. The file already has the new
    // values below although the screen is still open.
    press(kDailyPrevGroup);
    EXPECT_EQ(program->engine.group_start, 0);
    EXPECT_EQ(cell(kDailyListId, 0, 0), "0001");
    const test::FileDay stored = test::day_in_file(data_file("S0521"), program->store.calendar.latest_slot);
    EXPECT_EQ(stored.close, 200);
    EXPECT_EQ(stored.volume, 700);
}

TEST_F(ManyStocksTest, PrevGroupNeverStartsBeforeTheFirstStock) {
    start_with_numbered_stocks(600);
    program->engine.group_start = 52;  // as the table listing may leave it
    open_daily();
    EXPECT_EQ(cell(kDailyListId, 0, 0), "0053");
    // A full step back from 52 would give 52 - 520 = -468, so the start is held at 0 and the list
    // begins with stock 1.
    press(kDailyPrevGroup);
    EXPECT_EQ(program->engine.group_start, 0);
    EXPECT_EQ(cell(kDailyListId, 0, 0), "0001");
}

}  // namespace
}  // namespace zqt
