// The column editor's items other than OTHER: the table and column names,
// the function, the moving average and the graph settings.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/dialog_id.h"
#include "engine/function_table.h"
#include "screens/common/colour_control.h"
#include "shell/dialog_kind.h"
#include "shell/zqt_dlg.h"
#include "tables/column_editor_parts.h"
#include "tables/column_parameters.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int16_t kTableNameDialog = template_number(DialogId::kTableName);
constexpr int16_t kFunctionTypeDialog = template_number(DialogId::kFunctionType);
constexpr int16_t kColumnNameDialog = template_number(DialogId::kColumnName);
constexpr int16_t kAverageTypeDialog = template_number(DialogId::kAverageType);
constexpr int16_t kAverageTimeDialog = template_number(DialogId::kAverageTime);
constexpr int16_t kGraphTypeDialog = template_number(DialogId::kGraphType);
constexpr int16_t kGraphScaleDialog = template_number(DialogId::kGraphScale);

// Both name dialogs take their text through this one entry field; its size equals
// kNameRecordLength, so a full record fits.
constexpr int16_t kNameField = 15;
constexpr int16_t kNameFieldSize = 27;

// Comparisons are neither smoothed nor drawn as graphs, so the moving
// average and graph items leave them alone.
bool is_comparison(int16_t code) { return in_comparison_range(code); }

// The name dialogs: the record's 27 characters go into the field, the
// edited text replaces them (a cancelled dialog gives the old text back).
bool edit_name_record(Program& program, char* record, int16_t kind, int16_t template_id) {
    DialogState& d = program.dialog;
    // The text has to be copied out before the next line blanks the record, or the dialog would
    // open on an empty name.
    d.text_buffer = name_record_text(record);
    set_name_record(record, "");
    d.dialog_kind = kind;
    d.request.first_field_id = kNameField;
    d.request.first_field_size = kNameFieldSize;
    const bool accepted = run_modal_dialog(program, template_id);
    // Runs after a cancel too, because the record was blanked above and would otherwise stay
    // empty.
    set_name_record(record, d.text_buffer);
    return accepted;
}

}  // namespace

// Once a dialog has been cancelled, this hands back the value it was given without opening
// anything, so a run of questions such as edit_other's falls through to its end. The result alone
// does not tell a cancel from an unchanged choice; callers that care look at dialog.cancelled.
int16_t ask_radio(Program& program, int16_t template_id, int16_t kind, int16_t value) {
    DialogState& d = program.dialog;
    if (d.cancelled) return value;
    d.dialog_kind = kind;
    d.request.minimum = 10;
    d.request.value = value;
    run_modal_dialog(program, template_id);
    return d.request.value;
}

// Works like ask_radio for a stepped number: the limits go into the shared request, the dialog
// changes request.value in place, and an earlier cancel returns the starting value at once.
int16_t ask_steps(Program& program, int16_t template_id, const SteppingRequest& request) {
    DialogState& d = program.dialog;
    if (d.cancelled) return request.value;
    DialogRequest& r = d.request;
    d.dialog_kind = request.kind;
    r.value = request.value;
    r.minimum = request.minimum;
    r.maximum = request.maximum;
    // A negative big step leaves the one from the dialog before in the request, which
    // change_column relies on.
    if (request.big_step >= 0) r.big_step = request.big_step;
    r.display_id = request.display_id;
    run_modal_dialog(program, template_id);
    return r.value;
}

bool edit_table_name(Program& program, ColumnEditorState&) {
    Tables& tables = program.store.tables;
    const int16_t t = tables.current_table;
    // A table index outside the store leaves nothing to edit and counts as done, not as a cancel.
    if (t < 0 || size_t(t) >= tables.tables.size()) return true;
    return edit_name_record(program, tables.tables[size_t(t)].name, kTableNameKind, kTableNameDialog);
}

bool edit_column_type(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    if (!def) return true;
    DialogState& d = program.dialog;
    // The starting button comes from the code saved when the item started, not from p0 as it
    // stands now.
    d.request.value = function_type_value(state.current_code);
    d.request.minimum = 10;
    d.request.maximum = kLastFunctionButton;
    d.dialog_kind = kFunctionTypeKind;
    // A cancel returns before the column has been touched.
    if (!run_modal_dialog(program, kFunctionTypeDialog)) return false;
    // An empty column had no window: the new function starts without one.
    if (is_code(state.current_code, FunctionCode::kEnd) ||
        is_code(state.current_code, FunctionCode::kNull)) {
        // Read as a window's start and end, 260 and 260 give period 1 and offset 0, which is the
        // day itself. The test uses the old code, so changing one real function into another keeps
        // p6 and p7.
        def->p6 = kWindowBias;
        def->p7 = kWindowBias;
    }
    // A button without a function gives a negative code, and the column then keeps its old p0.
    const int16_t code = code_of_button(d.request.value);
    if (code >= 0) def->p0 = code;
    return true;
}

bool edit_column_name(Program& program, ColumnEditorState& state, ws::Window client) {
    ColumnDef* def = edited_definition(program, state);
    if (!def) return true;
    const bool accepted = edit_name_record(program, def->name, kColumnNameKind, kColumnNameDialog);
    // The list holds its own copy of the text, so it is rebuilt from the record here. This also
    // happens after a cancel, since edit_name_record rewrites the record either way.
    ws::list_set_item_text(ws::window_from_id(client, kColumnListId), state.current_column,
                           column_list_item(state.current_column, *def));
    return accepted;
}

bool edit_average_type(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    // A missing definition and a comparison column are both answered like a cancel, with false and
    // no dialog.
    if (!def || is_comparison(state.current_code)) return false;
    DialogState& d = program.dialog;
    d.request.value = average_type_value(*def);
    d.request.minimum = 10;
    d.request.maximum = 12;
    d.dialog_kind = kAverageTypeKind;
    if (!run_modal_dialog(program, kAverageTypeDialog)) return false;
    // Only an accepted button reaches the column; 10, 11 and 12 become types 0, 1 and 2.
    set_average_type_button(*def, d.request.value);
    return true;
}

bool edit_average_time(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    if (!def || is_comparison(state.current_code)) return false;
    // The time runs from 0 to 260 with a big step of 10. ask_steps returns a number after a cancel
    // as well, so the flag must be checked before the time is stored.
    const int16_t time = ask_steps(program, kAverageTimeDialog,
                                   SteppingRequest{kDaysKind, average_time_value(*def), 0, 260, 10});
    if (program.dialog.cancelled) return false;
    def->set_average_time(time);
    return true;
}

bool edit_graph_type(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    if (!def || is_comparison(state.current_code)) return false;
    DialogState& d = program.dialog;
    // One request carries both radio groups: the vertical button travels in value and the
    // horizontal one in big_step, which is no step width here. The limits 10 and 25 cover the
    // vertical group only; the horizontal buttons start at 26.
    const GraphTypeButtons start = graph_type_buttons(*def);
    d.request.value = start.vertical;
    d.request.big_step = start.horizontal;
    d.request.minimum = 10;
    d.request.maximum = 25;
    d.dialog_kind = kGraphTypeKind;
    if (!run_modal_dialog(program, kGraphTypeDialog)) return false;
    // The two answers are read back from the same two request fields and stored together as one
    // placement.
    set_graph_type(*def, GraphTypeButtons{d.request.value, d.request.big_step});
    return true;
}

bool edit_graph_scale(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    if (!def || is_comparison(state.current_code)) return false;
    DialogState& d = program.dialog;
    d.request.value = graph_scale_value(def->p8);
    d.request.minimum = 10;
    d.request.maximum = 12;
    d.dialog_kind = kGraphScaleKind;
    if (!run_modal_dialog(program, kGraphScaleDialog)) return false;
    // Undoes graph_scale_value: p8 = 2 opens on button 11, and button 11 stores 2 again. A p8 of 0
    // opens on button 10, so accepting it unchanged stores 1.
    def->p8 = int16_t(d.request.value - 9);
    return true;
}

bool edit_graph_colour(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    if (!def || is_comparison(state.current_code)) return false;
    DialogRequest& r = program.dialog.request;
    // Placement and definition are noted before the window opens, because the colour is stored
    // only after this function has returned, when the current column may be another one.
    state.kept_placement = def->graph_placement();
    state.colour_definition = state.current_definition;
    r.value = graph_colour_value(*def);
    r.minimum = 0;
    r.maximum = 15;
    r.display_id = 13;
    r.big_step = 3;
    // The window stays open after this returns; the screen's paint stores
    // the colour once the window has closed.
    state.colour_pending = open_graph_colour_dialog(program) != ws::NO_WINDOW ? 1 : 0;
    return true;
}

}  // namespace zqt
