#pragma once
// The chart written to a PNG, PDF or SVG file: the screen's drawing at a
// chosen size, in the chart colours or black on white as printed.
#include <cstdint>
#include <string>

#include "chart/chart_drawing.h"
#include "chart/chart_state.h"
#include "shell/program.h"
#include "winsys/winsys.h"

namespace zqt {

struct ChartPicture {
    int32_t width = 1000;
    int32_t height = 740;
    ChartSurface surface = ChartSurface::kScreen;  // kPrinter: black on white
    bool notes = false;                            // the first page of the stock's notes instead
};

enum class ChartFileResult {
    kWritten,
    kComparison,  // the table holds a comparison column: it has no chart
    kNotWritten,  // the file could not be opened or written
};

// "SYMBOL - Table Name": the title a PDF or SVG file carries for the current
// stock and table (the symbol alone when the table has no name).
std::string chart_document_title(const Store& store);

// Draws the chart with the layout and values already computed (as printing
// does) into path. The chart state, the window sizes and the font metrics
// of the program are left as they were, so a screen showing the chart is
// not disturbed.
ChartFileResult write_chart_file(Program& program, const ChartState& chart, const ChartPicture& picture,
                                 ws::DrawingFormat format, const std::string& path);

}  // namespace zqt
