#pragma once
// The drawing of the chart on a presentation space: the screen's client
// window, an off-screen image or a printer page. The same code serves all;
// on the printer everything is black on white and the captions of the stock
// line are not drawn a second time.
//
// All positions are worked out in a virtual space of 640 x 480 units
// measured from the top and mapped to the client size W x H (the client
// width and height of the program, also on the printer) by
// x = v * W / 640 and y = H - H * u / 480 - 4.
#include <cstdint>

#include "chart/chart_state.h"
#include "shell/program.h"
#include "winsys/presentation_space.h"

namespace zqt {

enum class ChartSurface { kScreen, kPrinter };

struct ChartDrawResult {
    // The table holds a comparison column: the chart cannot show it and the
    // screen hands the table to the listing.
    bool comparison = false;
};

// Places the graphs of the current table (requests 0 and 2).
void place_chart(const Store& store, ChartState& chart);
// Finds each graph's scale from the computed columns (requests 0 to 2).
void scale_chart(const Store& store, const EngineState& engine, ChartState& chart);

// Creates the chart font (local identifier 1, "Courier") on ps, sized so that
// the probe "5067892.34" fills a label box, and returns its metrics.
ChartFont size_chart_font(ws::PresentationSpace& ps, int32_t width, int32_t height);

// Draws the whole chart with the layout and values already computed. On the
// screen the surface is first filled with element colour 0. The chart font's
// metrics replace the shell's character width, line height and em height.
ChartDrawResult draw_chart(Program& program, ChartState& chart, ws::PresentationSpace& ps,
                           ChartSurface surface);

// The Notes command (request 4): draws the next page of the current stock's
// notes and returns true, or returns false when the last page had reached
// the end of the notes: the chart is to be drawn again. On a printer page
// the notes are black on white.
bool draw_notes_page(Program& program, ChartState& chart, ws::PresentationSpace& ps,
                     ChartSurface surface = ChartSurface::kScreen);

}  // namespace zqt
