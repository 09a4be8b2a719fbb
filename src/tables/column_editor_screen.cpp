/*
 * Runs the screen on which the columns of the current table are edited, with a list of columns and
 * ten buttons. column_editor_screen passes window messages to their handlers; buttons, focus keys
 * and the letters A and X lead to start_item, which runs one item, a chain of items or the exit.
 * The handlers share ColumnEditorState: follow_column turns its current_column into the definition
 * index and code, and has to run again after the column changes. The colour picked in the graph
 * colour window arrives later, with a Paint message.
 */
#include "tables/column_editor_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screens/common/button_screen_controls.h"
#include "shell/screen_switch.h"
#include "tables/column_editor_parts.h"
#include "tables/column_parameters.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

const char* const kButtonTexts[kButtonScreenButtons] = {
    "TABLE NAME", "COLUMN TYPE", "COLUMN NAME", "MOV AVG TYPE", "MOV AVG TIME",
    "GRAPH TYPE", "GRAPH COLOR", "GRAPH SCALE", "OTHER",        "EXIT",
};

// The items a chain runs, in order, from COLUMN TYPE on.
constexpr int16_t kChainItems[] = {kColumnTypeItem, kColumnNameItem, kAverageTypeItem, kAverageTimeItem,
                                   kOtherItem,      kGraphTypeItem,  kGraphScaleItem,  kGraphColourItem};

// The list is never wider than 52 character widths; the first, third and
// fifth button of each column are dark red, the others brown.
const ButtonScreenControls kControls{.list_id = kColumnListId,
                                     .first_button = kTableNameItem,
                                     .button_texts = kButtonTexts,
                                     .list_characters = 52,
                                     .list_background = CLR_DARKRED,
                                     .button_background = {CLR_DARKRED, CLR_BROWN}};

int16_t columns_per_table(const Program& program) {
    return std::max<int16_t>(program.store.settings.columns_per_table, 0);
}

// The columns of the current table that the loaded tables hold.
int16_t list_rows(const Program& program) {
    // With 10 columns per table and 600 entries, table 59 starts at 590 and has 10 rows, while
    // table 60 would start at 600 and gets none. If only 595 entries were loaded, table 59 would
    // have 5 rows.
    const Tables& t = program.store.tables;
    const int32_t per_table = columns_per_table(program);
    const int64_t first = int64_t(t.current_table) * per_table;
    if (t.current_table < 0 || first >= int64_t(t.columns.size())) return 0;
    return int16_t(std::min<int64_t>(per_table, int64_t(t.columns.size()) - first));
}

// first is used only inside the loop, and list_rows gives 0 rows for a table outside the loaded
// ones, so a negative table number does no harm here.
void fill_list(const Program& program, Window list) {
    const Tables& t = program.store.tables;
    const size_t first = size_t(t.current_table) * size_t(columns_per_table(program));
    const int16_t rows = list_rows(program);
    for (int16_t c = 0; c < rows; ++c)
        ws::list_insert(list, -1, column_list_item(c, t.columns[first + size_t(c)]));
}

// The keyboard focus follows the focus area and position, unless the
// graph colour window is open: the keys belong to it then.
void focus_control(const Program& program, const ColumnEditorState& state, Window client) {
    if (program.dialog.dialog_kind != 0) return;
    focus_button_screen(kControls, state.focus, client);
}

// The definition index and code follow the current column.
void follow_column(Program& program, ColumnEditorState& state) {
    // Table 3, column 4 with 10 columns per table gives 34. The index must be stored before
    // edited_definition is called, since that reads it from the state; without a definition the
    // code becomes 0.
    state.current_definition =
        int16_t(program.store.tables.current_table * columns_per_table(program) + state.current_column);
    const ColumnDef* def = edited_definition(program, state);
    state.current_code = def ? def->p0 : int16_t(0);
}

int16_t create(Program& program, ColumnEditorState& state, Window client) {
    state.current_column = 0;
    state.colour_pending = 0;
    hide_client(client);
    const Window list =
        open_button_screen(kControls, client, column_editor_frame(program), program.shell.char_width,
                           [&program](Window l) { fill_list(program, l); });
    ws::list_set_top(list, 0);
    // The first column is the one being edited; show it chosen.
    state.refilling_list = 1;
    // While refilling_list is set, list_notification ignores what the list reports, so this
    // selection is not handled as a choice made by the user.
    ws::list_select(list, 0);
    state.refilling_list = 0;
    ws::invalidate(client, false);
    state.focus = ButtonFocus{};
    state.last_command = 0;
    state.created = 1;
    follow_column(program, state);
    focus_control(program, state, client);
    return 0;
}

void destroy_controls(ColumnEditorState& state, Window client) {
    destroy_button_screen(kControls, client);
    state.created = 0;
}

// The status of the switch is kept while the controls are destroyed and then handed up, because
// character has to know that the screen has changed.
int16_t leave_editor(Program& program, ColumnEditorState& state, Window client) {
    state.focus = ButtonFocus{kFocusRightButtons, 4};
    const int16_t status = switch_screen(program, client, ScreenMode::TABLE_MENU);
    destroy_controls(state, client);
    return status;
}

// False when the chain ends here, also when the user cancelled a dialog.
bool run_item(Program& program, ColumnEditorState& state, Window client, int16_t id) {
    program.dialog.cancelled = false;
    switch (id) {
    case kTableNameItem: return edit_table_name(program, state);
    case kColumnTypeItem: return edit_column_type(program, state);
    case kColumnNameItem: return edit_column_name(program, state, client);
    case kAverageTypeItem: return edit_average_type(program, state);
    case kAverageTimeItem: return edit_average_time(program, state);
    case kGraphTypeItem: return edit_graph_type(program, state);
    case kGraphColourItem: return edit_graph_colour(program, state);
    case kGraphScaleItem: return edit_graph_scale(program, state);
    case kOtherItem: return edit_other(program, state);
    default: return false;
    }
}

// Every item, and the chain, starts on the current column and marks the
// tables as changed.
int16_t start_item(Program& program, ColumnEditorState& state, Window client, int16_t id, bool chain) {
    follow_column(program, state);
    state.last_command = chain ? kChainMode : id;
    // Set before the item runs, so a cancelled item and the exit leave it set too;
    // write_table_file clears it.
    program.store.tables.tables_changed = 1;
    // The exit returns at once because the controls are gone by then and focus_control below would
    // have nothing to work on.
    if (id == kEditorExit) return leave_editor(program, state, client);
    if (chain) {
        // Each item sees the function the items before it chose.
        for (const int16_t item : kChainItems) {
            follow_column(program, state);
            if (!run_item(program, state, client, item)) break;
        }
        state.last_command = 0;
    } else {
        run_item(program, state, client, id);
    }
    focus_control(program, state, client);
    return 0;
}

int16_t command(Program& program, ColumnEditorState& state, Window client, MsgParam mp1, MsgParam mp2) {
    // A nonzero dialog_kind means a dialog still has the input, so no second item is started on
    // top of it.
    if (program.dialog.dialog_kind != 0) return 0;
    const int16_t id = button_screen_command(kControls, state.focus, mp1, mp2);
    return id ? start_item(program, state, client, id, false) : int16_t(0);
}

// A selection only changes the column that later items work on; it starts no item. Unlike command
// and character, this does not look at dialog_kind, so the column can change while the graph
// colour window is open, and take_graph_colour therefore goes by colour_definition instead of the
// current column.
int16_t list_notification(Program& program, ColumnEditorState& state, MsgParam mp1, MsgParam mp2) {
    if (ws::low16s(mp1) != kColumnListId || state.refilling_list) return 0;
    const uint16_t code = ws::high16(mp1);
    if (code != ws::NOTIFY_SELECT && code != ws::NOTIFY_ENTER) return 0;
    state.focus.area = kFocusList;
    const int32_t selected = ws::list_selection(Window(mp2));
    // A negative selection means that no row is chosen, and the column edited so far is kept.
    if (selected >= 0) state.current_column = int16_t(selected);
    follow_column(program, state);
    return 0;
}

int16_t character(Program& program, ColumnEditorState& state, Window client, MsgParam mp1, MsgParam mp2) {
    if (program.dialog.dialog_kind != 0) return 0;
    const ScreenKey key = screen_key(mp1, mp2);
    if (key.focus != FocusKey::kNone) {
        const int16_t id = apply_focus_key(state.focus, key.focus, kTableNameItem);
        // After a switch the controls of this screen no longer exist, so the focus must not be set
        // again.
        if (id != 0 && start_item(program, state, client, id, false) == kScreenSwitched)
            return kScreenSwitched;
        focus_control(program, state, client);
        return 0;
    }
    switch (key.character) {
    case 'A':
    case 'a': return start_item(program, state, client, kColumnTypeItem, true);
    case 'X':
    case 'x': return start_item(program, state, client, kEditorExit, false);
    default: return 0;
    }
}

// The graph colour window has closed: its colour goes into the column it
// was opened for, with the placement kept from then.
void take_graph_colour(Program& program, ColumnEditorState& state) {
    // The pending mark is cleared before the index check, so a colour is taken at most once for
    // each opening, even when its column is no longer among the loaded ones.
    if (!state.colour_pending) return;
    state.colour_pending = 0;
    std::vector<ColumnDef>& columns = program.store.tables.columns;
    if (state.colour_definition < 0 || size_t(state.colour_definition) >= columns.size()) return;
    // The pair is packed into p2 as colour x 100 + placement: colour 5 with placement 33 gives
    // 533.
    columns[size_t(state.colour_definition)].set_graph(program.dialog.request.value, state.kept_placement);
}

int16_t paint(Program& program, ColumnEditorState& state, Window client) {
    // This Paint serves as the notice that the colour window has closed, and nothing is drawn for
    // it. dialog_kind is reset before the client is invalidated, so the next Paint draws the
    // screen and commands are accepted again.
    if (program.dialog.dialog_kind == kColourClosingKind) {
        program.dialog.dialog_kind = 0;
        take_graph_colour(program, state);
        ws::invalidate(client, false);
        return 0;
    }
    paint_column_editor(program, client);
    return 0;
}

}  // namespace

// Relies on follow_column having stored the index for the current column. The column is checked
// against the table's width as well, because column 10 of table 3 would give 40, the first column
// of table 4. The pointer leads into the columns vector and is valid only until that is resized.
ColumnDef* edited_definition(Program& program, const ColumnEditorState& state) {
    Tables& t = program.store.tables;
    if (t.current_table < 0 || state.current_column < 0 ||
        state.current_column >= columns_per_table(program))
        return nullptr;
    const int16_t index = state.current_definition;
    if (index < 0 || size_t(index) >= t.columns.size()) return nullptr;
    return &t.columns[size_t(index)];
}

int16_t column_editor_screen(Program& program, ColumnEditorState& state, Window client, Msg msg,
                             MsgParam mp1, MsgParam mp2) {
    switch (msg) {
    case Msg::Create: return create(program, state, client);
    case Msg::Size:
        // Without controls, as after destroy_controls, there is nothing to place.
        if (state.created)
            place_button_screen(kControls, client, column_editor_frame(program), program.shell.char_width);
        return 0;
    case Msg::Paint: return paint(program, state, client);
    case Msg::Command: return command(program, state, client, mp1, mp2);
    case Msg::Control: return list_notification(program, state, mp1, mp2);
    case Msg::Char: return character(program, state, client, mp1, mp2);
    default: return 0;
    }
}

// The procedure holds a share of the state, so the state lives at least as long as the procedure
// and carries over from one message to the next.
ScreenProc column_editor_screen_proc(std::shared_ptr<ColumnEditorState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return column_editor_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
