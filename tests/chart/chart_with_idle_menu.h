#pragma once
// The chart screen in a program whose table menu does nothing, for tests that
// open a chart on real windows without the menu's own painting in the way.
#include <memory>

#include "chart/chart_screen.h"
#include "chart/chart_state.h"
#include "shell/program.h"

namespace zqt::test {

inline std::shared_ptr<ChartState> install_chart_with_idle_menu(Program& program) {
    auto chart = std::make_shared<ChartState>();
    program.screens[ScreenMode::CHART] = chart_screen_procedure(chart);
    program.screens[ScreenMode::TABLE_MENU] = [](Program&, ws::Window, ws::Msg, ws::MsgParam,
                                                 ws::MsgParam) -> int16_t { return 0; };
    return chart;
}

}  // namespace zqt::test
