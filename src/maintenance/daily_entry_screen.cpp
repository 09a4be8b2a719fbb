/*
 * Routes the daily entry screen's messages to the shared entry screen helpers and to the routines
 * that fill, edit, store and log a group. Buttons and keys both end in run_command, a key being
 * turned into a command id first. Edits wait in the state until a group step or EXIT stores them.
 */
#include "maintenance/daily_entry_screen.h"

#include "maintenance/daily_entry_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// The order follows the command ids, so text i belongs to id 701 + i.
const char* const kButtonTexts[kDailyButtonCount] = {"NEXT GROUP", "PREV GROUP",   "LOG TO DISK",
                                                     "EXIT",       "MODIFY VALUE", "CANCEL"};

const EntryScreenShape kShape{.list_id = kDailyListId,
                              .first_button = kDailyNextGroup,
                              .button_count = kDailyButtonCount,
                              .right_buttons = kDailyRightButtons,
                              .exit_command = kDailyExit,
                              .list_width = 335,
                              .split_percent = 50,
                              .button_texts = kButtonTexts,
                              .columns = {{"SYM#", ws::Align::Left},
                                          {"SYMBOL", ws::Align::Left},
                                          {"PRICE", ws::Align::Right},
                                          {"VOLUME", ws::Align::Right}}};

// The controls come first because the filling looks the list up by its id under the client window.
int16_t create(Program& program, DailyEntryState& state, Window client) {
    const Window list = create_entry_controls(program, state, kShape, client, daily_row_count(program));
    fill_daily_group(program, state, client);
    show_entry_controls(client, list);
    return 0;
}

int16_t leave(Program& program, DailyEntryState& state, Window client) {
    return leave_entry_screen(program, state, kShape, client);
}

void step_group(Program& program, DailyEntryState& state, Window client, int16_t id) {
    // Must run before group_start moves, or the edits would be stored under the stocks of another
    // group.
    store_daily_values(program, state);
    int16_t& start = program.engine.group_start;
    if (id == kDailyNextGroup) {
        // With 1040 stocks and a start of 520 the sum is not below the count, so the group stays.
        // With 1041 the start becomes 1040 and the new group holds one stock.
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
    // Ids 701 and 702 give left buttons 0 and 1, so the focus lands on the button of the command
    // even when the group did not change.
    state.focus = EntryFocus{kEntryLeftButtons, int16_t(id - kDailyNextGroup)};
    focus_entry_control(state, kShape, client);
    ws::invalidate(client, false);
}

int16_t run_command(Program& program, DailyEntryState& state, Window client, int16_t id) {
    switch (id) {
    case kDailyNextGroup:
    case kDailyPrevGroup: step_group(program, state, client, id); return 0;
    case kDailyLogToDisk: log_daily_values(program, client); return 0;
    case kDailyExit:
        store_daily_values(program, state);
        // EXIT is the fourth left button, hence index 3.
        state.focus = EntryFocus{kEntryLeftButtons, 3};
        return leave(program, state, client);
    case kDailyModifyValue: modify_daily_value(program, state, client); return 0;
    // Leaves without storing, so edits made since the last store do not reach the records. The
    // next creation fills the rows again and clears their marks.
    case kDailyCancel:
        state.focus = EntryFocus{kEntryRightButtons, 1};
        return leave(program, state, client);
    default: return 0;
    }
}

int16_t list_notification(DailyEntryState& state, MsgParam mp1, MsgParam mp2) {
    const int32_t row = entry_list_notification(state, kShape, mp1, mp2);
    // A negative result names no row, and the current one is kept.
    if (row >= 0) state.current_row = int16_t(row);
    return 0;
}

}  // namespace

int16_t daily_entry_screen(Program& program, DailyEntryState& state, Window client, Msg msg, MsgParam mp1,
                           MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size: place_entry_screen(program, state, kShape, client); return 0;
    case Msg::Paint: paint_daily_entry(program, state, client); return 0;
    case Msg::Command: return run_command(program, state, client, ws::low16s(mp1));
    case Msg::Control: return list_notification(state, mp1, mp2);
    case Msg::Char:
        // An id that run_command does not know falls to its default and does nothing.
        return run_command(program, state, client, entry_key_command(state, kShape, client, mp1, mp2));
    default: return 0;
    }
}

const EntryScreenShape& daily_entry_shape() { return kShape; }

ScreenProc daily_entry_screen_proc(std::shared_ptr<DailyEntryState> state) {
    // The captured shared pointer keeps the state alive as long as the procedure exists, so it
    // outlasts a single visit.
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return daily_entry_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
