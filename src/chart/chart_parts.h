#pragma once
// The pieces of the chart drawing, shared by its files.
#include <cstdint>
#include <string>

#include "chart/chart_drawing.h"
#include "store/colour_index.h"

namespace zqt::chart_parts {

// The virtual 640 x 480 space mapped to a W x H client.
struct Frame {
    int32_t width;
    int32_t height;
    int32_t offset = 0;  // the plot's vertical offset
    int32_t x(int32_t v) const { return int32_t(int64_t(v) * width / 640); }
    int32_t y(int32_t u) const { return height - int32_t(int64_t(height) * (u + offset) / 480) - 4; }
    ws::Point at(int32_t v, int32_t u) const { return ws::Point{x(v), y(u)}; }
};

// Element colours 0 background, 1 border, 2 hash, 3 day, 4 date, 5 label,
// 6 symbol, 7 notes; graph colours are the 16 palette slots.
enum Element : int { kBackground = 0, kBorder, kHash, kDay, kDate, kLabel, kSymbol, kNotes };

struct Paint {
    const Colours& colours;
    ChartSurface surface;
    bool printing() const { return surface == ChartSurface::kPrinter; }
    int32_t element(int slot) const {
        return printing() ? int32_t(CLR_BLACK) : colours.colour_slots[size_t(slot)].resolved;
    }
    int32_t graph(int entry) const {
        return printing() ? int32_t(CLR_BLACK) : colours.colour_slots[size_t(16 + (entry & 15))].resolved;
    }
};

// The screen's colour table: RGB values when the palette has more than 16
// colours, else the standard indices.
void use_chart_colour_table(ws::PresentationSpace& ps, const Store& store);

// The stock's name, symbol and price below the plot.
void draw_stock_line(Program& program, ws::PresentationSpace& ps, const Frame& f, const Paint& paint,
                     const ChartFont& font);
// The day numbers and dates of the ticks under the plot.
void draw_day_axis(Program& program, const ChartState& chart, ws::PresentationSpace& ps, const Frame& f,
                   const Paint& paint, const ChartFont& font);

// Notes lines drawn from line `skip` of the stock's notes at x, y downward,
// at most max_lines of them.
struct NotesDrawn {
    int32_t lines = 0;    // lines drawn
    bool at_end = false;  // the end of the notes was reached (or the file is missing)
};
NotesDrawn draw_notes_lines(Program& program, ws::PresentationSpace& ps, int32_t x, int32_t y, int32_t skip,
                            int32_t max_lines, int32_t line_height);

// The day count of the range setting.
int32_t range_days(const Store& store);

}  // namespace zqt::chart_parts
