// The free functions of winsys.h: each forwards to the active window system.
#include "winsys/winsys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "winsys/window_system.h"

namespace zqt::ws {

namespace {
// The platform is process-wide, as the window system it stands for.
WindowSystem* g_active = nullptr;

// Looks the active system up again on each call, so a ScopedWindowSystem installed or ended
// between two calls takes effect at once. The program aborts here when none is installed, so the
// forwarders below need no null check.
WindowSystem& ws() { return active_window_system(); }
}  // namespace

// The initialiser saves the old pointer before the body overwrites it, which is what lets scopes
// nest. Scopes must end in the reverse order of their creation, or an outer one puts back the
// wrong system. Only the address is kept: w must outlive the scope.
ScopedWindowSystem::ScopedWindowSystem(WindowSystem& w) : previous_(g_active) { g_active = &w; }
ScopedWindowSystem::~ScopedWindowSystem() { g_active = previous_; }

WindowSystem& active_window_system() {
    // Running on without a window system would dereference null in the forwarders, so this stops
    // with a message instead. Code that may run before one is installed can ask
    // has_window_system() first.
    if (!g_active) {
        std::fputs("no window system installed\n", stderr);
        std::abort();
    }
    return *g_active;
}
bool has_window_system() { return g_active != nullptr; }

MsgResult send_msg(Window w, Msg msg, MsgParam mp1, MsgParam mp2) { return ws().send(w, msg, mp1, mp2); }
void post_msg(Window w, Msg msg, MsgParam mp1, MsgParam mp2) { ws().post(w, msg, mp1, mp2); }
void run_message_loop() { ws().run_message_loop(); }
void post_quit() { ws().post_quit(); }
MsgResult default_window_proc(Window w, Msg msg, MsgParam mp1, MsgParam mp2) {
    return ws().default_window_proc(w, msg, mp1, mp2);
}
MsgResult default_dialog_proc(Window dlg, Msg msg, MsgParam mp1, MsgParam mp2) {
    return ws().default_dialog_proc(dlg, msg, mp1, mp2);
}

StdWindow create_std_window(std::string_view title, WindowProc proc, bool visible) {
    return ws().create_std_window(title, std::move(proc), visible);
}
void register_class(std::string_view name, WindowProc proc) { ws().register_class(name, std::move(proc)); }
Window create_control(Window parent, ControlKind kind, int16_t id, std::string_view text, int32_t x,
                      int32_t y, int32_t cx, int32_t cy, uint32_t style, std::string_view class_name) {
    return ws().create_control(parent, kind, id, text, x, y, cx, cy, style, class_name);
}
void destroy_window(Window w) { ws().destroy_window(w); }
bool is_window(Window w) { return ws().find(w) != nullptr; }
void set_window_pos(Window w, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    ws().set_window_pos(w, x, y, cx, cy, flags);
}
// The four zeros are placeholders: neither SWP_MOVE nor SWP_SIZE is in the flags, so they are not
// a request for a new position or size.
void show_window(Window w, bool show) { ws().set_window_pos(w, 0, 0, 0, 0, show ? SWP_SHOW : SWP_HIDE); }
// Reads the window's own flag only. A control whose parent is hidden can still report true here.
bool is_visible(Window w) {
    const WindowData* d = ws().find(w);
    return d && d->visible;
}
void enable_window(Window w, bool enable) { ws().enable_window(w, enable); }
// An unknown handle gives all zeros, which a caller cannot tell from an empty window at the
// origin; is_window() tells the two apart.
WindowPos query_window_pos(Window w) {
    const WindowData* d = ws().find(w);
    return d ? d->pos : WindowPos{};
}
// Drops the position and keeps the size: a window at (10, 20) of 300 x 200 gives {0, 0, 300, 200},
// in its own coordinates.
Rect query_window_rect(Window w) {
    const WindowData* d = ws().find(w);
    return d ? Rect{0, 0, d->pos.cx, d->pos.cy} : Rect{};
}
void invalidate(Window w, bool include_children) { ws().invalidate(w, include_children); }
Window parent_of(Window w) {
    // The desktop is its own parent, answered before any lookup. A loop that climbs with parent_of
    // must therefore stop at DESKTOP as well as at NO_WINDOW, or it never ends.
    if (w == DESKTOP) return DESKTOP;
    const WindowData* d = ws().find(w);
    return d ? d->parent : NO_WINDOW;
}
Window owner_of(Window w) {
    const WindowData* d = ws().find(w);
    return d ? d->owner : NO_WINDOW;
}
Window client_of(Window frame) {
    const WindowData* d = ws().find(frame);
    return d && d->kind == WindowKind::Frame ? d->client : NO_WINDOW;
}
// Searches direct children only, in the order of the children list. When ids repeat, the first
// match wins; a control nested deeper has to be looked up through its own parent.
Window window_from_id(Window parent, int16_t id) {
    const WindowData* p = ws().find(parent);
    if (!p) return NO_WINDOW;
    for (Window c : p->children) {
        const WindowData* d = ws().find(c);
        if (d && d->id == id) return c;
    }
    return NO_WINDOW;
}
int16_t window_id(Window w) {
    const WindowData* d = ws().find(w);
    return d ? d->id : 0;
}
void set_focus(Window w) { ws().set_focus(w); }
Window query_focus() { return ws().focus(); }
void set_window_text(Window w, std::string_view text) { ws().set_text(w, text); }
std::string query_window_text(Window w) {
    const WindowData* d = ws().find(w);
    return d ? d->text : std::string();
}
void set_control_colours(Window w, int32_t fg, int32_t bg) { ws().set_colours(w, fg, bg); }

void set_text_limit(Window entry, int32_t limit) { ws().set_text_limit(entry, limit); }
void set_check(Window button, bool checked) { ws().set_check(button, checked); }
bool query_check(Window button) {
    const WindowData* d = ws().find(button);
    return d && d->checked;
}
int32_t list_insert(Window list, int32_t index, std::string_view text) {
    return ws().list_insert(list, index, text);
}
void list_delete_all(Window list) { ws().list_delete_all(list); }
void list_set_item_text(Window list, int32_t index, std::string_view text) {
    ws().list_set_item_text(list, index, text);
}
// Every WindowData carries a ListData, so a window that is no list box has an empty one unless
// something fills it, and counts 0 just as an unknown handle does.
int32_t list_count(Window list) {
    const WindowData* d = ws().find(list);
    return d ? static_cast<int32_t>(d->list.items.size()) : 0;
}
std::string list_item_text(Window list, int32_t index) {
    const WindowData* d = ws().find(list);
    // The range check lets a caller pass list_selection() straight in: -1, for no selection, gives
    // an empty string.
    if (!d || index < 0 || index >= static_cast<int32_t>(d->list.items.size())) return {};
    return d->list.items[index];
}
void list_select(Window list, int32_t index) { ws().list_select(list, index); }
int32_t list_selection(Window list) {
    const WindowData* d = ws().find(list);
    return d ? d->list.selection : -1;
}
void list_set_top(Window list, int32_t index) { ws().list_set_top(list, index); }

void container_setup(Window c, std::string_view title, const std::vector<ContainerColumn>& columns,
                     int32_t split_after, int32_t split_percent) {
    ws().container_setup(c, title, columns, split_after, split_percent);
}
void container_set_rows(Window c, int32_t rows) { ws().container_set_rows(c, rows); }
int32_t container_rows(Window c) {
    const WindowData* d = ws().find(c);
    return d ? static_cast<int32_t>(d->container.rows.size()) : 0;
}
void container_set_cell(Window c, int32_t row, int32_t column, std::string_view text) {
    ws().container_set_cell(c, row, column, text);
}
std::string container_cell(Window c, int32_t row, int32_t column) {
    const WindowData* d = ws().find(c);
    if (!d || row < 0 || row >= static_cast<int32_t>(d->container.rows.size())) return {};
    const auto& r = d->container.rows[row];
    // The column is checked against this row's own length, not against the column definitions,
    // because each row is a separate vector. The row check above has to come first, since r refers
    // into rows.
    if (column < 0 || column >= static_cast<int32_t>(r.size())) return {};
    return r[column];
}
void container_select(Window c, int32_t row) { ws().container_select(c, row); }
int32_t container_selection(Window c) {
    const WindowData* d = ws().find(c);
    return d ? d->container.selection : -1;
}

void register_menu(const MenuTemplate& menu) { ws().register_menu(menu); }
bool load_menu(Window frame, int16_t id) { return ws().load_menu(frame, id); }
void remove_menu(Window frame) { ws().remove_menu(frame); }
int16_t frame_menu(Window frame) {
    const WindowData* d = ws().find(frame);
    return d ? d->menu_id : 0;
}
void set_menu_check(Window frame, int16_t item_id, bool checked) {
    ws().set_menu_check(frame, item_id, checked);
}
// The set holds only checked ids, so an id that is not in the menu at all reads as unchecked.
bool query_menu_check(Window frame, int16_t item_id) {
    const WindowData* d = ws().find(frame);
    return d && d->menu_checked.count(item_id) > 0;
}

void register_dialog(const DialogTemplate& dialog) { ws().register_dialog(dialog); }
const DialogTemplate* find_dialog_template(int16_t id) { return ws().find_dialog(id); }
int32_t dialog_box(Window owner, WindowProc proc, int16_t template_id, MsgParam param) {
    return ws().dialog_box(owner, std::move(proc), template_id, param);
}
Window load_dialog(Window owner, WindowProc proc, int16_t template_id, MsgParam param) {
    return ws().load_dialog(owner, std::move(proc), template_id, param);
}
void dismiss_dialog(Window dlg, int32_t result) { ws().dismiss_dialog(dlg, result); }
// The kind test makes the result 0 for anything but a dialog, whatever its template_id field
// holds.
int16_t dialog_template_id(Window dlg) {
    const WindowData* d = ws().find(dlg);
    return d && d->kind == WindowKind::Dialog ? d->template_id : 0;
}

MbResult message_box(Window owner, std::string_view text, std::string_view title, MbButtons buttons,
                     MbIcon icon) {
    // The reference is held across the box so that enter_modal and leave_modal reach the same
    // system, even if another becomes active while the box runs.
    WindowSystem& sys = ws();
    // Raises the modal depth while the box is up, so that timer ticks for other windows wait in
    // the queue. The calls must stay paired: leave_modal lowers the depth again and signals
    // on_posted if messages are queued. A box opened at depth 1 runs at depth 2 and returns to 1.
    sys.enter_modal();
    const MbResult r = sys.show_message_box(owner, text, title, buttons, icon);
    sys.leave_modal();
    return r;
}

void start_timer(Window w, uint16_t id, uint32_t ms) { ws().start_timer(w, id, ms); }
void stop_timer(Window w, uint16_t id) { ws().stop_timer(w, id); }
void set_pointer(Pointer p) { ws().set_pointer(p); }
int32_t query_sys_value(SysValue v) { return ws().sys_value(v); }

PsHandle begin_paint(Window w) {
    WindowData* d = ws().find(w);
    if (!d) return nullptr;
    // Marks the window valid before anything is drawn. deliver_paints() picks windows by this
    // flag, so a paint procedure that never calls begin_paint() or otherwise validates the window
    // would stay due for painting.
    d->invalid = false;
    return ws().make_ps(*d, true);
}
// Leaves the invalid flag alone, so a paint that is already due still comes after this drawing.
PsHandle get_ps(Window w) {
    WindowData* d = ws().find(w);
    if (!d) return nullptr;
    return ws().make_ps(*d, false);
}
PsHandle begin_overlay(Window w) {
    WindowData* d = ws().find(w);
    if (!d) return nullptr;
    d->overlay = true;
    return ws().make_overlay_ps(*d);
}
void clear_overlay(Window w) {
    WindowData* d = ws().find(w);
    // Without an overlay the back end is not called, so clearing twice is harmless.
    if (!d || !d->overlay) return;
    d->overlay = false;
    ws().overlay_cleared(*d);
}
bool has_overlay(Window w) {
    const WindowData* d = ws().find(w);
    return d && d->overlay;
}
bool save_window_image(Window w, const std::string& png_path) {
    return ws().save_window_image(w, png_path);
}

PrintJob::~PrintJob() = default;
std::unique_ptr<PrintJob> open_print_job(std::string_view doc, int32_t cx, int32_t cy) {
    return ws().open_print_job(doc, cx, cy);
}
bool has_default_printer() { return ws().has_default_printer(); }

// Takes what follows the last dot: "plan.v2.PDF" gives "PDF", lowered to "pdf". A name without a
// dot, or one ending in a dot, returns false. On false, format keeps its old value, so check the
// result before using it.
bool drawing_format_of(std::string_view file_name, DrawingFormat& format) {
    const size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext(file_name.substr(dot + 1));
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") format = DrawingFormat::Png;
    else if (ext == "pdf") format = DrawingFormat::Pdf;
    else if (ext == "svg") format = DrawingFormat::Svg;
    else return false;
    return true;
}

std::unique_ptr<PrintJob> open_drawing_file(DrawingFormat format, const std::string& path, int32_t cx,
                                            int32_t cy, std::string_view title) {
    // An empty size is refused here, before the back end is called, so back ends reached this way
    // get at least 1 x 1. open_print_job() has no such check and passes its size on as it is.
    if (cx <= 0 || cy <= 0) return nullptr;
    return ws().open_drawing_file(format, path, cx, cy, title);
}

}  // namespace zqt::ws
