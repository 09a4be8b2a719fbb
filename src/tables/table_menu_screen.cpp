/*
 * Runs the table function menu: it builds the list and the buttons, and turns buttons, keys and
 * list events into commands. Buttons and keys meet in run_command, which steps the stock, opens
 * the modify dialogs or leaves for another screen; the list acts by itself, setting the current
 * table and opening its chart or listing. The chosen stock and table are kept in the program's
 * store, where the other screens find them, while the menu state holds only focus and paint
 * bookkeeping. Controls exist from create until leave, and the created flag keeps a size change
 * from placing them outside that span.
 */
#include "tables/table_menu_screen.h"

#include <algorithm>
#include <string>

#include "screens/common/button_screen_controls.h"
#include "shell/screen_switch.h"
#include "tables/table_menu_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// Characters of a table's name record shown in the list.
constexpr size_t kListNameLength = 27;

// The order is that of TableMenuCommand, counted from kNextSymbol: index 4, MODIFY SYMBOL, is
// command 105. Reordering one means reordering the other.
const char* const kButtonTexts[kButtonScreenButtons] = {
    "NEXT SYMBOL",     "PREV SYMBOL", "DISPLAY TABLE", "ADJUST DATE", "MODIFY SYMBOL",
    "HISTORICAL DATA", "DAILY DATA",  "MODIFY TABLE",  "EARNINGS",    "EXIT",
};

// The list is never wider than 46 character widths; the first, third and
// fifth button of each column are green, the others blue.
const ButtonScreenControls kControls{.list_id = kTableListId,
                                     .first_button = kNextSymbol,
                                     .button_texts = kButtonTexts,
                                     .list_characters = 46,
                                     .list_background = CLR_DARKBLUE,
                                     .button_background = {CLR_DARKGREEN, CLR_DARKBLUE}};

// The configured count may exceed what was loaded, so the smaller one wins: 30 configured and 25
// loaded give 25 rows, and a negative count gives none. This keeps fill_list inside the table
// vector.
int16_t table_rows(const Program& program) {
    const auto loaded = int32_t(program.store.tables.tables.size());
    return int16_t(std::clamp<int32_t>(program.store.settings.table_count, 0, loaded));
}

void fill_list(const Program& program, Window list) {
    const auto& tables = program.store.tables.tables;
    const int16_t rows = table_rows(program);
    for (int16_t t = 0; t < rows; ++t) {
        const char* name = tables[size_t(t)].name;
        // A name may fill its field without a terminator, so the search for one ends after 27
        // characters. Rows go in by table order because a list position is used directly as a
        // table index, both below and in list_notification.
        ws::list_insert(list, -1, std::string(name, std::find(name, name + kListNameLength, '\0')));
    }
    // Show the table chosen last, so that the chart and the listing are seen
    // to be of that table.
    const int16_t current = program.store.tables.current_table;
    // A current table outside the rows shown leaves the list without a selection made here.
    if (current >= 0 && current < rows) {
        ws::list_set_top(list, current);
        ws::list_select(list, current);
    }
}

// The keyboard focus follows the focus area and position.
void focus_control(const TableMenuState& state, Window client) {
    focus_button_screen(kControls, state.focus, client);
}

// The state survives from the last visit, so the focus, the last command and the paint flag are
// all set afresh. The focus can be given only after the controls are open.
int16_t create(Program& program, TableMenuState& state, Window client) {
    hide_client(client);
    restore_saved_window_size_once(program, client);
    open_button_screen(kControls, client, table_menu_frame(program), program.shell.char_width,
                       [&program](Window list) { fill_list(program, list); });
    ws::invalidate(client, false);
    state.focus = ButtonFocus{};
    state.last_command = 0;
    state.whole_paint_due = 1;
    // Set once the controls are open; until then a size message only marks the whole paint as due.
    state.created = 1;
    focus_control(state, client);
    return 0;
}

void destroy_controls(TableMenuState& state, Window client) {
    destroy_button_screen(kControls, client);
    state.created = 0;
}

// The switch comes first and its status is held while this screen's controls are destroyed. After
// that no caller may touch the controls, which is why the status has to be passed up.
int16_t leave(Program& program, TableMenuState& state, Window client, ScreenMode next) {
    const int16_t status = switch_screen(program, client, next);
    destroy_controls(state, client);
    return status;
}

int16_t run_command(Program& program, TableMenuState& state, Window client, int16_t id) {
    // Recorded before the command runs because the paint reads it: after any command other than
    // the two symbol steps, the next paint covers the whole client.
    state.last_command = id;
    StockCache& cache = program.store.cache;
    switch (id) {
    case kNextSymbol:
        cache.current_stock = int16_t(cache.current_stock + 1);
        ws::invalidate(client, false);
        return 0;
    case kPrevSymbol:
        cache.current_stock = int16_t(cache.current_stock - 1);
        ws::invalidate(client, false);
        return 0;
    case kDisplayTable: return leave(program, state, client, ScreenMode::TABLE_LISTING);
    case kAdjustDate: return leave(program, state, client, ScreenMode::SYSTEM_DATE);
    case kModifySymbol:
        // The dialogs take the keyboard focus, so it is handed back to the control that the state
        // names.
        modify_symbol(program, client);
        focus_control(state, client);
        return 0;
    case kHistoricalData: return leave(program, state, client, ScreenMode::HISTORICAL_DATA);
    case kDailyData: return leave(program, state, client, ScreenMode::DAILY_DATA);
    case kModifyTable: return leave(program, state, client, ScreenMode::COLUMN_EDITOR);
    case kEarningsCommand: return leave(program, state, client, ScreenMode::EARNINGS);
    case kExitCommand:
        program.startup.same_slot_update = 0;
        program.startup.pending_update = 0;
        return leave(program, state, client, ScreenMode::EXITING);
    default: return 0;
    }
}

int16_t command(Program& program, TableMenuState& state, Window client, MsgParam mp1, MsgParam mp2) {
    // While a dialog is up, commands are dropped, so the stock or the screen cannot change beneath
    // it; character applies the same test to keys.
    if (program.dialog.dialog_kind != 0) return 0;
    const int16_t id = button_screen_command(kControls, state.focus, mp1, mp2);
    return id ? run_command(program, state, client, id) : int16_t(0);
}

// The columns of all tables lie in one vector, columns_per_table to a table: with 8 columns each,
// table 3 starts at index 24. A negative table counts as the first. An index past the end gives 0,
// which is below kFirstComparisonCode and so leads to the chart.
int16_t first_column_code(const Program& program) {
    const Tables& t = program.store.tables;
    const size_t index = size_t(std::max<int32_t>(t.current_table, 0)) *
                         size_t(std::max<int16_t>(program.store.settings.columns_per_table, 0));
    return index < t.columns.size() ? t.columns[index].p0 : int16_t(0);
}

int16_t list_notification(Program& program, TableMenuState& state, Window client, MsgParam mp1,
                          MsgParam mp2) {
    if (ws::low16s(mp1) != kTableListId) return 0;
    switch (ws::high16(mp1)) {
    case ws::NOTIFY_SELECT: {
        state.focus.area = kFocusList;
        const int32_t selected = ws::list_selection(Window(mp2));
        // A negative selection means no row is selected, and the table chosen before stays
        // current.
        if (selected >= 0) program.store.tables.current_table = int16_t(selected);
        return 0;
    }
    case ws::NOTIFY_ENTER:
        state.focus.area = kFocusList;
        // The table opened is current_table as the last selection left it; the row is not read
        // again here. A first column code of 179 opens the chart, 180 the listing.
        return leave(program, state, client,
                     first_column_code(program) < kFirstComparisonCode ? ScreenMode::CHART
                                                                       : ScreenMode::TABLE_LISTING);
    default: return 0;
    }
}

int16_t character(Program& program, TableMenuState& state, Window client, MsgParam mp1, MsgParam mp2) {
    if (program.dialog.dialog_kind != 0) return 0;
    const ScreenKey key = screen_key(mp1, mp2);
    if (key.focus != FocusKey::kNone) {
        const int16_t id = apply_focus_key(state.focus, key.focus, kNextSymbol);
        // A focus key can also trigger a command. If that command left the screen, the controls
        // are already destroyed, so this returns before focus_control would reach for them.
        if (id != 0 && run_command(program, state, client, id) == kScreenSwitched) return kScreenSwitched;
        focus_control(state, client);
        return 0;
    }
    switch (key.character) {
    case 'N':
    case 'n': return run_command(program, state, client, kNextSymbol);
    case 'P':
    case 'p': return run_command(program, state, client, kPrevSymbol);
    case 'X':
    case 'x': return run_command(program, state, client, kExitCommand);
    default: return 0;
    }
}

}  // namespace

int16_t table_menu_screen(Program& program, TableMenuState& state, Window client, Msg msg, MsgParam mp1,
                          MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size:
        state.whole_paint_due = 1;
        // The shell can be resized while the controls do not exist; the flag above is set
        // regardless, and only the placing is skipped.
        if (state.created)
            place_button_screen(kControls, client, table_menu_frame(program), program.shell.char_width);
        return 0;
    case Msg::Paint: paint_table_menu(program, state, client); return 0;
    case Msg::Command: return command(program, state, client, mp1, mp2);
    case Msg::Control: return list_notification(program, state, client, mp1, mp2);
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

// The captured shared pointer keeps one state across all visits to the menu, which is why create
// has to reset it.
ScreenProc table_menu_screen_proc(std::shared_ptr<TableMenuState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return table_menu_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
