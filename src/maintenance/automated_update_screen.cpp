// The automated update screen's messages: creation, the paint that starts the
// run, the timer that paces it, and leaving.
#include "maintenance/automated_update.h"

#include "maintenance/automated_update_parts.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// The work of one step of a paced run: capture lines until kUpdateStepWork
// has passed since the step began.
std::function<bool()> step_work(AutomatedUpdateState& state) {
    const auto began = state.clock();
    return [&state, began] { return state.clock() - began >= kUpdateStepWork; };
}

void wait_or_finish(AutomatedUpdateState& state, Window client, bool waits) {
    if (waits) {
        ws::start_timer(client, kUpdateTimerId, kUpdateTimerMs);
        state.run_state = kRunWaiting;
    } else {
        state.run_state = kRunFinished;
    }
}

ws::MenuTemplate update_menu() {
    ws::MenuTemplate m;
    m.id = kUpdateMenuId;
    m.items = {ws::MenuItem{kUpdateExitCommand, "E~xit", {}}};
    return m;
}

int16_t create(AutomatedUpdateState& state, Window client) {
    state.run_started = false;
    show_client(client);
    ws::register_menu(update_menu());
    ws::load_menu(ws::parent_of(client), kUpdateMenuId);
    ws::set_focus(client);
    ws::invalidate(client, false);
    return 0;
}

// The first paint of a visit: the frame, then the run's first step. Unpaced,
// that is the whole run, under the wait pointer.
void paint(Program& program, AutomatedUpdateState& state, Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    // A visit runs its update once; later paints draw nothing new.
    if (state.run_started) return;
    state.run_started = true;
    const bool untimed = program.store.settings.timed_update != 1;
    if (untimed) ws::set_pointer(ws::Pointer::Wait);
    UpdateScreenView view(state, client, ps.get());
    view.draw_frame();
    state.display.display_line = 1;
    state.display.counter_text = {};
    const bool waits = UpdateRun(program.store, program.startup, state.run, view, step_work(state)).start();
    wait_or_finish(state, client, waits);
    if (untimed) ws::set_pointer(ws::Pointer::Arrow);
}

void timer(Program& program, AutomatedUpdateState& state, Window client) {
    if (state.run_state == kRunFinished || state.run_state == kRunIdle) {
        state.run_state = kRunIdle;
        ws::stop_timer(client, kUpdateTimerId);
        return;
    }
    ws::PsHandle ps = ws::get_ps(client);
    UpdateScreenView view(state, client, ps.get());
    view.select_font();
    if (state.run_state == kRunResized) view.redraw_frame();
    const bool waits =
        UpdateRun(program.store, program.startup, state.run, view, step_work(state)).resume();
    wait_or_finish(state, client, waits);
}

// Daily and holiday updates go back through the start-up screen, which
// computes the market index again over the new latest day. A run left
// while it waits for the timer is abandoned: the rest of the capture log is
// not read and the window's collected quotes are not written.
int16_t leave(Program& program, AutomatedUpdateState& state, Window client) {
    ScreenMode next = program.startup.same_slot_update == StartupState::kSameSlotUpdate
                          ? ScreenMode::START
                          : ScreenMode::TABLE_MENU;
    if (state.run_state == kRunWaiting || state.run_state == kRunResized) next = ScreenMode::TABLE_MENU;
    ws::stop_timer(client, kUpdateTimerId);
    state.run_state = kRunIdle;
    ws::remove_menu(ws::parent_of(client));
    return switch_screen(program, client, next);
}

int16_t character(Program& program, AutomatedUpdateState& state, Window client, MsgParam mp1,
                  MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    if ((flags & ws::KEY_UP) || !(flags & ws::KEY_CHAR)) return 0;
    const uint16_t c = ws::char_code(mp2);
    return (c == 'X' || c == 'x') ? leave(program, state, client) : 0;
}

}  // namespace

int16_t automated_update_screen(Program& program, AutomatedUpdateState& state, Window client, Msg msg,
                                MsgParam mp1, MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(state, client);
    case Msg::Paint: paint(program, state, client); return 0;
    case Msg::Timer:
        if (ws::low16(mp1) == kUpdateTimerId) timer(program, state, client);
        return 0;
    case Msg::Size:
        if (state.run_state == kRunWaiting) state.run_state = kRunResized;
        return 0;
    case Msg::Command: return ws::low16s(mp1) == kUpdateExitCommand ? leave(program, state, client) : 0;
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

ScreenProc automated_update_screen_proc(std::shared_ptr<AutomatedUpdateState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return automated_update_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
