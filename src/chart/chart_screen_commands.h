#pragma once
// The pieces of the chart screen shared by its files: the commands, the
// hand-over to another screen and the paint they may run.
#include <cstdint>

#include "chart/chart_state.h"
#include "shell/program.h"

namespace zqt::chart_screen_parts {

inline constexpr uint16_t kChartTimer = 1;

// Sets the redraw request and asks for a paint of the client (without its children).
void request_redraw(ChartState& chart, ws::Window client, RedrawRequest request);

// Runs one command of the chart's menu (or of a key); returns 1 when the
// screen was left.
int16_t run_command(Program& program, ChartState& chart, ws::Window client, int16_t id);

// Stops the timer, removes the menu, hides the client and sets the next
// screen mode; returns the status 1 of a switch.
int16_t leave_chart(Program& program, ChartState& chart, ws::Window client, ScreenMode next);

// The mouse wheel: each notch toward the user is Next, each away from the
// user Prev (as Space and Page Down); with Ctrl a notch away shows fewer
// days, one toward the user more (the Range commands).
int16_t turn_wheel(Program& program, ChartState& chart, ws::Window client, int16_t notches, uint16_t flags);

// The paint procedure, by redraw request; returns 1 when it handed the table
// to the listing.
int16_t paint_chart(Program& program, ChartState& chart, ws::Window client);

// The code of the last column the computation handles (the one before the
// table's end), 0 for a table without columns.
int16_t last_computed_code(const Store& store);

}  // namespace zqt::chart_screen_parts
