#pragma once
// The program on the sample distribution with the real system date screen
// and automated update screen: an update is chosen the way the user chooses
// it, and the run is read back from the message lines, the counters, the log
// file and the stock files.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/automated_update.h"
#include "maintenance/system_date_screen.h"
#include "shell/start_screen.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "tables/table_menu_fixture.h"

namespace zqt::test {

inline constexpr int16_t kDailyUpdate = 10;
inline constexpr int16_t kHolidayUpdate = 11;
inline constexpr int16_t kHistoricalUpdate = 12;
inline constexpr int16_t kGenerateScript = 13;
inline constexpr int16_t kDowJones = 10;
inline constexpr int16_t kOtherService = 14;

// The 89 characters of a message line.
inline std::string message_line(std::string text) {
    text.resize(89, ' ');
    return text;
}

// A text placed at fixed columns, blank between.
struct Columns {
    std::string text;
    Columns& at(size_t column, const std::string& field) {
        if (text.size() < column) text.resize(column, ' ');
        text.replace(column, field.size(), field);
        return *this;
    }
};

class AutomatedUpdateTest : public TableMenuTest {
protected:
    std::shared_ptr<AutomatedUpdateState> update = std::make_shared<AutomatedUpdateState>();
    // The update's clock moves on by clock_step at every reading: with 20 ms
    // each step of a paced run handles one capture line, whatever the machine.
    std::chrono::milliseconds clock_step{20};
    std::chrono::steady_clock::time_point fake_now{};

    void SetUp() override {
        TableMenuTest::SetUp();
        update->clock = [this] { return fake_now += clock_step; };
        program->screens[ScreenMode::START] = start_screen;
        program->screens[ScreenMode::SYSTEM_DATE] = system_date_screen_proc();
        program->screens[ScreenMode::AUTOMATED_UPDATE] = automated_update_screen_proc(update);
    }

    // Lays out the sample, lets the test change it, and starts on the menu.
    void start_sample(const std::function<void()>& adjust = {}) {
        ASSERT_TRUE(lay_out_sample(dir));
        if (adjust) adjust();
        apply_command_line(program->store.names, kSampleStartList);
        open_main_window(*program);
        rec.pump();
        ASSERT_TRUE(rec.message_boxes().empty()) << rec.message_boxes()[0].text;
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }

    // A stock list of the sample's first n stocks.
    void keep_first_stocks(int n) {
        const std::string listing = dir.read("ZQT2O/ALL/BASENAME");
        std::string kept;
        size_t pos = 0;
        int stocks = 0;
        while (pos < listing.size()) {
            size_t end = listing.find('\n', pos);
            if (end == std::string::npos) end = listing.size();
            const std::string line = listing.substr(pos, end - pos + 1);
            const bool stock = line.find(" DAT ") != std::string::npos;
            if (!stock || stocks++ < n) kept += line;
            pos = end + 1;
        }
        dir.write("ZQT2O/ALL/BASENAME", kept);
    }

    void answer_radio(int16_t template_id, int16_t id) {
        rec.answer_dialog([this, template_id, id](ws::Window dlg) {
            EXPECT_EQ(ws::dialog_template_id(dlg), template_id);
            if (id != 10) rec.press(dlg, id);
            rec.press(dlg, 1);
        });
    }

    // From the menu through the system date screen's UPDATE to the
    // automated update screen, whose first paint starts the run.
    void choose_update(int16_t type, int16_t service = 0) {
        press(kAdjustDate);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
        answer_radio(8, type);
        if (service) answer_radio(9, service);
        rec.clear_ops();
        press(kDateUpdate);
        ASSERT_EQ(rec.unanswered(), 0);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::AUTOMATED_UPDATE);
    }

    // Ticks of timer 1 until the run no longer waits; returns their number.
    int run_timer() {
        int ticks = 0;
        while (update->run_state == kRunWaiting && ticks < 100000) {
            EXPECT_TRUE(rec.fire_timer(client(), kUpdateTimerId));
            rec.pump();
            ++ticks;
        }
        return ticks;
    }

    void exit_screen() {
        rec.type_char('x', client());
        rec.pump();
    }

    void write_capture_log(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        dir.write("PCPLUS/PCPLUS.LOG", text);
    }

    // The message lines drawn, in order (the marker lines left out).
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& op : rec.ops())
            if (op.kind == ws::DrawOp::Kind::Text && op.points[0].x == 3 * update->display.cw &&
                op.text.rfind("- - -", 0) != 0)
                out.push_back(op.text);
        return out;
    }
    // The texts drawn over the line just written.
    std::vector<std::string> in_place() const {
        std::vector<std::string> out;
        for (const auto& op : rec.ops())
            if (op.kind == ws::DrawOp::Kind::Text && op.points[0].x == update->display.cw)
                out.push_back(op.text);
        return out;
    }
    // The last text drawn in a counter field.
    std::string counter(CounterField f) const { return update->display.counter_text[static_cast<int>(f)]; }

    std::string log_text() const { return dir.read("ZQT2O/ALL/LOG.ZQT"); }
    // The log's lines written since the automated update began.
    std::vector<std::string> log_report() const {
        const std::string log = log_text();
        size_t pos = log.find("\n>>> ZQT/2 ");
        std::vector<std::string> out;
        while (pos != std::string::npos && pos < log.size()) {
            const size_t next = log.find('\n', pos + 1);
            out.push_back(
                log.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1));
            pos = next;
        }
        return out;
    }

    // A stock's record as its data file now holds it.
    StockRecord from_disk(int16_t stock) {
        Store& s = program->store;
        s.cache.cache_first_stock = int16_t(((stock - 1) / s.cache.cache_size) * s.cache.cache_size + 1);
        file_service(s, FileService::kLoadWindow);
        EXPECT_GE(select_stock(s, stock), 0);
        return *s.cache.current_record;
    }
    int16_t latest() const { return program->store.calendar.latest_slot; }
    std::string header_day() const {
        char text[40];
        std::snprintf(text, sizeof text, ">>> Update Day  = %d.%3.3d", program->store.calendar.current_year,
                      program->store.calendar.current_day + 1);
        return text;
    }
};

}  // namespace zqt::test
