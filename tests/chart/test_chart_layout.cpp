// Placement of graphs into the two lanes, and their scales.
#include <gtest/gtest.h>

#include <vector>

#include "chart/chart_layout.h"
#include "chart_fixture.h"

namespace zqt {
namespace {

using test::graph;
using test::make_column;

// One row of the placement table. p2, lanes and right run in parallel, one entry per column, and
// the vectors are compared whole, so a missing or extra entry fails the case.
struct PlacementCase {
    const char* what;
    std::vector<int16_t> p2;  // one column each (price columns)
    // 0 is the normal view. Any other value picks the columns whose p2 matches apart from the
    // colour: 23 is 1 * 16 + 7, which is what graph(n, 1, 7) carries for any colour n.
    int16_t zoom;
    // 1 or 2, or 0 for a graph that found no free lane and is not shown.
    std::vector<int16_t> lanes;  // expected lane per column
    std::vector<uint8_t> right;  // expected right-half marks
    // Depends on graphs that are placed: a lone full-width graph with vertical 0 gets no lane and
    // leaves this false.
    bool full_width;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase. It makes the case title, not a dump of the struct, appear as the parameter value.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, LanesMarksAndFullWidth) {
    const PlacementCase& c = GetParam();
    std::vector<ColumnDef> cols;
    for (int16_t p2 : c.p2) cols.push_back(make_column(20, p2));
    ChartLayout layout;
    place_graphs(layout, cols, c.zoom);
    EXPECT_EQ(layout.lane, c.lanes) << c.what;
    EXPECT_EQ(layout.right_half, c.right) << c.what;
    EXPECT_EQ(layout.full_width, c.full_width) << c.what;
}

// The cases pin the order of the passes and which rows a lane is tested on, so reordering passes
// or testing whole regions changes the results. Top 1/3 covers rows 0 to 3 and middle 1/2 rows 3
// to 8, yet both land in lane 1: the middle one goes first and the top one looks at row 0 alone.
// Within one pass column order decides: middle 1/2 listed ahead of bottom 1/2 keeps lane 1 and
// sends the bottom one to lane 2. In the zoom case the third match joins the second in lane 2
// instead of being dropped.
INSTANTIATE_TEST_SUITE_P(
    Chart, Placement,
    ::testing::Values(
        PlacementCase{"two full screens share the area, a third is not shown",
                      {graph(1, 0, 1), graph(2, 0, 1), graph(3, 0, 1)},
                      0,
                      {1, 2, 0},
                      {0, 0, 0},
                      true},
        PlacementCase{"left and right top halves, one in each lane",
                      {graph(1, 1, 7), graph(2, 2, 7)},
                      0,
                      {1, 2},
                      {0, 1},
                      false},
        PlacementCase{"a right half never takes lane 1, a left half never lane 2",
                      {graph(1, 2, 7), graph(2, 1, 7), graph(3, 1, 8)},
                      0,
                      {2, 1, 1},
                      {1, 0, 0},
                      false},
        PlacementCase{"full screen is placed first whatever the column order",
                      {graph(1, 0, 2), graph(2, 0, 1)},
                      0,
                      {2, 1},
                      {0, 0},
                      true},
        PlacementCase{"middle 1/2 needs row 8: bottom 1/2 pushes it to lane 2",
                      {graph(1, 0, 8), graph(2, 0, 9)},
                      0,
                      {1, 2},
                      {0, 0},
                      true},
        PlacementCase{"middle 1/2 needs row 4: top 2/3 pushes it to lane 2",
                      {graph(1, 0, 5), graph(2, 0, 9)},
                      0,
                      {1, 2},
                      {0, 0},
                      true},
        PlacementCase{"middle 1/2 with rows 4 and 8 taken in both lanes is not shown",
                      {graph(1, 0, 8), graph(2, 0, 8), graph(3, 0, 9)},
                      0,
                      {1, 2, 0},
                      {0, 0, 0},
                      true},
        PlacementCase{"middle 1/2 before top 1/3: both fit lane 1 (only row 0 is tested)",
                      {graph(1, 0, 2), graph(2, 0, 9)},
                      0,
                      {1, 1},
                      {0, 0},
                      true},
        PlacementCase{
            "one walk of the columns per pass: middle 1/2 ahead of top and bottom 1/2 takes lane 1",
            {graph(1, 0, 9), graph(2, 0, 7), graph(3, 0, 8)},
            0,
            {1, 1, 2},
            {0, 0, 0},
            true},
        PlacementCase{"one walk per pass: bottom 3/4 ahead of top 3/4 takes lane 1",
                      {graph(1, 0, 15), graph(2, 0, 14)},
                      0,
                      {1, 2},
                      {0, 0},
                      true},
        PlacementCase{"quarters fill lane 1 then lane 2",
                      {graph(1, 0, 10), graph(2, 0, 11), graph(3, 0, 12), graph(4, 0, 13), graph(5, 0, 10),
                       graph(6, 0, 10)},
                      0,
                      {1, 1, 1, 1, 2, 0},
                      {0, 0, 0, 0, 0, 0},
                      true},
        PlacementCase{"vertical 0 is never placed", {graph(1, 0, 0)}, 0, {0}, {0}, false},
        PlacementCase{"zoom: matching columns only, lane 1 then lane 2, full width",
                      {graph(1, 1, 7), graph(2, 0, 3), graph(3, 1, 7), graph(4, 1, 7)},
                      23,
                      {1, 0, 2, 2},
                      {0, 0, 0, 0},
                      true}));

TEST(ChartPlacement, RowCountsFollowTheVerticalTypeAndAreTwelveWhenZoomed) {
    std::vector<ColumnDef> cols{make_column(20, graph(1, 0, 1)), make_column(20, graph(1, 0, 9)),
                                make_column(20, graph(1, 0, 14)), make_column(20, graph(1, 0, 12))};
    ChartLayout layout;
    place_graphs(layout, cols, 0);
    // Each count is bottom row minus top row of the region, so middle 1/2 gives 9 - 3 = 6.
    EXPECT_EQ(layout.row_count, (std::vector<int16_t>{12, 6, 9, 3}));
    // The full screen graph marks all twelve rows of lane 1 as taken.
    EXPECT_EQ(layout.lane1, (std::array<uint8_t, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The same layout is used again on purpose: column 0 held lane 1 and must now read 0, so
    // place_graphs has to clear what an earlier call left. Zoom 9 matches column 1, whose p2 is
    // full width with vertical 9.
    place_graphs(layout, cols, 9);
    EXPECT_EQ(layout.lane, (std::vector<int16_t>{0, 1, 0, 0}));
    EXPECT_EQ(layout.row_count[1], 12);
}

TEST(ChartPlacement, RegionsOfTheVerticalTypes) {
    // Indexed by vertical type. The top row is included and the bottom row is not, so {3, 9} means
    // rows 3 to 8. Entry 0 is an empty region.
    const int16_t rows[16][2] = {{0, 0},  {0, 12}, {0, 4}, {4, 8}, {8, 12}, {0, 8},  {4, 12}, {0, 6},
                                 {6, 12}, {3, 9},  {0, 3}, {3, 6}, {6, 9},  {9, 12}, {0, 9},  {3, 12}};
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(region_of_vertical(v).top_row, rows[v][0]) << v;
        EXPECT_EQ(region_of_vertical(v).bottom_row, rows[v][1]) << v;
    }
    // 1239 splits as 12 * 100 + 2 * 16 + 7.
    const GraphStyle g = graph_style(make_column(20, 1239));  // colour 12, right half, vertical 7
    EXPECT_EQ(g.colour, 12);
    EXPECT_EQ(g.horizontal, 2);
    EXPECT_EQ(g.vertical, 7);
}

// ---- scaling --------------------------------------------------------------

struct ScaleCase {
    const char* what;
    std::vector<ColumnDef> cols;
    // Must be as long as cols, since the test indexes both with the same counter.
    std::vector<std::pair<int32_t, int32_t>> stats;  // minimum, maximum per column
    std::vector<std::pair<int32_t, int32_t>> expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, SharedScales) {
    const ScaleCase& c = GetParam();
    EngineState engine;
    // The rows have to exist before the loop writes the minimum and maximum into them.
    engine.allocate(int(c.cols.size()));
    for (size_t j = 0; j < c.cols.size(); ++j) {
        // Slots 521 and 522 are where scale_graphs picks up a column's minimum and maximum.
        engine.row(int(j))[521] = c.stats[j].first;
        engine.row(int(j))[522] = c.stats[j].second;
    }
    ChartLayout layout;
    place_graphs(layout, c.cols, 0);
    scale_graphs(layout, c.cols, engine);
    for (size_t j = 0; j < c.cols.size(); ++j) {
        EXPECT_EQ(layout.scale_min[j], c.expected[j].first) << c.what << " column " << j;
        EXPECT_EQ(layout.scale_max[j], c.expected[j].second) << c.what << " column " << j;
    }
}

// Shared by most cases because columns join scales only when their graph parameter is equal.
const int16_t kTop = graph(1, 0, 7);

// The third argument of make_column is the scale mode: 1 own, 2 join if overlapping, 3 join
// regardless. In the bridge case column 0 passes 500 to 900 while still at 100 to 200, then meets
// 150 to 600 and grows to 100 to 600. It is not compared with column 1 again, so it stops at 600
// while the other two reach 100 to 900. The result therefore depends on column order. Percentage
// columns ignore their statistics: 10000 stands for 100.00.
INSTANTIATE_TEST_SUITE_P(
    Chart, Scaling,
    ::testing::Values(
        ScaleCase{"own scales",
                  {make_column(20, kTop, 1), make_column(20, kTop, 1)},
                  {{100, 200}, {500, 900}},
                  {{100, 200}, {500, 900}}},
        ScaleCase{"scale some graphs: apart ranges stay apart",
                  {make_column(20, kTop, 2), make_column(20, kTop, 2)},
                  {{100, 200}, {500, 900}},
                  {{100, 200}, {500, 900}}},
        ScaleCase{"scale some graphs: overlapping ranges join",
                  {make_column(20, kTop, 2), make_column(20, kTop, 2)},
                  {{100, 600}, {500, 900}},
                  {{100, 900}, {100, 900}}},
        ScaleCase{"scale all graphs joins apart ranges of the same graph parameter",
                  {make_column(20, kTop, 3), make_column(20, kTop, 3), make_column(20, graph(1, 0, 8), 3)},
                  {{100, 200}, {500, 900}, {0, 5000}},
                  {{100, 900}, {100, 900}, {0, 5000}}},
        ScaleCase{"the ranges grow as the walk proceeds: a bridge joins all three",
                  {make_column(20, kTop, 2), make_column(20, kTop, 2), make_column(20, kTop, 2)},
                  {{100, 200}, {500, 900}, {150, 600}},
                  {{100, 600}, {100, 900}, {100, 900}}},
        ScaleCase{"a column on its own scale neither gives nor takes",
                  {make_column(20, kTop, 1), make_column(20, kTop, 3)},
                  {{0, 10}, {500, 900}},
                  {{0, 10}, {500, 900}}},
        ScaleCase{"percentage indicators are 0.00 to 100.00",
                  {make_column(140, kTop, 1), make_column(161, kTop, 1), make_column(54, kTop, 1)},
                  {{2000, 8000}, {1, 2}, {-5, 5}},
                  {{0, 10000}, {0, 10000}, {0, 10000}}},
        ScaleCase{"notes and NULL columns do not share",
                  {make_column(31, kTop, 3), make_column(20, kTop, 3)},
                  {{0, 0}, {500, 900}},
                  {{0, 0}, {500, 900}}}));

TEST(ChartScaling, StepAndScaleTopForBarsAndLines) {
    // Lines: (1519 - 1000) / 12 = 43 remainder 3, so 44.
    AxisScale a = axis_scale(1000, 1519, 12, false);
    EXPECT_EQ(a.step, 44);
    // 1000 + 44 * 12. With the step left at 43 the top would be 1516, below the maximum of 1519.
    EXPECT_EQ(a.top, 1528);
    // No remainder: no extra unit.
    a = axis_scale(0, 1200, 12, false);
    EXPECT_EQ(a.step, 100);
    EXPECT_EQ(a.top, 1200);
    // Equal minimum and maximum: step 0, nothing can be plotted.
    a = axis_scale(500, 500, 4, false);
    EXPECT_EQ(a.step, 0);
    EXPECT_EQ(a.top, 500);
    // Bars always add one.
    a = axis_scale(0, 1200, 12, true);
    EXPECT_EQ(a.step, 101);
    // 101 * 12, which leaves the top above the maximum of 1200 even though the division had no
    // remainder.
    EXPECT_EQ(a.top, 1212);
    // All NO_VALUE: the top lies below the minimum.
    a = axis_scale(NO_VALUE, -999999999, 12, false);
    EXPECT_LT(a.top, a.lo);
    EXPECT_TRUE(has_no_data(NO_VALUE, -999999999));
}

TEST(ChartScaling, HalfWidthShownLeavesOutTheCentreLineUntilTheFirstEmptyColumn) {
    ChartLayout layout;
    std::vector<ColumnDef> cols{make_column(20, graph(1, 0, 2)), make_column(20, graph(1, 1, 3))};
    place_graphs(layout, cols, 0);
    // The second graph is a left half, and it is reached because no empty column comes before it.
    EXPECT_TRUE(half_width_shown(layout, cols));
    cols = {make_column(20, graph(1, 0, 2)), make_column(0, 0), make_column(20, graph(1, 1, 3))};
    place_graphs(layout, cols, 0);
    // The column of kind 0 ends the search, so the left half graph behind it is not counted.
    EXPECT_FALSE(half_width_shown(layout, cols));
    cols = {make_column(31, graph(1, 1, 3)), make_column(20, graph(1, 0, 1))};
    place_graphs(layout, cols, 0);
    // The full screen graph is placed first and fills lane 1, the one lane a left half may use, so
    // no half-width graph is on show.
    EXPECT_FALSE(half_width_shown(layout, cols));
}

}  // namespace
}  // namespace zqt
