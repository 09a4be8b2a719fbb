#pragma once
// The daily quote entry screen (screen mode 7): the latest day's closing
// price and volume of a group of up to 520 stocks, typed row by row and kept
// in the stock records when the group changes or the screen is left.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/dialog_id.h"
#include "screens/common/entry_screen.h"
#include "shell/dialog_kind.h"
#include "shell/program.h"

namespace zqt {

inline constexpr int16_t kDailyListId = 700;

enum DailyEntryCommand : int16_t {
    kDailyNextGroup = 701,
    kDailyPrevGroup = 702,
    kDailyLogToDisk = 703,
    kDailyExit = 704,
    kDailyModifyValue = 705,
    kDailyCancel = 706,
};
inline constexpr int kDailyButtonCount = 6;
inline constexpr int kDailyRightButtons = 2;
// A group of this screen always spans 520 stock numbers.
inline constexpr int16_t kDailyGroupLength = 520;

inline constexpr int16_t kStockValuesBySymbolDialog = template_number(DialogId::kStockValuesBySymbol);

// What the screen keeps while the program runs besides what every entry
// screen keeps: whether each row was edited since it was filled.
struct DailyEntryState : EntryScreenState {
    std::vector<int32_t> modified = std::vector<int32_t>(kEntryRows, 0);
};

int16_t daily_entry_screen(Program& program, DailyEntryState& state, ws::Window client, ws::Msg msg,
                           ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc daily_entry_screen_proc(
    std::shared_ptr<DailyEntryState> state = std::make_shared<DailyEntryState>());

}  // namespace zqt
