/*
 * Runs a screen made of a list between two button columns, from creating its controls to
 * destroying them. Controls are created hidden so that the caller can fill the rows before
 * show_entry_controls reveals them. Entered prices and volumes live in two vectors of the state,
 * indexed by row, and the list cells are written from those. After edit_entry_row, its result goes
 * to follow_entry_dialog, which may choose a neighbouring row and set reopen; the next
 * paint_entry_screen then returns true, telling the caller to open the dialog again for
 * current_row.
 */
#include "screens/common/entry_screen.h"

#include "shell/screen_switch.h"
#include "shell/zqt_dlg.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

// Both lists show the price and the volume in their last two columns.
constexpr int32_t kPriceColumn = 2;
constexpr int32_t kVolumeColumn = 3;
// The first two columns form the left pane of the split bar.
constexpr int32_t kSplitAfter = 2;

}  // namespace

// state.focus may change here: focused_entry_control takes it by reference and brings it back into
// range before giving the id.
void focus_entry_control(EntryScreenState& state, const EntryScreenShape& shape, ws::Window client) {
    ws::set_focus(ws::window_from_id(client, focused_entry_control(state.focus, shape.right_buttons,
                                                                   shape.list_id, shape.first_button)));
}

// The list is returned so that the caller can fill its cells and then pass it to
// show_entry_controls. The state already counts as created by then, so place_entry_screen acts on
// the controls even while they are hidden.
ws::Window create_entry_controls(const Program& program, EntryScreenState& state,
                                 const EntryScreenShape& shape, ws::Window client, int32_t rows) {
    hide_client(client);
    const ScreenFrame f = entry_screen_frame(program);
    create_entry_buttons(client, shape.first_button, shape.button_texts, shape.button_count, f);
    const ControlRect l = entry_list_rect(f, shape.list_width);
    const ws::Window list = ws::create_control(client, ws::ControlKind::Container, shape.list_id, "", l.x,
                                               l.y, l.cx, l.cy, ws::STYLE_HIDDEN);
    ws::container_setup(list, kEntryListTitle, shape.columns, kSplitAfter, shape.split_percent);
    ws::container_set_rows(list, rows);
    state.created = 1;
    // Drops a request left from an earlier visit; otherwise the first paint would report that a
    // dialog has to open.
    state.reopen = 0;
    return list;
}

void show_entry_controls(ws::Window client, ws::Window list) {
    show_client(client);
    ws::show_window(list, true);
    ws::invalidate(client, false);
}

void place_entry_screen(const Program& program, const EntryScreenState& state,
                        const EntryScreenShape& shape, ws::Window client) {
    // Until the controls exist, and again after leave_entry_screen, a call does nothing.
    if (state.created)
        place_entry_controls(client, shape.list_id, shape.list_width, shape.first_button,
                             shape.button_count, entry_screen_frame(program));
}

int16_t leave_entry_screen(Program& program, EntryScreenState& state, const EntryScreenShape& shape,
                           ws::Window client) {
    // The status is kept in a local because the controls are destroyed after the switch, and it is
    // still what the caller gets back.
    const int16_t status = switch_screen(program, client, ScreenMode::TABLE_MENU);
    destroy_entry_controls(client, shape.list_id, shape.first_button, shape.button_count);
    state.created = 0;
    return status;
}

int32_t entry_list_notification(EntryScreenState& state, const EntryScreenShape& shape, ws::MsgParam mp1,
                                ws::MsgParam mp2) {
    // The low word of mp1 is the control's id and the high word the notification code. Another
    // control's notification gives -1 and leaves the focus alone.
    if (ws::low16s(mp1) != shape.list_id) return -1;
    int32_t row = -1;
    // mp2 is read as the list's window for a selection alone; with other codes it is not touched.
    if (ws::high16(mp1) == ws::NOTIFY_SELECT) row = ws::container_selection(ws::Window(mp2));
    state.focus.area = kEntryList;
    return row;
}

int16_t entry_key_command(EntryScreenState& state, const EntryScreenShape& shape, ws::Window client,
                          ws::MsgParam mp1, ws::MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    // Releases are dropped so that one keystroke does not act twice.
    if (flags & ws::KEY_UP) return 0;
    if (flags & ws::KEY_VIRTUAL) {
        const EntryKey key = entry_key_for(ws::char_vkey(mp2));
        if (key == EntryKey::kActivate) {
            // The id below is computed straight from area and index, so both must be in range
            // first. With first_button 300, index 1 in the right column gives 300 + 4 + 1 = 305.
            normalise_entry_focus(state.focus, shape.right_buttons);
            if (state.focus.area == kEntryList) return 0;
            const int16_t column_first = state.focus.area == kEntryLeftButtons
                                             ? shape.first_button
                                             : int16_t(shape.first_button + 4);
            return int16_t(column_first + state.focus.index);
        }
        // A virtual key with no focus meaning falls through, because the same message may also
        // carry a character such as N, P or X.
        if (key != EntryKey::kNone) {
            move_entry_focus(state.focus, key);
            focus_entry_control(state, shape, client);
            return 0;
        }
    }
    if (!(flags & ws::KEY_CHAR)) return 0;
    switch (entry_letter_for(ws::char_code(mp2))) {
    case EntryLetter::kNext: return shape.first_button;
    case EntryLetter::kPrevious: return int16_t(shape.first_button + 1);
    case EntryLetter::kExit: return shape.exit_command;
    default: return 0;
    }
}

bool paint_entry_screen(Program& program, EntryScreenState& state, const EntryScreenShape& shape,
                        ws::Window client, int32_t centre_outer_right, int32_t centre_inner_right,
                        const EntryPanelTexts& draw_texts) {
    {
        ws::PsHandle ps = ws::begin_paint(client);
        // Without a presentation space reopen stays set, so a later paint can still deliver the
        // request.
        if (!ps) return false;
        const EntryPanelPlaces at =
            paint_entry_panels(*ps, program, client, centre_outer_right, centre_inner_right);
        const int32_t cw = program.shell.char_width;
        draw_texts(*ps, at, cw);
        // The heading starts 12 character widths left of the box centre: with cw at 8, that is 96
        // units.
        ps->text_at({at.centre_centre - 12 * cw, at.upper}, "UPDATE STOCK DATA");
    }
    // The inner block has ended the life of ps before the focus moves.
    focus_entry_control(state, shape, client);
    if (!state.reopen) return false;
    // Cleared before true is returned, so that one request opens the dialog once and later paints
    // do not repeat it.
    state.reopen = 0;
    return true;
}

// row indexes both vectors without a check, so it must lie in 0..519 for their default size.
void write_entry_values(const EntryScreenState& state, ws::Window list, int row) {
    ws::container_set_cell(list, row, kPriceColumn, price_cell_text(state.entered_price[size_t(row)]));
    ws::container_set_cell(list, row, kVolumeColumn, volume_cell_text(state.entered_volume[size_t(row)]));
}

// The two texts of program.dialog carry the values in and the typed ones out. An untouched field
// survives the round trip: 1250 goes in as 000012.50, which fits the field of 10, and parses back
// to 1250. A cancelled dialog returns kClosedOk, which makes follow_entry_dialog stay on the row.
int16_t edit_entry_row(Program& program, EntryScreenState& state, const EntryScreenShape& shape,
                       ws::Window client, int row, int16_t template_id, int16_t kind,
                       const std::string& caption) {
    DialogState& d = program.dialog;
    d.caption = caption;
    d.text_buffer = price_entry_text(state.entered_price[size_t(row)]);
    d.second_text = volume_entry_text(state.entered_volume[size_t(row)]);
    d.dialog_kind = kind;
    // Preset so that a close which stores no other value reads as OK.
    d.request.value = kClosedOk;
    d.request.first_field_id = kEntryFirstField;
    d.request.first_field_size = kEntryFieldSize;
    d.request.second_field_id = kEntrySecondField;
    d.request.second_field_size = kEntryFieldSize;
    d.request.display_id = kEntryCaption;
    // Cancel or Escape leaves the row as it was.
    if (!run_modal_dialog(program, template_id)) return kClosedOk;

    state.entered_price[size_t(row)] = parse_entered_price(d.text_buffer);
    state.entered_volume[size_t(row)] = parse_entered_volume(d.second_text);
    write_entry_values(state, ws::window_from_id(client, shape.list_id), row);
    return d.request.value;
}

void follow_entry_dialog(EntryScreenState& state, const EntryScreenShape& shape, ws::Window client,
                         int16_t closed, int row, bool next_row_exists) {
    // BACK on row 0 and FORWARD without a next row change nothing, so the dialog stays closed.
    // FORWARD from row 4, with a next row, sets current_row to 5 and asks for a reopening.
    if (closed == kClosedBack && row > 0) {
        state.current_row = int16_t(row - 1);
        state.reopen = 1;
    } else if (closed == kClosedForward && next_row_exists) {
        state.current_row = int16_t(row + 1);
        state.reopen = 1;
    }
    if (state.reopen) {
        // The list reports the new row as a user's choice would, which also
        // claims the focus for it: the focus stays where the user left it.
        const EntryFocus focus = state.focus;
        ws::container_select(ws::window_from_id(client, shape.list_id), state.current_row);
        state.focus = focus;
    }
    // The dialog is not opened from here: this repaint is what makes paint_entry_screen see
    // reopen.
    ws::invalidate(client, false);
}

}  // namespace zqt
