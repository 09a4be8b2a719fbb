// The automated update screen through WndProc on the sample distribution:
// holiday, daily and historical updates, their message lines, counters and
// log report, the files written at the end, the pacing and leaving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/automated_update_fixture.h"
#include "store/calendar.h"

namespace zqt {
namespace {

using test::Columns;
using test::message_line;

// The tests here share one pattern: start the sample, write a capture log if the update needs one,
// choose the update, then compare messages, counters, log and data files. The helpers build the
// expected texts from the program's own file names and calendar, so they follow the sample rather
// than fixed dates. A run without the timer is over when choose_update returns, while a paced one
// must be carried on by ticks. Results are read with from_disk, which reloads the cache window
// from the files, so values left only in memory do not count.
class AutomatedUpdate : public test::AutomatedUpdateTest {
protected:
    std::string field_line(const char* label, int index) const {
        return message_line(std::string(label) + program->store.names.field(index) + " ");
    }
    // Daily and holiday runs both begin with these six lines, and both call themselves DAILY
    // QUOTES. The day line is taken from the calendar at the time of the call, so build the header
    // before anything moves the date.
    std::vector<std::string> daily_header(const char* source) const {
        return {message_line(">>> ZQT/2 Automated Stock File Update"),
                message_line(">>> Update Type = DAILY QUOTES "),
                message_line(header_day()),
                message_line(std::string(">>> Data Source = ") + source),
                field_line(">>> Quote File  = ", kCaptureLog),
                field_line(">>> Stock List  = ", kStockList)};
    }
    // "mm/dd/yy" of a ring slot.
    std::string slot_date(int slot) {
        const SlotDay d = slot_year_day(program->store.calendar, slot);
        const CalendarDate c = calendar_date(program->store, false, d.day, d.year);
        char text[32];
        std::snprintf(text, sizeof text, "%2.2d/%2.2d/%2.2d", c.month, c.day, c.year % 100);
        return text;
    }
    // Two whole rings are added first because % keeps the sign of a negative number in C++. With
    // slot 1 and 5 days back, 1 - 5 + 2 * kRingDays leaves kRingDays - 4, a valid slot near the
    // ring's end.
    static int16_t back(int slot, int days) { return int16_t((slot - days + 2 * kRingDays) % kRingDays); }
};

TEST_F(AutomatedUpdate, HolidaySetsTheLatestDayOfEveryStockToZeroAndRefreshesTheIndex) {
    start_sample();
    const int16_t slot = latest();
    const int16_t count = cache().stock_count;
    ASSERT_EQ(count, 20);
    // The latest day must hold a price beforehand, or finding zero afterwards would prove nothing.
    ASSERT_GT(from_disk(7).close_cents(slot), 0);
    choose_update(test::kHolidayUpdate);

    std::vector<std::string> expected = daily_header("OTHER ");
    expected.push_back(message_line(">>> Holiday Stock File Update In Progress"));
    expected.push_back(message_line("... Setting Price and Volume To Zero For Symbol 1    "));
    expected.push_back(message_line(">>> End of Holiday Update"));
    EXPECT_EQ(messages(), expected);
    // Only the first stock gets a message line of its own. The other 20 - 1 = 19 are drawn over it
    // at the left margin, which is why they are missing from messages().
    const std::vector<std::string> counted = in_place();
    ASSERT_EQ(counted.size(), 19u);
    EXPECT_EQ(counted.front(), "... Setting Price and Volume To Zero For Symbol 2    ");
    EXPECT_EQ(counted.back(), "... Setting Price and Volume To Zero For Symbol 20    ");
    EXPECT_EQ(update->run_state, kRunFinished);
    EXPECT_EQ(program->startup.pending_update, 0);

    // Only the lines beginning with ">" reach the log.
    std::vector<std::string> logged = expected;
    // Index 7 is the progress line: six header lines at 0 to 5, the "In Progress" line at 6, then
    // this one, which begins with dots.
    logged.erase(logged.begin() + 7);
    EXPECT_EQ(log_report(), logged);
    EXPECT_NE(log_text().find("\nStart ZQT/2 V2.1B for OS/2"), std::string::npos);

    // Back through the start-up, which computes the index over the new day.
    program->store.cache.index_record.info[kIndexStamp] = -1;
    // The stamp has just been set to -1, so finding the current day in it afterwards shows that
    // the index was computed again and not merely kept.
    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::frame_menu(program->shell.frame), 0);
    EXPECT_EQ(program->store.cache.index_record.info[kIndexStamp], program->store.calendar.current_day);
    EXPECT_EQ(program->store.cache.index_record.close_cents(slot), 0);
    for (int16_t n = 1; n <= count; ++n) {
        const StockRecord r = from_disk(n);
        EXPECT_EQ(r.price_dollars[slot], 0) << n;
        EXPECT_EQ(r.volume_cents[slot], 0) << n;
        // The day before must still have its price, which shows that just one slot was cleared.
        EXPECT_GT(r.close_cents(back(slot, 1)), 0) << n;
    }
}

TEST_F(AutomatedUpdate, TheSecondUpdateOfARunStartsAFreshLogAndTheFilesChangedAreWritten) {
    start_sample();
    choose_update(test::kHolidayUpdate);
    exit_screen();
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    const std::string first_log = log_text();
    // rfind with position 0 tests for a prefix. The first log opens with the program's start line,
    // while the second must open with the update's own header, so nothing of the first run is left
    // before it.
    EXPECT_EQ(first_log.rfind("\nStart ZQT/2 V2.1B for OS/2", 0), 0u);

    // A date step and a colour change wait for the end of the next run.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    // Both files are deleted so that their existence after the run can only mean they were written
    // again. The date step calls for the one and the colour flag for the other.
    std::filesystem::remove(dir / "ZQT2O/C01.ZQT");
    program->store.colours.colours_changed = 1;
    press(kAdjustDate);
    press(kDateIncrease);
    // The answer has to be queued before UPDATE is pressed, because that press opens the dialog.
    // choose_update is not used here since the date step must come between the two presses.
    answer_radio(8, test::kHolidayUpdate);
    press(kDateUpdate);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::AUTOMATED_UPDATE);
    EXPECT_TRUE(dir.exists("ZQT2O/PARMS.ZQT"));
    EXPECT_TRUE(dir.exists("ZQT2O/C01.ZQT"));
    EXPECT_EQ(program->store.saved.parameters_changed, 0);
    EXPECT_EQ(log_text().rfind("\n" + message_line(">>> ZQT/2 Automated Stock File Update"), 0), 0u);
}

TEST_F(AutomatedUpdate, WithoutALogFileTheUpdateRunsAndWritesNoLog) {
    start_sample([this] {
        std::string list = dir.read("ZQT2O/START.ZQT");
        const size_t at = list.find("#05=LOG.ZQT");
        // The 11 characters are the whole of "#05=LOG.ZQT", so the entry stays in the list with an
        // empty name. If the text were not found, replace would throw and the test would fail
        // here.
        list.replace(at, 11, "#05=");
        dir.write("ZQT2O/START.ZQT", list);
    });
    ASSERT_EQ(program->store.log_enabled, 0);
    choose_update(test::kHolidayUpdate);
    EXPECT_EQ(messages().back(), message_line(">>> End of Holiday Update"));
    EXPECT_FALSE(dir.exists("ZQT2O/ALL/LOG.ZQT"));
}

TEST_F(AutomatedUpdate, ALogThatCannotBeOpenedStopsTheRunBeforeAnyStockChanges) {
    start_sample();
    const int16_t slot = latest();
    const int32_t close = from_disk(4).close_cents(slot);
    // A directory under the log's name cannot be opened for writing, which makes the open fail
    // whatever the user's rights. The file has to go first, as create_directory cannot replace it.
    std::filesystem::remove(dir / "ZQT2O/ALL/LOG.ZQT");
    std::filesystem::create_directory(dir / "ZQT2O/ALL/LOG.ZQT");
    choose_update(test::kHolidayUpdate);
    EXPECT_EQ(update->run_state, kRunFinished);
    // The failure is the sole message, without even the header, so the log is opened before
    // anything else is reported.
    EXPECT_EQ(messages(),
              std::vector<std::string>{field_line("*** Open Failed For Log File : ", kLogFile)});
    EXPECT_EQ(from_disk(4).close_cents(slot), close);
}

// Dow Jones daily quote lines: symbol at column 0, price at 48 (or 18, or
// 8), volume after column 58 (the price field is looked for up to 58).
std::string dj_quote(const std::string& symbol, size_t price_column, const std::string& price,
                     const std::string& volume) {
    Columns c;
    // The volume is placed last and overwrites whatever stands at column 59, so a price must end
    // before it: "10000" at 48 fills columns 48 to 52. Without a volume the line simply ends after
    // the price.
    c.at(0, symbol).at(price_column, price);
    if (!volume.empty()) c.at(59, volume);
    return c.text;
}

// Each line of the capture log stands for one case: a heading that is no quote, a decimal price, a
// fraction in another column, a zero price, a price over the limit, and a second quote for a stock
// already updated.
TEST_F(AutomatedUpdate, DailyUpdatePacedByTheTimerStoresTheQuotesAndReportsTheRest) {
    start_sample();
    const int16_t slot = latest();
    const StockRecord gt_before = from_disk(7);
    select_stock(program->store, 1);
    write_capture_log({
        "DOW JONES NEWS RETRIEVAL",
        dj_quote("ALD", 48, "12.50", "1,234,500"),
        dj_quote("GE", 18, "45 1/4", "88,000"),
        dj_quote("GT", 48, "0", "0"),
        dj_quote("HWP", 48, "10000", "5"),
        dj_quote("ALD", 48, "99", "1"),
    });
    choose_update(test::kDailyUpdate, test::kDowJones);
    EXPECT_EQ(update->run_state, kRunWaiting);
    const int ticks = run_timer();
    // The first paint already takes line one of the six. Five ticks take the others, and the sixth
    // meets the end of the file and finishes the run.
    EXPECT_EQ(ticks, 6);  // at 20 ms a clock reading, one line a step
    EXPECT_EQ(update->run_state, kRunFinished);

    const std::vector<std::string> shown = messages();
    std::vector<std::string> header = daily_header("DOW JONES NEWS RETRIEVAL ");
    ASSERT_GE(shown.size(), header.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6), header);
    // The text is padded to the full 89 characters before the search, so a match means the whole
    // line and not just its beginning.
    auto shows = [&](const std::string& text) {
        return std::find(shown.begin(), shown.end(), message_line(text)) != shown.end();
    };
    EXPECT_TRUE(shows("*** Error 3 In Preceding Record "));
    EXPECT_TRUE(shows(">>> Price > 9999.99 "));
    // The three updates are ALD, GE and GT. HWP at 10000 is the one error, and the second ALD
    // quote counts neither as an update nor as an error.
    EXPECT_TRUE(shows(">>> End Of File:  Updates = 3/20,  Errors = 1 "));
    EXPECT_TRUE(shows("... Writing Updated Stock Files To Disk"));
    EXPECT_TRUE(shows(">** Symbol=HWP     Not Updated "));
    EXPECT_FALSE(shows(">** Symbol=ALD     Not Updated "));
    EXPECT_EQ(shown.back(), message_line(">>> End of Update"));
    EXPECT_EQ(counter(CounterField::kProgress), "Stocks Processed = 20  ");
    EXPECT_EQ(counter(CounterField::kStocks), "Total Stocks     = 20   ");
    EXPECT_EQ(counter(CounterField::kUpdated), "Stocks Updated   = 3 ");  // the next pass's start
    EXPECT_EQ(update->run.counters.total_errors, 1);
    EXPECT_EQ(program->store.data_changed, 1);

    // The report in the log: the ">" and "**" lines in the order shown.
    // (The quote lines the parser logs itself are left out here.)
    std::vector<std::string> report;
    // The test for two stars also lets the "***" error lines through, so errors must appear in the
    // log in the same place as on the screen.
    for (const std::string& s : shown)
        if (s[0] == '>' || s.rfind("**", 0) == 0) report.push_back(s);
    std::vector<std::string> logged;
    for (const std::string& s : log_report())
        if (s[0] == '>' || s.rfind("**", 0) == 0) logged.push_back(s);
    EXPECT_EQ(logged, report);

    // A full tick later the run is idle and the timer stopped.
    EXPECT_TRUE(rec.fire_timer(client(), kUpdateTimerId));
    rec.pump();
    EXPECT_EQ(update->run_state, kRunIdle);
    EXPECT_FALSE(rec.fire_timer(client(), kUpdateTimerId));

    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    const StockRecord ald = from_disk(1);
    EXPECT_EQ(ald.close_cents(slot), 1250);  // the first quote stays
    EXPECT_EQ(ald.volume(slot), 1234500);
    const StockRecord ge = from_disk(6);
    // 45 1/4 dollars is 45.25, stored as 4525 cents.
    EXPECT_EQ(ge.close_cents(slot), 4525);
    EXPECT_EQ(ge.volume(slot), 88000);
    // A price of 0 repeats the day before.
    const StockRecord gt = from_disk(7);
    EXPECT_EQ(gt.close_cents(slot), gt_before.close_cents(back(slot, 1)));
    EXPECT_EQ(gt.volume(slot), gt_before.volume(back(slot, 1)));
    // Neither stock was updated in this run, and a daily update leaves such a stock at zero for
    // the day.
    for (int16_t n : {8, 20}) {
        const StockRecord r = from_disk(n);
        EXPECT_EQ(r.close_cents(slot), 0) << n;
        EXPECT_EQ(r.volume(slot), 0) << n;
    }
}

TEST_F(AutomatedUpdate, UntimedDailyUpdateRunsInTheFirstPaintOncePerCacheWindow) {
    start_sample([this] {
        // The blank after the 5 keeps the entry as long as it was. Entry 24 sets the cache to 5
        // stocks and entry 25 turns the timed run off, as the two checks below confirm.
        test::change_sample_start_list(dir, {{"#24=52", "#24=5 "}, {"#25=1", "#25=0"}});
    });
    ASSERT_EQ(cache().cache_size, 5);
    ASSERT_EQ(program->store.settings.timed_update, 0);
    select_stock(program->store, 1);
    write_capture_log({dj_quote("ALD", 48, "1.01", "1"), dj_quote("WHR", 48, "2.02", "2"),
                       dj_quote("G", 48, "3.03", "3")});
    const int16_t slot = latest();
    choose_update(test::kDailyUpdate, test::kOtherService);  // volumes in shares
    EXPECT_EQ(update->run_state, kRunFinished);
    EXPECT_FALSE(rec.fire_timer(client(), kUpdateTimerId));

    const std::vector<std::string> shown = messages();
    std::vector<std::string> ends;
    for (const std::string& s : shown)
        if (s.rfind(">>> End Of File", 0) == 0) ends.push_back(s);
    // With 20 stocks and a window of 5, the whole capture log is read 20 / 5 = 4 times. The count
    // of updates runs on across the passes: ALD and G, stocks 1 and 5, give 2 in the first,
    // nothing is added in the next two, and WHR, stock 20, makes it 3. The second number is the
    // last stock of the window.
    EXPECT_EQ(ends,
              (std::vector<std::string>{message_line(">>> End Of File:  Updates = 2/5,  Errors = 0 "),
                                        message_line(">>> End Of File:  Updates = 2/10,  Errors = 0 "),
                                        message_line(">>> End Of File:  Updates = 2/15,  Errors = 0 "),
                                        message_line(">>> End Of File:  Updates = 3/20,  Errors = 0 ")}));
    EXPECT_EQ(shown.back(), message_line(">>> End of Update"));
    // The run ends by moving the window beyond the list, so code that follows must select a stock
    // before it uses the cache.
    EXPECT_GT(cache().cache_first_stock, cache().stock_count);

    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(from_disk(1).close_cents(slot), 101);
    EXPECT_EQ(from_disk(1).volume(slot), 0);  // 1 share is 0 hundreds
    EXPECT_EQ(from_disk(5).close_cents(slot), 303);
    EXPECT_EQ(from_disk(20).close_cents(slot), 202);
    EXPECT_EQ(from_disk(2).close_cents(slot), 0);
}

// A price of 0 repeats the day before as it stands: only a negative price or
// an over-large volume is bounded in a daily update.
TEST_F(AutomatedUpdate, APriceOfZeroRepeatsADayBeforeAbove9999Dollars) {
    start_sample([this] { test::change_sample_start_list(dir, {{"#25=1", "#25=0"}}); });
    const int16_t slot = latest();
    Store& s = program->store;
    ASSERT_GE(select_stock(s, 7), 0);
    s.cache.current_record->price_dollars[back(slot, 1)] = 12345;
    // The volume and the cents of the price share one number, volume * 100 + cents. Here 50067
    // means a volume of 500 and 67 cents, so the close is 12345.67 dollars, or 1234567 cents as
    // checked at the end.
    s.cache.current_record->volume_cents[back(slot, 1)] = 500 * 100 + 67;
    cache_store(s, 7);
    // The changed record must reach the data file before the run, because the update loads its
    // window from disk and would otherwise not see it.
    file_service(s, FileService::kWriteStock);
    select_stock(s, 1);
    write_capture_log({dj_quote("GT", 48, "0", "0")});
    choose_update(test::kDailyUpdate, test::kDowJones);
    EXPECT_EQ(update->run_state, kRunFinished);
    exit_screen();
    const StockRecord gt = from_disk(7);
    EXPECT_EQ(gt.close_cents(slot), 1234567);
    EXPECT_EQ(gt.volume(slot), 500);
}

TEST_F(AutomatedUpdate, LeavingAPacedRunAbandonsItWithoutWritingTheWindow) {
    start_sample();
    const int16_t slot = latest();
    const StockRecord before = from_disk(1);
    select_stock(program->store, 1);
    write_capture_log({dj_quote("ALD", 48, "12.50", "100"), dj_quote("GE", 48, "1.00", "1"),
                       dj_quote("GT", 48, "1.00", "1")});
    choose_update(test::kDailyUpdate, test::kDowJones);
    // The first paint and this tick take two of the three lines, so the run is still waiting when
    // the screen is left. The ALD quote has been read by then, and it must not show up in the
    // file.
    rec.fire_timer(client(), kUpdateTimerId);
    rec.pump();
    ASSERT_EQ(update->run_state, kRunWaiting);
    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(update->run_state, kRunIdle);
    EXPECT_FALSE(rec.fire_timer(client(), kUpdateTimerId));
    EXPECT_EQ(from_disk(1).close_cents(slot), before.close_cents(slot));
}

// A step handles lines until its share of time has passed: three lines at
// 7 ms a reading, the whole log when the time never passes. Leaving between
// ticks still abandons the run.
TEST_F(AutomatedUpdate, APacedStepHandlesTheLinesOfItsTime) {
    start_sample();
    const int16_t slot = latest();
    const StockRecord before = from_disk(1);
    // Seven lines are one more than two steps of three can take, which keeps the run waiting after
    // the first tick.
    write_capture_log({dj_quote("ALD", 48, "12.50", "100"), dj_quote("GE", 48, "1.00", "1"),
                       dj_quote("GT", 48, "1.00", "1"), dj_quote("HWP", 48, "1.00", "1"),
                       dj_quote("SEE", 48, "1.00", "1"), dj_quote("WHR", 48, "1.00", "1"),
                       dj_quote("JPM", 48, "1.00", "1")});
    clock_step = std::chrono::milliseconds(7);
    choose_update(test::kDailyUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunWaiting);
    EXPECT_EQ(update->run.counters.lines_read, 3);
    rec.fire_timer(client(), kUpdateTimerId);
    rec.pump();
    ASSERT_EQ(update->run_state, kRunWaiting);
    EXPECT_EQ(update->run.counters.lines_read, 6);
    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(update->run_state, kRunIdle);
    EXPECT_FALSE(rec.fire_timer(client(), kUpdateTimerId));
    EXPECT_EQ(from_disk(1).close_cents(slot), before.close_cents(slot));

    // With a clock that stands still a step never uses up its time, so the timed run finishes
    // within the first paint and needs no tick. It also shows that the state left by the abandoned
    // run does not hinder a new one.
    clock_step = std::chrono::milliseconds(0);
    choose_update(test::kDailyUpdate, test::kDowJones);
    EXPECT_EQ(update->run_state, kRunFinished);
    EXPECT_EQ(messages().back(), message_line(">>> End of Update"));
    exit_screen();
    EXPECT_EQ(from_disk(1).close_cents(slot), 1250);
}

TEST_F(AutomatedUpdate, AResizeWhileWaitingRedrawsTheFrameAtTheNextTick) {
    start_sample();
    write_capture_log({dj_quote("ALD", 48, "12.50", "100"), dj_quote("GE", 48, "1.00", "1")});
    choose_update(test::kDailyUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunWaiting);
    // The size message only marks the run as resized. The drawing is left to the next tick, so the
    // recorded operations are cleared in between and whatever is found afterwards comes from that
    // tick.
    ws::send_msg(client(), ws::Msg::Size, 0, ws::make_param(500, 400));
    EXPECT_EQ(update->run_state, kRunResized);
    rec.clear_ops();
    rec.fire_timer(client(), kUpdateTimerId);
    rec.pump();
    EXPECT_EQ(update->run_state, kRunWaiting);
    bool refilled = false;
    for (const auto& op : rec.ops())
        refilled |= op.kind == ws::DrawOp::Kind::FillRect && op.colour == CLR_DARKBLUE;
    EXPECT_TRUE(refilled);
    EXPECT_TRUE(rec.has_text("Total Stocks     = 20   "));
}

// A capture that failed leaves a log without a non-blank character, or none.
TEST_F(AutomatedUpdate, ABlankOrMissingCaptureLogStopsTheRunWithoutChangingAStock) {
    start_sample();
    const int16_t slot = latest();
    const int32_t close = from_disk(3).close_cents(slot);
    dir.write("PCPLUS/PCPLUS.LOG", " \r\n\r\n\t \n");
    // The order matters: the blank file is tried first and then removed for the second round. Each
    // round returns to the menu, where choose_update has to start.
    for (const bool blank : {true, false}) {
        SCOPED_TRACE(blank ? "blank" : "missing");
        if (!blank) std::filesystem::remove(dir / "PCPLUS/PCPLUS.LOG");
        choose_update(test::kDailyUpdate, test::kDowJones);
        EXPECT_EQ(update->run_state, kRunFinished);
        // A file that exists but is blank is reported with the same words as one that is missing.
        EXPECT_EQ(messages().back(), message_line(std::string("*** Open Failed For Quote File  = ") +
                                                  program->store.names.field(kCaptureLog) + " "));
        exit_screen();
        // An unquoted stock is set to zero in a normal daily run, so the old price still being
        // there shows that the run stopped before clearing the day.
        EXPECT_EQ(from_disk(3).close_cents(slot), close);
    }
}

// Whatever window the last selection left loaded (here the stocks 16 to 20
// of a cache of 5), the update begins with stock 1.
TEST_F(AutomatedUpdate, AnUpdateBeginsWithTheWindowOfStock1) {
    start_sample([this] {
        test::change_sample_start_list(dir, {{"#24=52", "#24=5 "}, {"#25=1", "#25=0"}});
    });
    select_stock(program->store, 20);
    ASSERT_EQ(cache().cache_first_stock, 16);
    const int16_t slot = latest();
    write_capture_log({dj_quote("ALD", 48, "1.01", "100"), dj_quote("WHR", 48, "2.02", "200")});
    choose_update(test::kDailyUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunFinished);
    int passes = 0;
    for (const std::string& s : messages()) passes += s.rfind(">>> End Of File", 0) == 0;
    // Four passes cover all 20 stocks. Had the run begun at the loaded window of 16 to 20, a
    // single pass would have reached the end of the list.
    EXPECT_EQ(passes, 4);
    exit_screen();
    EXPECT_EQ(from_disk(1).close_cents(slot), 101);
    EXPECT_EQ(from_disk(20).close_cents(slot), 202);

    // A historical update as well: stock 1 lies before the window left loaded.
    write_capture_log(
        {"Issue: ALD", Columns{}.at(0, slot_date(back(slot, 1))).at(30, "7.00").at(41, "70").text});
    // The last window is selected again so that the historical run, too, starts from a window
    // without stock 1.
    select_stock(program->store, 20);
    choose_update(test::kHistoricalUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunFinished);
    EXPECT_EQ(messages().back(), message_line(">>> Stocks Updated     = 1/20   "));
    exit_screen();
    EXPECT_EQ(from_disk(1).close_cents(back(slot, 1)), 700);
}

TEST_F(AutomatedUpdate, HistoricalUpdateFillsTheCollectedDaysAndClearsTheGaps) {
    start_sample();
    const int16_t slot = latest();
    const StockRecord ald_before = from_disk(1);
    const StockRecord ge_before = from_disk(6);
    select_stock(program->store, 1);
    // Historical lines carry the date at column 0, the price at 30 and the volume at 41. The
    // symbol is not repeated, as it comes from the "Issue:" line above them.
    auto day = [&](int days_back, const std::string& price, const std::string& volume) {
        return Columns{}.at(0, slot_date(back(slot, days_back))).at(30, price).at(41, volume).text;
    };
    write_capture_log({
        "Issue: ALD",
        day(5, "10.00", "1000"),
        day(3, "11.00", "2,000"),
        day(2, "NOT TRADED", ""),
        day(0, "12 1/2", "3000"),
        "Issue: GE",
        day(1, "20.00", "500"),
    });
    choose_update(test::kHistoricalUpdate, test::kOtherService);  // volumes in shares
    // This guards the setup: the run is to be handled as a historical one, not as an update of the
    // same slot.
    ASSERT_EQ(program->startup.same_slot_update, 0);
    run_timer();
    ASSERT_EQ(update->run_state, kRunFinished);

    const std::vector<std::string> shown = messages();
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{message_line(">>> ZQT/2 Automated Stock File Update"),
                                        message_line(">>> Update Type = HISTORICAL QUOTES "),
                                        message_line(">>> Data Source = DOW JONES NEWS RETRIEVAL "),
                                        field_line(">>> Quote File  = ", kCaptureLog),
                                        field_line(">>> Stock List  = ", kStockList)}));
    const std::vector<std::string> tail(shown.end() - 5, shown.end());
    // The first two lines are for GE alone, with its one day. The totals add ALD's four days,
    // among them the day without trading, to give 5 days in 2 of the 20 stocks.
    EXPECT_EQ(tail, (std::vector<std::string>{message_line(">>> Days Updated = 1   "),
                                              message_line(">>> Errors       = 0   "),
                                              message_line(">>> Total Days Updated = 5   "),
                                              message_line(">>> Total Errors       = 0   "),
                                              message_line(">>> Stocks Updated     = 2/20   ")}));
    int ends = 0;
    for (const std::string& s : shown) ends += s == message_line(">>> End Of Data For Symbol ");
    EXPECT_EQ(ends, 2);
    EXPECT_NE(std::find(shown.begin(), shown.end(), message_line(">>> Days Updated = 4   ")), shown.end());
    EXPECT_EQ(counter(CounterField::kProgress), "Days Updated     = 5   ");
    EXPECT_EQ(counter(CounterField::kUpdated), "Stocks Updated   = 2   ");
    // A daily update leaves this flag at 1, a historical one at 0.
    EXPECT_EQ(program->store.data_changed, 0);

    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    const StockRecord ald = from_disk(1);
    // Only the days from a stock's first collected date to its last are touched. For ALD that is 5
    // days back up to the latest slot, so the sixth day back keeps its old price.
    EXPECT_EQ(ald.close_cents(back(slot, 6)), ald_before.close_cents(back(slot, 6)));  // before the span
    EXPECT_EQ(ald.close_cents(back(slot, 5)), 1000);
    // 1000 shares are stored as 10 hundreds, because the service chosen reports volumes in shares.
    EXPECT_EQ(ald.volume(back(slot, 5)), 10);
    EXPECT_EQ(ald.close_cents(back(slot, 4)), 0);  // the gap
    EXPECT_EQ(ald.volume(back(slot, 4)), 0);
    EXPECT_EQ(ald.close_cents(back(slot, 3)), 1100);
    EXPECT_EQ(ald.volume(back(slot, 3)), 20);
    EXPECT_EQ(ald.close_cents(back(slot, 2)), 1100);  // no trading: the day before's price
    EXPECT_EQ(ald.volume(back(slot, 2)), 0);
    EXPECT_EQ(ald.close_cents(back(slot, 1)), 0);
    EXPECT_EQ(ald.close_cents(slot), 1250);
    const StockRecord ge = from_disk(6);
    EXPECT_EQ(ge.close_cents(back(slot, 1)), 2000);
    EXPECT_EQ(ge.volume(back(slot, 1)), 5);
    // GE has a single collected day, so its span is that one slot and the days on both sides stay
    // as they were.
    EXPECT_EQ(ge.close_cents(slot), ge_before.close_cents(slot));
    EXPECT_EQ(ge.close_cents(back(slot, 2)), ge_before.close_cents(back(slot, 2)));
}

TEST_F(AutomatedUpdate, AHistoricalUpdateStoresAStockOfALaterCacheWindowUnderItsOwnNumber) {
    start_sample([this] {
        test::change_sample_start_list(dir, {{"#24=52", "#24=5 "}, {"#25=1", "#25=0"}});
    });
    const int16_t slot = latest();
    const StockRecord whr_before = from_disk(20);
    const StockRecord ald_before = from_disk(1);
    // Stock 1 is selected while the log speaks only of stock 20, which lies in the window 16 to
    // 20. Were the quote stored under the selection, it would land in ALD, which the last check
    // rules out.
    select_stock(program->store, 1);
    write_capture_log(
        {"Issue: WHR", Columns{}.at(0, slot_date(back(slot, 1))).at(30, "7.00").at(41, "70").text});
    choose_update(test::kHistoricalUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunFinished);
    EXPECT_EQ(messages().back(), message_line(">>> Stocks Updated     = 1/20   "));
    exit_screen();
    const StockRecord whr = from_disk(20);
    EXPECT_EQ(whr.close_cents(back(slot, 1)), 700);
    // The Dow Jones volume is kept as it stands, 70, and not divided by 100.
    EXPECT_EQ(whr.volume(back(slot, 1)), 70);
    EXPECT_EQ(whr.close_cents(slot), whr_before.close_cents(slot));
    EXPECT_EQ(from_disk(1).close_cents(back(slot, 1)), ald_before.close_cents(back(slot, 1)));
}

TEST_F(AutomatedUpdate, TheExitMenuCommandLeavesAHistoricalRunForTheMenu) {
    start_sample();
    write_capture_log({"DOW JONES NEWS RETRIEVAL"});
    choose_update(test::kHistoricalUpdate, test::kDowJones);
    run_timer();
    EXPECT_EQ(ws::frame_menu(program->shell.frame), kUpdateMenuId);
    EXPECT_EQ(update->run_state, kRunFinished);
    // The log has no "Issue:" line, so the run reaches its normal end with no stock updated.
    EXPECT_EQ(messages().back(), message_line(">>> Stocks Updated     = 0/20   "));
    rec.choose_menu(program->shell.frame, kUpdateExitCommand);
    rec.pump();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::frame_menu(program->shell.frame), 0);
}

TEST_F(AutomatedUpdate, MessageLinesScrollDownAndWrapToTheTop) {
    start_sample([this] { test::change_sample_start_list(dir, {{"#25=1", "#25=0"}}); });
    select_stock(program->store, 1);
    write_capture_log({dj_quote("ALD", 48, "12.50", "100")});
    choose_update(test::kDailyUpdate, test::kDowJones);
    const UpdateDisplay& d = update->display;
    ASSERT_GT(d.lines, 7);
    const int32_t height = ws::query_window_rect(client()).y_top;
    std::vector<int32_t> ys;
    // The filter is the one messages() uses, but it keeps the height at which each line was drawn
    // instead of its text.
    for (const auto& op : rec.ops())
        if (op.kind == ws::DrawOp::Kind::Text && op.points[0].x == 3 * d.cw &&
            op.text.rfind("- - -", 0) != 0)
            ys.push_back(op.points[0].y);
    // Header, the quote line and its quote, the end of the pass, 19 stocks
    // not updated and the end: more lines than the display holds.
    ASSERT_EQ(ys.size(), 30u);
    // Without more messages than usable lines the display would never wrap, and the loop below
    // would prove less than it claims.
    ASSERT_LT(d.lines - 6, 30);
    int line = 1;
    for (size_t i = 0; i < ys.size(); ++i) {
        EXPECT_EQ(ys[i], height - line * d.line_height) << i;
        line = line < d.lines - 6 ? line + 1 : 1;
    }
    // display_line holds the place of the next message, not of the last one drawn, so it equals
    // the loop's value after its final step.
    EXPECT_EQ(d.display_line, line);
    EXPECT_TRUE(
        rec.has_text("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"));
    // The 34 measuring characters span 285/620 of the width, the em 17/450 of the height.
    EXPECT_NEAR(34 * d.cw, d.width * 285 / 620, 34);
    EXPECT_NEAR(d.em, d.height * 17 / 450, 1);
}

}  // namespace
}  // namespace zqt
