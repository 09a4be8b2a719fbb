#pragma once
// The chart screen (ScreenMode 3): the graphs of the current table for the
// current stock, with the chart's menu, keys, timer and colour windows.
#include <cstdint>
#include <memory>

#include "chart/chart_state.h"
#include "shell/program.h"
#include "shell/screen_table.h"

namespace zqt {

// The screen procedure of mode 3. chart is the chart state kept for the
// whole run, so the chart reopens as it was left.
int16_t chart_screen(Program& program, ChartState& chart, ws::Window client, ws::Msg msg, ws::MsgParam mp1,
                     ws::MsgParam mp2);

// The procedure for the screen table, owning its chart state.
ScreenProc chart_screen_procedure(std::shared_ptr<ChartState> chart = std::make_shared<ChartState>());

}  // namespace zqt
