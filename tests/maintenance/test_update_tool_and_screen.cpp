// zqt-update and the automated update screen run the same update on two
// copies of the sample distribution: the stock files, the log and the
// parameter file they leave are the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "maintenance/automated_update_fixture.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;
using test::Columns;

class UpdateToolAndScreen : public test::AutomatedUpdateTest {
protected:
    fs::path copy() const { return dir / "copy"; }

    // The laid-out tree (start list changes and capture log included) is
    // copied before the screen's start-up touches it.
    void start_both(const std::vector<std::string>& capture, bool paced = false) {
        start_sample([&] {
            test::change_sample_start_list(dir, {{"#24=52", "#24=5 "}});
            if (!paced) test::change_sample_start_list(dir, {{"#25=1", "#25=0"}});
            write_capture_log(capture);
            fs::create_directories(copy());
            for (const char* top : {"ZQT2O", "PCPLUS"})
                fs::copy(dir / top, copy() / top, fs::copy_options::recursive);
        });
    }

    int run_tool(const std::string& args) const {
        const std::string cmd = "cd '" + (copy() / "ZQT2O/ALL").string() + "' && ZQT_ROOT='" +
                                copy().string() + "' ZQT_DRIVE_C='" + copy().string() + "' '" +
                                ZQT_BIN_DIR + "/zqt-update' " + args +
                                " '\\ZQT2O\\START.ZQT' >/dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    void expect_same_files() const {
        for (const auto& entry : fs::directory_iterator(dir / "ZQT2O/DATA")) {
            const std::string name = "ZQT2O/DATA/" + entry.path().filename().string();
            EXPECT_EQ(dir.read(name), test::read_file(copy() / name)) << name;
        }
        EXPECT_EQ(dir.read("ZQT2O/ALL/LOG.ZQT"), test::read_file(copy() / "ZQT2O/ALL/LOG.ZQT"));
        EXPECT_EQ(without_window_size(dir.read("ZQT2O/PARMS.ZQT")),
                  without_window_size(test::read_file(copy() / "ZQT2O/PARMS.ZQT")));
    }

    // The window size that the screen's program saves is no part of the update.
    static std::string without_window_size(std::string parms) {
        for (const char line : {'x', 'y'}) {
            const size_t at = parms.find(line);
            if (at != std::string::npos && at + 9 <= parms.size()) parms.replace(at + 7, 2, "..");
        }
        return parms;
    }
};

std::string dj_quote(const std::string& symbol, const std::string& price, const std::string& volume) {
    return Columns{}.at(0, symbol).at(48, price).at(59, volume).text;
}

// INCREASE and a daily update on the screen, --next-day and a daily update
// with the tool; the last window was left loaded by the screen's last
// selection and by the tool's start-up.
TEST_F(UpdateToolAndScreen, ADailyUpdateOnTheNextDay) {
    start_both({"DOW JONES NEWS RETRIEVAL", dj_quote("ALD", "12.50", "1,234,500"),
                dj_quote("WHR", "10000", "5"), dj_quote("GE", "45 1/4", "88,000"),
                dj_quote("SEE", "0", "0")});
    select_stock(program->store, 20);
    press(kAdjustDate);
    press(kDateIncrease);
    answer_radio(8, test::kDailyUpdate);
    answer_radio(9, test::kOtherService);
    press(kDateUpdate);
    ASSERT_EQ(update->run_state, kRunFinished);
    ASSERT_EQ(run_tool("--next-day --source other"), 0);
    expect_same_files();
}

// Each tick of a paced run handles the capture lines of its 20 ms: here the
// clock says 7 ms a reading, so three lines a step. The files come out as
// those of the unpaced run.
TEST_F(UpdateToolAndScreen, APacedUpdateHandlesSeveralLinesATick) {
    std::vector<std::string> capture;
    for (const char* symbol : {"ALD", "CCI", "G", "GT", "INTC", "LOTS", "NDSN", "PVH", "SGP", "WHR"})
        capture.push_back(dj_quote(symbol, std::to_string(10 + capture.size()) + ".50", "1,000"));
    start_both(capture, true);
    clock_step = std::chrono::milliseconds(7);
    choose_update(test::kDailyUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunWaiting);
    // Four passes of ten lines, three lines a step: fourteen steps, the first in the paint.
    EXPECT_EQ(run_timer(), 13);
    ASSERT_EQ(update->run_state, kRunFinished);
    ASSERT_EQ(run_tool(""), 0);
    expect_same_files();
}

TEST_F(UpdateToolAndScreen, AHistoricalUpdate) {
    start_both({"Issue: WHR", "261217                        7.00       70", "Issue: ALD",
                "261216                        8.00       80", "261217                        NOT TRADED"});
    choose_update(test::kHistoricalUpdate, test::kDowJones);
    ASSERT_EQ(update->run_state, kRunFinished);
    ASSERT_EQ(run_tool("--type historical"), 0);
    expect_same_files();
}

}  // namespace
}  // namespace zqt
