#pragma once
// Program-wide state of the chart: what the screen keeps between paints and
// between visits, and the layout that placement and scaling build for the
// drawing. The chart screen owns one ChartState for the whole run.
//
// The range setting is not kept here: it is Store::saved.chart_range, since
// the parameter file keeps it from one run to the next (so does the timer
// interval, Store::saved.timer_interval).
#include <array>
#include <cstdint>
#include <vector>

namespace zqt {

// Number of days shown for each range setting 0..3.
inline constexpr int16_t kRangeDays[4] = {520, 390, 260, 130};

// What the next paint of the chart has to do.
enum class RedrawRequest : int16_t {
    kFullRebuild = 0,  // first paint after entering the screen
    kNewSymbol = 1,
    kNewLayout = 2,  // new table, layout or zoom
    kRepaint = 3,
    kShowNotes = 4,
    kPrint = 5,
};

// Where each column's graph goes and on what scale; rebuilt by every
// placement (rows, lanes) and every scaling (minimum, maximum).
struct ChartLayout {
    std::array<uint8_t, 12> lane1{};  // row flags of lane 1
    std::array<uint8_t, 12> lane2{};
    std::vector<int16_t> lane;        // per column: 0 not placed, 1 or 2
    std::vector<uint8_t> right_half;  // per column: the right-half mark
    std::vector<int16_t> row_count;   // per column
    std::vector<int32_t> scale_min;   // per column, in the column's value units
    std::vector<int32_t> scale_max;
    bool full_width = false;  // a full-width graph is shown (also while zoomed)
    int16_t zoom = 0;         // the zoom value the placement was made for
};

// The notes pages of the Notes command.
struct NotesPaging {
    bool showing = false;     // a notes page is (or was last) on the screen
    int32_t lines_shown = 0;  // lines shown so far; 0 after the end of the file
};

// The chart font as sized for the last drawing, in device units.
struct ChartFont {
    int32_t char_width = 0;   // average character width
    int32_t line_height = 0;  // maximum baseline extent
    int32_t em_height = 0;
};

struct ChartState {
    int16_t symbol_step = 1;  // +1 or -1: the direction of the last Next or Prev
    int16_t zoom = 0;         // 0 off, else the graph parameter mod 100 of the zoomed column
    int16_t line_width = 1;   // 1, 2 or 3
    int16_t timer_running = 0;
    RedrawRequest redraw_request = RedrawRequest::kFullRebuild;
    // A request is waiting for its paint: a second command before that paint
    // must not drop the work of the first (entering, then Next at once).
    bool paint_pending = false;
    int16_t menu_present = 0;
    // The plot: vertical offset and height in virtual units (set by a full rebuild).
    int32_t plot_offset = 0;
    int32_t plot_height = 420;
    NotesPaging notes;
    // The window shows the chart drawn from the current values (not a notes
    // page, not waiting for a paint): the crosshair may point at it.
    bool chart_on_screen = false;
    ChartLayout layout;
    ChartFont font;
};

}  // namespace zqt
