#include "maintenance/historical_data_screen.h"

#include "maintenance/historical_data_parts.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

constexpr int32_t kListWidth = 330;
constexpr int32_t kSplitPercent = 42;

const char* const kButtonTexts[kHistoryButtonCount] = {
    "NEXT SYMBOL",  "PREV SYMBOL", "LOG TO DISK",  "CANCEL",
    "MODIFY VALUE", "SPLIT",       "DISTRIBUTION", "EXIT"};

void focus_control(HistoricalDataState& state, Window client) {
    ws::set_focus(ws::window_from_id(client, focused_entry_control(state.focus, kHistoryRightButtons,
                                                                   kHistoryListId, kHistoryNextSymbol)));
}

int16_t create(Program& program, HistoricalDataState& state, Window client) {
    hide_client(client);
    const ScreenFrame f = entry_screen_frame(program);
    create_entry_buttons(client, kHistoryNextSymbol, kButtonTexts, kHistoryButtonCount, f);
    const ControlRect l = entry_list_rect(f, kListWidth);
    const Window list = ws::create_control(client, ws::ControlKind::Container, kHistoryListId, "",
                                           l.x, l.y, l.cx, l.cy, ws::STYLE_HIDDEN);
    ws::container_setup(list, kEntryListTitle,
                        {{"DAY", ws::Align::Right},
                         {"DATE  ", ws::Align::Right},
                         {"PRICE", ws::Align::Right},
                         {"VOLUME", ws::Align::Right}},
                        2, kSplitPercent);
    ws::container_set_rows(list, kEntryRows);
    state.created = 1;
    state.reopen = 0;
    load_history(program, state, client, program.store.cache.current_stock);
    show_client(client);
    ws::show_window(list, true);
    ws::invalidate(client, false);
    return 0;
}

int16_t leave(Program& program, HistoricalDataState& state, Window client) {
    const int16_t status = switch_screen(program, client, ScreenMode::TABLE_MENU);
    destroy_entry_controls(client, kHistoryListId, kHistoryNextSymbol, kHistoryButtonCount);
    state.created = 0;
    return status;
}

void step_symbol(Program& program, HistoricalDataState& state, Window client, int16_t id) {
    store_history(program, state);
    const int16_t step = id == kHistoryNextSymbol ? 1 : -1;
    load_history(program, state, client, int16_t(program.store.cache.current_stock + step));
    state.focus = EntryFocus{kEntryLeftButtons, int16_t(id - kHistoryNextSymbol)};
    focus_control(state, client);
    ws::invalidate(client, false);
}

int16_t run_command(Program& program, HistoricalDataState& state, Window client, int16_t id) {
    switch (id) {
    case kHistoryNextSymbol:
    case kHistoryPrevSymbol:
        step_symbol(program, state, client, id);
        return 0;
    case kHistoryLogToDisk:
        log_history(program, state, client);
        return 0;
    case kHistoryCancel:
        state.focus = EntryFocus{kEntryLeftButtons, 3};
        return leave(program, state, client);
    case kHistoryModifyValue:
        modify_history_value(program, state, client);
        return 0;
    case kHistorySplit:
        split_history(program, state, client);
        return 0;
    case kHistoryDistribution:
        distribute_history(program, state, client);
        return 0;
    case kHistoryExit:
        store_history(program, state);
        state.focus = EntryFocus{kEntryRightButtons, 3};
        return leave(program, state, client);
    default: return 0;
    }
}

int16_t list_notification(Program& program, HistoricalDataState& state, MsgParam mp1,
                          MsgParam mp2) {
    if (ws::low16s(mp1) != kHistoryListId) return 0;
    if (ws::high16(mp1) == ws::NOTIFY_SELECT) {
        const Window list = Window(mp2);
        const int32_t row = ws::container_selection(list);
        if (row >= 0)
            state.current_row = row_of_day_text(program.store.calendar, ws::container_cell(list, row, 0));
    }
    state.focus.area = kEntryList;
    return 0;
}

int16_t activate_focused(Program& program, HistoricalDataState& state, Window client) {
    normalise_entry_focus(state.focus, kHistoryRightButtons);
    if (state.focus.area == kEntryList) return 0;
    const int16_t first = state.focus.area == kEntryLeftButtons ? kHistoryNextSymbol : kHistoryModifyValue;
    return run_command(program, state, client, int16_t(first + state.focus.index));
}

int16_t character(Program& program, HistoricalDataState& state, Window client, MsgParam mp1,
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
    case EntryLetter::kNext: return run_command(program, state, client, kHistoryNextSymbol);
    case EntryLetter::kPrevious: return run_command(program, state, client, kHistoryPrevSymbol);
    case EntryLetter::kExit: return run_command(program, state, client, kHistoryExit);
    default: return 0;
    }
}

}  // namespace

int16_t historical_data_screen(Program& program, HistoricalDataState& state, Window client, Msg msg,
                               MsgParam mp1, MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size:
        if (state.created)
            place_entry_controls(client, kHistoryListId, kListWidth, kHistoryNextSymbol,
                                 kHistoryButtonCount, entry_screen_frame(program));
        return 0;
    case Msg::Paint:
        paint_historical_data(program, state, client);
        return 0;
    case Msg::Command: return run_command(program, state, client, ws::low16s(mp1));
    case Msg::Control: return list_notification(program, state, mp1, mp2);
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

ScreenProc historical_data_screen_proc(std::shared_ptr<HistoricalDataState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return historical_data_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
