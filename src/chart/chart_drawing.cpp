// The frame, the hash grid and the graphs of the chart, with their axis
// labels and legends.
#include "chart/chart_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_parts.h"
#include "shell/title_layout.h"
#include "store/constants.h"

namespace zqt {

using chart_parts::Frame;
using chart_parts::Paint;
namespace cp = chart_parts;

namespace {

constexpr int32_t kChartFont = 1;
constexpr const char* kProbe = "5067892.34";
// The plot is 520 units wide, so at the longest range of 520 days each day gets one unit. The
// centre is 72 + 260 = 332.
constexpr int32_t kPlotLeft = 72;
constexpr int32_t kPlotRight = 592;
constexpr int32_t kCentre = 332;
constexpr int32_t kRowUnits = 35;

// Converts the size as a corner and takes the converted origin off it, so only a distance remains
// and an offset in the page mapping drops out.
void set_char_box_tenths(ws::PresentationSpace& ps, int32_t tenths_w, int32_t tenths_h) {
    const ws::Point res = ps.font_resolution();
    const ws::Point corner =
        ps.device_to_page({char_box_fixed(res.x, tenths_w), char_box_fixed(res.y, tenths_h)});
    const ws::Point origin = ps.device_to_page({0, 0});
    ps.set_char_box(corner.x - origin.x, corner.y - origin.y);
}

void draw_frame(ws::PresentationSpace& ps, const Frame& f, const Paint& paint, int32_t plot_height) {
    ps.set_colour(paint.element(cp::kBorder));
    ps.set_line_type(ws::LineType::Solid);
    ps.move(f.at(kPlotLeft, 0));
    const ws::Point outline[] = {f.at(kPlotRight, 0), f.at(kPlotRight, plot_height),
                                 f.at(kPlotLeft, plot_height), f.at(kPlotLeft, 0)};
    ps.polyline(outline);
}

// Draws nothing when the hash colour resolves to the background colour, since the lines would not
// show. The lines stop one unit inside the frame so that they do not dot over it. With a plot
// height of 420 the rows run from 35 to 385.
void draw_hash_grid(ws::PresentationSpace& ps, const Frame& f, const Paint& paint, int32_t plot_height,
                    bool without_centre) {
    const auto& slots = paint.colours.colour_slots;
    if (slots[cp::kHash].resolved == slots[cp::kBackground].resolved) return;
    ps.set_colour(paint.element(cp::kHash));
    ps.set_line_type(ws::LineType::Dot);
    for (int32_t u = kRowUnits; u < plot_height; u += kRowUnits) {
        ps.move(f.at(73, u));
        ps.line(f.at(591, u));
    }
    for (int k = 1; k <= 9; ++k) {
        if (k == 5 && without_centre) continue;
        const int32_t v = kPlotLeft + 52 * k;
        ps.move(f.at(v, 1));
        ps.line(f.at(v, plot_height - 1));
    }
    // The region borders and graphs drawn next do not set a line type themselves and would come
    // out dotted.
    ps.set_line_type(ws::LineType::Solid);
}

// Bars show whole numbers, other graphs hundredths: 12345 becomes "  123.45". The sign is written
// apart from the digits because -5 / 100 is 0 and would lose it, so -5 becomes "-   0.05". Both
// forms are at least 8 characters wide, which keeps the labels in line.
std::string label_text(int64_t value, bool bars) {
    char buf[48];
    if (bars) {
        std::snprintf(buf, sizeof buf, "%8lld", static_cast<long long>(value));
    } else {
        const long long a = value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value);
        std::snprintf(buf, sizeof buf, "%c%4lld.%2.2lld", value < 0 ? '-' : ' ', a / 100, a % 100);
    }
    return buf;
}

struct Placed {
    int32_t u_a, u_b;  // region top and bottom
    int16_t a, b;      // rows
    int32_t x0, x1;    // horizontal span
    bool right, half;
};

// Turns a column's style into virtual units. Vertical type 3 in the right half covers rows 4 to 8,
// so u runs from 140 to 280 and x from 332 to 592. Under zoom the column's own style is ignored
// and the graph takes all 12 rows at full width.
Placed placed_region(const ColumnDef& col, int16_t zoom) {
    const GraphStyle g = graph_style(col);
    Placed p{};
    const Region r = zoom != 0 ? region_of_vertical(1) : region_of_vertical(g.vertical);
    p.a = r.top_row;
    p.b = r.bottom_row;
    p.u_a = kRowUnits * p.a;
    p.u_b = kRowUnits * p.b;
    p.right = zoom == 0 && g.right_half();
    p.half = zoom == 0 && g.half_width();
    p.x0 = p.right ? kCentre : kPlotLeft;
    p.x1 = std::min<int32_t>(zoom == 0 && g.left_half() ? kCentre : kPlotRight, 637);
    return p;
}

// Plots the last N values of a row between u_a and u_b; returns whether a
// point was plotted, and the last one.
bool plot_values(ws::PresentationSpace& ps, const Frame& f, const int32_t* row, const AxisScale& s,
                 const Placed& p, int32_t days, bool bars, int16_t line_width, ws::Point& last) {
    // Also keeps u_of from dividing by zero. A line graph whose minimum equals its maximum has
    // step 0 and ends here; bars have a step of at least 1.
    if (!(s.lo < s.top)) return false;
    const int32_t vbase = p.right ? kCentre : kPlotLeft;
    const int32_t span = p.half ? 260 : 520;
    // Maps a value to a height, with lo at the region's bottom and top at its upper edge. For lo
    // 1000, top 2200 and a region from 0 to 420, the value 1600 gives 420 - 600 * 420 / 1200 =
    // 210. The product is taken in 64 bits so that large values do not overflow, and values
    // outside the scale are held at the region's edge.
    auto u_of = [&](int32_t value) {
        int64_t u = p.u_b - (int64_t(value) - s.lo) * (p.u_b - p.u_a) / (s.top - s.lo);
        return int32_t(std::clamp<int64_t>(u, p.u_a, p.u_b));
    };
    std::vector<ws::Point> points;
    points.reserve(size_t(days));
    for (int32_t k = 0; k < days; ++k) {
        // The newest day is at kRingDays - 1, so a range of 130 days reads entries 390 to 519.
        const int32_t value = row[kRingDays - days + k];
        // A day without a value leaves no bar, while a line runs straight from the point before
        // the gap to the one after it.
        if (value == NO_VALUE) continue;
        if (bars) {
            // A bar stands at the right end of its day's share of the width: with 260 days at full
            // width the first is at 74 and the last at 592.
            const int32_t v = vbase + (k + 1) * span / days;
            ps.move(f.at(v, p.u_b));
            ps.line(f.at(v, u_of(value)));
            last = f.at(v, u_of(value));
            points.push_back(last);
        } else {
            // Line points lie 6 units left of where a bar would stand. The first days would then
            // fall outside the plot, as in 72 + 1 - 6 = 67, and are held at the left edge.
            const int32_t v = std::max(vbase, vbase + (k + 1) * span / days - 6);
            points.push_back(f.at(v, u_of(value)));
        }
    }
    if (points.empty()) return false;
    if (bars) return true;
    last = points.back();
    const ws::Point shifts[3] = {{0, 0}, {-1, -1}, {1, 1}};
    // A thicker line is the same line drawn again, moved by one in x and y, so width 2 draws it
    // twice and any width above 3 draws it three times.
    const int drawings = std::clamp<int>(line_width, 1, 3);
    // The first point is reached by the move and is not part of the polyline. The size cannot wrap
    // below zero, because an empty list has returned above.
    std::vector<ws::Point> shifted(points.size() - 1);
    for (int d = 0; d < drawings; ++d) {
        const ws::Point sh = shifts[d];
        ps.move({points[0].x + sh.x, points[0].y + sh.y});
        for (size_t i = 1; i < points.size(); ++i)
            shifted[i - 1] = {points[i].x + sh.x, points[i].y + sh.y};
        ps.polyline(shifted);
    }
    return true;
}

// Writes one label per row boundary, from the minimum at the bottom up to the scale's top. A graph
// without data gets labels of zero, or none at all if it is drawn as bars, as its statistics are
// only starting values.
void draw_axis_labels(ws::PresentationSpace& ps, const Frame& f, const Paint& paint, const ChartFont& font,
                      const Placed& p, AxisScale s, int16_t rows, bool bars, bool no_data) {
    if (no_data) {
        if (bars) return;
        s.lo = 0;
        s.step = 0;
    }
    const int32_t x = std::max<int32_t>(0, f.x(kPlotLeft) - 10 * font.char_width);
    ps.set_colour(paint.element(cp::kLabel));
    for (int i = 0; i <= rows; ++i) {
        // Heights count from the top, so adding moves a label down. The end labels are pulled into
        // their own region to keep stacked graphs apart: at a shared boundary of 140, the upper
        // graph's lowest label goes to 134 and the lower graph's highest to 154.
        int32_t u = p.u_b - kRowUnits * i + 4;
        if (i == 0) u -= 10;
        else if (i == rows) u += 10;
        ps.text_at({x, f.y(u)}, label_text(s.lo + i * s.step, bars));
    }
}

// Columns are numbered from 1 here. The name's length is bounded by its field, which may be filled
// without a terminating zero.
std::string legend_text(size_t column, const ColumnDef& col) {
    std::string name(col.name, strnlen(col.name, sizeof col.name));
    return " [" + std::to_string(column + 1) + "] " + name + "  ";
}

}  // namespace

void cp::use_chart_colour_table(ws::PresentationSpace& ps, const Store& store) {
    if (store.settings.max_colours > 16) ps.set_rgb_colour_table();
    else ps.reset_colour_table();
}

// The stored range is clamped so that it cannot index outside the four entries used of kRangeDays.
int32_t cp::range_days(const Store& store) {
    const int r = std::clamp<int>(store.saved.chart_range, 0, 3);
    return kRangeDays[r];
}

void place_chart(const Store& store, ChartState& chart) {
    place_graphs(chart.layout, current_table_columns(store), chart.zoom);
}

void scale_chart(const Store& store, const EngineState& engine, ChartState& chart) {
    scale_graphs(chart.layout, current_table_columns(store), engine);
}

// Measures the probe at a first size of 120 and scales that size by the ratio of label box to
// probe. A client of 1000 x 740 gives a box of 116 x 29, so a probe 99 wide leads to a width of
// 116 * 120 / 99 = 140. The box height is a third of what the default plot, 35/40 of the height,
// leaves below it.
ChartFont size_chart_font(ws::PresentationSpace& ps, int32_t width, int32_t height) {
    ps.create_logical_font(kChartFont, "Courier");
    ps.set_char_set(kChartFont);
    set_char_box_tenths(ps, 120, 120);
    const ws::TextBox tb = ps.text_box(kProbe);
    const int32_t probe_w = tb.top_right.x - tb.top_left.x;
    const int32_t probe_h = tb.top_left.y - tb.bottom_left.y;
    const int32_t box_w = width * 72 / 620;
    const int32_t box_h = (height - 4 - height * 35 / 40) / 3;
    // A font that measures nothing, or a window too small for a label, keeps
    // the first size rather than dividing by zero or shrinking to nothing.
    if (probe_w > 0 && probe_h > 0 && box_w > 0 && box_h > 0)
        set_char_box_tenths(ps, std::max(1, box_w * 120 / probe_w), std::max(1, box_h * 120 / probe_h));
    const ws::FontMetrics m = ps.font_metrics();
    return ChartFont{m.ave_char_width, m.max_baseline_ext, m.em_height};
}

ChartDrawResult draw_chart(Program& program, ChartState& chart, ws::PresentationSpace& ps,
                           ChartSurface surface) {
    Store& store = program.store;
    const Paint paint{store.colours, surface};
    // The mapping uses the saved client size and not the size of ps, so a caller drawing at
    // another size must change the saved one first, as write_chart_file does.
    const Frame f{store.saved.client_width, store.saved.client_height, chart.plot_offset};
    const int32_t plot_height = chart.plot_height;
    const std::span<const ColumnDef> columns = current_table_columns(store);
    ChartDrawResult result;

    if (paint.printing()) {
        ps.reset_colour_table();
        ps.set_back_colour(CLR_WHITE);
    } else {
        cp::use_chart_colour_table(ps, store);
        ps.set_back_colour(paint.element(cp::kBackground));
        ps.fill_rect(ws::Rect{0, 0, ps.width(), ps.height()}, paint.element(cp::kBackground));
    }
    // The font comes before all text, because the label positions and the number of notes lines
    // depend on its metrics.
    chart.font = size_chart_font(ps, f.width, f.height);
    program.shell.char_width = chart.font.char_width;
    program.shell.line_height = chart.font.line_height;
    program.shell.em_height = chart.font.em_height;
    ps.set_back_mix(ws::BackMix::LeaveAlone);

    const int32_t days = cp::range_days(store);
    draw_frame(ps, f, paint, plot_height);
    draw_hash_grid(ps, f, paint, plot_height, half_width_shown(chart.layout, columns));

    const ChartLayout& layout = chart.layout;
    for (size_t j = 0; j < columns.size(); ++j) {
        const ColumnDef& col = columns[j];
        if (is_code(col.p0, FunctionCode::kEnd)) continue;
        // The frame, the grid and the graphs of earlier columns are already drawn here, but the
        // stock line and the day axis are not, so the caller must check the result.
        if (in_comparison_range(col.p0)) {
            result.comparison = true;
            return result;
        }
        // Lane 0 means that place_graphs found no room or the column has no graph. The size test
        // covers a layout placed for fewer columns.
        if (j >= layout.lane.size() || layout.lane[j] == 0) continue;
        const Placed p = placed_region(col, layout.zoom);
        const GraphStyle g = graph_style(col);

        ps.set_colour(paint.element(cp::kBorder));
        // Boundaries 0 and 12 coincide with the frame at the default plot height, so only inner
        // ones need a line.
        if (p.a != 0 && p.a != 12) {
            ps.move(f.at(p.x0, p.u_a));
            ps.line(f.at(p.x1, p.u_a));
        }
        if (p.b != 0 && p.b != 12) {
            ps.move(f.at(p.x0, p.u_b));
            ps.line(f.at(p.x1, p.u_b));
        }
        if (p.half) {
            ps.move(f.at(kCentre, p.u_a));
            ps.line(f.at(kCentre, p.u_b));
        }
        ps.set_colour(paint.graph(g.colour));

        // Notes are handled before the test on engine rows, as they use no computed values. Client
        // y grows upwards, so the room is the start minus the region's bottom, and at least one
        // line is asked for.
        if (is_code(col.p0, FunctionCode::kNotes)) {
            const int32_t y = f.y(p.u_a + 22);
            const int32_t room = y - f.y(p.u_b);
            const int32_t lines = std::max(1, room / (chart.font.line_height + 1));
            cp::draw_notes_lines(program, ps, 8, y, 0, lines, chart.font.line_height);
            continue;
        }

        // Columns past the computed rows have no values to plot.
        if (int(j) >= program.engine.rows) continue;
        const FunctionInfo& function = function_info(col.p0);
        const bool bars = function.scale == ScaleClass::kBars;
        const int16_t rows = layout.row_count[j];
        const int32_t minimum = layout.scale_min[j];
        const int32_t maximum = layout.scale_max[j];
        const AxisScale s = axis_scale(minimum, maximum, rows, bars);
        const int32_t* row = program.engine.column_values.data() + j * kRowEntries;
        ws::Point last{};
        if (plot_values(ps, f, row, s, p, days, bars, chart.line_width, last)) {
            if (function.graph_mark) ps.text_at({last.x - 8, last.y}, std::string(1, function.graph_mark));
        }
        // The labels of all graphs share one strip left of the plot, so a graph in lane 2 gets
        // none; they would cover those of lane 1.
        if (layout.lane[j] == 1)
            draw_axis_labels(ps, f, paint, chart.font, p, s, rows, bars, has_no_data(minimum, maximum));
        // A legend starts at its region's left edge. A lane 2 graph therefore gets one only in the
        // right half, where it starts at the centre, clear of a full-width or left-half legend in
        // lane 1.
        if (g.colour != 0 && (layout.lane[j] == 1 || (g.right_half() && layout.right_half[j]))) {
            ps.set_colour(paint.graph(g.colour));
            ps.text_at(f.at(p.x0 + 14, p.u_a + 20), legend_text(j, col));
        }
    }

    cp::draw_stock_line(program, ps, f, paint, chart.font);
    cp::draw_day_axis(program, chart, ps, f, paint, chart.font);
    return result;
}

}  // namespace zqt
