// The earnings screen through WndProc on the sample distribution: the
// quarter table with its labels, yearly totals and growth rates, the price,
// earnings and PE panel, the buttons and keys, and the focus kept between
// visits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/earnings_screen.h"
#include "maintenance/earnings_screen_parts.h"
#include "store/stock_cache.h"
#include "tables/table_menu_fixture.h"

namespace zqt {
namespace {

using ws::DrawOp;

// ---- the figures and their texts -------------------------------------------

StockRecord record_with(int16_t fiscal_date, std::vector<int16_t> words) {
    StockRecord r{};
    r.info[kFiscalDate] = fiscal_date;
    for (size_t i = 0; i < words.size() && i < 16; ++i) r.info[i] = words[i];
    return r;
}

std::vector<std::string> labels(int16_t fiscal_date, int count) {
    const auto rows = quarter_rows(record_with(fiscal_date, {}));
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        char year[8];
        std::snprintf(year, sizeof year, "%2.2d", rows[size_t(i)].year);
        out.push_back(std::string(month_text(rows[size_t(i)].month)) + " " + year);
    }
    return out;
}

TEST(EarningsFigures, QuarterLabelsStartNineMonthsBeforeTheFiscalYearEnd) {
    EXPECT_EQ(labels(1293, 6),
              (std::vector<std::string>{"MAR 93", "JUN 93", "SEP 93", "DEC 93", "MAR 94", "JUN 94"}));
    EXPECT_EQ(labels(993, 2), (std::vector<std::string>{"DEC 92", "MAR 93"}));
    EXPECT_EQ(labels(1093, 2), (std::vector<std::string>{"JAN 93", "APR 93"}));
    // Two-digit years run on from 99 to 00 and back from 00 to 99.
    EXPECT_EQ(labels(1299, 5),
              (std::vector<std::string>{"MAR 99", "JUN 99", "SEP 99", "DEC 99", "MAR 00"}));
    EXPECT_EQ(labels(300, 2), (std::vector<std::string>{"JUN 99", "SEP 99"}));
    EXPECT_EQ(labels(1224, 16).back(), "DEC 27");
}

TEST(EarningsFigures, ADamagedFiscalDateStillGivesMonthsAndTwoDigitYears) {
    for (const int16_t fd : {int16_t(0), int16_t(9999), int16_t(-1), int16_t(-32768), int16_t(32767)}) {
        for (const QuarterRow& row : quarter_rows(record_with(fd, {}))) {
            EXPECT_GE(row.month, 1) << fd;
            EXPECT_LE(row.month, 12) << fd;
            EXPECT_GE(row.year, 0) << fd;
            EXPECT_LE(row.year, 99) << fd;
        }
    }
}

TEST(EarningsFigures, SumsAndGrowthRatesEndAtTheLastQuarterWithEarnings) {
    const auto rows = quarter_rows(record_with(1293, {10, 10, 10, 10, 20}));
    EXPECT_EQ(rows[3].annual_sum, 40);
    EXPECT_EQ(rows[3].quarter_growth, 0);
    EXPECT_EQ(rows[4].annual_sum, 50);
    EXPECT_EQ(rows[4].quarter_growth, 100);
    EXPECT_EQ(rows[4].annual_growth, 100);  // (50 - 40) x 400 / 40
    // Row 5 would sum 40 and row 8 show a growth; both lie after quarter 4.
    for (int i = 5; i < 16; ++i) {
        EXPECT_EQ(rows[size_t(i)].annual_sum, 0) << i;
        EXPECT_EQ(rows[size_t(i)].quarter_growth, 0) << i;
        EXPECT_EQ(rows[size_t(i)].annual_growth, 0) << i;
    }
}

TEST(EarningsFigures, GrowthNeedsTwoPositiveValuesAndIsBounded) {
    struct Case {
        std::vector<int16_t> words;
        int row;
        int32_t quarter_growth;
        int32_t annual_growth;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 50, 1}, 4, 999, 999},         // 4900% and 4900% are cut to 999
        {{100, 100, 100, 100, 1, 1}, 4, -99, -99},  // (1 - 100) x 100 / 100; (301 - 400) x 400 / 400
        {{-10, 10, 10, 10, 20, 1}, 4, 0, 600},      // quarter 0 is negative; (50 - 20) x 400 / 20
        {{10, 10, 10, -40, 20, 1}, 4, 100, 0},      // the sums are -10 and 0: no annual growth
        {{0, 0, 0, 0, 20, 1}, 4, 0, 0},
        {{7, 0, 0, 0, 0, 1}, 4, 0, 0},             // quarter 4 and its sum are 0
        {{10, 20, 30, 40, 15, 30, 1}, 5, 50, 38},  // (30 - 20) x 100 / 20; (115 - 105) x 400 / 105
    };
    for (const Case& c : cases) {
        const auto rows = quarter_rows(record_with(1293, c.words));
        EXPECT_EQ(rows[size_t(c.row)].quarter_growth, c.quarter_growth) << c.words[0] << " row " << c.row;
        EXPECT_EQ(rows[size_t(c.row)].annual_growth, c.annual_growth) << c.words[0] << " row " << c.row;
    }
}

TEST(EarningsFigures, AmountsArePrintedInEightCharactersWithoutLeadingZeros) {
    EXPECT_EQ(amount_text(5), "    0.05");
    EXPECT_EQ(amount_text(123456), " 1234.56");
    EXPECT_EQ(amount_text(0), "    0.00");
    EXPECT_EQ(amount_text(-25), "    0.25");
    EXPECT_EQ(amount_text(100000), " 1000.00");
    EXPECT_EQ(amount_text(1000), "   10.00");
    EXPECT_EQ(amount_text(-32768), "  327.68");
    EXPECT_EQ(amount_text(999999), " 9999.99");
    EXPECT_EQ(percent_text(-17), " 17%");
    EXPECT_EQ(percent_text(999), "999%");
    EXPECT_EQ(percent_text(0), "  0%");
}

// ---- the screen ------------------------------------------------------------

class EarningsScreenTest : public test::TableMenuTest {
protected:
    std::shared_ptr<EarningsScreenState> earnings = std::make_shared<EarningsScreenState>();

    void SetUp() override {
        TableMenuTest::SetUp();
        program->screens[ScreenMode::EARNINGS] = earnings_screen_proc(earnings);
    }

    // From the menu to the earnings screen, with a fresh display list.
    void open_earnings() {
        rec.clear_ops();
        press(kEarningsCommand);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::EARNINGS);
        ASSERT_TRUE(drew("EARNINGS DATA"));
    }

    void repaint() {
        rec.clear_ops();
        ws::invalidate(client(), false);
        rec.pump();
    }

    // Changes a stock's record in the cache (after the earnings file has been
    // applied to the window, so that it stays as set) and paints it.
    void edit_stock(int16_t stock, const std::function<void(StockRecord&)>& edit) {
        ASSERT_EQ(select_stock(program->store, stock), stock);
        edit(cache().working_record);
        cache_store(program->store, stock);
        cache().current_stock = stock;
        repaint();
    }

    ScreenFrame frame() const { return earnings_frame(*program); }

    // The screen font's metrics as the drawing shows them: the QTR and YR
    // headings lie 4 character widths apart, the heading row and its
    // dashes one line apart.
    struct Metrics {
        int32_t cw = 0, lh = 0, em = 0;
    };
    Metrics metrics() const {
        const DrawOp* qtr = white_text("QTR");
        const DrawOp* yr = white_text("YR");
        const DrawOp* dashes = white_text("---");
        EXPECT_TRUE(qtr && yr && dashes);
        if (!qtr || !yr || !dashes) return {};
        return Metrics{(yr->points[0].x - qtr->points[0].x) / 4, qtr->points[0].y - dashes->points[0].y,
                       qtr->box_h >> 16};
    }
    const DrawOp* white_text(const std::string& text) const {
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text && op.text == text && op.colour == CLR_WHITE) return &op;
        return nullptr;
    }
    // The white texts drawn starting exactly at p, in order.
    std::string at(ws::Point p) const {
        std::string s;
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text && op.points[0] == p && op.colour == CLR_WHITE) s += op.text;
        return s;
    }
    bool minus_at(ws::Point p) const { return at(p) == "-"; }

    // The table's corner and the panel's, by the screen's layout rules.
    ws::Point table_cell(const Metrics& m, int column, int row) const {
        const ScreenFrame f = frame();
        return {f.x(320) - m.cw / 2 + column * m.cw, f.y(343) - m.lh / 2 - row * m.lh};
    }
    ws::Point panel_cell(const Metrics& m, int column, int row) const {
        const ScreenFrame f = frame();
        return {f.x(15) - m.cw + column * m.cw, f.y(128) - row * m.lh};
    }

    std::vector<std::string> panel_line(const Metrics& m, int row) const {
        return {at(panel_cell(m, 9, row)), at(panel_cell(m, 17, row)), at(panel_cell(m, 25, row))};
    }
};

TEST_F(EarningsScreenTest, ShowsTheBoxesTheButtonsAndTheStockHeading) {
    start();
    cache().current_stock = 1;  // ALD
    open_earnings();
    const ScreenFrame f = frame();

    const char* const texts[] = {"EXIT", "PREV SYMBOL", "NEXT SYMBOL"};
    for (int i = 0; i < 3; ++i) {
        const int16_t id = int16_t(801 + i);
        ASSERT_NE(control(id), ws::NO_WINDOW) << id;
        EXPECT_EQ(data(id).control, ws::ControlKind::PushButton);
        EXPECT_EQ(data(id).text, texts[i]);
        EXPECT_EQ(data(id).foreground, CLR_WHITE);
        EXPECT_EQ(data(id).background, CLR_DARKBLUE);
        const ws::WindowPos pos = ws::query_window_pos(control(id));
        EXPECT_EQ(pos.x, f.x(60));
        EXPECT_EQ(pos.y, f.y(188 + 66 * i));
        EXPECT_EQ(pos.cx, f.x(200));
        EXPECT_EQ(pos.cy, f.y(45));
    }
    // The menu's own controls are gone.
    EXPECT_EQ(control(kTableListId), ws::NO_WINDOW);
    EXPECT_EQ(control(kNextSymbol), ws::NO_WINDOW);

    struct Box {
        int32_t x0, y0, x1, y1, colour;
    };
    const Box boxes[] = {
        {10, 385, 160, 440, CLR_BLACK},  {460, 385, 610, 440, CLR_BLACK}, {15, 390, 155, 435, CLR_GREEN},
        {465, 390, 605, 435, CLR_GREEN}, {175, 385, 450, 440, CLR_BLACK}, {180, 390, 445, 435, CLR_RED},
        {10, 10, 305, 160, CLR_GREEN},   {15, 15, 300, 155, CLR_BLACK},   {315, 10, 610, 370, CLR_GREEN},
        {320, 15, 605, 365, CLR_BLACK},
    };
    std::vector<const DrawOp*> drawn;
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::Box) drawn.push_back(&op);
    ASSERT_EQ(drawn.size(), std::size(boxes));
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i]->box_style, ws::BoxStyle::Fill) << i;
        EXPECT_EQ(drawn[i]->colour, boxes[i].colour) << i;
        EXPECT_EQ(drawn[i]->points[0], f.at(boxes[i].x0, boxes[i].y0)) << i;
        EXPECT_EQ(drawn[i]->points[1], f.at(boxes[i].x1, boxes[i].y1)) << i;
    }
    // The ground is dark grey, filled before and after the font is chosen.
    int fills = 0;
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::FillRect) {
            EXPECT_EQ(op.colour, CLR_DARKGRAY);
            ++fills;
        }
    EXPECT_EQ(fills, 2);

    // The heading, in black, on the two lines of the boxes of 390 to 435.
    const Metrics m = metrics();
    const int32_t y1 = f.y(390), y2 = f.y(435);
    const int32_t gap = (y2 - y1 - 2 * m.em) / 3;
    const int32_t line_a = y1 + gap + m.em / 3, line_b = y2 - gap - m.em;
    auto black_at = [&](const std::string& text) {
        std::vector<ws::Point> points;
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text && op.text == text) {
                EXPECT_EQ(op.colour, CLR_BLACK) << text;
                points.push_back(op.points[0]);
            }
        return points;
    };
    const int32_t left = (f.x(15) + f.x(155)) / 2 - 6 * m.cw;
    const int32_t right = (f.x(460) + f.x(610)) / 2 - 6 * m.cw;
    const int32_t title = (f.x(180) + f.x(445)) / 2;
    EXPECT_EQ(black_at("SYMBOL : 0001"), (std::vector<ws::Point>{{left, line_a}, {right, line_a}}));
    EXPECT_EQ(black_at("NAME : ALD  "), (std::vector<ws::Point>{{left, line_b}, {right, line_b}}));
    EXPECT_EQ(black_at("EARNINGS DATA"), (std::vector<ws::Point>{{title - 6 * m.cw, line_a}}));
    EXPECT_EQ(black_at("TECHNICAL ANALYSIS"), (std::vector<ws::Point>{{title - 8 * m.cw, line_b}}));

    // Every text is in Courier Italic, sized so that 34 characters fill
    // 285 of the 620 units across and a line 17 of the 450 units up. The
    // scaled box rounds its widths: they may come out a pixel wider.
    for (const auto& op : rec.ops()) {
        if (op.kind == DrawOp::Kind::Text) {
            EXPECT_EQ(op.font, "Courier Italic") << op.text;
        }
    }
    EXPECT_LE(34 * (m.cw - 1), f.x(285));
    EXPECT_GT(34 * (m.cw + 2), f.x(285));
    EXPECT_LE(m.lh, f.y(17));
    EXPECT_GT(m.lh + 3, f.y(17));
    // The keyboard focus is on NEXT SYMBOL.
    EXPECT_EQ(ws::query_focus(), control(kEarningsNextSymbol));
}

TEST_F(EarningsScreenTest, ShowsTheSampleQuartersWithTheirYearlyTotals) {
    start();
    cache().current_stock =
        1;  // ALD: 12/24, then 2.00 1.99 1.89 1.85 (7.73) / 1.95 1.99 2.08 2.05 (8.07) / 2.06 2.06 2.12 2.11 (8.35) / zeros
    open_earnings();
    const Metrics m = metrics();
    ASSERT_GT(m.cw, 0);

    EXPECT_EQ(at(table_cell(m, 2, 1)), "QTR");
    EXPECT_EQ(at(table_cell(m, 6, 1)), "YR");
    EXPECT_EQ(at(table_cell(m, 11, 1)), "QTR");
    EXPECT_EQ(at(table_cell(m, 17, 1)), "YEAR");
    EXPECT_EQ(at(table_cell(m, 24, 1)), "QTR");
    EXPECT_EQ(at(table_cell(m, 29, 1)), "YEAR");
    EXPECT_EQ(at(table_cell(m, 10, 2)), "-----");
    EXPECT_EQ(at(table_cell(m, 17, 2)), "----");
    EXPECT_EQ(at(table_cell(m, 23, 2)), "-----");
    EXPECT_EQ(at(table_cell(m, 29, 2)), "----");

    const char* const months[] = {"MAR", "JUN", "SEP", "DEC"};
    const char* const eps[] = {"    2.00", "    1.99", "    1.89", "    1.85", "    1.95", "    1.99",
                               "    2.08", "    2.05", "    2.06", "    2.06", "    2.12", "    2.11",
                               "    0.00", "    0.00", "    0.00", "    0.00"};
    for (int i = 0; i < 16; ++i) {
        const int row = i + 3;
        EXPECT_EQ(at(table_cell(m, 2, row)), months[i % 4]) << i;
        EXPECT_EQ(at(table_cell(m, 6, row)), std::to_string(24 + i / 4)) << i;
        EXPECT_EQ(at(table_cell(m, 7, row)), eps[i]) << i;
    }
    // The trailing sums at each fiscal year's end are the file's totals.
    EXPECT_EQ(at(table_cell(m, 13, 3 + 3)), "    7.73");
    EXPECT_EQ(at(table_cell(m, 13, 7 + 3)), "    8.07");
    EXPECT_EQ(at(table_cell(m, 13, 11 + 3)), "    8.35");
    // In between: 1.99 + 1.89 + 1.85 + 1.95; growth (1.95 - 2.00) x 100 / 2.00
    // and (7.68 - 7.73) x 400 / 7.73, both negative.
    EXPECT_EQ(at(table_cell(m, 13, 4 + 3)), "    7.68");
    EXPECT_EQ(at(table_cell(m, 23, 4 + 3)), "  2%");
    EXPECT_TRUE(minus_at(table_cell(m, 22, 4 + 3)));
    EXPECT_EQ(at(table_cell(m, 29, 4 + 3)), "  2%");
    EXPECT_TRUE(minus_at(table_cell(m, 28, 4 + 3)));
    // Row 6: (2.08 - 1.89) x 100 / 1.89 = 10. Row 8 sums 1.99 + 2.08 + 2.05
    // + 2.06 = 8.18: (8.18 - 8.07) x 400 / 8.07 = 5.
    EXPECT_EQ(at(table_cell(m, 23, 6 + 3)), " 10%");
    EXPECT_EQ(at(table_cell(m, 13, 8 + 3)), "    8.18");
    EXPECT_EQ(at(table_cell(m, 29, 8 + 3)), "  5%");
    EXPECT_FALSE(minus_at(table_cell(m, 28, 8 + 3)));
    // After quarter 11, the last with earnings, everything shows 0.
    for (int i = 12; i < 16; ++i) {
        EXPECT_EQ(at(table_cell(m, 13, i + 3)), "    0.00") << i;
        EXPECT_EQ(at(table_cell(m, 23, i + 3)), "  0%") << i;
        EXPECT_EQ(at(table_cell(m, 29, i + 3)), "  0%") << i;
    }
    // Rows 0 to 2 have no sum; row 3 has no growth.
    EXPECT_EQ(at(table_cell(m, 13, 2 + 3)), "");
    EXPECT_EQ(at(table_cell(m, 23, 3 + 3)), "");
}

TEST_F(EarningsScreenTest, ShowsNegativeQuartersAndSumsWithTheirSign) {
    start();
    open_earnings();
    edit_stock(3, [](StockRecord& r) {
        r.info[kFiscalDate] = 993;
        const int16_t words[16] = {0, 0, 0, -25, 10, 10, 10, 10, 20};
        std::copy(words, words + 16, r.info);
    });
    const Metrics m = metrics();
    EXPECT_EQ(at(table_cell(m, 2, 3)), "DEC");
    EXPECT_EQ(at(table_cell(m, 6, 3)), "92");
    EXPECT_EQ(at(table_cell(m, 2, 4)), "MAR");
    EXPECT_EQ(at(table_cell(m, 6, 4)), "93");
    // Quarter 3: -0.25, and its sum -0.25.
    EXPECT_EQ(at(table_cell(m, 7, 3 + 3)), "    0.25");
    EXPECT_TRUE(minus_at(table_cell(m, 10, 3 + 3)));
    EXPECT_EQ(at(table_cell(m, 13, 3 + 3)), "    0.25");
    EXPECT_TRUE(minus_at(table_cell(m, 16, 3 + 3)));
    // Quarter 4: sum -0.15; no growth from a negative quarter or sum.
    EXPECT_EQ(at(table_cell(m, 13, 4 + 3)), "    0.15");
    EXPECT_TRUE(minus_at(table_cell(m, 16, 4 + 3)));
    EXPECT_EQ(at(table_cell(m, 23, 4 + 3)), "  0%");
    EXPECT_EQ(at(table_cell(m, 29, 4 + 3)), "  0%");
    // Quarters 4 to 8 are 10, 10, 10, 10, 20: 100% and 100% in row 8.
    EXPECT_EQ(at(table_cell(m, 13, 8 + 3)), "    0.50");
    EXPECT_EQ(at(table_cell(m, 23, 8 + 3)), "100%");
    EXPECT_EQ(at(table_cell(m, 29, 8 + 3)), "100%");
    EXPECT_FALSE(minus_at(table_cell(m, 22, 8 + 3)));
    EXPECT_EQ(at(table_cell(m, 13, 9 + 3)), "    0.00");  // after the last quarter with earnings
}

// Quotes placed in three slots and the same earnings every quarter, so that
// every day's trailing earnings are four quarters' worth.
struct PanelCase {
    const char* what;
    int16_t quarter;                              // every eps word
    std::vector<std::pair<int, int32_t>> quotes;  // slot (-1: latest_slot), price
    std::vector<std::string> price, eps, pe;
    std::vector<bool> eps_negative;
};

TEST_F(EarningsScreenTest, ShowsTheRangesOfPriceEarningsAndPe) {
    start();
    open_earnings();
    const PanelCase cases[] = {
        {"no quotes, no earnings",
         0,
         {},
         {"    0.00", "    0.00", "    0.00"},
         {"    0.00", "    0.00", "    0.00"},
         {"    0.00", "    0.00", "    0.00"},
         {false, false, false}},
        {"earnings but no quotes",
         25,
         {},
         {"    0.00", "    0.00", "    0.00"},
         {"    0.00", "    0.00", "    0.00"},
         {"    0.00", "    0.00", "    0.00"},
         {false, false, false}},
        {"quotes but no earnings",
         0,
         {{10, 1000}, {300, 3000}, {-1, 2000}},
         {"   10.00", "   30.00", "   20.00"},
         {"    0.00", "    0.00", "    0.00"},
         {"    0.00", "    0.00", "    0.00"},
         {false, false, false}},
        {"quotes and earnings of 1.00 a year",
         25,
         {{10, 1000}, {300, 3000}, {-1, 2000}},
         {"   10.00", "   30.00", "   20.00"},
         {"    1.00", "    1.00", "    1.00"},
         {"   10.00", "   30.00", "   20.00"},
         {false, false, false}},
        {"losses",
         -25,
         {{10, 1000}, {-1, 2000}},
         {"   10.00", "   20.00", "   20.00"},
         {"    1.00", "    1.00", "    1.00"},
         {"    0.00", "    0.00", "    0.00"},
         {true, true, true}},
        {"a PE above 99 is shown as 99",
         1,
         {{5, 99999}, {-1, 4}},
         {"    0.04", "  999.99", "    0.04"},
         {"    0.04", "    0.04", "    0.04"},
         {"    1.00", "   99.00", "    1.00"},
         {false, false, false}},
        {"no quote on the latest day",
         25,
         {{10, 1500}},
         {"   15.00", "   15.00", "    0.00"},
         {"    1.00", "    1.00", "    1.00"},
         {"   15.00", "   15.00", "    0.00"},
         {false, false, false}},
        // Only the EPS row draws signs: a damaged latest quote shows its amount alone.
        {"a negative latest price",
         25,
         {{10, 1000}, {-1, -1500}},
         {"   10.00", "   10.00", "   15.00"},
         {"    1.00", "    1.00", "    1.00"},
         {"   10.00", "   10.00", "   15.00"},
         {false, false, false}},
    };
    for (const PanelCase& c : cases) {
        const int16_t latest = program->store.calendar.latest_slot;
        edit_stock(4, [&](StockRecord& r) {
            std::fill(std::begin(r.price_dollars), std::end(r.price_dollars), int16_t(0));
            std::fill(std::begin(r.volume_cents), std::end(r.volume_cents), 0);
            std::fill(r.info, r.info + 16, c.quarter);
            for (const auto& [slot, price] : c.quotes) {
                const int s = slot < 0 ? latest : slot;
                r.price_dollars[s] = int16_t(price / 100);
                r.volume_cents[s] = 500 * 100 + price % 100;
            }
        });
        const Metrics m = metrics();
        EXPECT_EQ(at(panel_cell(m, 3, 3)), "PRICE:") << c.what;
        EXPECT_EQ(at(panel_cell(m, 5, 4)), "EPS:") << c.what;
        EXPECT_EQ(at(panel_cell(m, 6, 5)), "PE:") << c.what;
        EXPECT_EQ(panel_line(m, 3), c.price) << c.what;
        EXPECT_EQ(panel_line(m, 4), c.eps) << c.what;
        EXPECT_EQ(panel_line(m, 5), c.pe) << c.what;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(minus_at(panel_cell(m, 12 + 8 * k, 4)), c.eps_negative[size_t(k)]) << c.what << k;
            EXPECT_FALSE(minus_at(panel_cell(m, 12 + 8 * k, 3))) << c.what << k;
            EXPECT_FALSE(minus_at(panel_cell(m, 12 + 8 * k, 5))) << c.what << k;
        }
    }
    const Metrics m = metrics();
    EXPECT_EQ(at(panel_cell(m, 12, 1)), "LOW");
    EXPECT_EQ(at(panel_cell(m, 20, 1)), "HIGH");
    EXPECT_EQ(at(panel_cell(m, 28, 1)), "LAST");
    for (const int c : {12, 20, 28}) EXPECT_EQ(at(panel_cell(m, c, 2)), "-----");
}

TEST_F(EarningsScreenTest, ThePriceRangeCoversTheWholeRingOfTheSampleStock) {
    start();
    cache().current_stock = 1;
    open_earnings();
    const StockRecord& r = *cache().current_record;
    int32_t low = 999999, high = 0;
    for (int s = 0; s < 520; ++s)
        if (r.close_cents(s) > 0) {
            low = std::min(low, r.close_cents(s));
            high = std::max(high, r.close_cents(s));
        }
    ASSERT_LT(low, high);
    const Metrics m = metrics();
    EXPECT_EQ(panel_line(m, 3),
              (std::vector<std::string>{amount_text(low), amount_text(high),
                                        amount_text(r.close_cents(program->store.calendar.latest_slot))}));
    // The sample has earnings through the current year: a PE is shown.
    EXPECT_NE(at(panel_cell(m, 25, 5)), "    0.00");
}

TEST_F(EarningsScreenTest, StepsThroughTheStocksAndWraps) {
    start();
    cache().current_stock = 0;
    open_earnings();  // the index
    EXPECT_TRUE(drew("SYMBOL : 0000"));
    EXPECT_TRUE(drew("NAME : INDEX"));
    const int16_t last = cache().stock_count;
    ASSERT_GT(last, 2);

    rec.clear_ops();
    press(kEarningsPrevSymbol);  // before stock 0 comes the last stock
    EXPECT_EQ(cache().work_stock, last);
    char line[32];
    std::snprintf(line, sizeof line, "SYMBOL : %4.4d", last);
    EXPECT_TRUE(drew(line));

    rec.clear_ops();
    press(kEarningsNextSymbol);  // past the last stock comes the index
    EXPECT_TRUE(drew("SYMBOL : 0000"));
    rec.clear_ops();
    type('n');
    EXPECT_TRUE(drew("SYMBOL : 0001"));
    EXPECT_TRUE(drew("NAME : ALD  "));
    type('N');
    EXPECT_TRUE(drew("SYMBOL : 0002"));
    rec.clear_ops();
    type('p');
    EXPECT_TRUE(drew("SYMBOL : 0001"));
    EXPECT_FALSE(drew("SYMBOL : 0002"));
    type('P');
    EXPECT_EQ(cache().work_stock, 0);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::EARNINGS);
}

TEST_F(EarningsScreenTest, ASevenCharacterSymbolShowsItsFirstFive) {
    start();
    open_earnings();
    edit_stock(2, [](StockRecord& r) { std::copy_n("ABCDEFG", 7, r.symbol); });
    EXPECT_TRUE(drew("NAME : ABCDE"));
}

TEST_F(EarningsScreenTest, KeysWalkTheFocusAndEnterPressesTheFocusedButton) {
    start();
    cache().current_stock = 0;
    open_earnings();
    auto focused = [&] { return ws::window_id(ws::query_focus()); };
    EXPECT_EQ(focused(), kEarningsNextSymbol);
    struct Step {
        ws::VKey key;
        int16_t focus;
    };
    const Step steps[] = {
        {ws::VK_TAB, kEarningsPrevSymbol},      {ws::VK_DOWN, kEarningsExit},
        {ws::VK_PAGEDOWN, kEarningsNextSymbol}, {ws::VK_RIGHT, kEarningsPrevSymbol},
        {ws::VK_UP, kEarningsNextSymbol},       {ws::VK_PAGEUP, kEarningsExit},
        {ws::VK_LEFT, kEarningsPrevSymbol},     {ws::VK_LEFT, kEarningsNextSymbol},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.focus) << int(s.key);
        EXPECT_EQ(earnings->focus_index, s.focus - kEarningsExit) << int(s.key);
    }
    // A released key does nothing.
    rec.user_key(rec.focus(), ws::KEY_VIRTUAL | ws::KEY_UP, 0, 0, ws::VK_TAB);
    rec.pump();
    EXPECT_EQ(focused(), kEarningsNextSymbol);

    key(ws::VK_NEWLINE);  // NEXT SYMBOL
    EXPECT_EQ(cache().work_stock, 1);
    EXPECT_EQ(focused(), kEarningsNextSymbol);  // the paint keeps the focus where it was
    key(ws::VK_TAB);
    key(ws::VK_ENTER);  // PREV SYMBOL
    EXPECT_EQ(cache().work_stock, 0);
    EXPECT_EQ(focused(), kEarningsPrevSymbol);
    key(ws::VK_TAB);
    key(ws::VK_ENTER);  // EXIT
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

TEST_F(EarningsScreenTest, KeepsTheFocusBetweenVisitsAndLeavesNothingBehind) {
    start();
    const std::string stock_file = test::read_file(dir / "ZQT2O/DATA/ALD.DAT");
    open_earnings();
    key(ws::VK_TAB);  // PREV SYMBOL
    type('x');
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    for (int16_t id = kEarningsExit; id <= kEarningsNextSymbol; ++id) EXPECT_EQ(control(id), ws::NO_WINDOW);
    ASSERT_NE(control(kTableListId), ws::NO_WINDOW);

    open_earnings();
    EXPECT_EQ(earnings->focus_index, 1);
    EXPECT_EQ(ws::window_id(ws::query_focus()), kEarningsPrevSymbol);
    press(kEarningsExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(earnings->focus_index, 1);
    // Nothing the screen showed was stored.
    EXPECT_EQ(program->store.data_changed, 0);
    EXPECT_EQ(test::read_file(dir / "ZQT2O/DATA/ALD.DAT"), stock_file);
}

TEST_F(EarningsScreenTest, ASizeMovesTheButtons) {
    start();
    open_earnings();
    rec.client_resized(client(), 900, 700);
    rec.pump();
    const ScreenFrame f = frame();
    ASSERT_EQ(f.width, 900);
    for (int i = 0; i < 3; ++i) {
        const ws::WindowPos pos = ws::query_window_pos(control(int16_t(kEarningsExit + i)));
        EXPECT_EQ(pos.x, f.x(60));
        EXPECT_EQ(pos.y, f.y(188 + 66 * i));
        EXPECT_EQ(pos.cx, f.x(200));
        EXPECT_EQ(pos.cy, f.y(45));
    }
}

}  // namespace
}  // namespace zqt
