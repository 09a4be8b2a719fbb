// The crosshair and the mouse wheel on the chart screen, on the record back
// end: the small installation's table 0 (closing price and daily volume of
// AAA, whose close and volume on slot s are 10.00 + s/100 and 1000 + s),
// shown over 130 days.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_crosshair.h"
#include "chart/chart_export.h"
#include "chart/chart_menu.h"
#include "test_chart_screen_fixture.h"

namespace zqt {
namespace {

class Crosshair : public test::ChartScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChartScreenTest::SetUp());
        store().tables.columns[0].p2 = 401;  // a line over the whole plot
        store().tables.columns[1].p2 = 213;  // bars in its bottom quarter
        store().saved.chart_range = 3;       // 130 days: a day every 4 units
        enter_chart();
        ASSERT_TRUE(chart->chart_on_screen);
    }
    int32_t width() const { return program->store.saved.client_width; }
    int32_t height() const { return program->store.saved.client_height; }
    // The x of day k of the 130: the line graph's point, 6 units left of the day's bar.
    int32_t day_x(int k) const { return std::max(72, 72 + (k + 1) * 4 - 6) * width() / 640; }
    int32_t middle_y() const { return height() / 2; }
    void point(int32_t x, int32_t y) {
        rec.user_mouse_move(client(), ws::Point{x, y}, 0);
        rec.pump();
    }
    std::vector<std::string> box() const { return rec.overlay_texts(client()); }
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& s) { return s.find(t) != std::string::npos; });
    }
    std::vector<std::string> texts_of(const std::vector<ws::DrawOp>& ops) const {
        std::vector<std::string> out;
        for (const ws::DrawOp& op : ops)
            if (op.kind == ws::DrawOp::Kind::Text) out.push_back(op.text);
        return out;
    }
};

TEST_F(Crosshair, BoxShowsTheDayAndEachGraphAsTheListingWritesThem) {
    point(day_x(129), middle_y());
    EXPECT_EQ(box(), (std::vector<std::string>{"250 12/18/26", "CLOSING PRICE     12.49",
                                               "DAILY VOLUME       1249"}));
    // The first day shown: slot 120 (day 121), a pixel beside its point.
    point(day_x(0) + 1, middle_y());
    const std::vector<std::string> first = box();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].substr(0, 4), "121 ");
    EXPECT_EQ(first[1], "CLOSING PRICE     11.20");
    EXPECT_EQ(first[2], "DAILY VOLUME       1120");
    // A vertical line at the day's point, from the plot's top to its bottom.
    const auto& ops = rec.overlay_ops(client());
    const bool line = std::any_of(ops.begin(), ops.end(), [&](const ws::DrawOp& op) {
        return op.kind == ws::DrawOp::Kind::Line && op.points[0].x == day_x(0) &&
               op.points[1].x == day_x(0) && op.points[0].y != op.points[1].y;
    });
    EXPECT_TRUE(line);
}

TEST_F(Crosshair, IsDrawnOverTheChartWhichStaysAsDrawn) {
    rec.clear_ops();
    for (int k : {10, 60, 110}) point(day_x(k), middle_y());
    EXPECT_EQ(chart_ops(), 0u);  // nothing drawn on the chart itself
    EXPECT_TRUE(ws::has_overlay(client()));
    // Outside the plot area, when the pointer leaves, and when a command runs, it goes.
    point(2, 2);
    EXPECT_FALSE(ws::has_overlay(client()));
    point(day_x(10), middle_y());
    rec.user_mouse_leave(client());
    EXPECT_FALSE(ws::has_overlay(client()));
    point(day_x(10), middle_y());
    letter('w');
    EXPECT_FALSE(ws::has_overlay(client()));
    EXPECT_EQ(chart->line_width, 2);
}

TEST_F(Crosshair, IsNeverPrintedNorExported) {
    point(day_x(129), middle_y());
    ASSERT_TRUE(has(box(), "250 12/18/26"));
    // A drawing file made while it shows: the chart alone, and the screen keeps its crosshair.
    const ChartState before = *chart;
    ASSERT_EQ(write_chart_file(*program, *chart, ChartPicture{}, ws::DrawingFormat::Png, "chart.png"),
              ChartFileResult::kWritten);
    ASSERT_EQ(rec.drawing_files().size(), 1u);
    const std::vector<std::string> exported = texts_of(rec.drawing_files()[0].ops);
    EXPECT_TRUE(has(exported, " [1] CLOSING PRICE"));
    EXPECT_FALSE(has(exported, "250 12/18/26"));
    EXPECT_TRUE(ws::has_overlay(client()));
    EXPECT_EQ(store().saved.client_width, width());
    EXPECT_EQ(chart->layout.scale_max, before.layout.scale_max);

    rec.set_printer_available(true);
    menu(kCmdPrintGraph);
    ASSERT_EQ(rec.print_jobs().size(), 1u);
    const std::vector<std::string> printed = texts_of(rec.print_jobs()[0].ops);
    EXPECT_TRUE(has(printed, " [1] CLOSING PRICE"));
    EXPECT_FALSE(has(printed, "250 12/18/26"));
}

TEST_F(Crosshair, NotOverANotesPage) {
    menu(kCmdNotes);
    EXPECT_FALSE(chart->chart_on_screen);
    point(day_x(10), middle_y());
    EXPECT_FALSE(ws::has_overlay(client()));
}

TEST_F(Crosshair, WheelStepsTheStockAndWithCtrlTheRange) {
    ASSERT_EQ(stock(), 1);
    struct Turn {
        int16_t notches;
        uint16_t flags;
        int16_t stock;
        int16_t range;
    } turns[] = {
        {-1, 0, 2, 3},             // toward the user: Next, as Space
        {-2, 0, 0, 3},             // two more: past the last stock to the index
        {1, 0, 3, 3},              // away: Prev
        {-1, ws::KEY_CTRL, 3, 2},  // Ctrl toward the user: more days
        {-5, ws::KEY_CTRL, 3, 0},  // ... down to 520
        {2, ws::KEY_CTRL, 3, 2},   // Ctrl away: fewer days
        {7, ws::KEY_CTRL, 3, 3},   // ... up to 130
    };
    for (const Turn& t : turns) {
        point(day_x(50), middle_y());
        rec.user_wheel(client(), t.notches, t.flags, ws::Point{day_x(50), middle_y()});
        rec.pump();
        EXPECT_EQ(stock(), t.stock) << t.notches << " " << t.flags;
        EXPECT_EQ(store().saved.chart_range, t.range) << t.notches << " " << t.flags;
        EXPECT_FALSE(ws::has_overlay(client()));
    }
}

}  // namespace
}  // namespace zqt
