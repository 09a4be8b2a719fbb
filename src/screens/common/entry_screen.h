#pragma once
// The screen handling both quote entry screens share: their state, the
// creation and placing of the list and the buttons, the focus, the keys and
// the stock values dialog on one row. Each screen describes itself with an
// EntryScreenShape and keeps only what differs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/common/daily_entry_common.h"
#include "shell/program.h"

namespace zqt {

// What both entry screens keep while the program runs.
struct EntryScreenState {
    EntryFocus focus;         // the list has the focus at first
    int16_t current_row = 0;  // the row MODIFY VALUE edits
    int16_t reopen = 0;       // the next paint opens the entry dialog again
    int16_t created = 0;      // the list and the buttons exist
    // One entry per row: the entered price (hundredths) and volume (shares).
    std::vector<int32_t> entered_price = std::vector<int32_t>(kEntryRows, 0);
    std::vector<int32_t> entered_volume = std::vector<int32_t>(kEntryRows, 0);
};

// One entry screen's list and buttons.
struct EntryScreenShape {
    int16_t list_id = 0;
    // The left column from first_button, the right one from first_button + 4;
    // N runs the first button and P the second.
    int16_t first_button = 0;
    int button_count = 0;
    int right_buttons = 0;
    int16_t exit_command = 0;  // what X runs
    int32_t list_width = 0;
    int32_t split_percent = 0;
    const char* const* button_texts = nullptr;
    std::vector<ws::ContainerColumn> columns;
};

// Gives the focus to the focused control (normalising the focus first).
void focus_entry_control(EntryScreenState& state, const EntryScreenShape& shape, ws::Window client);

// Hides the client and creates the buttons and the list of rows rows, still
// hidden; the state counts as created and no dialog waits to reopen.
ws::Window create_entry_controls(const Program& program, EntryScreenState& state,
                                 const EntryScreenShape& shape, ws::Window client, int32_t rows);
// Shows the client and the list once the rows are filled.
void show_entry_controls(ws::Window client, ws::Window list);
// Moves and sizes the controls to the current client size, once created.
void place_entry_screen(const Program& program, const EntryScreenState& state,
                        const EntryScreenShape& shape, ws::Window client);
// Back to the table function menu; the controls go.
int16_t leave_entry_screen(Program& program, EntryScreenState& state, const EntryScreenShape& shape,
                           ws::Window client);

// A notification of the list puts the focus there; a selection gives the
// selected row, anything else -1.
int32_t entry_list_notification(EntryScreenState& state, const EntryScreenShape& shape, ws::MsgParam mp1,
                                ws::MsgParam mp2);
// A key on the screen: the focus keys move the focus at once; the command a
// key runs (activating the focused button, N, P or X) is returned, 0 for none.
int16_t entry_key_command(EntryScreenState& state, const EntryScreenShape& shape, ws::Window client,
                          ws::MsgParam mp1, ws::MsgParam mp2);

// Paints the frame and the three panels, lets draw_texts write the screen's
// own texts, heads the centre panel and gives the focus to the focused
// control. True when the entry dialog is to open again (the flag is cleared).
using EntryPanelTexts = std::function<void(ws::PresentationSpace&, const EntryPanelPlaces&, int32_t)>;
bool paint_entry_screen(Program& program, EntryScreenState& state, const EntryScreenShape& shape,
                        ws::Window client, int32_t centre_outer_right, int32_t centre_inner_right,
                        const EntryPanelTexts& draw_texts);

// Shows a row's entered price and volume in the list.
void write_entry_values(const EntryScreenState& state, ws::Window list, int row);
// Runs the stock values dialog template_id of kind on row's price and
// volume, keeps what was typed and shows it; returns how the dialog closed.
int16_t edit_entry_row(Program& program, EntryScreenState& state, const EntryScreenShape& shape,
                       ws::Window client, int row, int16_t template_id, int16_t kind,
                       const std::string& caption);
// After the dialog closed: BACK edits the row before, FORWARD the next one
// when next_row_exists, both by reopening the dialog at the next paint; the
// list highlights the row the dialog edits next.
void follow_entry_dialog(EntryScreenState& state, const EntryScreenShape& shape, ws::Window client,
                         int16_t closed, int row, bool next_row_exists);

}  // namespace zqt
