// The chart drawn on the record back end: frame, grid, graphs, labels,
// legends, the stock line and the day axis, in the 640 x 480 client where a
// virtual point (v, u) lands on pixel (v, 476 - u).
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "chart/chart_cycle.h"
#include "chart/chart_printing.h"
#include "chart_fixture.h"
#include "common/test_support.h"

namespace zqt {
namespace {

using test::ChartFixture;
using test::graph;
using test::make_column;
using ws::DrawOp;
using ws::Point;

// Price 10.00 on the oldest day, one cent more each day: minimum 1000,
// maximum 1519, on 12 rows step 44 and scale top 1528.
int32_t rising(int d) { return 1000 + d; }

// The rising row as the one full-width line graph, laid out and scaled.
void lay_out_rising_line(ChartFixture& f, const char* name = "") {
    // The scale follows from the row: (1519 - 1000) / 12 rows is 43.25, rounded up to a step of
    // 44, and 1000 + 12 x 44 gives the top, 1528. A value v then lands on y = 56 + (v - 1000) x
    // 420 / 528, cut to a whole pixel; the newest day, 1519, gets 56 + 412 = 468.
    f.column(0) = make_column(20, graph(1, 0, 1), 1, name);
    f.fill_row(0, rising);
    f.layout_and_scale();
}

std::vector<DrawOp> ops_in(const ChartFixture& f, DrawOp::Kind kind, int32_t colour) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : f.ops_of(kind))
        if (op.colour == colour) out.push_back(op);
    return out;
}

// Only the hash grid is drawn dotted, so the line type is enough to pick it out. The pointers lead
// into the recording and end with the next draw.
std::vector<const DrawOp*> dotted_lines(const ChartFixture& f) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : f.rec.ops())
        if (op.kind == DrawOp::Kind::Line && op.line_type == ws::LineType::Dot) out.push_back(&op);
    return out;
}

TEST(ChartDrawing, FillsTheClientAndDrawsTheFrameAsOneClosedPolyline) {
    ChartFixture f;
    lay_out_rising_line(f, "CLOSING PRICE");
    f.draw();
    const std::vector<DrawOp> fills = f.ops_of(DrawOp::Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (ws::Rect{0, 0, 640, 480}));
    EXPECT_EQ(fills[0].colour, CLR_BLACK);
    const std::vector<DrawOp> frame = f.polylines_in(CLR_WHITE);
    ASSERT_EQ(frame.size(), 1u);
    // Pixel y grows upward here, as the virtual u grows downward: y 476 is the top edge of the
    // plot and y 56 its bottom. The first point is repeated to close the frame.
    EXPECT_EQ(frame[0].points, (std::vector<Point>{{72, 476}, {592, 476}, {592, 56}, {72, 56}, {72, 476}}));
}

TEST(ChartDrawing, HashGridOnlyWhenHashAndBackgroundDiffer) {
    ChartFixture f;
    lay_out_rising_line(f);
    f.draw();
    std::vector<const DrawOp*> dots = dotted_lines(f);
    // The grid leaves out the frame's own edges: 12 rows of 35 units have 11 inner boundaries, and
    // 10 columns of 52 units have 9. Rows come first, so dots[11] is the first column, at 72 + 52
    // = 124, and dots[15] the middle one, at 72 + 5 x 52 = 332. Each line stops one pixel short of
    // the frame.
    ASSERT_EQ(dots.size(), 20u);  // 11 rows, 9 columns
    EXPECT_EQ(dots[0]->points, (std::vector<Point>{{73, 441}, {591, 441}}));
    EXPECT_EQ(dots[10]->points, (std::vector<Point>{{73, 91}, {591, 91}}));
    EXPECT_EQ(dots[11]->points, (std::vector<Point>{{124, 475}, {124, 57}}));
    EXPECT_EQ(dots[15]->points, (std::vector<Point>{{332, 475}, {332, 57}}));
    for (const DrawOp* d : dots) EXPECT_EQ(d->colour, CLR_DARKGRAY);
    // Lines after the grid are solid again.
    EXPECT_EQ(f.polylines_in(CLR_BLUE).at(0).line_type, ws::LineType::Solid);

    // The colours are compared at drawing time, so no new layout is needed before this draw.
    f.set_slot(2, 0);  // hash colour = background colour
    f.draw();
    EXPECT_TRUE(dotted_lines(f).empty());
}

TEST(ChartDrawing, HalfWidthGraphsLeaveOutTheMiddleGridLineAndDrawTheCentreLine) {
    ChartFixture f;
    // Vertical code 7 is the upper half of the plot, rows 0 to 5. Both graphs share it side by
    // side, split at v = 332.
    f.column(0) = make_column(20, graph(1, 1, 7));
    f.column(1) = make_column(20, graph(2, 2, 7));
    f.fill_row(0, rising);
    f.fill_row(1, rising);
    f.layout_and_scale();
    f.draw();
    const std::vector<const DrawOp*> dots = dotted_lines(f);
    // One fewer than the 20 of a full-width chart: the column at 332 gives way to the solid centre
    // line.
    EXPECT_EQ(dots.size(), 19u);
    for (const DrawOp* d : dots) EXPECT_FALSE(d->points[0].x == 332 && d->points[1].x == 332);
    // Border colour: separator at row 6 (u 210) for each half, and the centre line twice.
    int separators = 0, centre = 0;
    for (const DrawOp& op : f.ops_of(DrawOp::Kind::Line)) {
        if (op.colour != CLR_WHITE) continue;
        if (op.points == std::vector<Point>{{72, 266}, {332, 266}}) ++separators;
        if (op.points == std::vector<Point>{{332, 266}, {592, 266}}) ++separators;
        // Each of the two graphs draws the centre line along its own region, so the same line is
        // recorded twice.
        if (op.points == std::vector<Point>{{332, 476}, {332, 266}}) ++centre;
    }
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(centre, 2);
}

struct RangeCase {
    int16_t setting;
    size_t points;
    Point first, second, last;
};

// Googletest finds this by argument lookup and uses it to name a failing case; without it the
// struct would be shown as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << "range setting " << c.setting; }

class LineRanges : public ::testing::TestWithParam<RangeCase> {};

// Day k of n shown has its point at v = 72 + (k + 1) x 520 / n - 6, held at 72 or more. The scale
// still comes from all 520 days, whatever the range: with 260 days the first value shown is 1260,
// and 260 x 420 / 528 cut to 206 puts it at y 262, not at the bottom. With 130 days the second
// point is at 72 + 8 - 6 = 74.
TEST_P(LineRanges, OnePointPerDayOfTheRange) {
    const RangeCase& c = GetParam();
    ChartFixture f;
    f.program.store.saved.chart_range = c.setting;
    lay_out_rising_line(f);
    f.draw();
    const std::vector<DrawOp> lines = f.polylines_in(CLR_BLUE);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Point>& pts = lines[0].points;
    ASSERT_EQ(pts.size(), c.points);
    EXPECT_EQ(pts[0], c.first);
    EXPECT_EQ(pts[1], c.second);
    EXPECT_EQ(pts.back(), c.last);
}

INSTANTIATE_TEST_SUITE_P(Chart, LineRanges,
                         ::testing::Values(
                             // 520 days: one unit a day, the first ones held at the plot's left edge.
                             RangeCase{0, 520, {72, 56}, {72, 56}, {586, 468}},
                             // 260 days: two units a day; day 260 of the row is 12.60.
                             RangeCase{2, 260, {72, 262}, {72, 263}, {586, 468}},
                             // 130 days: four units a day.
                             RangeCase{3, 130, {72, 366}, {74, 367}, {586, 468}}));

TEST(ChartDrawing, GapsAreBridgedAndAnEmptyRowDrawsNoLine) {
    ChartFixture f;
    f.program.store.saved.chart_range = 3;
    f.column(0) = make_column(20, graph(1, 0, 1));
    f.column(1) = make_column(20, graph(2, 0, 1));
    // Odd days have no value. Of the 130 days shown, 390 to 519, the 65 even ones remain, and they
    // must be joined in one polyline instead of being broken at each gap.
    f.fill_row(0, [](int d) { return d % 2 ? NO_VALUE : 1000 + d; });
    f.fill_row(1, [](int) { return NO_VALUE; });
    f.layout_and_scale();
    f.draw();
    ASSERT_EQ(f.polylines_in(CLR_BLUE).size(), 1u);
    EXPECT_EQ(f.polylines_in(CLR_BLUE)[0].points.size(), 65u);
    EXPECT_TRUE(f.polylines_in(CLR_GREEN).empty());
}

TEST(ChartDrawing, LineWidthsDrawThePolylineAgainShiftedByOnePixel) {
    ChartFixture f;
    f.program.store.saved.chart_range = 3;
    lay_out_rising_line(f);
    // The loop ends on width 3, so the recording read after it holds all three polylines of that
    // last draw.
    for (int16_t width : {1, 2, 3}) {
        f.chart.line_width = width;
        f.draw();
        EXPECT_EQ(f.polylines_in(CLR_BLUE).size(), size_t(width)) << width;
    }
    const std::vector<DrawOp> lines = f.polylines_in(CLR_BLUE);
    for (size_t i = 0; i < lines[0].points.size(); ++i) {
        const Point p = lines[0].points[i];
        // The shift is applied after the points are held at the plot's left edge: the first point,
        // at x 72, is repeated at 71 and 73.
        EXPECT_EQ(lines[1].points[i], (Point{p.x - 1, p.y - 1}));
        EXPECT_EQ(lines[2].points[i], (Point{p.x + 1, p.y + 1}));
    }
}

TEST(ChartDrawing, VolumeBarsRiseFromTheRegionBottomWithWholeNumberLabels) {
    ChartFixture f;
    f.program.store.saved.chart_range = 3;
    // Code 21 draws bars where code 20 draws a line, and its labels are whole numbers without a
    // decimal point.
    f.column(0) = make_column(21, graph(1, 0, 1), 1, "DAILY VOLUME");
    f.fill_row(0, [](int d) { return d * 10; });  // 0 .. 5190: step 433, top 5196
    f.layout_and_scale();
    f.draw();
    const std::vector<DrawOp> bars = ops_in(f, DrawOp::Kind::Line, CLR_BLUE);
    // The first bar's top is 3900 x 420 / 5196, cut to 315, above the bottom at 56, which gives y
    // 371.
    ASSERT_EQ(bars.size(), 130u);
    // Day 390 of the row (3900) is the first shown: x = 72 + 520 / 130.
    EXPECT_EQ(bars[0].points, (std::vector<Point>{{76, 56}, {76, 371}}));
    // The last bar stands on the plot's right edge, 592, while a line graph's last point is 6
    // units to its left, at 586.
    EXPECT_EQ(bars.back().points[0], (Point{592, 56}));
    EXPECT_TRUE(f.polylines_in(CLR_BLUE).empty());
    EXPECT_NE(f.text_op("       0"), nullptr);
    EXPECT_NE(f.text_op("     433"), nullptr);
    EXPECT_NE(f.text_op("    5196"), nullptr);
}

TEST(ChartDrawing, AxisLabelsAtEveryRowBoundaryAndTheLegend) {
    ChartFixture f;
    lay_out_rising_line(f, "CLOSING PRICE");
    f.draw();
    const std::vector<DrawOp> labels = ops_in(f, DrawOp::Kind::Text, CLR_GREEN);
    // Twelve rows have 13 boundaries, counted from the bottom up. Each label sits 4 pixels below
    // its boundary, as the second one shows: 56 + 35 - 4 = 87. The end labels are moved inward as
    // well: 56 - 4 + 10 = 62 and 476 - 4 - 10 = 462.
    ASSERT_EQ(labels.size(), 13u);
    // x = 72 - 10 characters of 7 pixels; the bottom label 10 units up, the top one 10 down.
    EXPECT_EQ(labels[0].text, "   10.00");
    EXPECT_EQ(labels[0].points[0], (Point{2, 62}));
    EXPECT_EQ(labels[1].text, "   10.44");
    EXPECT_EQ(labels[1].points[0], (Point{2, 87}));
    EXPECT_EQ(labels[12].text, "   15.28");
    EXPECT_EQ(labels[12].points[0], (Point{2, 462}));
    for (const DrawOp& l : labels) EXPECT_EQ(l.font, "Courier");

    // The legend is the column's number, counted from 1, and its name padded with blanks. It
    // starts two characters inside the region, at 72 + 14, takes the graph's colour and leaves the
    // grid behind it visible.
    const DrawOp* legend = f.text_op(" [1] CLOSING PRICE                ");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->points[0], (Point{86, 456}));
    EXPECT_EQ(legend->colour, CLR_BLUE);
    EXPECT_EQ(legend->back_mix, ws::BackMix::LeaveAlone);
}

TEST(ChartDrawing, NegativeLabelsAndEmptyColumnsReadZero) {
    ChartFixture f;
    // Vertical code 2 is a region of 4 rows. From -600 to -81 the step is 519 / 4 rounded up, 130,
    // so the labels run from -6.00 to -0.80 and none of them adds to the count of zeros below.
    f.column(0) = make_column(20, graph(1, 0, 2));
    f.column(1) = make_column(20, graph(9, 0, 3));
    f.column(2) = make_column(21, graph(10, 0, 4));
    f.fill_row(0, [](int d) { return d - 600; });  // -6.00 .. -0.81
    f.fill_row(1, [](int) { return NO_VALUE; });
    f.fill_row(2, [](int) { return NO_VALUE; });
    f.layout_and_scale();
    f.draw();
    // The minus sign stands at the left edge of the eight characters, apart from the right-aligned
    // number.
    EXPECT_NE(f.text_op("-   6.00"), nullptr);
    int zeros = 0, labels = 0;
    for (const DrawOp& op : f.ops_of(DrawOp::Kind::Text)) {
        zeros += op.text == "    0.00";
        // Legends are drawn in their graph's colour, so the graphs here keep away from colour 2,
        // the green of the axis labels, which would upset this count.
        labels += op.colour == CLR_GREEN;
    }
    EXPECT_EQ(zeros, 5);    // the empty line column: 4 rows, 5 labels
    EXPECT_EQ(labels, 10);  // and 5 of the first column; the empty bar column has none
    EXPECT_TRUE(f.polylines_in(CLR_DARKBLUE).empty());
}

TEST(ChartDrawing, SecondLaneGetsNoLabelsAndRightHalvesTheirLegend) {
    ChartFixture f;
    f.column(0) = make_column(20, graph(1, 0, 1), 1, "FIRST");
    // This graph asks for the region the first one already has. Its line is drawn there too, but
    // the scale labels and the legend belong to the first graph.
    f.column(1) = make_column(20, graph(2, 0, 1), 1, "OVER IT");
    // Palette colour 0 means the column is not shown. The left half it asks for must not split the
    // chart either, or the first graph would lose its full width.
    f.column(2) = make_column(20, graph(0, 1, 0), 1, "NOT SHOWN");
    f.fill_row(0, rising);
    f.fill_row(1, rising);
    f.layout_and_scale();
    f.draw();
    EXPECT_NE(f.text_op(" [1] FIRST                        "), nullptr);
    EXPECT_EQ(f.text_op(" [2] OVER IT                      "), nullptr);
    int labels = 0;
    for (const DrawOp& op : f.ops_of(DrawOp::Kind::Text)) labels += op.colour == CLR_GREEN;
    // Had the second graph put labels or a legend there in its own green, the count would be above
    // 13.
    EXPECT_EQ(labels, 13);

    // A second fixture while the first is alive: its window system is the active one from here on,
    // and it is destroyed first, so the two are undone in reverse order.
    ChartFixture h;
    h.column(0) = make_column(20, graph(1, 1, 7), 1, "LEFT");
    h.column(1) = make_column(20, graph(2, 2, 7), 1, "RIGHT");
    h.column(2) = make_column(20, graph(0, 0, 8), 1, "NO COLOUR");
    for (int c = 0; c < 3; ++c) h.fill_row(c, rising);
    h.layout_and_scale();
    h.draw();
    ASSERT_NE(h.text_op(" [2] RIGHT                        "), nullptr);
    // The right half begins at the centre line, so its legend starts at 332 + 14 = 346.
    EXPECT_EQ(h.text_op(" [2] RIGHT                        ")->points[0], (Point{346, 456}));
    EXPECT_EQ(h.text_op(" [3] NO COLOUR                    "), nullptr);
}

TEST(ChartDrawing, DirectionalLinesEndWithTheirLetter) {
    ChartFixture f;
    f.column(0) = make_column(152, graph(1, 0, 7));
    f.column(1) = make_column(153, graph(2, 0, 8));
    // Every day has the same value, so the row's own minimum and maximum span nothing. The line
    // still lands in the middle of its region because code 152 has a fixed scale.
    f.fill_row(0, [](int) { return 5000; });
    f.fill_row(1, [](int) { return 2500; });
    f.layout_and_scale();
    f.draw();
    const DrawOp* p = f.text_op("P");
    const DrawOp* m = f.text_op("M");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(m, nullptr);
    const Point last_p = f.polylines_in(CLR_BLUE).at(0).points.back();
    // The letter is placed from the last point of the line, 8 pixels to its left at the same
    // height, and takes the graph's colour.
    EXPECT_EQ(p->points[0], (Point{last_p.x - 8, last_p.y}));
    // 50.00 on the 0..100 scale of the top half (step 1667, top 100.02): u 210 - 104.
    EXPECT_EQ(last_p.y, 476 - 106);
    EXPECT_EQ(m->colour, CLR_GREEN);
}

TEST(ChartDrawing, StockLineWithSymbolAndPriceCaptionsOverdrawn) {
    ChartFixture f;
    lay_out_rising_line(f);
    // With this flag set the stock line has three fields, at characters 0, 25 and 50 from x 74;
    // without it only the name is drawn, as the last part of this test checks.
    f.program.engine.table_uses_stock = 1;
    f.draw();
    // y0 = 480 - 420 - 19 - 6 = 35, below twice the em height: the row sits at y 1.
    const DrawOp* name = f.text_op("ACME ANVILS INC    ");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->points[0], (Point{74 + 50 * 7, 1}));
    EXPECT_EQ(name->colour, CLR_PINK);
    const DrawOp* stock = f.text_op("STOCK = AAA    ");
    const DrawOp* price = f.text_op("PRICE = $12.34");
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(stock->points[0], (Point{74, 1}));
    EXPECT_EQ(price->points[0], (Point{74 + 25 * 7, 1}));
    EXPECT_EQ(price->colour, CLR_PINK);
    // The whole field is written first in the symbol colour, then the caption alone over its start
    // in the label colour. Both operations stay in the recording, and the exact match tells them
    // apart.
    ASSERT_NE(f.text_op("STOCK ="), nullptr);
    EXPECT_EQ(f.text_op("STOCK =")->colour, CLR_GREEN);
    EXPECT_EQ(f.text_op("PRICE =")->points[0], price->points[0]);

    // A latest slot without price or volume: the price of the slot before it.
    StockRecord& r = f.program.store.cache.working_record;
    r.price_dollars[248] = 7;
    // 305 is a volume of 3 with 05 cents, so the price must print its cents with two digits, as
    // 7.05.
    r.volume_cents[248] = 305;
    r.price_dollars[249] = 0;
    r.volume_cents[249] = 0;
    f.draw();
    EXPECT_NE(f.text_op("PRICE = $7.05"), nullptr);

    f.program.engine.table_uses_stock = 0;
    f.draw();
    EXPECT_NE(f.text_op("ACME ANVILS INC    "), nullptr);
    EXPECT_EQ(f.text_op("STOCK ="), nullptr);
}

struct AxisCase {
    int16_t setting;
    const char* first_day;
    const char* first_date;
    const char* second_day;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << "range setting " << c.setting; }

class DayAxis : public ::testing::TestWithParam<AxisCase> {};

// Eleven ticks divide the range into ten steps. With 260 days a step is 26, and tick k stands for
// slot 509 + 26k, less 520 once past the end of the ring: tick 1 is slot 15, day 16. Tick 0 would
// be the day before the range, so it names the first day shown, slot 510, day 511.
TEST_P(DayAxis, FirstAndLastTickLabels) {
    const AxisCase& c = GetParam();
    ChartFixture f;
    f.program.store.saved.chart_range = c.setting;
    lay_out_rising_line(f);
    f.draw();
    const std::vector<DrawOp> days = ops_in(f, DrawOp::Kind::Text, CLR_CYAN);
    const std::vector<DrawOp> dates = ops_in(f, DrawOp::Kind::Text, CLR_YELLOW);
    ASSERT_EQ(days.size(), 11u);
    ASSERT_EQ(dates.size(), 11u);
    EXPECT_EQ(days[0].text, c.first_day);
    // A day label starts 8 pixels left of its tick and a date 16 pixels left, one text row higher.
    EXPECT_EQ(days[0].points[0], (Point{64, 16}));
    EXPECT_EQ(dates[0].text, c.first_date);
    EXPECT_EQ(dates[0].points[0], (Point{56, 35}));
    EXPECT_EQ(days[1].text, c.second_day);
    // The newest slot, 249, is day 250: Friday 18 December; its date is held inside v = 599.
    EXPECT_EQ(days[10].text, "250");
    EXPECT_EQ(days[10].points[0], (Point{584, 16}));
    EXPECT_EQ(dates[10].text, "12/18");
    // Unheld, the date would start at 592 - 16 = 576 and its five characters would end at 611, so
    // it is moved left to end at 599.
    EXPECT_EQ(dates[10].points[0], (Point{599 - 5 * 7, 35}));
}

INSTANTIATE_TEST_SUITE_P(Chart, DayAxis,
                         ::testing::Values(
                             // 520 days: the oldest slot, 250, is Monday 16 December 2024 (a leap year).
                             AxisCase{0, "251", "12/16", "302"},
                             // 390 days: slot 380, trading day 120 of 2025, Monday 23 June.
                             AxisCase{1, "381", "6/23", "419"},
                             // 260 days: slot 510, Monday 22 December 2025.
                             AxisCase{2, "511", "12/22", "16"},
                             // 130 days: slot 120 of 2026, Monday 22 June.
                             AxisCase{3, "121", "6/22", "133"}));

// Each half shows the whole 260 days over 260 units, one unit a day, so ticks are only 26 units
// apart. Labelling every second tick restores the 52 units a five-character date needs.
TEST(ChartDrawing, HalfWidthLayoutsLabelEveryOtherTickOnBothHalves) {
    ChartFixture f;
    f.program.store.saved.chart_range = 2;
    f.column(0) = make_column(20, graph(1, 1, 1));
    f.column(1) = make_column(20, graph(2, 2, 1));
    f.fill_row(0, rising);
    f.fill_row(1, rising);
    f.layout_and_scale();
    ASSERT_FALSE(f.chart.layout.full_width);
    f.draw();
    const std::vector<DrawOp> days = ops_in(f, DrawOp::Kind::Text, CLR_CYAN);
    // Where the halves meet, the right half's first day and date would lie on
    // the left half's last ones: only the left half's are drawn.
    ASSERT_EQ(days.size(), 11u);
    EXPECT_EQ(days[0].text, "511");
    EXPECT_EQ(days[0].points[0].x, 64);
    EXPECT_EQ(days[1].text, "42");  // tick 2: 509 + 2 x 26 + 1 - 520
    EXPECT_EQ(days[1].points[0].x, 116);
    EXPECT_EQ(days[5].text, "250");
    EXPECT_EQ(days[5].points[0].x, 324);
    EXPECT_EQ(days[6].text, "42");  // the right half starts again
    EXPECT_EQ(days[6].points[0].x, 376);
    EXPECT_EQ(days[10].text, "250");
    const std::vector<DrawOp> dates = ops_in(f, DrawOp::Kind::Text, CLR_YELLOW);
    ASSERT_EQ(dates.size(), 11u);
    EXPECT_EQ(dates[5].text, "12/18");
    EXPECT_EQ(dates[5].points[0].x, 316);
    EXPECT_EQ(dates[6].points[0].x, 368);
}

// Left to right, half a character at least parts each day and each date from
// the one before it; a label that would come closer is left out. A window too
// low to size the chart font keeps its first size, which crowds the ticks.
TEST(ChartDrawing, DayAndDateLabelsNeverRunIntoEachOther) {
    struct Case {
        int32_t width, height;
        bool halves;
        size_t dates;  // 0: as many as fit
    };
    for (const Case& c : {Case{640, 480, false, 11}, Case{640, 480, true, 11}, Case{300, 40, false, 0},
                          Case{300, 40, true, 0}, Case{800, 570, false, 0}, Case{1000, 740, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.halves ? " halves" : ""));
        ChartFixture f;
        // Only the saved client size changes, not the recorded window, because layout and drawing
        // take their size from the store. It must be set before layout_and_scale.
        f.program.store.saved.client_width = c.width;
        f.program.store.saved.client_height = c.height;
        f.program.store.saved.chart_range = 2;
        f.column(0) = make_column(20, graph(1, c.halves ? 1 : 0, 1));
        f.column(1) = make_column(20, graph(2, c.halves ? 2 : 0, 1));
        f.fill_row(0, rising);
        f.fill_row(1, rising);
        f.layout_and_scale();
        f.draw();
        const int32_t cw = f.chart.font.char_width;
        for (const int32_t colour : {CLR_CYAN, CLR_YELLOW}) {
            std::vector<DrawOp> labels = ops_in(f, DrawOp::Kind::Text, colour);
            // Labels need not be recorded from left to right, so they are sorted by x before
            // neighbours are compared.
            std::stable_sort(labels.begin(), labels.end(), [](const DrawOp& a, const DrawOp& b) {
                return a.points[0].x < b.points[0].x;
            });
            // With fewer than two labels the loop below would compare nothing and the test would
            // pass without proving anything.
            ASSERT_GE(labels.size(), 2u);
            if (c.dates && colour == CLR_YELLOW) {
                EXPECT_EQ(labels.size(), c.dates);
            }
            for (size_t i = 1; i < labels.size(); ++i) {
                const int32_t end = labels[i - 1].points[0].x + cw * int32_t(labels[i - 1].text.size());
                // The tightest spot at 640 x 480 is the last date, which is held inside the right
                // edge: the tick before it starts at 524 and a date of five characters ends at
                // 559, against 564 for the last one. That gap of 5 still covers half a character,
                // 7 / 2 = 3.
                EXPECT_GE(labels[i].points[0].x, end + cw / 2) << labels[i - 1].text << labels[i].text;
            }
        }
    }
}

TEST(ChartDrawing, ZoomDrawsTheMatchingGraphsOverTheWholePlot) {
    ChartFixture f;
    f.column(0) = make_column(20, graph(1, 1, 2), 1, "SMALL");
    f.column(1) = make_column(20, graph(2, 0, 13), 1, "OTHER");
    f.fill_row(0, rising);
    f.fill_row(1, rising);
    // The zoom has to be set before the layout, which then gives the matching graph the whole plot
    // in place of the left-hand region its own p2 asks for.
    f.chart.zoom = graph_key(f.column(0));
    f.layout_and_scale();
    f.draw();
    ASSERT_EQ(f.polylines_in(CLR_BLUE).size(), 1u);
    // This is the same last point as for a graph laid out over all 12 rows at full width, so both
    // the region and the step were worked out anew.
    EXPECT_EQ(f.polylines_in(CLR_BLUE)[0].points.back(), (Point{586, 468}));
    EXPECT_TRUE(f.polylines_in(CLR_GREEN).empty());
    EXPECT_EQ(dotted_lines(f).size(), 20u);
}

TEST(ChartDrawing, AComparisonColumnStopsTheDrawing) {
    ChartFixture f;
    f.column(0) = make_column(20, graph(1, 0, 2));
    // Codes from 180 up are comparisons. Columns are drawn in order, so the one before it is
    // already on the chart when drawing stops, and the one after it never appears.
    f.column(1) = make_column(180, graph(2, 0, 3));
    f.column(2) = make_column(20, graph(3, 0, 4));
    for (int c = 0; c < 3; ++c) f.fill_row(c, rising);
    f.layout_and_scale();
    EXPECT_TRUE(f.draw().comparison);
    EXPECT_EQ(f.polylines_in(CLR_BLUE).size(), 1u);
    EXPECT_TRUE(f.polylines_in(CLR_CYAN).empty());
    // Only the code changes and p2 stays the same, so the earlier layout still fits and is used
    // again.
    f.column(1) = make_column(20, graph(2, 0, 3));
    EXPECT_FALSE(f.draw().comparison);
}

TEST(ChartDrawing, TheChartFontFillsALabelBoxAndReplacesTheShellMetrics) {
    ChartFixture f;
    // No column is set, and the font is still chosen: its size depends on the label box and not on
    // any graph.
    f.layout_and_scale();
    f.draw();
    // Record fonts: 60 % of the box wide, 80 % + 20 % of it high. The probe
    // at 12 points (16 pixels) is 90 x 15; the label box 74 x 18 gives boxes
    // of 9.8 and 14.4 points, 13 x 19 pixels.
    EXPECT_EQ(f.chart.font.char_width, 7);
    EXPECT_EQ(f.chart.font.em_height, 19);
    EXPECT_EQ(f.chart.font.line_height, 18);
    // The shell's own metrics are overwritten by drawing, so code that runs after a chart and
    // reads them gets the chart font's sizes.
    EXPECT_EQ(f.program.shell.char_width, 7);
    EXPECT_EQ(f.program.shell.line_height, 18);
}

TEST(ChartDrawing, MoreThanSixteenColoursDrawInRgb) {
    ChartFixture f;
    f.program.store.settings.max_colours = 256;
    // Slot 17 is palette colour 1. Only resolved is changed, and number still holds 1, so finding
    // the line in the new colour shows that above sixteen colours the resolved value is the one
    // used.
    f.program.store.colours.colour_slots[17].resolved = 0x123456;
    lay_out_rising_line(f);
    f.draw();
    const std::vector<DrawOp> lines = f.polylines_in(0x123456);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].rgb_mode);
}

// ---- printing on the record back end --------------------------------------

TEST(ChartPrintingRecorded, BlackOnWhiteOnAPageOfTheWindowSizeWithoutCaptionOverdraw) {
    ChartFixture f;
    f.rec.set_printer_available(true);
    // print_chart takes no window argument and the fixture leaves this unset, so the test supplies
    // the window here.
    f.program.shell.client = f.client;
    lay_out_rising_line(f, "CLOSING PRICE");
    f.program.engine.table_uses_stock = 1;
    f.chart.redraw_request = RedrawRequest::kPrint;
    EXPECT_TRUE(print_chart(f.program, f.chart));
    ASSERT_EQ(f.rec.print_jobs().size(), 1u);
    const ws::RecordedPrintJob& job = f.rec.print_jobs()[0];
    EXPECT_EQ(job.document, "ZQTPr");
    EXPECT_EQ(job.page_cx, 740);
    EXPECT_EQ(job.page_cy, 530);
    EXPECT_TRUE(job.ended);
    int texts = 0, stock_captions = 0, dots = 0;
    for (const DrawOp& op : job.ops) {
        // The paper serves as the background, so no fill may be recorded, and with everything in
        // black only the line type still tells the grid from the graphs.
        EXPECT_NE(op.kind, DrawOp::Kind::FillRect);
        EXPECT_EQ(op.colour, CLR_BLACK);
        EXPECT_FALSE(op.rgb_mode);
        texts += op.kind == DrawOp::Kind::Text;
        // On paper the captions would be black over the same black text, so the second writing is
        // left out. The full fields, such as the symbol after its caption, do not match these
        // exact strings.
        stock_captions += op.text == "STOCK =" || op.text == "PRICE =";
        dots += op.line_type == ws::LineType::Dot;
    }
    // On the screen this chart has 13 axis labels, 11 days and 11 dates, 35 texts before the
    // legend and the stock line, so 30 leaves some room.
    EXPECT_GT(texts, 30);
    EXPECT_EQ(stock_captions, 0);
    EXPECT_EQ(dots, 20);
    // Printing uses up the request; the value it leaves makes the next paint build the chart anew
    // for the screen.
    EXPECT_EQ(f.chart.redraw_request, RedrawRequest::kFullRebuild);
    EXPECT_TRUE(f.rec.ops().empty());  // nothing drawn on the window
}

TEST(ChartPrintingRecorded, WithoutADefaultPrinterNothingIsPrintedAndTheScreenIsRepainted) {
    ChartFixture f;
    f.program.shell.client = f.client;
    lay_out_rising_line(f);
    f.chart.redraw_request = RedrawRequest::kPrint;
    EXPECT_FALSE(print_chart(f.program, f.chart));
    EXPECT_TRUE(f.rec.print_jobs().empty());
    // A missing printer is reported by the return value alone, without a message box, and the
    // window is marked for repainting.
    EXPECT_TRUE(f.rec.message_boxes().empty());
    EXPECT_EQ(f.chart.redraw_request, RedrawRequest::kFullRebuild);
    EXPECT_TRUE(f.rec.find(f.client)->invalid);
}

// ---- notes ------------------------------------------------------------------

TEST(ChartNotes, PagesOfTheNotesFileThenTheChartAgain) {
    test::ScratchDir dir;
    ChartFixture f;
    // The directory is given here without a closing backslash and in the next test with one; both
    // must lead to the same kind of path, so the separator is added just where it is missing.
    f.program.store.names.set(kNotesDir, "NOTES");
    f.program.shell.sized_height = 480;  // (480 - 22) / (18 + 1) = 24 lines a page
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "NOTE LINE " + std::to_string(i) + "\r\n";
    // The 31st line is longer than the 80 characters shown and ends in a bare line feed, unlike
    // the 30 before it.
    text += std::string(100, 'X') + "\n";
    dir.write("NOTES/AAA.NOT", text);

    ws::PsHandle ps = ws::get_ps(f.client);
    ASSERT_TRUE(draw_notes_page(f.program, f.chart, *ps));
    std::vector<DrawOp> lines;
    for (const DrawOp& op : f.ops_of(DrawOp::Kind::Text)) lines.push_back(op);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0].text, "NOTE LINE 1" + std::string(69, ' '));
    // The first line is at 480 - 22 = 458 and each further one 18 + 1 lower, so the second is at
    // 439.
    EXPECT_EQ(lines[0].points[0], (Point{8, 458}));
    EXPECT_EQ(lines[1].points[0], (Point{8, 439}));
    EXPECT_EQ(lines[0].colour, CLR_RED);
    EXPECT_EQ(f.chart.notes.lines_shown, 24);

    // These pages are drawn straight into the presentation space and not through draw(), so the
    // recording has to be cleared by hand.
    f.rec.clear_ops();
    ASSERT_TRUE(draw_notes_page(f.program, f.chart, *ps));
    lines = f.ops_of(DrawOp::Kind::Text);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text.substr(0, 13), "NOTE LINE 25 ");
    EXPECT_EQ(lines[6].text, std::string(80, 'X'));
    // After the last page the count is back to 0, though the next call must still answer false
    // once to bring the chart back. The count alone therefore does not tell the start of the notes
    // from their end.
    EXPECT_EQ(f.chart.notes.lines_shown, 0);

    f.rec.clear_ops();
    EXPECT_FALSE(draw_notes_page(f.program, f.chart, *ps));
    EXPECT_TRUE(f.rec.ops().empty());
    EXPECT_TRUE(draw_notes_page(f.program, f.chart, *ps));  // from the start again
    EXPECT_EQ(f.chart.notes.lines_shown, 24);
}

TEST(ChartNotes, AMissingFileIsNamed) {
    test::ScratchDir dir;
    ChartFixture f;
    f.program.store.names.set(kNotesDir, "\\ZQT2O\\NOTES\\");
    ws::PsHandle ps = ws::get_ps(f.client);
    ASSERT_TRUE(draw_notes_page(f.program, f.chart, *ps));
    // The symbol's padding blanks follow the file name in the message. The message counts as a
    // page of its own, so the call after it returns false and the chart comes back.
    EXPECT_NE(f.text_op("FILE NOT FOUND : \\ZQT2O\\NOTES\\AAA.NOT    "), nullptr);
    EXPECT_FALSE(draw_notes_page(f.program, f.chart, *ps));
}

TEST(ChartNotes, ANotesColumnShowsTheNotesInItsRegion) {
    test::ScratchDir dir;
    ChartFixture f;
    f.program.store.names.set(kNotesDir, "NOTES");
    dir.write("NOTES/AAA.NOT", "FIRST\nSECOND\nTHIRD\nFOURTH\nFIFTH\n");
    f.column(0) = make_column(20, graph(1, 0, 5));
    // Row 1 is left unfilled because a column with code 31 takes its text from the notes file. It
    // is drawn in the column's own colour, 3, and not in the red of the full notes page.
    f.column(1) = make_column(31, graph(3, 0, 13), 1, "NOTES");
    f.fill_row(0, rising);
    f.layout_and_scale();
    f.draw();
    // Region rows 9..12: top u 315, text from u 337 (y 139) down to the plot bottom (y 56).
    const DrawOp* first = f.text_op("FIRST" + std::string(75, ' '));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->points[0], (Point{8, 139}));
    EXPECT_EQ(first->colour, CLR_CYAN);
    EXPECT_NE(f.text_op("FOURTH" + std::string(74, ' ')), nullptr);
    EXPECT_EQ(f.text_op("FIFTH" + std::string(75, ' ')), nullptr);  // (139 - 56) / 19 = 4 lines
    // Notes shown in a region must not move the page position that draw_notes_page keeps, or the
    // full page would later start in the middle of the file.
    EXPECT_EQ(f.chart.notes.lines_shown, 0);
}

}  // namespace
}  // namespace zqt
