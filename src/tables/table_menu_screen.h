#pragma once
// The table function menu (screen mode 1): the home screen. It lists the
// tables, shows the current stock, steps through the stocks, edits the
// stock's company name and target prices, and leads to every other screen.
#include <cstdint>
#include <memory>

#include "engine/dialog_id.h"
#include "screens/common/focus_walk.h"
#include "shell/dialog_kind.h"
#include "shell/program.h"

namespace zqt {

inline constexpr int16_t kTableListId = 100;

enum TableMenuCommand : int16_t {
    kNextSymbol = 101,
    kPrevSymbol = 102,
    kDisplayTable = 103,
    kAdjustDate = 104,
    kModifySymbol = 105,
    kHistoricalData = 106,
    kDailyData = 107,
    kModifyTable = 108,
    kEarningsCommand = 109,
    kExitCommand = 110,
};

// Templates of the MODIFY SYMBOL dialogs.
inline constexpr int16_t kCompanyNameDialog = template_number(DialogId::kCompanyName);
inline constexpr int16_t kTargetPricesDialog = template_number(DialogId::kTargetPrices);

// Function codes from this one up are comparisons across a group of stocks:
// such a table is shown as a listing by stock, not as a chart.
inline constexpr int16_t kFirstComparisonCode = 180;

// What the screen keeps while the program runs.
struct TableMenuState {
    ButtonFocus focus;         // starts on the first button of the left column
    int16_t last_command = 0;  // NEXT or PREV SYMBOL: the next paint redraws only the stock boxes
    int16_t created = 0;       // the list and the buttons exist
    // A creation or a new size asks the next paint for the whole client,
    // even when a NEXT or PREV SYMBOL waits for the same paint.
    int16_t whole_paint_due = 0;
};

int16_t table_menu_screen(Program& program, TableMenuState& state, ws::Window client, ws::Msg msg,
                          ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc table_menu_screen_proc(
    std::shared_ptr<TableMenuState> state = std::make_shared<TableMenuState>());

}  // namespace zqt
