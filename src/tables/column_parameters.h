#pragma once
// The arithmetic of the column editor: how a column's parameters become the
// starting values of its dialogs and how the chosen values go back into the
// parameters. No windows here.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/store.h"

namespace zqt {

// Characters of a table's or column's name record that the editor edits.
inline constexpr size_t kNameRecordLength = 27;

// Day windows are stored biased by this: 260 is the day itself.
inline constexpr int16_t kWindowBias = 260;

// The column list's item for column c (0-based): "[%2.2d] " with c + 1 and
// the 27 characters of the column's name.
std::string column_list_item(int column, const ColumnDef& def);

// The 27 characters of a name record (fewer when a NUL ends it early).
std::string name_record_text(const char* record);
// The record becomes the edited text up to its end (at most 27 characters,
// stopping at a NUL); the rest of the 27 characters is blank.
void set_name_record(char* record, std::string_view edited);

// COLUMN TYPE: the button of the code in "Select Function Type", 10 when
// that is below 1, 51 at most.
int16_t function_type_value(int16_t code);

// MOV AVG TYPE: the average type + 10 within 10..12; the chosen button
// replaces the type and keeps the time.
int16_t average_type_value(const ColumnDef& def);
void set_average_type_button(ColumnDef& def, int16_t button);
// MOV AVG TIME: the average time, 260 at most.
int16_t average_time_value(const ColumnDef& def);

// GRAPH TYPE: the two radio groups of "Select Graph Type" from the
// placement (vertical buttons 10..25, horizontal 26..28).
struct GraphTypeButtons {
    int16_t vertical = 10;
    int16_t horizontal = 26;
};
GraphTypeButtons graph_type_buttons(const ColumnDef& def);
void set_graph_type(ColumnDef& def, GraphTypeButtons chosen);

// GRAPH SCALE: p8 + 9 within 10..12.
int16_t graph_scale_value(int16_t p8);

// GRAPH COLOR: the graph colour, 0 when above 15.
int16_t graph_colour_value(const ColumnDef& def);

// A radio dialog's starting button: parameter + 10 within 10..last_button.
int16_t radio_value(int16_t parameter, int16_t last_button);

// Window steps on a window stored as start and end (biased by 260).
// Period: the window's length (1 if negative, 260 at most); afterwards the
// start is end - period + 1 within 1..260 and the end 260 at most.
int16_t window_period_value(int16_t start, int16_t end);
void set_window_period(int16_t& start, int16_t& end, int16_t period);
// Offset: 260 - end (260 if the end is negative); afterwards the end is
// 260 - offset and the start moves by as much, within 1..260; the end 260 at
// most.
int16_t window_offset_value(int16_t end);
void set_window_offset(int16_t& start, int16_t& end, int16_t offset);

}  // namespace zqt
