/*
 * Handles the messages of the historical data screen and ties its buttons and list to the
 * functions that load, edit, log and store the history. Creation builds the controls and loads the
 * current stock; afterwards button commands and translated keys both run through run_command.
 * Stepping to another stock and EXIT store the buffers first, while CANCEL leaves without storing
 * them. One state object, held by the screen procedure, carries the buffers, current row and focus
 * between messages.
 */
#include "maintenance/historical_data_screen.h"

#include "maintenance/historical_data_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// The order must match the command ids from kHistoryNextSymbol on, because a button's position
// stands for its id.
const char* const kButtonTexts[kHistoryButtonCount] = {"NEXT SYMBOL",  "PREV SYMBOL",  "LOG TO DISK",
                                                       "CANCEL",       "MODIFY VALUE", "SPLIT",
                                                       "DISTRIBUTION", "EXIT"};

const EntryScreenShape kShape{.list_id = kHistoryListId,
                              .first_button = kHistoryNextSymbol,
                              .button_count = kHistoryButtonCount,
                              .right_buttons = kHistoryRightButtons,
                              .exit_command = kHistoryExit,
                              .list_width = 330,
                              .split_percent = 42,
                              .button_texts = kButtonTexts,
                              .columns = {{"DAY", ws::Align::Right},
                                          {"DATE  ", ws::Align::Right},
                                          {"PRICE", ws::Align::Right},
                                          {"VOLUME", ws::Align::Right}}};

// The rows are loaded before the controls are shown, so the list appears already filled.
int16_t create(Program& program, HistoricalDataState& state, Window client) {
    const Window list = create_entry_controls(program, state, kShape, client, kEntryRows);
    load_history(program, state, client, program.store.cache.current_stock);
    show_entry_controls(client, list);
    return 0;
}

int16_t leave(Program& program, HistoricalDataState& state, Window client) {
    return leave_entry_screen(program, state, kShape, client);
}

// Storing comes first because load_history replaces the buffers with those of the other stock.
void step_symbol(Program& program, HistoricalDataState& state, Window client, int16_t id) {
    store_history(program, state);
    const int16_t step = id == kHistoryNextSymbol ? 1 : -1;
    load_history(program, state, client, int16_t(program.store.cache.current_stock + step));
    // The ids give the position in the left group: 601 is button 0 and 602 is button 1, so the
    // focus stays on the button that was used.
    state.focus = EntryFocus{kEntryLeftButtons, int16_t(id - kHistoryNextSymbol)};
    focus_entry_control(state, kShape, client);
    // The heading shows the stock's number and symbol and has to be painted again for the new one.
    ws::invalidate(client, false);
}

int16_t run_command(Program& program, HistoricalDataState& state, Window client, int16_t id) {
    switch (id) {
    case kHistoryNextSymbol:
    case kHistoryPrevSymbol: step_symbol(program, state, client, id); return 0;
    case kHistoryLogToDisk: log_history(program, state, client); return 0;
    case kHistoryCancel:
        // Position 3 is CANCEL, the fourth button on the left. There is no store_history here, so
        // the buffers do not reach the record.
        state.focus = EntryFocus{kEntryLeftButtons, 3};
        return leave(program, state, client);
    case kHistoryModifyValue: modify_history_value(program, state, client); return 0;
    case kHistorySplit: split_history(program, state, client); return 0;
    case kHistoryDistribution: distribute_history(program, state, client); return 0;
    case kHistoryExit:
        store_history(program, state);
        // EXIT is the last of the four buttons on the right, again position 3.
        state.focus = EntryFocus{kEntryRightButtons, 3};
        return leave(program, state, client);
    default: return 0;
    }
}

// Finds the day through the DAY text of the selected row instead of using the list's row number
// directly. A negative result leaves current_row alone; otherwise it becomes the row that the next
// edit, split or distribution works on.
int16_t list_notification(Program& program, HistoricalDataState& state, MsgParam mp1, MsgParam mp2) {
    const int32_t row = entry_list_notification(state, kShape, mp1, mp2);
    if (row >= 0)
        state.current_row =
            row_of_day_text(program.store.calendar, ws::container_cell(Window(mp2), row, 0));
    return 0;
}

}  // namespace

int16_t historical_data_screen(Program& program, HistoricalDataState& state, Window client, Msg msg,
                               MsgParam mp1, MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size: place_entry_screen(program, state, kShape, client); return 0;
    case Msg::Paint: paint_historical_data(program, state, client); return 0;
    case Msg::Command: return run_command(program, state, client, ws::low16s(mp1));
    case Msg::Control: return list_notification(program, state, mp1, mp2);
    case Msg::Char:
        // A key is turned into a command id and takes the same path as a button; an id that
        // run_command does not know does nothing.
        return run_command(program, state, client, entry_key_command(state, kShape, client, mp1, mp2));
    default: return 0;
    }
}

const EntryScreenShape& historical_data_shape() { return kShape; }

// The procedure holds a share of the state, so the state lives as long as any copy of the
// procedure, and all copies work on the same one.
ScreenProc historical_data_screen_proc(std::shared_ptr<HistoricalDataState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return historical_data_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
