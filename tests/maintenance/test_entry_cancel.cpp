// Escape in the dialogs of the quote entry screens: the rows stay as they
// were, and leaving the screen writes no stock file.
#include <map>
#include <string>
#include <vector>

#include "maintenance/entry_screen_fixture.h"

namespace zqt {
namespace {

using test::EntryScreenTest;

// Checks that leaving an entry dialog with Escape discards what was typed. Each test snapshots the
// data files, opens a screen, selects a row, queues a scripted answer and presses a button; the
// answer runs when that press opens the dialog. The cells or buffers and the data_changed flag
// must then be unchanged, and after EXIT the snapshot is compared again, byte for byte.
class EntryCancelTest : public EntryScreenTest {
protected:
    // Types into the dialog's first field, then Escape there.
    void escape_after_typing(const std::string& text) {
        // Must be called before the press, since it only queues the answer. The text goes in
        // first, so Escape has a real edit to throw away.
        rec.answer_dialog([this, text](ws::Window dlg) {
            const ws::Window field = ws::window_from_id(dlg, 15);
            ws::set_window_text(field, text);
            rec.type_key(ws::VK_ESC, field);
        });
    }
    // Keyed by file name, so an added or removed file fails the comparison as well as a changed
    // one.
    std::map<std::string, std::string> data_files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir / "ZQT2O/DATA"))
            out[e.path().filename().string()] = test::read_file(e.path());
        return out;
    }
};

TEST_F(EntryCancelTest, DailyValuesEscapedAreNeitherTakenNorWritten) {
    start();
    const auto files = data_files();
    open_daily();
    select_row(kDailyListId, 2);
    const std::string price = cell(kDailyListId, 2, 2);
    escape_after_typing("1.00");
    press(kDailyModifyValue);
    EXPECT_EQ(rec.unanswered(), 0);
    EXPECT_EQ(cell(kDailyListId, 2, 2), price);
    EXPECT_EQ(program->store.data_changed, 0);
    press(kDailyExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_TRUE(data_files() == files);
}

TEST_F(EntryCancelTest, HistoryDialogsEscapedChangeNoRowAndWriteNothing) {
    start();
    const auto files = data_files();
    open_history();
    select_row(kHistoryListId, 300);
    const std::vector<int32_t> price = history->entered_price;
    const std::vector<int32_t> volume = history->entered_volume;
    // All three dialogs have a first field 15, so one helper serves them; they open as 15, 13 and
    // 14.
    for (const int16_t button : {kHistoryModifyValue, kHistorySplit, kHistoryDistribution}) {
        escape_after_typing("1");
        press(button);
        EXPECT_EQ(history->entered_price, price) << button;
        EXPECT_EQ(history->entered_volume, volume) << button;
        EXPECT_EQ(program->store.data_changed, 0) << button;
    }
    EXPECT_EQ(rec.dialogs_opened(), (std::vector<int16_t>{15, 13, 14}));
    EXPECT_EQ(rec.unanswered(), 0);
    press(kHistoryExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_TRUE(data_files() == files);
}

}  // namespace
}  // namespace zqt
