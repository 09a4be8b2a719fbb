/*
 * Runs the system date screen as a handler of window messages. Creation builds the four buttons, a
 * size change places them again, and clicks and keys both end in run_command, which steps the day
 * or leaves for another screen. A step only changes the calendar and asks for a paint; the
 * painting code then reads last_command, whole_paint_due and focus_index from the shared
 * SystemDateState. Leaving needs the date committed first, since a shifted week is realigned with
 * the committed year.
 */
#include "maintenance/system_date_screen.h"

#include "maintenance/system_date_parts.h"
#include "maintenance/update/update_setup.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// The reload without update that FILE INPUT asks the start-up for.
constexpr int16_t kReloadWithoutUpdate = 9;
constexpr int16_t kWaitingForDate = 2;

const char* button_text(const Program& program, int index) {
    static const char* const kTexts[kDateButtonCount] = {"CONTINUE", "INCREASE", "DECREASE", "UPDATE"};
    // run_command makes the same test for this button, and the two must agree or the label would
    // promise another action.
    if (index == 3 && program.store.settings.data_format > kNative) return "FILE INPUT";
    return kTexts[index];
}

Window button(Window client, int index) {
    return ws::window_from_id(client, int16_t(kDateContinue + index));
}

void place_buttons(const Program& program, Window client) {
    const ScreenFrame f = system_date_frame(program);
    for (int i = 0; i < kDateButtonCount; ++i) {
        const ControlRect r = date_button_rect(f, i);
        ws::set_window_pos(button(client, i), r.x, r.y, r.cx, r.cy, ws::SWP_MOVE | ws::SWP_SIZE);
    }
}

void create_buttons(const Program& program, Window client) {
    const ScreenFrame f = system_date_frame(program);
    for (int i = 0; i < kDateButtonCount; ++i) {
        const ControlRect r = date_button_rect(f, i);
        const Window b = ws::create_control(client, ws::ControlKind::PushButton, int16_t(kDateContinue + i),
                                            button_text(program, i), r.x, r.y, r.cx, r.cy);
        ws::set_control_colours(b, CLR_WHITE, CLR_DARKGREEN);
    }
}

int16_t create(Program& program, SystemDateState& state, Window client) {
    restore_saved_window_size_once(program, client);
    if (program.store.calendar.week_shifted > 0) {
        // A committed_year of -1 means no date was converted yet, so the current year is used. The
        // return below skips the rest of the screen's setup.
        realign_week(program.store, state.committed_year >= 0 ? state.committed_year
                                                              : program.store.calendar.current_year);
        return kScreenSwitched;
    }
    if (!state.buttons_exist) create_buttons(program, client);
    state.buttons_exist = 1;
    // last_command may survive from a step that was never painted, and without this flag only the
    // date panel would be drawn.
    state.whole_paint_due = 1;
    show_client(client);
    ws::invalidate(client, false);
    return 0;
}

int16_t leave(Program& program, SystemDateState& state, Window client, ScreenMode next) {
    const int16_t status = switch_screen(program, client, next);
    for (int i = 0; i < kDateButtonCount; ++i)
        if (const Window b = button(client, i)) ws::destroy_window(b);
    state.buttons_exist = 0;
    // run_command commits the date before each call of leave, so committed_year has been set by
    // then.
    if (program.store.calendar.week_shifted > 0) realign_week(program.store, state.committed_year);
    return status;
}

ScreenMode after_date(const Program& program, ScreenMode otherwise) {
    // A start-up that waits for the date gets control back, whatever screen the command asked for.
    return program.startup.startup_phase == kWaitingForDate ? ScreenMode::START : otherwise;
}

void step_date(Program& program, SystemDateState& state, Window client, int16_t step) {
    step_latest_day(program.store, step);
    state.last_command = step > 0 ? kDateIncrease : kDateDecrease;
    ws::invalidate(client, false);
}

int16_t run_command(Program& program, SystemDateState& state, Window client, int16_t id) {
    switch (id) {
    case kDateIncrease:
        state.focus_index = 1;
        step_date(program, state, client, 1);
        return 0;
    case kDateDecrease:
        state.focus_index = 2;
        step_date(program, state, client, -1);
        return 0;
    case kDateContinue:
        state.focus_index = 0;
        // A step whose paint has not come yet still leaves the date in range.
        commit_latest_day(program, state);
        program.startup.pending_update = 0;
        return leave(program, state, client, after_date(program, ScreenMode::TABLE_MENU));
    case kDateUpdate:
        state.focus_index = 3;
        commit_latest_day(program, state);
        if (program.store.settings.data_format > kNative) {
            program.startup.pending_update = kReloadWithoutUpdate;
            program.startup.same_slot_update = 2;
            return leave(program, state, client, ScreenMode::START);
        }
        // On cancel the screen stays as it is, with the date already committed.
        if (!choose_update(program)) return 0;
        return leave(program, state, client, after_date(program, ScreenMode::AUTOMATED_UPDATE));
    default: return 0;
    }
}

int16_t character(Program& program, SystemDateState& state, Window client, MsgParam mp1, MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    // A key sends a press and a release; acting on both would move the focus twice.
    if (flags & ws::KEY_UP) return 0;
    if (flags & ws::KEY_VIRTUAL) {
        switch (ws::char_vkey(mp2)) {
        case ws::VK_TAB:
        case ws::VK_PAGEUP:
        case ws::VK_UP:
        case ws::VK_RIGHT:
            // The focus runs in a ring: from 3 forward to 0, and below from 0 back to 3.
            state.focus_index = int16_t(state.focus_index == 3 ? 0 : state.focus_index + 1);
            ws::set_focus(button(client, state.focus_index));
            return 0;
        case ws::VK_PAGEDOWN:
        case ws::VK_LEFT:
        case ws::VK_DOWN:
            state.focus_index = int16_t(state.focus_index == 0 ? 3 : state.focus_index - 1);
            ws::set_focus(button(client, state.focus_index));
            return 0;
        case ws::VK_NEWLINE:
        case ws::VK_SPACE:
        case ws::VK_ENTER:
            // focus_index 2 gives id 122, the same command as a click on DECREASE.
            return run_command(program, state, client, int16_t(kDateContinue + state.focus_index));
        // A virtual key not handled here can still carry a character, so the test below gets its
        // turn.
        default: break;
        }
    }
    if (!(flags & ws::KEY_CHAR)) return 0;
    switch (ws::char_code(mp2)) {
    case 'C':
    case 'c':
    case 'X':
    case 'x': return run_command(program, state, client, kDateContinue);
    default: return 0;
    }
}

}  // namespace

int16_t system_date_screen(Program& program, SystemDateState& state, Window client, Msg msg, MsgParam mp1,
                           MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size:
        state.whole_paint_due = 1;
        // If a size change arrives before the buttons are made, there is nothing to move;
        // create_buttons works out their places itself.
        if (state.buttons_exist) place_buttons(program, client);
        return 0;
    case Msg::Paint: paint_system_date(program, state, client); return 0;
    case Msg::Command: return run_command(program, state, client, ws::low16s(mp1));
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

ScreenProc system_date_screen_proc(std::shared_ptr<SystemDateState> state) {
    // The lambda holds the shared pointer by value, so the state lives as long as any copy of the
    // procedure, and all copies share it.
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return system_date_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
