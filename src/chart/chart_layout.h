#pragma once
// Placement of a table's graphs into the regions of the chart, and their
// scales. Plain functions over the ColumnDefs and the computed values.
//
// Graph parameter (p2) = colour x 100 + horizontal x 16 + vertical:
// colour 0..15 is a graph palette entry (0: no legend), horizontal 0 full
// width, 1 left half, 2 right half, vertical the region (kRegions).
#include <cstdint>
#include <span>

#include "chart/chart_state.h"
#include "engine/engine_state.h"
#include "engine/function_table.h"
#include "store/store.h"

namespace zqt {

// The region of a vertical type: rows (twelfths of the plot, from the top).
struct Region {
    int16_t top_row;
    int16_t bottom_row;
    int16_t row_count() const { return int16_t(bottom_row - top_row); }
};
Region region_of_vertical(int vertical);  // 0 and unknown types: 0..0

enum class Horizontal : int16_t { kFull = 0, kLeft = 1, kRight = 2 };

struct GraphStyle {
    int16_t colour;      // palette entry 0..15
    int16_t horizontal;  // as stored: 0, 1, 2 (other values count as full width)
    int16_t vertical;    // 0..15
    bool left_half() const { return horizontal == 1; }
    bool right_half() const { return horizontal == 2; }
    bool half_width() const { return left_half() || right_half(); }
};
GraphStyle graph_style(const ColumnDef& col);
// The graph placement: what zoom and shared scales compare.
int16_t graph_key(const ColumnDef& col);

// The columns of the current table (columns_per_table of them, fewer if the
// table area is short).
std::span<const ColumnDef> current_table_columns(const Store& store);

// Places the graphs into the two lanes (the six passes, or the zoomed layout
// when zoom is not 0) and sets the row counts and the full-width flag.
void place_graphs(ChartLayout& layout, std::span<const ColumnDef> columns, int16_t zoom);

// Each column's scale minimum and maximum from its statistics (entries
// 521, 522 of its ColumnValues row), widened by the shared scales.
void scale_graphs(ChartLayout& layout, std::span<const ColumnDef> columns, const EngineState& engine);

// Step and scale top of a placed column for its row count.
struct AxisScale {
    int64_t lo = 0;  // the minimum
    int64_t step = 0;
    int64_t top = 0;  // minimum + row count x step
};
AxisScale axis_scale(int32_t minimum, int32_t maximum, int16_t row_count, bool bars);

// A column that has no value at all (statistics of an empty row).
bool has_no_data(int32_t minimum, int32_t maximum);

// Whether vertical hash line 5 is left out: a shown column before the first
// column of type 0 is half-width (notes columns count as full width).
bool half_width_shown(const ChartLayout& layout, std::span<const ColumnDef> columns);

}  // namespace zqt
