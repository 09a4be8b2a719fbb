#pragma once
// The program started on the sample distribution with the record window
// system, with the real quote entry screens behind the table function menu.
#include <gtest/gtest.h>

#include <string>

#include "common/native_writer.h"
#include "maintenance/daily_entry_screen.h"
#include "maintenance/historical_data_screen.h"
#include "store/stock_cache.h"
#include "tables/table_menu_fixture.h"

namespace zqt::test {

class EntryScreenTest : public TableMenuTest {
protected:
    std::shared_ptr<DailyEntryState> daily = std::make_shared<DailyEntryState>();
    std::shared_ptr<HistoricalDataState> history = std::make_shared<HistoricalDataState>();

    void SetUp() override {
        TableMenuTest::SetUp();
        program->screens[ScreenMode::HISTORICAL_DATA] = historical_data_screen_proc(history);
        program->screens[ScreenMode::DAILY_DATA] = daily_entry_screen_proc(daily);
    }

    // Starts on the sample installation whose group directory has a stock
    // list of count stocks S0001, S0002 ... without data files.
    void start_with_numbered_stocks(int count) {
        ASSERT_TRUE(lay_out_sample(dir));
        write_numbered_stock_list(count);
        apply_command_line(program->store.names, kSampleStartList);
        open_main_window(*program);
        rec.pump();
        ASSERT_TRUE(rec.message_boxes().empty()) << rec.message_boxes()[0].text;
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }
    void write_numbered_stock_list(int count) {
        std::string listing = " Directory of C:\\ZQT2O\\DATA\n\n";
        for (int i = 1; i <= count; ++i) listing += listing_line(numbered_symbol(i)) + "\n";
        write_file(dir / "ZQT2O/ALL/BASENAME", listing);
    }
    static std::string numbered_symbol(int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "S%4.4d", i);
        return buf;
    }

    void open_daily() {
        press(kDailyData);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::DAILY_DATA);
    }
    void open_history() {
        press(kHistoricalData);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::HISTORICAL_DATA);
    }

    ws::Window list(int16_t id) const { return control(id); }
    std::string cell(int16_t list_id, int row, int column) const {
        return ws::container_cell(control(list_id), row, column);
    }
    void select_row(int16_t list_id, int row) {
        rec.user_select(control(list_id), row);
        rec.pump();
    }

    // Answers the next dialog: checks nothing, sets the two fields (when
    // given) and presses button id.
    void answer_entry(std::string first, std::string second, int16_t button) {
        rec.answer_dialog([this, first, second, button](ws::Window dlg) {
            if (!first.empty()) ws::set_window_text(ws::window_from_id(dlg, 15), first);
            if (!second.empty()) ws::set_window_text(ws::window_from_id(dlg, 16), second);
            rec.press(dlg, button);
        });
    }

    // The stored record of stock n, fetched afresh from the cache.
    const StockRecord& record_of(int n) {
        select_stock(program->store, int16_t(n));
        return *program->store.cache.current_record;
    }

    std::string data_file(const std::string& symbol) const {
        return read_file(dir / ("ZQT2O/DATA/" + symbol + ".DAT"));
    }
    std::string log_text() const { return read_file(dir / "ZQT2O/ALL/LOG.ZQT"); }
};

// The close (cents) and volume of a day slot as the native data file holds
// them: seven base-100 characters per slot in the block lines "g" to "p".
struct FileDay {
    int32_t close = -1;
    int32_t volume = -1;
};
inline FileDay day_in_file(const std::string& file, int slot) {
    const char letter = char('g' + slot / 52);
    const size_t line = file.find(std::string("\n") + letter);
    if (line == std::string::npos) return {};
    const size_t at = line + 2 + size_t(7 * (slot % 52));
    if (at + 7 > file.size()) return {};
    int32_t c[7];
    for (int i = 0; i < 7; ++i) c[i] = int32_t(static_cast<unsigned char>(file[at + size_t(i)])) - 32;
    const int32_t dollars = 100 * c[0] + c[1];
    const int64_t vc = 100000000LL * c[2] + 1000000LL * c[3] + 10000LL * c[4] + 100LL * c[5] + c[6];
    return FileDay{dollars * 100 + int32_t(vc % 100), int32_t(vc / 100)};
}

}  // namespace zqt::test
