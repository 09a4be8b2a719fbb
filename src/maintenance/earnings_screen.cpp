/*
 * Runs the earnings display: it makes and places three push buttons and turns clicks and keys into
 * steps through the stocks or a return to the table menu. A step changes only the cache's stock
 * number and asks for a repaint, so the figures change with the next paint. Commands from buttons,
 * letters and the Enter key all pass through run_command.
 */
#include "maintenance/earnings_screen.h"

#include "maintenance/earnings_screen_parts.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// In the order of the command ids, so index i belongs to id 801 + i. The focus index counts the
// same way.
const char* const kButtonTexts[kEarningsButtonCount] = {"EXIT", "PREV SYMBOL", "NEXT SYMBOL"};

Window button(Window client, int index) {
    return ws::window_from_id(client, int16_t(kEarningsExit + index));
}

void place_buttons(const Program& program, Window client) {
    const ScreenFrame f = earnings_frame(program);
    for (int i = 0; i < kEarningsButtonCount; ++i) {
        const Window b = button(client, i);
        // A size message handled before the buttons exist has nothing to place.
        if (b == ws::NO_WINDOW) continue;
        const ControlRect r = earnings_button_rect(f, i);
        ws::set_window_pos(b, r.x, r.y, r.cx, r.cy, ws::SWP_MOVE | ws::SWP_SIZE);
    }
}

int16_t create(Program& program, Window client) {
    show_client(client);
    const ScreenFrame f = earnings_frame(program);
    for (int i = 0; i < kEarningsButtonCount; ++i) {
        // A button that is already there is kept, so creating twice does not give two controls the
        // same id.
        if (button(client, i) != ws::NO_WINDOW) continue;
        const ControlRect r = earnings_button_rect(f, i);
        const Window b = ws::create_control(client, ws::ControlKind::PushButton, int16_t(kEarningsExit + i),
                                            kButtonTexts[i], r.x, r.y, r.cx, r.cy);
        ws::set_control_colours(b, CLR_WHITE, CLR_DARKBLUE);
    }
    ws::set_focus(button(client, 2));
    ws::invalidate(client, false);
    return 0;
}

int16_t leave(Program& program, Window client) {
    // The switch runs while the buttons still exist. They are destroyed afterwards whatever the
    // status, which is then returned unchanged.
    const int16_t status = switch_screen(program, client, ScreenMode::TABLE_MENU);
    for (int i = 0; i < kEarningsButtonCount; ++i)
        if (const Window b = button(client, i)) ws::destroy_window(b);
    return status;
}

void step_stock(Program& program, Window client, int16_t step) {
    StockCache& cache = program.store.cache;
    // Only the number moves here; no record is selected at this point.
    cache.current_stock = int16_t(cache.current_stock + step);
    ws::invalidate(client, false);
}

int16_t run_command(Program& program, Window client, int16_t id) {
    switch (id) {
    case kEarningsNextSymbol: step_stock(program, client, 1); return 0;
    case kEarningsPrevSymbol: step_stock(program, client, -1); return 0;
    case kEarningsExit: return leave(program, client);
    default: return 0;
    }
}

void move_focus(EarningsScreenState& state, Window client, int16_t step) {
    int16_t index = int16_t(state.focus_index + step);
    // The index wraps at both ends: one step down from 0 gives 2, and one step up from 2 gives 0.
    if (index < 0) index = kEarningsButtonCount - 1;
    if (index >= kEarningsButtonCount) index = 0;
    state.focus_index = index;
    ws::set_focus(button(client, index));
}

int16_t character(Program& program, EarningsScreenState& state, Window client, MsgParam mp1, MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    // Releases are dropped, so that a press and its release do not act twice.
    if (flags & ws::KEY_UP) return 0;
    if (flags & ws::KEY_VIRTUAL) {
        switch (ws::char_vkey(mp2)) {
        // These keys walk down the indices: from NEXT SYMBOL (2) to PREV SYMBOL (1), to EXIT (0),
        // then round to 2 again. The group below goes the other way.
        case ws::VK_TAB:
        case ws::VK_PAGEDOWN:
        case ws::VK_RIGHT:
        case ws::VK_DOWN: move_focus(state, client, -1); return 0;
        case ws::VK_PAGEUP:
        case ws::VK_LEFT:
        case ws::VK_UP: move_focus(state, client, 1); return 0;
        case ws::VK_NEWLINE:
        // The focused button's index added to the first id gives its command, so index 2 runs 803,
        // NEXT SYMBOL.
        case ws::VK_ENTER: return run_command(program, client, int16_t(kEarningsExit + state.focus_index));
        default: break;
        }
    }
    // A virtual key not handled above arrives here too, and is still matched as a letter if the
    // message carries a character.
    if (!(flags & ws::KEY_CHAR)) return 0;
    switch (ws::char_code(mp2)) {
    case 'N':
    case 'n': return run_command(program, client, kEarningsNextSymbol);
    case 'P':
    case 'p': return run_command(program, client, kEarningsPrevSymbol);
    case 'X':
    case 'x': return run_command(program, client, kEarningsExit);
    default: return 0;
    }
}

}  // namespace

int16_t earnings_screen(Program& program, EarningsScreenState& state, Window client, Msg msg, MsgParam mp1,
                        MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, client);
    case Msg::Size: place_buttons(program, client); return 0;
    case Msg::Paint: paint_earnings(program, state, client); return 0;
    case Msg::Command: return run_command(program, client, ws::low16s(mp1));
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

ScreenProc earnings_screen_proc(std::shared_ptr<EarningsScreenState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return earnings_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
