// The chart screen: creation, paint, timer and keys; the commands are in
// chart_screen_commands.cpp.
#include "chart/chart_screen.h"

#include "chart/chart_crosshair.h"
#include "chart/chart_cycle.h"
#include "chart/chart_drawing.h"
#include "chart/chart_menu.h"
#include "chart/chart_printing.h"
#include "chart/chart_screen_commands.h"
#include "shell/dialog_stepping.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace csp = chart_screen_parts;

namespace chart_screen_parts {

int16_t leave_chart(Program& program, ChartState& chart, ws::Window client, ScreenMode next) {
    if (chart.timer_running) {
        ws::stop_timer(client, kChartTimer);
        chart.timer_running = 0;
    }
    ws::remove_menu(ws::parent_of(client));
    chart.menu_present = 0;
    chart.chart_on_screen = false;
    hide_crosshair(client);
    return switch_screen(program, client, next);
}

int16_t paint_chart(Program& program, ChartState& chart, ws::Window client) {
    DialogState& dialog = program.dialog;
    if (dialog.dialog_kind == kColourClosingKind) {
        // A colour window has just closed: draw with its colours at the next
        // paint, and do what was asked of the chart while it was open.
        dialog.dialog_kind = 0;
        if (!chart.paint_pending) chart.redraw_request = RedrawRequest::kRepaint;
        chart.paint_pending = true;
        ws::invalidate(client, true);
        return 0;
    }
    if (chart.redraw_request == RedrawRequest::kPrint) {
        if (dialog.dialog_kind != 0) chart.redraw_request = RedrawRequest::kFullRebuild;
        else print_chart(program, chart);
        return 0;
    }
    ws::PsHandle ps = ws::begin_paint(client);
    if (!ps) return 0;
    // A colour window is open: the chart, and any request made of it, waits
    // until it closes.
    if (dialog.dialog_kind != 0) return 0;
    const RedrawRequest request = chart.redraw_request;
    chart.paint_pending = false;
    hide_crosshair(client);
    prepare_chart(program, chart, request);
    ChartDrawResult drawn;
    const bool notes = request == RedrawRequest::kShowNotes && draw_notes_page(program, chart, *ps);
    if (!notes) drawn = draw_chart(program, chart, *ps, ChartSurface::kScreen);
    chart.chart_on_screen = !notes && !drawn.comparison;
    chart.redraw_request = RedrawRequest::kFullRebuild;
    if (!drawn.comparison) return 0;
    // A comparison table is shown as a listing.
    ps.reset();
    return leave_chart(program, chart, client, ScreenMode::TABLE_LISTING);
}

}  // namespace chart_screen_parts

namespace {

void show_checks(const Program& program, const ChartState& chart, ws::Window client) {
    if (chart.menu_present)
        show_menu_checks(ws::parent_of(client), program.store.saved.chart_range, chart.line_width,
                         chart.timer_running != 0);
}

void create(ChartState& chart, ws::Window client) {
    ws::set_focus(client);
    show_client(client);
    ws::register_menu(chart_menu());
    ws::load_menu(ws::parent_of(client), kChartMenuId);
    ws::invalidate(client, true);
    chart.menu_present = 1;
    chart.paint_pending = true;
}

// The command a key stands for, 0 for none. A virtual key takes precedence
// over the character it may carry.
int16_t key_command(ws::MsgParam mp1, ws::MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    if (flags & ws::KEY_UP) return 0;
    if (flags & ws::KEY_VIRTUAL) {
        switch (ws::char_vkey(mp2)) {
        case ws::VK_TAB:
        case ws::VK_NEWLINE:
        case ws::VK_ENTER:
        case ws::VK_SPACE:
        case ws::VK_PAGEUP:
        case ws::VK_UP: return kCmdNext;
        case ws::VK_PAGEDOWN:
        case ws::VK_DOWN: return kCmdPrev;
        case ws::VK_RIGHT: return kCmdNextTable;
        case ws::VK_LEFT: return kCmdPreviousTable;
        default: return 0;
        }
    }
    if (!(flags & ws::KEY_CHAR)) return 0;
    switch (ws::char_code(mp2)) {
    case 'M':
    case 'm': return kCmdNextMarkedTable;
    case 'N':
    case 'n': return kCmdNext;
    case 'P':
    case 'p': return kCmdPrev;
    case 'S':
    case 's': return kCmdSymbol;
    case 'T':
    case 't': return kCmdDisplayTable;
    case 'W':
    case 'w': return kCmdLineWidth;
    case 'X':
    case 'x': return kCmdExit;
    default: return 0;
    }
}

}  // namespace

int16_t chart_screen(Program& program, ChartState& chart, ws::Window client, ws::Msg msg, ws::MsgParam mp1,
                     ws::MsgParam mp2) {
    switch (msg) {
    case ws::Msg::MouseMove:
        // Only over the chart as drawn: not over notes, nor while a colour
        // window holds the chart or a paint is still to come.
        if (chart.chart_on_screen && !chart.paint_pending && program.dialog.dialog_kind == 0)
            move_crosshair(program, chart, client, ws::point_x(mp1), ws::point_y(mp1));
        return 0;
    case ws::Msg::MouseLeave: hide_crosshair(client); return 0;
    case ws::Msg::Wheel:
        return csp::turn_wheel(program, chart, client, ws::wheel_notches(mp1), ws::wheel_flags(mp1));
    case ws::Msg::Create:
        create(chart, client);
        show_checks(program, chart, client);
        return 0;
    case ws::Msg::Command: {
        const int16_t status = csp::run_command(program, chart, client, ws::low16s(mp1));
        show_checks(program, chart, client);
        return status;
    }
    case ws::Msg::Char: {
        const int16_t id = key_command(mp1, mp2);
        const int16_t status = id ? csp::run_command(program, chart, client, id) : int16_t(0);
        show_checks(program, chart, client);
        return status;
    }
    case ws::Msg::Timer:
        if (ws::low16(mp1) != csp::kChartTimer) return 0;
        // A tick waits for a modal dialog: the slide show goes on at the
        // next tick after it has closed.
        if (program.dialog.dialog_kind != 0 && !is_colour_kind(program.dialog.dialog_kind)) return 0;
        hide_crosshair(client);
        chart.symbol_step = 1;
        program.store.cache.current_stock = int16_t(program.store.cache.current_stock + 1);
        csp::request_redraw(chart, client, RedrawRequest::kNewSymbol);
        return 0;
    case ws::Msg::Paint: return csp::paint_chart(program, chart, client);
    default: return 0;
    }
}

ScreenProc chart_screen_procedure(std::shared_ptr<ChartState> chart) {
    return [chart](Program& program, ws::Window client, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
        return chart_screen(program, *chart, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
