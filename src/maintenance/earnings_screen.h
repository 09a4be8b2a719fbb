#pragma once
// The earnings screen (screen mode 8): one stock at a time, its sixteen
// quarters of earnings with trailing annual sums and growth rates, and the
// price, earnings and price/earnings range over the two years of the ring.
// It only displays; three buttons and the keyboard step through the stocks.
#include <cstdint>
#include <memory>

#include "shell/program.h"

namespace zqt {

enum EarningsCommand : int16_t {
    kEarningsExit = 801,
    kEarningsPrevSymbol = 802,
    kEarningsNextSymbol = 803,
};
inline constexpr int kEarningsButtonCount = 3;

// What the screen keeps while the program runs.
struct EarningsScreenState {
    // The focused button: 0 EXIT, 1 PREV SYMBOL, 2 NEXT SYMBOL. It keeps its
    // value between visits.
    int16_t focus_index = 2;
};

int16_t earnings_screen(Program& program, EarningsScreenState& state, ws::Window client, ws::Msg msg,
                        ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc earnings_screen_proc(
    std::shared_ptr<EarningsScreenState> state = std::make_shared<EarningsScreenState>());

}  // namespace zqt
