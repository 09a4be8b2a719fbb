/*
 * Builds the state a chart needs without loading files: a store, a calendar, one stock and blank
 * columns, with a recording window system active. A test sets its columns with make_column and
 * graph, fills their rows, calls layout_and_scale and then draw, and reads the recorded operations
 * back through the query methods. That order matters, since scaling works from the columns and
 * from the minimum and maximum that fill_row stores. Each draw clears the earlier recording, so
 * the queries answer for the latest one alone.
 */
#pragma once
// A program with one table of hand-made columns, drawn on the record back
// end's 640 x 480 client (virtual units map 1:1 across, y = 476 - u).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "chart/chart_layout.h"
#include "chart/chart_state.h"
#include "shell/program.h"
#include "store/constants.h"
#include "winsys/record/record_window_system.h"
#include "winsys/winsys.h"

namespace zqt::test {

inline ColumnDef make_column(int16_t code, int16_t p2, int16_t p8 = 1, const char* name = "") {
    ColumnDef c{};
    // The name is padded with blanks to 27 characters and cut there if longer, with the terminator
    // at index 27.
    std::memset(c.name, ' ', 27);
    std::memcpy(c.name, name, std::min<size_t>(std::strlen(name), 27));
    c.name[27] = '\0';
    c.p0 = code;
    c.p2 = p2;
    c.p8 = p8;
    return c;
}

// p2 of a graph: palette colour, horizontal 0 full / 1 left / 2 right, vertical.
constexpr int16_t graph(int colour, int horizontal, int vertical) {
    // For example graph(2, 2, 7) is 200 + 32 + 7 = 239. A vertical code above 15 would spill into
    // the horizontal part.
    return int16_t(colour * 100 + horizontal * 16 + vertical);
}

// rec must stay declared before active, which is built from it. The store also keeps a pointer to
// its own working record, so a copied fixture would point into the first one.
struct ChartFixture {
    ws::RecordWindowSystem rec;
    ws::ScopedWindowSystem active{rec};
    Program program;
    ChartState chart;
    ws::Window client = ws::NO_WINDOW;

    explicit ChartFixture(int columns = 10) {
        Store& s = program.store;
        s.settings.columns_per_table = int16_t(columns);
        s.tables.tables.resize(1);
        s.tables.columns.assign(size_t(columns), make_column(0, 0));
        program.engine.allocate(columns);
        s.saved.client_width = 640;
        s.saved.client_height = 480;
        s.saved.chart_range = 0;
        // Distinct element colours: background black, border white, hash
        // grey, day cyan, date yellow, label green, symbol pink, notes red.
        const int16_t elements[8] = {0, 15, 8, 3, 6, 2, 5, 4};
        for (int i = 0; i < 8; ++i) set_slot(i, elements[i]);
        // A graph's palette colour n is looked up in slot 16 + n, so colour 1 draws blue from slot
        // 17.
        for (int i = 0; i < 16; ++i) set_slot(16 + i, int16_t(i));
        // Year 26, newest slot 249 = Friday 18 December 2026.
        Calendar& cal = s.calendar;
        cal.current_year = 26;
        cal.latest_slot = 249;
        cal.current_day = 249;
        const int16_t starts[4] = {1, 6, 5, 4};
        const int16_t leaps[4] = {1, 0, 0, 0};
        std::copy(starts, starts + 4, cal.year_start_day);
        std::copy(leaps, leaps + 4, cal.leap_year_flags);
        StockRecord& r = s.cache.working_record;
        std::memset(&r, 0, sizeof r);
        std::memcpy(r.symbol, "AAA    ", 8);
        std::memcpy(r.name, "ACME ANVILS INC    ", 20);
        r.price_dollars[249] = 12;
        // The last two digits are the cents of the price and the rest is the volume: 500034 with
        // 12 dollars reads as 12.34.
        r.volume_cents[249] = 500034;
        s.cache.current_record = &r;

        ws::StdWindow w = ws::create_std_window("chart", [](ws::Window, ws::Msg, ws::MsgParam,
                                                            ws::MsgParam) { return ws::MsgResult(0); });
        ws::set_window_pos(w.frame, 0, 0, 648, 510, ws::SWP_SIZE);
        client = w.client;
    }

    void set_slot(int slot, int16_t colour) {
        program.store.colours.colour_slots[size_t(slot)].number = colour;
        program.store.colours.colour_slots[size_t(slot)].resolved = colour;
    }
    ColumnDef& column(int c) { return program.store.tables.columns[size_t(c)]; }
    int32_t* row(int c) { return program.engine.row(c); }
    // Fills the 520 days of row c and sets its minimum and maximum.
    void fill_row(int c, const std::function<int32_t(int)>& value) {
        int32_t* r = row(c);
        // A row holding nothing but NO_VALUE keeps these two starting values, a minimum above its
        // maximum.
        int32_t lo = 999999999, hi = -999999999;
        for (int d = 0; d < kRingDays; ++d) {
            r[d] = value(d);
            if (r[d] == NO_VALUE) continue;
            lo = std::min(lo, r[d]);
            hi = std::max(hi, r[d]);
        }
        r[kRingDays + 1] = lo;
        r[kRingDays + 2] = hi;
    }
    void layout_and_scale() {
        place_chart(program.store, chart);
        scale_chart(program.store, program.engine, chart);
    }
    ChartDrawResult draw() {
        rec.clear_ops();
        ws::PsHandle ps = ws::get_ps(client);
        return draw_chart(program, chart, *ps, ChartSurface::kScreen);
    }

    std::vector<ws::DrawOp> ops_of(ws::DrawOp::Kind kind) const {
        std::vector<ws::DrawOp> out;
        for (const ws::DrawOp& op : rec.ops())
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    std::vector<ws::DrawOp> polylines_in(int32_t colour) const {
        std::vector<ws::DrawOp> out;
        for (const ws::DrawOp& op : ops_of(ws::DrawOp::Kind::Polyline))
            if (op.colour == colour) out.push_back(op);
        return out;
    }
    // The pointer leads into the recording itself, so use it before the next draw() clears the
    // list. The text must match whole, padding included.
    const ws::DrawOp* text_op(const std::string& text) const {
        for (const ws::DrawOp& op : rec.ops())
            if (op.kind == ws::DrawOp::Kind::Text && op.text == text) return &op;
        return nullptr;
    }
};

}  // namespace zqt::test
