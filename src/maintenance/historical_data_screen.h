#pragma once
// The historical data screen (screen mode 6): all 520 day slots of one
// stock, oldest first, to correct a day's price and volume, adjust the
// history before a day for a split or a distribution, and step through the
// stocks. The changes are kept in the stock record when the stock changes
// or the screen is left with EXIT.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/dialog_id.h"
#include "screens/common/entry_screen.h"
#include "shell/dialog_kind.h"
#include "shell/program.h"

namespace zqt {

inline constexpr int16_t kHistoryListId = 600;

enum HistoricalDataCommand : int16_t {
    kHistoryNextSymbol = 601,
    kHistoryPrevSymbol = 602,
    kHistoryLogToDisk = 603,
    kHistoryCancel = 604,
    kHistoryModifyValue = 605,
    kHistorySplit = 606,
    kHistoryDistribution = 607,
    kHistoryExit = 608,
};
inline constexpr int kHistoryButtonCount = 8;
inline constexpr int kHistoryRightButtons = 4;

inline constexpr int16_t kSplitDialog = template_number(DialogId::kSplitValues);
inline constexpr int16_t kDistributionDialog = template_number(DialogId::kDistribution);
inline constexpr int16_t kStockValuesByDateDialog = template_number(DialogId::kStockValuesByDate);

// What the screen keeps while the program runs; row 0 is the oldest day,
// 519 the latest.
struct HistoricalDataState : EntryScreenState {};

int16_t historical_data_screen(Program& program, HistoricalDataState& state, ws::Window client, ws::Msg msg,
                               ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc historical_data_screen_proc(
    std::shared_ptr<HistoricalDataState> state = std::make_shared<HistoricalDataState>());

}  // namespace zqt
