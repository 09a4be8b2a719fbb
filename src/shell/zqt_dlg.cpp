#include "shell/zqt_dlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/dialog_stepping.h"
#include "store/stock_cache.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgResult;
using ws::Window;

void mark(Window dlg, int16_t id, bool on) { ws::set_check(ws::window_from_id(dlg, id), on); }

void set_text(Window dlg, int16_t id, const std::string& text) {
    ws::set_window_text(ws::window_from_id(dlg, id), text);
}

// A C string of at most n characters from a fixed field.
std::string field_text(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// The display text of the kind for request.value; 196 and 197 also fill the
// upper text control.
void show_display_text(Program& program, Window dlg) {
    DialogState& d = program.dialog;
    const DialogRequest& r = d.request;
    char buf[80];
    if (d.dialog_kind == kSelectTableKind) {
        std::snprintf(buf, sizeof buf, "Table = %3.3d", r.value);
        d.text_buffer = buf;
        set_text(dlg, r.upper_text_id, d.text_buffer);
        const auto& tables = program.store.tables.tables;
        const bool known = r.value >= 0 && size_t(r.value) < tables.size();
        set_text(dlg, r.display_id,
                 known ? field_text(tables[r.value].name, sizeof tables[r.value].name) : "");
        return;
    }
    if (d.dialog_kind == kSelectSymbolKind) {
        select_stock(program.store, r.value);
        const StockRecord& rec = *program.store.cache.current_record;
        std::snprintf(buf, sizeof buf, "Symbol %4.4d = %s", r.value,
                      field_text(rec.symbol, sizeof rec.symbol).c_str());
        d.text_buffer = buf;
        set_text(dlg, r.upper_text_id, d.text_buffer);
        set_text(dlg, r.display_id, field_text(rec.name, sizeof rec.name));
        return;
    }
    const std::string text = stepping_display_text(d.dialog_kind, r.value);
    if (text.empty()) return;
    d.text_buffer = text;
    set_text(dlg, r.display_id, text);
}

void focus_button(Program& program, Window dlg) {
    ws::set_focus(ws::window_from_id(dlg, button_at_focus(program.dialog.focus_position)));
}

void fill_field(Window dlg, int16_t id, int32_t limit, const std::string& text) {
    const Window field = ws::window_from_id(dlg, id);
    ws::set_text_limit(field, limit);
    ws::set_window_text(field, text);
}

void init_entry(Program& program, Window dlg) {
    DialogState& d = program.dialog;
    const DialogRequest& r = d.request;
    switch (d.dialog_kind) {
    case kTableNameKind:
    case kColumnNameKind: fill_field(dlg, r.first_field_id, r.first_field_size, d.text_buffer); break;
    case kCompanyNameKind: fill_field(dlg, r.first_field_id, 19, d.text_buffer); break;
    case kDistributionKind: fill_field(dlg, r.first_field_id, 10, d.text_buffer); break;
    case kSplitKind:
        fill_field(dlg, r.first_field_id, 3, d.text_buffer);
        fill_field(dlg, r.second_field_id, 3, d.second_text);
        break;
    case kStockValuesByDateKind:
    case kStockValuesBySymbolKind:
        fill_field(dlg, r.first_field_id, 10, d.text_buffer);
        fill_field(dlg, r.second_field_id, 10, d.second_text);
        set_text(dlg, r.display_id, d.caption);
        break;
    case kTargetPricesKind:
        fill_field(dlg, r.first_field_id, 10, d.text_buffer);
        fill_field(dlg, r.second_field_id, 10, d.second_text);
        break;
    default: break;
    }
}

MsgResult init_dialog(Program& program, Window dlg) {
    DialogState& d = program.dialog;
    d.opened_request = d.request;
    d.opened_stock = program.store.cache.current_stock;
    d.cancelled = false;
    switch (dialog_family(d.dialog_kind)) {
    case DialogFamily::kRadio:
        mark(dlg, d.request.value, true);
        if (d.dialog_kind == kGraphTypeKind) mark(dlg, d.request.big_step, true);
        break;
    case DialogFamily::kStepping:
        d.focus_position = 1;
        show_display_text(program, dlg);
        focus_button(program, dlg);
        break;
    case DialogFamily::kEntry: init_entry(program, dlg); break;
    case DialogFamily::kColour: break;
    }
    return 0;
}

MsgResult control(Program& program, Window dlg, ws::MsgParam mp1) {
    DialogState& d = program.dialog;
    if (dialog_family(d.dialog_kind) != DialogFamily::kRadio) return 0;
    if (ws::high16(mp1) != ws::NOTIFY_CLICKED) return 0;
    const auto id = ws::low16s(mp1);
    int16_t& selected = (d.dialog_kind == kGraphTypeKind && id > 25) ? d.request.big_step : d.request.value;
    mark(dlg, selected, false);
    selected = id;
    mark(dlg, selected, true);
    return 0;
}

// A field's text read into a buffer of size characters with its terminating
// zero: at most size - 1 characters come back.
std::string read_back(Window dlg, int16_t id, int32_t size) {
    std::string text = ws::query_window_text(ws::window_from_id(dlg, id));
    const size_t keep = size > 0 ? size_t(size - 1) : 0;
    if (text.size() > keep) text.resize(keep);
    return text;
}

// The name kinds use the field size as the field's text limit too: their
// buffer holds that many characters and the terminating zero.
int32_t first_read_size(const DialogState& d) {
    const bool name_kind = d.dialog_kind == kTableNameKind || d.dialog_kind == kColumnNameKind;
    return name_kind ? d.request.first_field_size + 1 : d.request.first_field_size;
}

void finish(Program& program, Window dlg) {
    DialogState& d = program.dialog;
    if (dialog_family(d.dialog_kind) == DialogFamily::kEntry) {
        d.text_buffer = read_back(dlg, d.request.first_field_id, first_read_size(d));
        if (d.dialog_kind > 250)
            d.second_text = read_back(dlg, d.request.second_field_id, d.request.second_field_size);
    }
    ws::dismiss_dialog(dlg, kButtonOk);
    d.dialog_kind = 0;
}

// Cancel leaves everything as the dialog found it: the fields are not read
// back, and the value and the stock the steps chose are put back.
void cancel(Program& program, Window dlg) {
    DialogState& d = program.dialog;
    d.request = d.opened_request;
    if (d.dialog_kind == kSelectSymbolKind && program.store.cache.current_stock != d.opened_stock)
        select_stock(program.store, d.opened_stock);
    d.cancelled = true;
    ws::dismiss_dialog(dlg, kButtonCancel);
    d.dialog_kind = 0;
}

MsgResult command(Program& program, Window dlg, int16_t id) {
    DialogState& d = program.dialog;
    switch (id) {
    case kButtonOk: finish(program, dlg); return 0;
    case kButtonCancel: cancel(program, dlg); return 0;
    case kButtonUp:
    case kButtonDown:
        if (steps_end_dialog(d.dialog_kind)) {
            d.request.value = int16_t(d.request.value + (id == kButtonUp ? 1 : -1));
            finish(program, dlg);
            return 0;
        }
        [[fallthrough]];
    case kButtonFastUp:
    case kButtonFastDown:
        step_value(d.request, id);
        show_display_text(program, dlg);
        focus_button(program, dlg);
        return 0;
    default: return 0;
    }
}

// Key-down messages of virtual keys in the stepping, entry and colour kinds
// move the focus along the button row or press the focused button.
bool is_row_key(int16_t kind, ws::MsgParam mp1) {
    const uint16_t flags = ws::char_flags(mp1);
    return kind >= 100 && kind <= 299 && !(flags & ws::KEY_UP) && (flags & ws::KEY_VIRTUAL);
}

// Tab and Shift+Tab walk the controls as the default dialog handling does;
// in the button row the focus position follows, so that Enter presses the
// button that has the focus.
MsgResult tab_key(Program& program, Window dlg, ws::MsgParam mp1, ws::MsgParam mp2) {
    DialogState& d = program.dialog;
    ws::default_dialog_proc(dlg, Msg::Char, mp1, mp2);
    const int16_t focused = ws::window_id(ws::query_focus());
    for (int16_t p = 1; p <= highest_focus(d.dialog_kind); ++p)
        if (button_at_focus(p) == focused) d.focus_position = p;
    return 0;
}

// The arrow keys walk the row's positions, passing over the buttons the
// dialog lacks: the entry dialogs have OK and at most < and >, and a focus
// put on a button that is not there would leave the dialog without one.
void step_focus(Program& program, Window dlg, int delta) {
    DialogState& d = program.dialog;
    int16_t position = d.focus_position;
    for (int16_t tries = highest_focus(d.dialog_kind); tries > 0; --tries) {
        position = move_focus(position, delta, d.dialog_kind);
        if (ws::window_from_id(dlg, button_at_focus(position)) == ws::NO_WINDOW) continue;
        d.focus_position = position;
        focus_button(program, dlg);
        return;
    }
}

MsgResult row_key(Program& program, Window dlg, ws::MsgParam mp1, ws::MsgParam mp2) {
    DialogState& d = program.dialog;
    const bool entry = dialog_family(d.dialog_kind) == DialogFamily::kEntry;
    const bool colour = dialog_family(d.dialog_kind) == DialogFamily::kColour;
    switch (ws::char_vkey(mp2)) {
    case ws::VK_TAB:
    case ws::VK_BACKTAB: return colour ? 0 : tab_key(program, dlg, mp1, mp2);
    case ws::VK_PAGEUP:
    case ws::VK_UP:
    case ws::VK_RIGHT: step_focus(program, dlg, +1); return 0;
    case ws::VK_PAGEDOWN:
    case ws::VK_DOWN:
    case ws::VK_LEFT: step_focus(program, dlg, -1); return 0;
    case ws::VK_ESC:  // the cancel command
        return ZqtDlg(program, dlg, Msg::Command,
                      ws::make_param(uint16_t(kButtonCancel), ws::CMD_FROM_OTHER), 0);
    case ws::VK_NEWLINE:
    case ws::VK_ENTER: {
        // In an entry dialog Enter presses the focused button, or OK from a field.
        if (entry) return ws::default_dialog_proc(dlg, Msg::Char, mp1, mp2);
        const ws::MsgParam cmd =
            ws::make_param(uint16_t(button_at_focus(d.focus_position)), ws::CMD_FROM_OTHER);
        return ZqtDlg(program, dlg, Msg::Command, cmd, 0);
    }
    default: return 0;
    }
}

}  // namespace

MsgResult ZqtDlg(Program& program, Window dlg, Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
    DialogState& d = program.dialog;
    const bool colour = dialog_family(d.dialog_kind) == DialogFamily::kColour;
    // Parts every family shares: the keys of the stepping row and the
    // repaint of what lies behind a closing dialog.
    if (msg == Msg::Char && is_row_key(d.dialog_kind, mp1)) return row_key(program, dlg, mp1, mp2);
    if (msg == Msg::MatchMnemonic) return 0;
    if (msg == Msg::Destroy) {
        ws::invalidate(ws::parent_of(ws::parent_of(ws::parent_of(dlg))), true);
        return 0;
    }
    if (colour) {
        if (d.colour_proc) return d.colour_proc(program, dlg, msg, mp1, mp2);
        return ws::default_window_proc(dlg, msg, mp1, mp2);
    }
    switch (msg) {
    case Msg::InitDialog: return init_dialog(program, dlg);
    case Msg::Control: return control(program, dlg, mp1);
    case Msg::Command: return command(program, dlg, ws::low16s(mp1));
    default: return ws::default_dialog_proc(dlg, msg, mp1, mp2);
    }
}

ws::WindowProc dialog_proc(Program& program) {
    return [&program](Window w, Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
        return ZqtDlg(program, w, msg, mp1, mp2);
    };
}

int32_t open_dialog(Program& program, int16_t template_id) {
    program.dialog.cancelled = false;
    return ws::dialog_box(program.shell.client, dialog_proc(program), template_id);
}

bool run_modal_dialog(Program& program, int16_t template_id) {
    open_dialog(program, template_id);
    program.dialog.dialog_kind = 0;
    return !program.dialog.cancelled;
}

}  // namespace zqt
