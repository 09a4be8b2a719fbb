#pragma once
// The work a chart paint does before it draws, by redraw request: placing
// the graphs (0, 2) and computing and scaling the current table for the
// current stock (0 to 2).
#include "chart/chart_state.h"
#include "shell/program.h"

namespace zqt {

// Request 0 also resets the plot to offset 0 and height 420. Requests 3 to 5
// do nothing here.
void prepare_chart(Program& program, ChartState& chart, RedrawRequest request);

// Makes current_stock the loaded stock, clears table_uses_stock, computes the
// current table and selects the shown stock again if the computation moved
// away from it.
void compute_chart_values(Program& program);

}  // namespace zqt
