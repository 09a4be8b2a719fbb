#pragma once
// The pieces of the column editor that live in files of their own.
#include <cstdint>

#include "engine/function_table.h"
#include "screens/common/button_screen_layout.h"
#include "tables/column_editor_screen.h"

namespace zqt {

// The definition being edited; nullptr when the current table and column
// lie outside the loaded tables.
ColumnDef* edited_definition(Program& program, const ColumnEditorState& state);

// The items. Each returns whether a chain goes on with the next item.
bool edit_table_name(Program& program, ColumnEditorState& state);
bool edit_column_type(Program& program, ColumnEditorState& state);
bool edit_column_name(Program& program, ColumnEditorState& state, ws::Window client);
bool edit_average_type(Program& program, ColumnEditorState& state);
bool edit_average_time(Program& program, ColumnEditorState& state);
bool edit_graph_type(Program& program, ColumnEditorState& state);
bool edit_graph_scale(Program& program, ColumnEditorState& state);
bool edit_graph_colour(Program& program, ColumnEditorState& state);
bool edit_other(Program& program, ColumnEditorState& state);
// Whether OTHER asks parameter `p` of a function row for this column.
bool parameter_asked(const Parameter& p, const ColumnDef& def);

// The dialogs of an item. Once one of them is cancelled (DialogState's
// cancelled flag, cleared as each item starts) the later ones do not open
// and give back the value they were given.
// A radio dialog starting on button `value`; returns the chosen button.
int16_t ask_radio(Program& program, int16_t template_id, int16_t kind, int16_t value);
// A stepping dialog; returns the chosen value. big_step below 0 keeps the
// step the request already holds.
struct SteppingRequest {
    int16_t kind = 0;
    int16_t value = 0;
    int16_t minimum = 0;
    int16_t maximum = 0;
    int16_t big_step = -1;
    int16_t display_id = 13;
};
int16_t ask_steps(Program& program, int16_t template_id, const SteppingRequest& request);

// Paints the title boxes of the screen.
void paint_column_editor(Program& program, ws::Window client);

// The client area in frame units, as the table screens lay it out.
ScreenFrame column_editor_frame(const Program& program);

}  // namespace zqt
