/*
 * Turns a pointer position into the nearest day of the chart and shows that day as a vertical line
 * with a box of values. move_crosshair drives it: crosshair_day finds the day index,
 * crosshair_box_lines builds the text from the engine's rows, and crosshair_x places the line.
 * Both directions of the mapping go through day_axis, so they agree as long as they get an x in
 * the same half. The drawing goes into an overlay, which is cleared when the pointer leaves the
 * plot.
 */
#include "chart/chart_crosshair.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "store/name_field.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layout.h"
#include "chart/chart_parts.h"
#include "engine/function_table.h"
#include "engine/table_listing.h"
#include "store/constants.h"
#include "winsys/winsys.h"

namespace zqt {

namespace cp = chart_parts;

namespace {

// The same units as the ticks of the day axis; the centre is the midpoint, (72 + 592) / 2 = 332.
constexpr int32_t kPlotLeft = 72;
constexpr int32_t kPlotRight = 592;
constexpr int32_t kCentre = 332;
constexpr int32_t kLineShift = 6;  // line graphs draw a day 6 units left of its bar

cp::Frame frame_of(const Program& program, const ChartState& chart) {
    return cp::Frame{program.store.saved.client_width, program.store.saved.client_height,
                     chart.plot_offset};
}

// The columns the drawing shows as graphs, in order.
std::vector<size_t> shown_graphs(const Program& program, const ChartState& chart) {
    std::vector<size_t> shown;
    const auto columns = current_table_columns(program.store);
    for (size_t j = 0; j < columns.size(); ++j) {
        const int16_t code = columns[j].p0;
        if (is_code(code, FunctionCode::kEnd)) continue;
        // Ends the search: columns after the first comparison code are left out as well, whatever
        // their own code.
        if (in_comparison_range(code)) break;
        if (j >= chart.layout.lane.size() || chart.layout.lane[j] == 0) continue;
        // A column at or beyond engine.rows has no computed row, and crosshair_box_lines reads one
        // for each index returned here.
        if (is_code(code, FunctionCode::kNotes) || int(j) >= program.engine.rows) continue;
        shown.push_back(j);
    }
    return shown;
}

// Where the days lie across the plot: over the full width when a full-width
// graph is shown, else over the half the pointer is in; at the points of the
// line graphs when there is one, else at the bars.
struct DayAxis {
    int32_t vbase = kPlotLeft;
    int32_t span = kPlotRight - kPlotLeft;
    int32_t days = 0;
    bool lines = false;
    // Day k lies at the end of its share of the span. With 260 days over 520 units, day 0 is at 74
    // and day 259 at 592; for line graphs day 0 would be at 68 and is held at 72. It divides by
    // days, which must be set first.
    int32_t v(int32_t k) const {
        const int32_t at = vbase + (k + 1) * span / days;
        return lines ? std::max(vbase, at - kLineShift) : at;
    }
};

DayAxis day_axis(const Program& program, const ChartState& chart, int32_t x) {
    DayAxis axis;
    axis.days = cp::range_days(program.store);
    if (!chart.layout.full_width) {
        axis.span = kCentre - kPlotLeft;
        if (x >= frame_of(program, chart).x(kCentre)) axis.vbase = kCentre;
    }
    const auto columns = current_table_columns(program.store);
    for (size_t j : shown_graphs(program, chart))
        axis.lines |= function_info(columns[j].p0).scale != ScaleClass::kBars;
    return axis;
}

std::string trimmed_name(const ColumnDef& col) { return name_field_text(col.name, sizeof col.name); }

}  // namespace

// Returns a day index from 0, or -1 outside the plot. y grows upward, so f.y(0) is the upper
// limit.
int32_t crosshair_day(const Program& program, const ChartState& chart, int32_t x, int32_t y) {
    const cp::Frame f = frame_of(program, chart);
    if (x < f.x(kPlotLeft) || x > f.x(kPlotRight) || y > f.y(0) || y < f.y(chart.plot_height)) return -1;
    const DayAxis axis = day_axis(program, chart, x);
    int32_t best = 0;
    // The strict comparison keeps the earlier day when two are equally near, as when several days
    // share one pixel column.
    for (int32_t k = 1; k < axis.days; ++k)
        if (std::abs(f.x(axis.v(k)) - x) < std::abs(f.x(axis.v(best)) - x)) best = k;
    return best;
}

// x_hint only selects the half when the plot is split; pass the pointer's x, or the line may
// appear in the other half.
int32_t crosshair_x(const Program& program, const ChartState& chart, int32_t k, int32_t x_hint) {
    return frame_of(program, chart).x(day_axis(program, chart, x_hint).v(k));
}

std::vector<std::string> crosshair_box_lines(Program& program, const ChartState& chart, int32_t k) {
    // The engine's rows end with the latest day, so the last day shown, k = days - 1, maps to
    // kRingDays - 1.
    const int32_t row = kRingDays - cp::range_days(program.store) + k;
    std::vector<std::string> lines{listing_row_label(program.store, program.engine, ListingLayout{}, row)};
    const auto columns = current_table_columns(program.store);
    const std::vector<size_t> shown = shown_graphs(program, chart);
    size_t width = 0;
    for (size_t j : shown) width = std::max(width, trimmed_name(columns[j]).size());
    for (size_t j : shown) {
        std::string name = trimmed_name(columns[j]);
        // Padding to the longest name makes the values start in the same column.
        name.resize(width, ' ');
        lines.push_back(name + " " + listing_value_text(program.engine.row(int(j))[row], columns[j].p0));
    }
    return lines;
}

void hide_crosshair(ws::Window client) { ws::clear_overlay(client); }

void move_crosshair(Program& program, const ChartState& chart, ws::Window client, int32_t x, int32_t y) {
    const int32_t k = crosshair_day(program, chart, x, y);
    if (k < 0) {
        hide_crosshair(client);
        return;
    }
    const Store& store = program.store;
    const cp::Frame f = frame_of(program, chart);
    const cp::Paint paint{store.colours, ChartSurface::kScreen};
    const std::vector<std::string> lines = crosshair_box_lines(program, chart, k);
    ws::PsHandle ps = ws::begin_overlay(client);
    if (!ps) return;
    cp::use_chart_colour_table(*ps, store);
    const ChartFont font = size_chart_font(*ps, f.width, f.height);

    const int32_t line_x = crosshair_x(program, chart, k, x);
    ps->set_line_type(ws::LineType::Solid);
    ps->set_colour(paint.element(cp::kLabel));
    ps->move({line_x, f.y(0)});
    ps->line({line_x, f.y(chart.plot_height)});

    size_t chars = 0;
    for (const std::string& l : lines) chars = std::max(chars, l.size());
    const int32_t step = font.line_height + 1;
    const int32_t box_w = int32_t(chars + 2) * font.char_width;
    // With 20 characters of width 8 the box is 176 wide, one character of margin on each side.
    // Three lines at line height 16 make it 3 * 17 + 8 = 59 high.
    const int32_t box_h = int32_t(lines.size()) * step + font.line_height / 2;
    // Beside the line, on the side with room; near the pointer's height.
    int32_t left = line_x + font.char_width;
    // Moves the box to the left of the line when it would cross the right edge. In a narrow window
    // it stops at 0 and may then cover the line.
    if (left + box_w > f.width) left = std::max(0, line_x - font.char_width - box_w);
    const int32_t top = std::clamp(y + box_h / 2, std::min(box_h, f.height), f.height - 1);
    // The filled box comes first, then outline and text, since each is painted over what is
    // already there.
    ps->set_colour(paint.element(cp::kBackground));
    ps->box({left, top}, {left + box_w, top - box_h}, ws::BoxStyle::Fill);
    ps->set_colour(paint.element(cp::kBorder));
    ps->box({left, top}, {left + box_w, top - box_h}, ws::BoxStyle::Outline);
    ps->set_colour(paint.element(cp::kLabel));
    ps->set_back_mix(ws::BackMix::LeaveAlone);
    for (size_t i = 0; i < lines.size(); ++i)
        ps->text_at({left + font.char_width, top - int32_t(i + 1) * step + font.line_height / 4}, lines[i]);
    ps->delete_set_id(1);
}

}  // namespace zqt
