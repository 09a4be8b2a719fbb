// The commands of the chart's menu.
#include "chart/chart_screen_commands.h"

#include <algorithm>

#include "chart/chart_crosshair.h"
#include "chart/chart_cycle.h"
#include "chart/chart_layout.h"
#include "chart/chart_menu.h"
#include "engine/dialog_id.h"
#include "engine/function_table.h"
#include "screens/common/colour_control.h"
#include "shell/dialog_kind.h"
#include "shell/zqt_dlg.h"
#include "winsys/winsys.h"

namespace zqt::chart_screen_parts {

namespace {

// Carries out the chart's menu, key and wheel commands by changing the store or the chart state
// and then asking for a paint. run_command is the entry point: it tests the ranges of ids first,
// then the single commands, and turn_wheel translates notches into the same ids. Drawing is left
// to the later paint, except that Print Graph calls paint_chart at once and a switch goes through
// leave_chart. request_redraw merges a new request with one still waiting. Commands that open a
// dialog or leave the screen first check that no dialog is open, because dialogs share one
// DialogRequest.
constexpr char kMarked = 'M';
constexpr char kUnmarked = '0';
constexpr int kMarkOption = 2;  // option 3 of the table's name record

constexpr int16_t kTemplateSelectSymbol = template_number(DialogId::kSelectSymbol);
constexpr int16_t kTemplateSelectTable = template_number(DialogId::kSelectTable);
constexpr int16_t kTemplateTimer = template_number(DialogId::kTimerValue);
constexpr int32_t kTimerDialogLimit = 5000;  // ms

// Gives -1 when there are no tables, so callers that index with the result must test for that.
int16_t highest_table(const Store& store) { return int16_t(int(store.tables.tables.size()) - 1); }

// The target is int32_t, so a step beyond either end arrives unwrapped and is clamped to the first
// or last table. The inner max keeps the upper bound at 0 for an empty list, since std::clamp
// needs bounds in order.
void set_table(Store& store, int32_t table) {
    store.tables.current_table =
        int16_t(std::clamp<int32_t>(table, 0, std::max<int16_t>(highest_table(store), 0)));
}

// Big steps of the symbol dialog, by the number of stocks.
int16_t symbol_big_step(int16_t stock_count) {
    if (stock_count < 50) return 5;
    if (stock_count < 100) return 10;
    if (stock_count < 200) return 15;
    if (stock_count < 400) return 20;
    if (stock_count < 600) return 25;
    return 30;
}

// One dialog at a time uses DialogKind and DialogRequest: while a colour
// window is open no other dialog may take them over.
bool dialog_busy(const Program& program) { return program.dialog.dialog_kind != 0; }

void stepping_request(Program& program, int16_t value, int16_t maximum, int16_t big_step) {
    DialogRequest& r = program.dialog.request;
    r.value = value;
    r.minimum = 0;
    r.maximum = maximum;
    r.opening_value = value;
    r.upper_text_id = 10;
    r.display_id = 13;
    r.big_step = big_step;
}

void step_symbol(Program& program, ChartState& chart, ws::Window client, int16_t step) {
    chart.symbol_step = step;
    int16_t& stock = program.store.cache.current_stock;
    stock = int16_t(stock + step);
    request_redraw(chart, client, RedrawRequest::kNewSymbol);
}

void choose_symbol(Program& program, ChartState& chart, ws::Window client) {
    StockCache& cache = program.store.cache;
    stepping_request(program, cache.current_stock, cache.stock_count, symbol_big_step(cache.stock_count));
    program.dialog.dialog_kind = kSelectSymbolKind;
    // A dialog that returns false leaves the current stock as it was and asks for no paint. The
    // table and timer dialogs follow the same pattern.
    if (!run_modal_dialog(program, kTemplateSelectSymbol)) return;
    cache.current_stock = program.dialog.request.value;
    request_redraw(chart, client, RedrawRequest::kNewSymbol);
}

void choose_table(Program& program, ChartState& chart, ws::Window client) {
    Store& store = program.store;
    stepping_request(program, store.tables.current_table, highest_table(store), 5);
    program.dialog.dialog_kind = kSelectTableKind;
    if (!run_modal_dialog(program, kTemplateSelectTable)) return;
    set_table(store, program.dialog.request.value);
    request_redraw(chart, client, RedrawRequest::kNewLayout);
}

void mark_table(Store& store, char mark) {
    store.tables.tables_changed = 1;
    const int16_t t = store.tables.current_table;
    // With no tables the highest index is -1, so no value of t passes and nothing is indexed.
    if (t >= 0 && t <= highest_table(store)) store.tables.tables[size_t(t)].options[kMarkOption] = mark;
}

// Steps to the next (+1) or previous (-1) marked table, wrapping, at most as
// many steps as the highest table index; nothing changes when none is found.
void step_marked(Program& program, ChartState& chart, ws::Window client, int step) {
    Store& store = program.store;
    store.tables.tables_changed = 1;
    const int16_t highest = highest_table(store);
    if (highest < 0) return;
    int t = store.tables.current_table;
    // The starting table itself is not tried. With highest 4 and table 3 current, stepping forward
    // tries 4, 0, 1 and 2; with a single table the loop does not run.
    for (int i = 0; i < highest; ++i) {
        t += step;
        if (t < 0) t = highest;
        if (t > highest) t = 0;
        if (store.tables.tables[size_t(t)].options[kMarkOption] == kMarked) {
            store.tables.current_table = int16_t(t);
            request_redraw(chart, client, RedrawRequest::kNewLayout);
            return;
        }
    }
}

void print_graph(Program& program, ChartState& chart, ws::Window client) {
    // A paint still pending would have placed and computed the chart first:
    // the page shows what that paint would have shown.
    const RedrawRequest pending = chart.redraw_request;
    // The comparison relies on the enum order: the values up to kNewLayout are the requests that
    // compute something, while a pending repaint or notes page needs no preparation here.
    if (!dialog_busy(program) && pending <= RedrawRequest::kNewLayout)
        prepare_chart(program, chart, pending);
    // Set directly, not through request_redraw, because paint_chart is called at once and handles
    // kPrint before it begins a window paint. Afterwards the request is a full rebuild, so the
    // screen is prepared anew at its next paint.
    chart.redraw_request = RedrawRequest::kPrint;
    paint_chart(program, chart, client);
}

void open_colour_window(Program& program, int16_t id) {
    // The flag is set on opening, whatever is then chosen in the window.
    program.store.colours.colours_changed = 1;
    // Element ids run on from 21, so id 23 opens element colour 2, the hash colour.
    if (id == kCmdPalette) open_palette_dialog(program);
    else open_element_colour_dialog(program, int16_t(id - kCmdFirstElementColour));
}

// The interval is kept in tenths of a second: 5 gives 500 ms. Widening before the multiplication
// keeps large intervals from overflowing 16 bits.
uint32_t timer_milliseconds(int16_t interval) {
    // A zero interval still ticks, as fast as the system allows.
    return uint32_t(std::max<int32_t>(int32_t(interval) * 100, 1));
}

void start_slide_show(Program& program, ChartState& chart, ws::Window client) {
    // A second Start leaves a running timer alone, so it goes on with the period it was started
    // with.
    if (!chart.timer_running)
        ws::start_timer(client, kChartTimer, timer_milliseconds(program.store.saved.timer_interval));
    chart.timer_running = 1;
    request_redraw(chart, client, RedrawRequest::kRepaint);
}

void stop_slide_show(ChartState& chart, ws::Window client) {
    if (chart.timer_running) ws::stop_timer(client, kChartTimer);
    chart.timer_running = 0;
    request_redraw(chart, client, RedrawRequest::kRepaint);
}

void set_timer_interval(Program& program, ChartState& chart, ws::Window client) {
    // The interval cannot be set while the last computed column of the table is a comparison.
    if (in_comparison_range(last_computed_code(program.store))) return;
    int16_t& interval = program.store.saved.timer_interval;
    // The dialog works in milliseconds and stops at 5000. A stored interval of 80 would be 8000
    // ms, so it opens at 5000, and accepting that stores 50.
    const int32_t ms = std::min<int32_t>(int32_t(interval) * 100, kTimerDialogLimit);
    stepping_request(program, int16_t(ms), int16_t(kTimerDialogLimit), 500);
    program.dialog.dialog_kind = kTimerKind;
    if (!run_modal_dialog(program, kTemplateTimer)) return;
    // The division drops what is below a tenth of a second: 1250 ms becomes 12. Nothing here
    // restarts a running timer, so the new interval counts from the next Start.
    interval = int16_t(program.dialog.request.value / 100);
    request_redraw(chart, client, RedrawRequest::kRepaint);
}

// Zoom k: onto the graphs that share column k's graph parameter, or back
// to the normal layout when zoomed already.
void zoom(Program& program, ChartState& chart, ws::Window client, int k) {
    if (chart.zoom != 0) {
        chart.zoom = 0;
    } else {
        const auto columns = current_table_columns(program.store);
        // k counts from 1, so Zoom 3 reads columns[2]. A number beyond the table's last column
        // gives 0, which leaves the zoom off.
        chart.zoom = size_t(k - 1) < columns.size() ? graph_key(columns[size_t(k - 1)]) : int16_t(0);
    }
    request_redraw(chart, client, RedrawRequest::kNewLayout);
}

}  // namespace

namespace {

// How much of the cycle a request redoes: a full rebuild places, computes and
// scales; a new layout the same without the plot reset; a new symbol computes
// and scales; a repaint only draws. Notes and printing stand apart.
int request_depth(RedrawRequest r) {
    switch (r) {
    case RedrawRequest::kFullRebuild: return 3;
    case RedrawRequest::kNewLayout: return 2;
    case RedrawRequest::kNewSymbol: return 1;
    // Negative depth keeps notes and printing out of the merge in request_redraw: they neither
    // yield to a waiting request nor hold back a later one.
    case RedrawRequest::kRepaint: return 0;
    default: return -1;
    }
}

}  // namespace

void request_redraw(ChartState& chart, ws::Window client, RedrawRequest request) {
    // The deeper work wins while a paint is waiting. On entering, a full rebuild (depth 3) is
    // pending; a Next at once (depth 1) leaves it in place, and the rebuild picks up the new
    // stock. Equal depths simply replace each other, and with no paint waiting the new request is
    // taken as it is.
    const bool keep_pending = chart.paint_pending && request_depth(request) >= 0 &&
                              request_depth(chart.redraw_request) > request_depth(request);
    if (!keep_pending) chart.redraw_request = request;
    chart.paint_pending = true;
    ws::invalidate(client, false);
}

int16_t last_computed_code(const Store& store) {
    int16_t code = 0;
    for (const ColumnDef& c : current_table_columns(store)) {
        // Columns after the first one that ends the table are ignored. If that is the very first
        // column, the result stays 0.
        if (function_info(c.p0).role == DriverRole::kEndsTable) break;
        code = c.p0;
    }
    return code;
}

int16_t run_command(Program& program, ChartState& chart, ws::Window client, int16_t id) {
    Store& store = program.store;
    hide_crosshair(client);
    // The palette id 29 follows directly on the element colours 21 to 28, so one range test covers
    // both.
    if (id >= kCmdFirstElementColour && id <= kCmdPalette) {
        if (!dialog_busy(program)) open_colour_window(program, id);
        return 0;
    }
    if (id >= kCmdFirstRange && id <= kCmdLastRange) {
        store.saved.chart_range = int16_t(id - kCmdFirstRange);
        request_redraw(chart, client, RedrawRequest::kRepaint);
        return 0;
    }
    if (id >= kCmdFirstZoom && id <= kCmdLastZoom) {
        // Subtracting the Un-Zoom id 60 turns 61 to 74 into 1 to 14.
        zoom(program, chart, client, id - kCmdUnZoom);
        return 0;
    }
    switch (id) {
    case kCmdNext: step_symbol(program, chart, client, +1); return 0;
    case kCmdPrev: step_symbol(program, chart, client, -1); return 0;
    case kCmdSymbol:
        if (!dialog_busy(program)) choose_symbol(program, chart, client);
        return 0;
    case kCmdNextTable:
    case kCmdPreviousTable:
        // At the first or last table set_table holds the index, and the same table is laid out
        // again.
        set_table(store, store.tables.current_table + (id == kCmdNextTable ? 1 : -1));
        request_redraw(chart, client, RedrawRequest::kNewLayout);
        return 0;
    case kCmdSelectTable:
        if (!dialog_busy(program)) choose_table(program, chart, client);
        return 0;
    // An open colour window must close into the chart, whose paint ends its
    // handshake: until then the chart stays.
    case kCmdDisplayTable:
        return dialog_busy(program) ? int16_t(0)
                                    : leave_chart(program, chart, client, ScreenMode::TABLE_LISTING);
    case kCmdExit:
        return dialog_busy(program) ? int16_t(0)
                                    : leave_chart(program, chart, client, ScreenMode::TABLE_MENU);
    case kCmdMarkTable: mark_table(store, kMarked); return 0;
    case kCmdUnmarkTable: mark_table(store, kUnmarked); return 0;
    case kCmdNextMarkedTable: step_marked(program, chart, client, +1); return 0;
    case kCmdPrevMarkedTable: step_marked(program, chart, client, -1); return 0;
    case kCmdPrintGraph: print_graph(program, chart, client); return 0;
    case kCmdLineWidth:
        chart.line_width = int16_t(chart.line_width >= 3 ? 1 : chart.line_width + 1);
        // Only the window is invalidated, so a request already waiting keeps its value. With none
        // waiting, redraw_request still holds the full rebuild that the last paint left there.
        ws::invalidate(client, false);
        return 0;
    case kCmdTimerStart: start_slide_show(program, chart, client); return 0;
    case kCmdTimerStop: stop_slide_show(chart, client); return 0;
    case kCmdTimerSet:
        if (!dialog_busy(program)) set_timer_interval(program, chart, client);
        return 0;
    case kCmdUnZoom:
        chart.zoom = 0;
        request_redraw(chart, client, RedrawRequest::kNewLayout);
        return 0;
    case kCmdNotes: request_redraw(chart, client, RedrawRequest::kShowNotes); return 0;
    default: return 0;
    }
}

int16_t turn_wheel(Program& program, ChartState& chart, ws::Window client, int16_t notches,
                   uint16_t flags) {
    if (flags & ws::KEY_CTRL) {
        // A higher setting means fewer days, so notches are added: from setting 1 (390 days) one
        // notch away gives 2 (260 days). At either end the clamp repeats the setting already in
        // force.
        const int16_t range = int16_t(std::clamp(program.store.saved.chart_range + notches, 0, 3));
        return run_command(program, chart, client, int16_t(kCmdFirstRange + range));
    }
    const int16_t id = notches < 0 ? kCmdNext : kCmdPrev;
    // Each notch steps one stock, but the window is only invalidated, so three quick steps can
    // share one paint. The loop stops at a nonzero status because the screen has then been left.
    for (int n = std::abs(int(notches)); n > 0; --n)
        if (run_command(program, chart, client, id) != 0) return 1;
    return 0;
}

}  // namespace zqt::chart_screen_parts
