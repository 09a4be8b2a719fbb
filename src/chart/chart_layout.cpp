// Placement into lanes, the six passes, and the scales of the graphs.
#include "chart/chart_layout.h"

#include <algorithm>

#include "store/constants.h"

namespace zqt {

namespace {

// Rows of each vertical type 0..15.
constexpr Region kRegions[16] = {
    {0, 0},  {0, 12}, {0, 4}, {4, 8}, {8, 12}, {0, 8},  {4, 12}, {0, 6},
    {6, 12}, {3, 9},  {0, 3}, {3, 6}, {6, 9},  {9, 12}, {0, 9},  {3, 12},
};

// The vertical types each pass handles.
struct Pass {
    int types[4];
    // The unused places of types hold 0, so a search past count would also match vertical type 0,
    // which has no region.
    int count;
    bool handles(int vertical) const {
        for (int i = 0; i < count; ++i)
            if (types[i] == vertical) return true;
        return false;
    }
};
// The passes go from tall regions to short ones: 12 rows, then 9, 8, 6, 4 and 3. Tall graphs thus
// get their lane before short ones can occupy its rows. The order of types inside a pass has no
// effect, as place_graphs walks the columns.
constexpr Pass kPasses[6] = {
    {{1}, 1}, {{14, 15}, 2}, {{5, 6}, 2}, {{8, 7, 9}, 3}, {{4, 3, 2}, 3}, {{10, 11, 12, 13}, 4},
};

// The rows whose flags decide whether a type fits a lane.
struct Test {
    int rows[2];
    int count;
};
// Types 14 and 15 overlap and are both tested at row 6, which each of them covers, so a lane takes
// only one of the two. Type 0 would get an empty test, which always passes, but no pass handles
// it.
Test rows_tested(int vertical) {
    switch (vertical) {
    case 1: return {{0}, 1};
    case 14:
    case 15:
    case 5:
    case 6:
    case 8: return {{6}, 1};
    case 7: return {{0}, 1};
    case 9: return {{4, 8}, 2};
    case 4: return {{8}, 1};
    case 3: return {{4, 7}, 2};
    case 2: return {{0}, 1};
    case 10: return {{0, 2}, 2};
    case 11: return {{3, 5}, 2};
    case 12: return {{6, 8}, 2};
    case 13: return {{9, 11}, 2};
    default: return {{}, 0};
    }
}

bool rows_free(const std::array<uint8_t, 12>& lane, const Test& t) {
    for (int i = 0; i < t.count; ++i)
        if (lane[t.rows[i]]) return false;
    return true;
}

// The bottom row is not marked: type 3 marks rows 4 to 7 and leaves row 8 free for type 4 below
// it.
void mark_rows(std::array<uint8_t, 12>& lane, Region r) {
    for (int row = r.top_row; row < r.bottom_row; ++row) lane[row] = 1;
}

// Notes and the NULL that does not end the table draw no scale of their own.
bool draws_no_scale(int16_t code) {
    return is_code(code, FunctionCode::kNotes) || is_code(code, FunctionCode::kNull32);
}

// The lanes and flags start again from zero, while resize keeps the scales already found until
// scale_graphs replaces them.
void reset(ChartLayout& layout, size_t n) {
    layout.lane1.fill(0);
    layout.lane2.fill(0);
    layout.lane.assign(n, 0);
    layout.right_half.assign(n, 0);
    layout.row_count.assign(n, 0);
    layout.scale_min.resize(n, 0);
    layout.scale_max.resize(n, 0);
    layout.full_width = false;
}

}  // namespace

Region region_of_vertical(int vertical) {
    return vertical >= 0 && vertical < 16 ? kRegions[vertical] : Region{0, 0};
}

// A p2 of 335 is colour 3 with 35 left over, which is 2 * 16 + 3: the right half, vertical type 3.
// A negative p2 gives vertical type 0 and so no graph. The colour is capped at 15, the last
// palette entry.
GraphStyle graph_style(const ColumnDef& col) {
    if (col.p2 < 0) return GraphStyle{0, 0, 0};
    return GraphStyle{std::min<int16_t>(col.graph_colour(), 15), col.horizontal(), col.vertical()};
}

int16_t graph_key(const ColumnDef& col) { return col.graph_placement(); }

// The tables lie one after another in a single array, so with 20 columns per table, table 3 has
// columns 60 to 79. A negative table number counts as 0, and a start past the end gives an empty
// span.
std::span<const ColumnDef> current_table_columns(const Store& store) {
    const size_t per_table = size_t(std::max<int16_t>(store.settings.columns_per_table, 0));
    const size_t first = size_t(std::max<int16_t>(store.tables.current_table, 0)) * per_table;
    const auto& all = store.tables.columns;
    if (first >= all.size()) return {};
    return std::span<const ColumnDef>(all).subspan(first, std::min(per_table, all.size() - first));
}

void place_graphs(ChartLayout& layout, std::span<const ColumnDef> columns, int16_t zoom) {
    const size_t n = columns.size();
    reset(layout, n);
    layout.zoom = zoom;

    // Zoom shows only the graphs whose key equals it, each over the full plot. The first takes
    // lane 1, which row 0 then shows as used, and all later ones go to lane 2.
    if (zoom != 0) {
        for (size_t j = 0; j < n; ++j) {
            if (graph_key(columns[j]) != zoom) continue;
            auto& lane = layout.lane1[0] ? layout.lane2 : layout.lane1;
            layout.lane[j] = &lane == &layout.lane1 ? 1 : 2;
            mark_rows(lane, kRegions[1]);
            layout.row_count[j] = 12;
        }
        layout.full_width = true;
        return;
    }

    // One walk of the columns per pass: within a pass the column order
    // decides which graph gets a lane first.
    for (const Pass& pass : kPasses) {
        for (size_t j = 0; j < n; ++j) {
            const GraphStyle g = graph_style(columns[j]);
            if (!pass.handles(g.vertical)) continue;
            const Test test = rows_tested(g.vertical);
            const Region region = kRegions[g.vertical];
            // Left halves go only into lane 1 and right halves only into lane 2, so two halves can
            // stand side by side on the same rows. A full-width graph tries lane 1 and then lane
            // 2. Of three full-width graphs of type 1 the third finds both taken, keeps lane 0 and
            // is not drawn.
            if (rows_free(layout.lane1, test) && !g.right_half()) {
                mark_rows(layout.lane1, region);
                layout.lane[j] = 1;
            } else if (rows_free(layout.lane2, test) && !g.left_half()) {
                mark_rows(layout.lane2, region);
                layout.lane[j] = 2;
                if (g.right_half()) layout.right_half[j] = 1;
            }
        }
    }
    for (size_t j = 0; j < n; ++j) {
        const GraphStyle g = graph_style(columns[j]);
        layout.row_count[j] = kRegions[g.vertical].row_count();
        if (g.horizontal == 0 && g.vertical > 0) layout.full_width = true;
    }
}

void scale_graphs(ChartLayout& layout, std::span<const ColumnDef> columns, const EngineState& engine) {
    // Columns beyond the computed rows keep a scale of 0 to 0.
    const size_t n = std::min(columns.size(), size_t(std::max(engine.rows, 0)));
    layout.scale_min.assign(columns.size(), 0);
    layout.scale_max.assign(columns.size(), 0);
    for (size_t j = 0; j < n; ++j) {
        const int32_t* row = engine.column_values.data() + j * kRowEntries;
        // Percentages are in hundredths like other line values, so the fixed scale runs from 0.00
        // to 100.00 whatever the data.
        if (function_info(columns[j].p0).scale == ScaleClass::kPercentage) {
            layout.scale_min[j] = 0;
            layout.scale_max[j] = 10000;
        } else {
            layout.scale_min[j] = row[kRingDays + 1];
            layout.scale_max[j] = row[kRingDays + 2];
        }
    }

    auto shares = [&](size_t j) {
        const int16_t code = columns[j].p0;
        return columns[j].p8 >= 2 && graph_key(columns[j]) != 0 && !is_code(code, FunctionCode::kEnd) &&
               !draws_no_scale(code);
    };
    for (size_t j = 0; j < n; ++j) {
        if (!shares(j)) continue;
        for (size_t s = 0; s < n; ++s) {
            if (!shares(s) || graph_key(columns[s]) != graph_key(columns[j])) continue;
            const bool overlap =
                layout.scale_min[j] <= layout.scale_max[s] && layout.scale_max[j] >= layout.scale_min[s];
            // With p8 at 2 a graph joins only scales that overlap its own; higher values join all
            // with the same key. A scale of 1000 to 2000 meeting 1800 to 2500 becomes 1000 to
            // 2500, and one of 2600 to 3000 stays out. The scales change in place, so later
            // comparisons see the widened ones and the column order matters.
            if (columns[j].p8 == 2 && !overlap) continue;
            layout.scale_min[j] = std::min(layout.scale_min[j], layout.scale_min[s]);
            layout.scale_max[j] = std::max(layout.scale_max[j], layout.scale_max[s]);
        }
    }
}

// The step is rounded up so that the top never falls below the maximum. From 1000 to 2000 in 12
// rows, 1000 / 12 gives 84 and a top of 2008. Bars always add 1, so even a single repeated value
// gets a scale with some height. The span is taken in 64 bits because the difference may not fit
// in 32.
AxisScale axis_scale(int32_t minimum, int32_t maximum, int16_t row_count, bool bars) {
    AxisScale a;
    a.lo = minimum;
    const int64_t rows = row_count > 0 ? row_count : 1;
    const int64_t span = int64_t(maximum) - minimum;
    if (bars) a.step = span / rows + 1;
    else if (maximum == minimum) a.step = 0;
    else a.step = span / rows + (span % rows != 0 ? 1 : 0);
    a.top = a.lo + rows * a.step;
    return a;
}

bool has_no_data(int32_t minimum, int32_t maximum) {
    return minimum == NO_VALUE && maximum == kMaximumStart;
}

bool half_width_shown(const ChartLayout& layout, std::span<const ColumnDef> columns) {
    for (size_t j = 0; j < columns.size(); ++j) {
        const int16_t code = columns[j].p0;
        if (is_code(code, FunctionCode::kEnd)) break;
        if (j >= layout.lane.size() || layout.lane[j] == 0) continue;
        if (draws_no_scale(code)) continue;
        // Under zoom half-width graphs are drawn at full width, so the centre line stays.
        if (layout.zoom == 0 && graph_style(columns[j]).half_width()) return true;
    }
    return false;
}

}  // namespace zqt
