/*
 * Runs three modeless colour windows through one control procedure that branches on the dialog
 * kind. An open function sets the kind, then the frame is loaded and the control is told to
 * initialise. After that each step button changes request.value, store_value puts it where the
 * kind keeps it, and show_change refreshes the text, sample and focus. Kind and request live in
 * the shared DialogState, so two of these windows cannot hold separate values at once.
 */
#include "screens/common/colour_control.h"

#include <cstdio>

#include "shell/dialog_stepping.h"
#include "shell/dialog_templates.h"
#include "shell/zqt_dlg.h"
#include "store/colour_index.h"
#include "store/store_services.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgResult;
using ws::Window;

constexpr int kPaletteFirstSlot = 16;
constexpr int kPaletteEntries = 16;

// The mask wraps in both directions: 16 becomes 0 and -1 becomes 15.
int16_t palette_entry(int16_t entry) { return int16_t(entry & (kPaletteEntries - 1)); }

ColourSlot& slot_at(Program& program, int slot) {
    return program.store.colours.colour_slots[size_t(slot & 31)];
}

// The fields every colour window shares.
void fill_common(Program& program) {
    DialogRequest& r = program.dialog.request;
    const int16_t colours = program.store.settings.max_colours;
    r.minimum = 0;
    r.maximum = int16_t(colours - 1);
    // With 16 colours the range is 0 to 15 with a big step of 4; with 256 it is 0 to 255 with a
    // big step of 16.
    r.big_step = colours == 16 ? 4 : 16;
    r.display_id = kDisplayText;
    r.upper_text_id = 10;
}

Window load_colour_window(Program& program, int16_t template_id) {
    // The procedure and the window class have to be in place before the template is loaded,
    // because loading it creates the control that uses them.
    program.dialog.colour_proc = colour_control;
    ws::register_class(kSwatchClass, dialog_proc(program));
    const Window dlg = ws::load_dialog(program.shell.client, {}, template_id);
    if (dlg == ws::NO_WINDOW) {
        // Without its window the kind would keep the chart from ever drawing.
        program.dialog.dialog_kind = 0;
        return ws::NO_WINDOW;
    }
    // The dialog frame has no procedure of its own: the control initialises
    // itself once its children exist.
    ws::send_msg(ws::window_from_id(dlg, kSwatchControl), Msg::InitDialog, 0, 0);
    return dlg;
}

// A standard colour in the mode the presentation space is in.
int32_t standard_colour(const ws::PresentationSpace& ps, int32_t clr) {
    return ps.rgb_mode() ? ws::standard_rgb(clr) : clr;
}

// The palette kind samples the entry being edited, the graph kind treats the value itself as a
// palette entry, and the element kind reads its own slot. All of them read resolved, not number,
// so a changed number shows only after resolve_colours has run.
int32_t sample_colour(Program& program) {
    const DialogState& d = program.dialog;
    const DialogRequest& r = d.request;
    switch (d.dialog_kind) {
    case kPaletteColoursKind:
        return slot_at(program, kPaletteFirstSlot + palette_entry(r.colour_index)).resolved;
    case kGraphColourKind: return slot_at(program, kPaletteFirstSlot + palette_entry(r.value)).resolved;
    default: return slot_at(program, r.palette_slot).resolved;
    }
}

// The sample half on black and half on white; on a paint message the
// control is first filled dark grey.
void paint_sample(Program& program, Window control, ws::PresentationSpace& ps, bool fill) {
    // This comes before the first colour is chosen, because standard_colour asks the presentation
    // space for its mode.
    if (program.store.settings.max_colours > 16) ps.set_rgb_colour_table();
    const ws::Rect rect = ws::query_window_rect(control);
    if (fill) ps.fill_rect(rect, standard_colour(ps, CLR_DARKGRAY));
    const int32_t r = rect.x_right;
    const int32_t t = rect.y_top;
    ps.set_colour(standard_colour(ps, CLR_BLACK));
    // Everything is measured from the right edge. With r = 300, black covers 220 to 300, white 140
    // to 220 and the sample 150 to 290, so 70 units of the sample lie on each background.
    ps.box({r - 80, 0}, {r, t}, ws::BoxStyle::Fill);
    ps.set_colour(standard_colour(ps, CLR_WHITE));
    ps.box({r - 160, 0}, {r - 80, t}, ws::BoxStyle::Fill);
    ps.set_colour(sample_colour(program));
    ps.box({r - 150, 10}, {r - 10, t - 10}, ws::BoxStyle::Fill);
}

void repaint_sample(Program& program, Window control) {
    if (ws::PsHandle ps = ws::get_ps(control)) paint_sample(program, control, *ps, false);
}

// Stores the value where the kind keeps it.
void store_value(Program& program) {
    DialogState& d = program.dialog;
    DialogRequest& r = d.request;
    if (d.dialog_kind == kElementColourKind) {
        slot_at(program, r.palette_slot).number = r.value;
        r.colour_index = r.value;
    } else if (d.dialog_kind == kPaletteColoursKind) {
        slot_at(program, kPaletteFirstSlot + palette_entry(r.colour_index)).number = r.value;
    } else {
        r.colour_index = r.value;
        // The graph kind writes no colour slot, so there is nothing to resolve; its result stays
        // in the request.
        return;
    }
    resolve_colours(program.store);
}

// After every change: the text, the sample at once, the focus back on the
// button of the focus position.
void show_change(Program& program, Window control) {
    DialogState& d = program.dialog;
    d.text_buffer = colour_display_text(d.dialog_kind, d.request);
    ws::set_window_text(ws::window_from_id(control, d.request.display_id), d.text_buffer);
    repaint_sample(program, control);
    ws::set_focus(ws::window_from_id(control, button_at_focus(d.focus_position)));
}

void take_value(Program& program, Window control) {
    // Storing comes first because the sample is painted from the colour table, and the palette
    // text also needs the current colour_index.
    store_value(program);
    show_change(program, control);
}

void initialise(Program& program, Window control) {
    DialogState& d = program.dialog;
    DialogRequest& r = d.request;
    d.focus_position = 1;
    if (d.dialog_kind == kPaletteColoursKind) {
        // The value passed in is the palette entry to start with.
        r.colour_index = palette_entry(r.value);
        // From here on value holds the entry's colour number, no longer the entry; close_window
        // turns it back.
        r.value = slot_at(program, kPaletteFirstSlot + r.colour_index).number;
    }
    take_value(program, control);
}

void next_entry(Program& program, Window control) {
    DialogRequest& r = program.dialog.request;
    // The current entry is stored before colour_index moves on, since that index decides which
    // slot is written. After entry 15 comes entry 0.
    store_value(program);
    r.colour_index = palette_entry(int16_t(r.colour_index + 1));
    r.value = slot_at(program, kPaletteFirstSlot + r.colour_index).number;
    show_change(program, control);
}

void close_window(Program& program, Window control) {
    DialogState& d = program.dialog;
    if (d.dialog_kind == kElementColourKind || d.dialog_kind == kPaletteColoursKind) store_value(program);
    // The caller gets back the number of the last entry shown, not its colour. This has to follow
    // store_value, which still needs the colour in value.
    if (d.dialog_kind == kPaletteColoursKind) d.request.value = d.request.colour_index;
    // The kind changes only after the steps above have used it, and before the window is
    // destroyed, so that a command arriving during destruction is ignored.
    d.dialog_kind = kColourClosingKind;
    ws::destroy_window(ws::parent_of(control));
}

MsgResult command(Program& program, Window control, int16_t id) {
    const int16_t kind = program.dialog.dialog_kind;
    if (kind == kColourClosingKind) return 0;
    switch (id) {
    case kButtonOk:
    case kButtonCancel: close_window(program, control); return 0;
    case kButtonFastDown:
    case kButtonDown:
    case kButtonUp:
    case kButtonFastUp:
        step_value(program.dialog.request, id);
        take_value(program, control);
        return 0;
    case kButtonNext:
        if (kind == kPaletteColoursKind) next_entry(program, control);
        return 0;
    default: return 0;
    }
}

}  // namespace

// For value 7 the element kind gives "Color = 007" and the graph kind "Color = 07"; the palette
// kind on entry 3 gives "Color 03 = 007". Any other kind gives an empty text.
std::string colour_display_text(int16_t kind, const DialogRequest& r) {
    char buf[48];
    switch (kind) {
    case kElementColourKind: std::snprintf(buf, sizeof buf, "Color = %3.3d", r.value); break;
    case kGraphColourKind: std::snprintf(buf, sizeof buf, "Color = %2.2d", r.value); break;
    case kPaletteColoursKind:
        std::snprintf(buf, sizeof buf, "Color %2.2d = %3.3d", r.colour_index, r.value);
        break;
    default: return {};
    }
    return buf;
}

Window open_element_colour_dialog(Program& program, int16_t slot) {
    DialogRequest& r = program.dialog.request;
    fill_common(program);
    // The mask keeps the slot in 0 to 7, clear of the palette slots that start at 16; a slot of 9
    // would become 1.
    r.palette_slot = int16_t(slot & 7);
    r.value = slot_at(program, r.palette_slot).number;
    r.opening_value = r.value;
    program.dialog.dialog_kind = kElementColourKind;
    return load_colour_window(program, kTemplateElementColour);
}

Window open_palette_dialog(Program& program) {
    DialogRequest& r = program.dialog.request;
    fill_common(program);
    // This 0 is an entry number; initialise replaces it with that entry's colour.
    r.value = 0;
    r.opening_value = 0;
    program.dialog.dialog_kind = kPaletteColoursKind;
    return load_colour_window(program, kTemplatePalette);
}

Window open_graph_colour_dialog(Program& program) {
    // fill_common is not called here, so the limits, step and text id set by the caller stay in
    // force.
    program.dialog.dialog_kind = kGraphColourKind;
    return load_colour_window(program, kTemplateGraphColour);
}

MsgResult colour_control(Program& program, Window control, Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
    switch (msg) {
    case Msg::InitDialog:
        if (program.dialog.dialog_kind != kColourClosingKind) initialise(program, control);
        return 0;
    case Msg::Command: return command(program, control, ws::low16s(mp1));
    case Msg::Paint:
        // A paint message fills the background too, while repaint_sample after a step redraws just
        // the sample area.
        if (ws::PsHandle ps = ws::begin_paint(control)) paint_sample(program, control, *ps, true);
        return 0;
    default: return ws::default_window_proc(control, msg, mp1, mp2);
    }
}

}  // namespace zqt
