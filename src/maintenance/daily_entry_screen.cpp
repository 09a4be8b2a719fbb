#include "maintenance/daily_entry_screen.h"

#include "maintenance/daily_entry_parts.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

constexpr int32_t kListWidth = 335;
constexpr int32_t kSplitPercent = 50;

const char* const kButtonTexts[kDailyButtonCount] = {"NEXT GROUP", "PREV GROUP",   "LOG TO DISK",
                                                     "EXIT",       "MODIFY VALUE", "CANCEL"};

void focus_control(DailyEntryState& state, Window client) {
    ws::set_focus(ws::window_from_id(
        client, focused_entry_control(state.focus, kDailyRightButtons, kDailyListId, kDailyNextGroup)));
}

int16_t create(Program& program, DailyEntryState& state, Window client) {
    hide_client(client);
    const ScreenFrame f = entry_screen_frame(program);
    create_entry_buttons(client, kDailyNextGroup, kButtonTexts, kDailyButtonCount, f);
    const ControlRect l = entry_list_rect(f, kListWidth);
    const Window list = ws::create_control(client, ws::ControlKind::Container, kDailyListId, "", l.x,
                                           l.y, l.cx, l.cy, ws::STYLE_HIDDEN);
    ws::container_setup(list, kEntryListTitle,
                        {{"SYM#", ws::Align::Left},
                         {"SYMBOL", ws::Align::Left},
                         {"PRICE", ws::Align::Right},
                         {"VOLUME", ws::Align::Right}},
                        2, kSplitPercent);
    ws::container_set_rows(list, daily_row_count(program));
    state.created = 1;
    state.reopen = 0;
    fill_daily_group(program, state, client);
    show_client(client);
    ws::show_window(list, true);
    ws::invalidate(client, false);
    return 0;
}

int16_t leave(Program& program, DailyEntryState& state, Window client) {
    const int16_t status = switch_screen(program, client, ScreenMode::TABLE_MENU);
    destroy_entry_controls(client, kDailyListId, kDailyNextGroup, kDailyButtonCount);
    state.created = 0;
    return status;
}

void step_group(Program& program, DailyEntryState& state, Window client, int16_t id) {
    store_daily_values(program, state);
    int16_t& start = program.engine.group_start;
    if (id == kDailyNextGroup) {
        if (start + kDailyGroupLength < program.store.cache.stock_count) {
            start = int16_t(start + kDailyGroupLength);
            fill_daily_group(program, state, client);
        }
    } else if (start > 0) {
        // A group start left by the table listing need not be a multiple of
        // the group length: the previous group never starts before stock 1.
        start = int16_t(start > kDailyGroupLength ? start - kDailyGroupLength : 0);
        fill_daily_group(program, state, client);
    }
    state.focus = EntryFocus{kEntryLeftButtons, int16_t(id - kDailyNextGroup)};
    focus_control(state, client);
    ws::invalidate(client, false);
}

int16_t run_command(Program& program, DailyEntryState& state, Window client, int16_t id) {
    switch (id) {
    case kDailyNextGroup:
    case kDailyPrevGroup:
        step_group(program, state, client, id);
        return 0;
    case kDailyLogToDisk:
        log_daily_values(program, client);
        return 0;
    case kDailyExit:
        store_daily_values(program, state);
        state.focus = EntryFocus{kEntryLeftButtons, 3};
        return leave(program, state, client);
    case kDailyModifyValue:
        modify_daily_value(program, state, client);
        return 0;
    case kDailyCancel:
        state.focus = EntryFocus{kEntryRightButtons, 1};
        return leave(program, state, client);
    default: return 0;
    }
}

int16_t list_notification(DailyEntryState& state, MsgParam mp1, MsgParam mp2) {
    if (ws::low16s(mp1) != kDailyListId) return 0;
    if (ws::high16(mp1) == ws::NOTIFY_SELECT) {
        const int32_t row = ws::container_selection(Window(mp2));
        if (row >= 0) state.current_row = int16_t(row);
    }
    state.focus.area = kEntryList;
    return 0;
}

int16_t activate_focused(Program& program, DailyEntryState& state, Window client) {
    normalise_entry_focus(state.focus, kDailyRightButtons);
    if (state.focus.area == kEntryList) return 0;
    const int16_t id = state.focus.area == kEntryLeftButtons
                           ? int16_t(kDailyNextGroup + state.focus.index)
                           : int16_t(kDailyModifyValue + state.focus.index);
    return run_command(program, state, client, id);
}

int16_t character(Program& program, DailyEntryState& state, Window client, MsgParam mp1,
                  MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    if (flags & ws::KEY_UP) return 0;
    if (flags & ws::KEY_VIRTUAL) {
        const EntryKey key = entry_key_for(ws::char_vkey(mp2));
        if (key == EntryKey::kActivate) return activate_focused(program, state, client);
        if (key != EntryKey::kNone) {
            move_entry_focus(state.focus, key);
            focus_control(state, client);
            return 0;
        }
    }
    if (!(flags & ws::KEY_CHAR)) return 0;
    switch (entry_letter_for(ws::char_code(mp2))) {
    case EntryLetter::kNext: return run_command(program, state, client, kDailyNextGroup);
    case EntryLetter::kPrevious: return run_command(program, state, client, kDailyPrevGroup);
    case EntryLetter::kExit: return run_command(program, state, client, kDailyExit);
    default: return 0;
    }
}

}  // namespace

int16_t daily_entry_screen(Program& program, DailyEntryState& state, Window client, Msg msg,
                           MsgParam mp1, MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size:
        if (state.created)
            place_entry_controls(client, kDailyListId, kListWidth, kDailyNextGroup, kDailyButtonCount,
                                 entry_screen_frame(program));
        return 0;
    case Msg::Paint:
        paint_daily_entry(program, state, client);
        return 0;
    case Msg::Command: return run_command(program, state, client, ws::low16s(mp1));
    case Msg::Control: return list_notification(state, mp1, mp2);
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

ScreenProc daily_entry_screen_proc(std::shared_ptr<DailyEntryState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return daily_entry_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
