// The documents of the distribution call the buttons by the names the
// screens show.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "maintenance/automated_update_fixture.h"
#include "maintenance/daily_entry_screen.h"
#include "maintenance/historical_data_screen.h"
#include "winsys/window_system.h"

namespace zqt {
namespace {

class DocumentNames : public test::AutomatedUpdateTest {
protected:
    std::set<std::string> buttons;
    std::set<std::string> last_words;

    void SetUp() override {
        AutomatedUpdateTest::SetUp();
        program->screens[ScreenMode::HISTORICAL_DATA] =
            historical_data_screen_proc(std::make_shared<HistoricalDataState>());
        program->screens[ScreenMode::DAILY_DATA] =
            daily_entry_screen_proc(std::make_shared<DailyEntryState>());
    }
    // The texts of the push buttons the current screen shows.
    void collect_buttons() {
        for (ws::Window w : rec.find(client())->children) {
            const ws::WindowData* d = rec.find(w);
            if (!d || d->kind != ws::WindowKind::Control || d->control != ws::ControlKind::PushButton)
                continue;
            buttons.insert(d->text);
            last_words.insert(d->text.substr(d->text.rfind(' ') + 1));
        }
    }
    void visit(int16_t open, int16_t leave) {
        press(open);
        collect_buttons();
        press(leave);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }
};

// A phrase in capitals that ends as a button does (DATE, SYMBOL, TABLE ...)
// names a button, and must be one the screens show. File and directory
// names (TABLE.ZQT, DATA\) are not phrases.
TEST_F(DocumentNames, EveryButtonNamedInTheDocumentsIsOneTheScreensShow) {
    start_sample();
    collect_buttons();
    visit(kAdjustDate, kDateContinue);
    visit(kDailyData, kDailyCancel);
    visit(kHistoricalData, kHistoryCancel);
    ASSERT_TRUE(buttons.count("ADJUST DATE"));
    ASSERT_TRUE(buttons.count("INCREASE"));

    const std::regex phrase(R"((^|[^A-Za-z0-9.\\:])([A-Z]{2,}(?: [A-Z]{2,})*)(?![A-Za-z0-9.\\:]))");
    for (const char* doc : {"README.DOC", "FAQ.DOC", "UPGRADE.DOC"}) {
        SCOPED_TRACE(doc);
        std::string text = test::read_file(std::filesystem::path(ZQT_SOURCE_DIR) / "dist" / doc);
        ASSERT_FALSE(text.empty());
        text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
        int named = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), phrase), end; it != end; ++it) {
            const std::string p = (*it)[2];
            if (!last_words.count(p.substr(p.rfind(' ') + 1))) continue;
            EXPECT_TRUE(buttons.count(p)) << p;
            ++named;
        }
        if (std::string(doc) == "README.DOC") {
            EXPECT_GE(named, 10);
        }
    }
}

}  // namespace
}  // namespace zqt
