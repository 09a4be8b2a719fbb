#pragma once
// The crosshair of the chart screen: a thin vertical line at the day under
// the pointer and a box with that day, its date and each shown graph's value,
// as the listing writes them. It lives on the window's overlay, so the chart
// under it stays as drawn and nothing is computed again; printing and
// drawing files never see it.
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "shell/program.h"

namespace zqt {

// The shown day (0 to N - 1 of the N days of the range) whose graph points
// lie nearest to the client position (x, y), or -1 outside the plot area.
int32_t crosshair_day(const Program& program, const ChartState& chart, int32_t x, int32_t y);

// The client x at which the graphs draw shown day k.
int32_t crosshair_x(const Program& program, const ChartState& chart, int32_t k, int32_t x_hint);

// The box's lines for shown day k: the listing's day label ("251 12/23/24"),
// then per graph shown its name and its value as the listing shows it.
std::vector<std::string> crosshair_box_lines(Program& program, const ChartState& chart, int32_t k);

// Shows the crosshair for the pointer at (x, y), or hides it outside the
// plot area.
void move_crosshair(Program& program, const ChartState& chart, ws::Window client, int32_t x, int32_t y);
void hide_crosshair(ws::Window client);

}  // namespace zqt
