// The window model shared by every back end: windows, controls, messages,
// menus, dialogs and timers.
#include "winsys/window_system.h"

#include <algorithm>
#include <cctype>

namespace zqt::ws {

// The desktop is stored directly rather than through new_window, so it takes no number from
// next_handle_. It is its own parent, which means any walk up the parents has to stop at DESKTOP
// by itself.
WindowSystem::WindowSystem() {
    auto desk = std::make_unique<WindowData>();
    desk->handle = DESKTOP;
    desk->kind = WindowKind::Desktop;
    desk->parent = DESKTOP;
    desk->owner = NO_WINDOW;
    windows_[DESKTOP] = std::move(desk);
}

WindowSystem::~WindowSystem() = default;

// A destroyed window keeps its map entry until destroy_window sweeps it out, so it is treated here
// as absent. A handler run by send may destroy windows, so a pointer from here has to be looked up
// again after a send.
WindowData* WindowSystem::find(Window w) {
    auto it = windows_.find(w);
    return it == windows_.end() || it->second->destroyed ? nullptr : it->second.get();
}

const WindowData* WindowSystem::find(Window w) const {
    auto it = windows_.find(w);
    return it == windows_.end() || it->second->destroyed ? nullptr : it->second.get();
}

// Appends the new handle to the parent's child list, so children stand in creation order, which
// Tab, mnemonics and the first focus follow. The back end hears nothing yet; callers fill in the
// fields first and then call on_created.
Window WindowSystem::new_window(WindowKind kind, Window parent, Window owner) {
    auto d = std::make_unique<WindowData>();
    const Window h = next_handle_++;
    d->handle = h;
    d->kind = kind;
    d->parent = parent;
    d->owner = owner;
    if (WindowData* p = find(parent)) p->children.push_back(h);
    windows_[h] = std::move(d);
    return h;
}

// ---- messages -------------------------------------------------------------

namespace {
// The mnemonic letter of a text ("E~xit" -> 'x'), 0 if none.
char mnemonic_of(const std::string& text) {
    const auto p = text.find('~');
    // A "~" at the very end marks no letter and counts as no mnemonic.
    if (p == std::string::npos || p + 1 >= text.size()) return 0;
    // tolower needs a value in the unsigned char range; a plain char above 127 could be negative.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[p + 1])));
}

// Decides which controls Tab and a new dialog's first focus may land on. It looks at the control's
// own flags, not at those of its parents.
bool focusable(const WindowData& d) {
    if (d.kind != WindowKind::Control || !d.visible || !d.enabled) return false;
    switch (d.control) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::EntryField:
    case ControlKind::ListBox:
    case ControlKind::Container: return true;
    default: return false;
    }
}

// Moves a list's or a container's selection to index (-1: none); false when
// index names no item or is already selected.
bool move_selection(int32_t& selection, size_t items, int32_t index) {
    // With 3 items, -1 to 2 are accepted. The count is cast to signed because -1 compared with a
    // size_t would turn into a huge number. Refusing the current index keeps the owner from being
    // notified twice of one selection.
    if (index < -1 || index >= static_cast<int32_t>(items) || selection == index) return false;
    selection = index;
    return true;
}
}  // namespace

// Runs the handler at once and returns its answer. A window with a proc gets everything through
// it, so the defaults below apply there only if the proc calls them itself. A dead or unknown
// handle answers 0.
MsgResult WindowSystem::send(Window w, Msg msg, MsgParam mp1, MsgParam mp2) {
    WindowData* d = find(w);
    if (!d) return 0;
    if (d->proc) {
        WindowProc proc = d->proc;  // the window may die during the call
        return proc(w, msg, mp1, mp2);
    }
    switch (d->kind) {
    case WindowKind::Dialog: return default_dialog_proc(w, msg, mp1, mp2);
    case WindowKind::Control:
        if (msg == Msg::MatchMnemonic) {
            // Both sides are compared in lower case, so typing 'X' matches "E~xit". The test for 0
            // keeps a text without a mnemonic from matching character 0.
            const char m = mnemonic_of(d->text);
            return m != 0 && m == std::tolower(low16(mp1) & 0xFF) ? 1 : 0;
        }
        return 0;
    default: return default_window_proc(w, msg, mp1, mp2);
    }
}

// The handle is not checked here; a message whose window has died by then is dropped in send. A
// timer tick is dropped only when the same window and timer id are already waiting.
void WindowSystem::post(Window w, Msg msg, MsgParam mp1, MsgParam mp2) {
    if (msg == Msg::Timer) {
        // A timer that has not been answered yet does not tick twice.
        for (const Posted& p : queue_)
            if (p.msg == Msg::Timer && p.w == w && low16(p.mp1) == low16(mp1)) return;
    }
    queue_.push_back(Posted{w, msg, mp1, mp2});
    on_posted();
}

void WindowSystem::post_quit() { post(NO_WINDOW, Msg::Quit, 0, 0); }

// Drains the queue, including what handlers post meanwhile. Returns false on Msg::Quit and leaves
// the messages behind it queued. Ticks for windows outside the current modal dialog are set aside
// and not counted in last_dispatched_, which run_loop uses to tell progress from waiting.
bool WindowSystem::dispatch_posted() {
    std::deque<Posted> held;
    // Climbs the parents, so a control deep inside the modal dialog counts as inside. A second
    // dialog owned by the modal one does not, since its parent is the desktop. The guard ends the
    // climb after 64 steps.
    auto inside_modal = [this](Window w) {
        for (int guard = 0; w != NO_WINDOW && w != DESKTOP && guard < 64; ++guard) {
            if (w == modal_dialog_) return true;
            const WindowData* d = find(w);
            w = d ? d->parent : NO_WINDOW;
        }
        return false;
    };
    bool go_on = true;
    last_dispatched_ = 0;
    while (!queue_.empty()) {
        // Copied and removed before the send, because the handler may post more messages or
        // dispatch the same queue again from a nested loop.
        const Posted p = queue_.front();
        queue_.pop_front();
        if (p.msg == Msg::Quit) {
            quit_pending_ = true;
            on_quit();
            go_on = false;
            break;
        }
        if (p.msg == Msg::Timer && modal_depth_ > 0 && !inside_modal(p.w)) {
            held.push_back(p);
            continue;
        }
        ++last_dispatched_;
        send(p.w, p.msg, p.mp1, p.mp2);
    }
    // Held ticks go back in front in their old order. While they wait there, post drops further
    // ticks of the same timers.
    queue_.insert(queue_.begin(), held.begin(), held.end());
    return go_on;
}

void WindowSystem::run_message_loop() {
    quit_pending_ = false;
    run_loop();
}

// Alternates between posted messages and paints until a round does neither. Paints wait for an
// empty queue, so several changes to a window made by queued messages end in a single Msg::Paint.
void WindowSystem::run_loop() {
    for (;;) {
        if (!dispatch_posted()) return;
        const bool sent = last_dispatched_ > 0;
        const bool painted = deliver_paints();
        if (!painted && !sent) return;  // nothing left, or only held timer ticks
    }
}

// Collects the windows first and paints them afterwards, since a paint handler may create or
// destroy windows and so change the map being walked. Returns whether any window was due.
bool WindowSystem::deliver_paints() {
    std::vector<Window> due;
    for (auto& [h, d] : windows_) {
        if (d->destroyed || !d->invalid) continue;
        // Frames and built-in controls without a proc get no Msg::Paint; their mark is just
        // cleared.
        const bool paints = d->proc || d->kind == WindowKind::Client || d->kind == WindowKind::Dialog;
        if (!paints) {
            d->invalid = false;
            continue;
        }
        // A window is due only if it and all its parents up to the desktop are visible. A hidden
        // one keeps its invalid mark and is painted once it is shown.
        bool shown = true;
        for (Window a = h; a != DESKTOP && shown;) {
            const WindowData* ad = find(a);
            if (!ad || !ad->visible) shown = false;
            else a = ad->parent;
        }
        if (shown) due.push_back(h);
    }
    for (Window h : due) {
        WindowData* d = find(h);
        // An earlier handler in this round may have destroyed the window or cleared its mark.
        if (!d || !d->invalid) continue;
        // Cleared before the send, so a handler that invalidates the window while painting can get
        // another paint in the next round.
        d->invalid = false;
        send(h, Msg::Paint, 0, 0);
    }
    return !due.empty();
}

// Closing a window that has no handling of its own ends the message loop. The quit is posted, so
// messages already queued are handled first.
MsgResult WindowSystem::default_window_proc(Window w, Msg msg, MsgParam, MsgParam) {
    switch (msg) {
    case Msg::Close: post_quit(); return 0;
    case Msg::Paint:
        if (WindowData* d = find(w)) d->invalid = false;
        return 0;
    default: return 0;
    }
}

MsgResult WindowSystem::default_dialog_proc(Window dlg, Msg msg, MsgParam mp1, MsgParam mp2) {
    WindowData* d = find(dlg);
    if (!d) return 0;
    switch (msg) {
    // Close becomes command 2 and goes through send, so the dialog's own proc sees it and can keep
    // the dialog open. Escape takes the same way.
    case Msg::Close: send(dlg, Msg::Command, make_param(2, 0), make_param(CMD_FROM_OTHER, 0)); return 0;
    case Msg::Command: {
        const uint16_t id = low16(mp1);
        // Commands 1 and 2 end the dialog by default and become its result; other ids do nothing
        // here.
        if ((id == 1 || id == 2) && d->kind == WindowKind::Dialog) dismiss_dialog(dlg, id);
        return 0;
    }
    case Msg::Paint: d->invalid = false; return 0;
    case Msg::Char: {
        const uint16_t flags = char_flags(mp1);
        // Only the press counts; acting on the release too would run each key twice.
        if (flags & KEY_UP) return 0;
        // The controls of the dialog, in creation order, descending into
        // custom controls.
        std::vector<Window> controls;
        // The stack is filled in reverse so that the first child comes off first. Children A and
        // B, with A1 inside A, come out as A, A1, B.
        std::vector<Window> stack(d->children.rbegin(), d->children.rend());
        while (!stack.empty()) {
            const Window c = stack.back();
            stack.pop_back();
            const WindowData* cd = find(c);
            if (!cd) continue;
            controls.push_back(c);
            for (auto it = cd->children.rbegin(); it != cd->children.rend(); ++it) stack.push_back(*it);
        }
        if (flags & KEY_VIRTUAL) {
            const VKey vk = char_vkey(mp2);
            if (vk == VK_ESC) {
                send(dlg, Msg::Command, make_param(2, 0), make_param(CMD_FROM_OTHER, 0));
                return 1;
            }
            if (vk == VK_NEWLINE || vk == VK_ENTER) {
                // A focused push button of this dialog wins over the default button. The focus
                // must be among the collected controls, as it may lie in another window. With
                // neither button the key is still reported as handled.
                Window button = NO_WINDOW;
                const WindowData* f = find(focus_);
                if (f && f->kind == WindowKind::Control && f->control == ControlKind::PushButton &&
                    std::find(controls.begin(), controls.end(), focus_) != controls.end())
                    button = focus_;
                for (Window c : controls) {
                    if (button) break;
                    // No message has gone out since the list was collected, so the lookup cannot
                    // fail here or in the Tab branch.
                    const WindowData* cd = find(c);
                    if (cd->control == ControlKind::PushButton && (cd->style & STYLE_DEFAULT)) button = c;
                }
                if (button) user_click(button);
                return 1;
            }
            if (vk == VK_TAB || vk == VK_BACKTAB) {
                std::vector<Window> order;
                for (Window c : controls)
                    if (focusable(*find(c))) order.push_back(c);
                if (order.empty()) return 1;
                auto it = std::find(order.begin(), order.end(), focus_);
                // Focus outside the list starts at the first entry, for both directions.
                size_t i = it == order.end() ? 0 : static_cast<size_t>(it - order.begin());
                if (it != order.end())
                    i = vk == VK_TAB ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
                set_focus(order[i]);
                return 1;
            }
            // A virtual key that also carries a character goes on to the mnemonics below.
            if (!(flags & KEY_CHAR)) return 0;
        }
        if (flags & KEY_CHAR) {
            for (Window c : controls) {
                // Asked by message rather than read from the text, so a custom control's proc can
                // answer for itself. The first match in creation order wins.
                if (send(c, Msg::MatchMnemonic, make_param(char_code(mp2), 0), 0)) {
                    user_click(c);
                    return 1;
                }
            }
        }
        return 0;
    }
    default: return 0;
    }
}

// ---- windows ----------------------------------------------------------------

StdWindow WindowSystem::create_std_window(std::string_view title, WindowProc proc, bool visible) {
    const Window frame = new_window(WindowKind::Frame, DESKTOP, DESKTOP);
    WindowData* f = find(frame);
    f->text = std::string(title);
    // Hidden until the end, so that SWP_SHOW sees a change and marks frame and client for
    // painting.
    f->visible = false;
    f->pos = WindowPos{0, 0, 640, 480};
    const Window client = new_window(WindowKind::Client, frame, frame);
    WindowData* c = find(client);
    c->id = -32760;  // the frame's client slot
    c->proc = std::move(proc);
    f->client = client;
    // Lay the client out without a size message: it has not been created yet.
    c->pos = WindowPos{sys_value(SysValue::SizeBorderWidth), sys_value(SysValue::SizeBorderHeight), 0, 0};
    // With borders of 4 and a title bar of 20, a frame of 640 x 480 leaves a client of 632 x 452.
    // layout_client repeats this sum later and also takes off the menu.
    c->pos.cx = std::max(0, f->pos.cx - 2 * sys_value(SysValue::SizeBorderWidth));
    c->pos.cy = std::max(0, f->pos.cy - sys_value(SysValue::TitleBarHeight) -
                                2 * sys_value(SysValue::SizeBorderHeight));
    on_created(*f);
    on_created(*find(client));
    // Sent once both windows are filled in and the back end has been told of them, so the handler
    // can already work with the client and its frame.
    send(client, Msg::Create, 0, 0);
    if (visible) set_window_pos(frame, 0, 0, 0, 0, SWP_SHOW);
    return StdWindow{frame, client};
}

// Fits the client into its frame after a resize or a menu change. y is measured from the bottom,
// so the title bar and menu reduce the height but leave y at the border.
void WindowSystem::layout_client(WindowData& frame) {
    WindowData* c = find(frame.client);
    if (!c) return;
    const int32_t bw = sys_value(SysValue::SizeBorderWidth);
    const int32_t bh = sys_value(SysValue::SizeBorderHeight);
    const int32_t menu = frame.menu_id ? sys_value(SysValue::MenuHeight) : 0;
    const WindowPos old = c->pos;
    c->pos.x = bw;
    c->pos.y = bh;
    c->pos.cx = std::max(0, frame.pos.cx - 2 * bw);
    c->pos.cy = std::max(0, frame.pos.cy - sys_value(SysValue::TitleBarHeight) - 2 * bh - menu);
    if (old.cx != c->pos.cx || old.cy != c->pos.cy) {
        on_geometry(*c);
        const Window h = c->handle;
        // Sent only when the size really changed, with the old size in mp1 and the new one in mp2.
        // It comes last because the handler may destroy the client or the frame.
        send(h, Msg::Size, make_param(static_cast<uint16_t>(old.cx), static_cast<uint16_t>(old.cy)),
             make_param(static_cast<uint16_t>(c->pos.cx), static_cast<uint16_t>(c->pos.cy)));
    }
}

// Records a new client size and tells the program. Unlike layout_client it does not call
// on_geometry, so the change is not echoed to the back end. An unchanged size stops here, which
// keeps repeated reports from sending Msg::Size again.
void WindowSystem::client_resized(Window client, int32_t cx, int32_t cy) {
    WindowData* c = find(client);
    if (!c || (c->pos.cx == cx && c->pos.cy == cy)) return;
    const WindowPos old = c->pos;
    c->pos.cx = cx;
    c->pos.cy = cy;
    c->invalid = true;
    send(client, Msg::Size, make_param(static_cast<uint16_t>(old.cx), static_cast<uint16_t>(old.cy)),
         make_param(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)));
}

void WindowSystem::register_class(std::string_view name, WindowProc proc) {
    // A name registered again gets the new proc for later controls; existing controls keep the one
    // they were given.
    classes_[std::string(name)] = std::move(proc);
}

Window WindowSystem::create_control(Window parent, ControlKind kind, int16_t id, std::string_view text,
                                    int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t style,
                                    std::string_view class_name) {
    // Checked first, because new_window would still create a window for a dead parent, linked to
    // no child list.
    if (!find(parent)) return NO_WINDOW;
    // The parent is also the owner, so the control's commands and notifications go to it.
    const Window h = new_window(WindowKind::Control, parent, parent);
    WindowData* d = find(h);
    d->control = kind;
    d->id = id;
    d->text = std::string(text);
    d->pos = WindowPos{x, y, cx, cy};
    d->style = style;
    d->visible = !(style & STYLE_HIDDEN);
    d->class_name = std::string(class_name);
    if (kind == ControlKind::Custom) {
        auto it = classes_.find(d->class_name);
        // The class has to be registered before the control is created. With an unknown name the
        // control stays without a proc and send answers it like a built-in control.
        if (it != classes_.end()) d->proc = it->second;
        d->invalid = true;
    }
    on_created(*d);
    // Comes last, when fields and back end are ready. The proc may destroy the control here, so
    // the returned handle can already be dead.
    if (kind == ControlKind::Custom) send(h, Msg::Create, 0, 0);
    return h;
}

// destroy_tree flags the window and everything below it as destroyed; the entries are erased at
// the end, after the parent's child list and client slot have let go of the window.
void WindowSystem::destroy_window(Window w) {
    if (w == DESKTOP || !find(w)) return;
    const Window parent = find(w)->parent;
    destroy_tree(w);
    if (WindowData* p = find(parent)) {
        auto& ch = p->children;
        ch.erase(std::remove(ch.begin(), ch.end(), w), ch.end());
        if (p->client == w) p->client = NO_WINDOW;
    }
    // Drop the dead entries now that nothing refers to them.
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (it->second->destroyed) it = windows_.erase(it);
        else ++it;
    }
}

// The window hears Msg::Destroy while its children still exist, then the children go, then its
// timers, focus and back-end side. Each step that runs handlers is followed by a new lookup, since
// a handler may have destroyed this window already.
void WindowSystem::destroy_tree(Window w) {
    WindowData* d = find(w);
    if (!d) return;
    send(w, Msg::Destroy, 0, 0);
    d = find(w);
    if (!d) return;
    // A copy, because handlers run by the recursion may change the original list.
    const std::vector<Window> children = d->children;
    for (Window c : children) destroy_tree(c);
    d = find(w);
    if (!d) return;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.first == w) {
            // An interval of 0 tells the back end to stop the timer, as in stop_timer. The call
            // comes before the erase because it still reads the key from the iterator.
            on_timer(w, it->first.second, 0);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    if (focus_ == w) focus_ = NO_WINDOW;
    // A dialog destroyed while still open is reported as dismissed too; the flag keeps one that
    // was already dismissed from being reported again.
    if (d->kind == WindowKind::Dialog && !d->dismissed) {
        d->dismissed = true;
        on_dismissed(*d);
    }
    on_destroyed(*d);
    d->destroyed = true;
}

// The flags say which arguments count, so callers pass zeros for the rest. Negative sizes become
// 0. Showing a hidden window marks it and its direct children for painting; showing a visible one
// marks nothing.
void WindowSystem::set_window_pos(Window w, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    WindowData* d = find(w);
    if (!d || d->kind == WindowKind::Desktop) return;
    if (flags & SWP_MOVE) {
        d->pos.x = x;
        d->pos.y = y;
    }
    if (flags & SWP_SIZE) {
        d->pos.cx = std::max(0, cx);
        d->pos.cy = std::max(0, cy);
    }
    if ((flags & SWP_SHOW) && !d->visible) {
        d->visible = true;
        d->invalid = true;
        for (Window c : d->children)
            if (WindowData* cd = find(c)) cd->invalid = true;
    }
    if (flags & SWP_HIDE) d->visible = false;
    on_geometry(*d);
    // Only a new size moves the client; its position is relative to the frame, so a plain move
    // leaves it as it is.
    if (d->kind == WindowKind::Frame && (flags & SWP_SIZE)) layout_client(*d);
    if (d->kind == WindowKind::Control && (flags & SWP_SIZE) && d->proc) d->invalid = true;
}

void WindowSystem::enable_window(Window w, bool enable) {
    if (WindowData* d = find(w)) {
        d->enabled = enable;
        on_enabled(*d);
    }
}

void WindowSystem::invalidate(Window w, bool include_children) {
    // The desktop itself is not painted; the call is passed on to each top-level window.
    if (w == DESKTOP) {
        for (auto& [h, d] : windows_)
            if (!d->destroyed && d->parent == DESKTOP && h != DESKTOP) invalidate(h, include_children);
        return;
    }
    WindowData* d = find(w);
    if (!d) return;
    d->invalid = true;
    on_invalidate(*d);
    // A frame passes the mark to its client even without include_children, since the program's
    // painting happens in the client.
    if (include_children || d->kind == WindowKind::Frame) {
        const std::vector<Window> children = d->children;
        for (Window c : children) {
            const WindowData* cd = find(c);
            if (!cd) continue;
            if (include_children || cd->kind == WindowKind::Client) invalidate(c, include_children);
        }
    }
}

// NO_WINDOW clears the focus, while a dead handle leaves it where it was. Whether the window can
// use the focus is left to the caller.
void WindowSystem::set_focus(Window w) {
    if (w != NO_WINDOW && !find(w)) return;
    focus_ = w;
    on_focus(w);
}

void WindowSystem::set_text(Window w, std::string_view text) {
    WindowData* d = find(w);
    if (!d) return;
    d->text = std::string(text);
    // An entry field is cut to its limit: with limit 5, "abcdefg" becomes "abcde". The digit
    // styles are not applied to text set by the program, and the owner gets no NOTIFY_CHANGE.
    if (d->kind == WindowKind::Control && d->control == ControlKind::EntryField &&
        static_cast<int32_t>(d->text.size()) > d->text_limit)
        d->text.resize(std::max(0, d->text_limit));
    on_text(*d);
}

void WindowSystem::set_colours(Window w, int32_t fg, int32_t bg) {
    if (WindowData* d = find(w)) {
        d->foreground = fg;
        d->background = bg;
        on_colours(*d);
    }
}

void WindowSystem::set_text_limit(Window w, int32_t limit) {
    if (WindowData* d = find(w)) {
        // A text already longer than the new limit stays until it is next set or edited.
        d->text_limit = std::max(0, limit);
        on_list(*d);
    }
}

// Radio buttons and check boxes do not mark themselves when clicked; the program does it here,
// typically in answer to NOTIFY_CLICKED.
void WindowSystem::set_check(Window w, bool checked) {
    if (WindowData* d = find(w)) {
        d->checked = checked;
        on_check(*d);
    }
}

int32_t WindowSystem::list_insert(Window w, int32_t index, std::string_view text) {
    WindowData* d = find(w);
    if (!d) return -1;
    auto& items = d->list.items;
    // An index below 0 or past the end appends. The index really used is returned, or -1 for an
    // unknown window.
    if (index < 0 || index > static_cast<int32_t>(items.size())) index = static_cast<int32_t>(items.size());
    items.insert(items.begin() + index, std::string(text));
    // Keeps the same item selected: with selection 2, an insert at 1 moves it to 3. The owner is
    // not notified, as its choice has not changed.
    if (d->list.selection >= index) ++d->list.selection;
    on_list(*d);
    return index;
}

void WindowSystem::list_set_item_text(Window w, int32_t index, std::string_view text) {
    WindowData* d = find(w);
    if (!d || index < 0 || index >= static_cast<int32_t>(d->list.items.size())) return;
    d->list.items[size_t(index)] = std::string(text);
    on_list(*d);
}

void WindowSystem::list_delete_all(Window w) {
    if (WindowData* d = find(w)) {
        // A fresh ListData drops the selection and the top position along with the items.
        d->list = ListData{};
        on_list(*d);
    }
}

void WindowSystem::list_select(Window w, int32_t index) {
    WindowData* d = find(w);
    if (!d || !move_selection(d->list.selection, d->list.items.size(), index)) return;
    // The back end is brought up to date before the owner hears of it, so its handler finds the
    // new selection in place. The same order holds in container_select.
    on_list(*d);
    notify_selected(*d, w, index);
}

void WindowSystem::list_set_top(Window w, int32_t index) {
    if (WindowData* d = find(w)) {
        d->list.top = std::max(0, index);
        on_list(*d);
    }
}

void WindowSystem::container_setup(Window c, std::string_view title,
                                   const std::vector<ContainerColumn>& columns, int32_t split_after,
                                   int32_t split_percent) {
    WindowData* d = find(c);
    if (!d) return;
    d->container.title = std::string(title);
    d->container.columns = columns;
    d->container.split_after = split_after;
    d->container.split_percent = split_percent;
    // Existing rows are kept and fitted to the new columns: they gain empty cells or lose their
    // last ones.
    for (auto& row : d->container.rows) row.resize(columns.size());
    on_container(*d);
}

void WindowSystem::container_set_rows(Window c, int32_t rows) {
    WindowData* d = find(c);
    if (!d) return;
    // Rows that are kept hold their texts; new ones start with one empty cell per column.
    d->container.rows.resize(std::max(0, rows), std::vector<std::string>(d->container.columns.size()));
    // With 3 rows left, a selection of 3 or more names nothing and is cleared, without a
    // notification.
    if (d->container.selection >= rows) d->container.selection = -1;
    on_container(*d);
}

void WindowSystem::container_set_cell(Window c, int32_t row, int32_t column, std::string_view text) {
    WindowData* d = find(c);
    if (!d || row < 0 || row >= static_cast<int32_t>(d->container.rows.size()) || column < 0) return;
    auto& r = d->container.rows[row];
    // A column past the row's end widens this row alone: column 4 in a row of 2 cells makes it 5
    // cells long. Rows are not added this way.
    if (column >= static_cast<int32_t>(r.size())) r.resize(column + 1);
    r[column] = std::string(text);
    on_container(*d);
}

void WindowSystem::container_select(Window c, int32_t row) {
    WindowData* d = find(c);
    if (!d || !move_selection(d->container.selection, d->container.rows.size(), row)) return;
    on_container(*d);
    notify_selected(*d, c, row);
}

void WindowSystem::notify_selected(const WindowData& d, Window w, int32_t index) {
    // Clearing the selection (-1) is not reported. The control's handle travels in mp2.
    if (index >= 0) send(d.owner, Msg::Control, make_param(static_cast<uint16_t>(d.id), NOTIFY_SELECT), w);
}

// ---- menus --------------------------------------------------------------------

void WindowSystem::register_menu(const MenuTemplate& menu) { menus_[menu.id] = menu; }

const MenuTemplate* WindowSystem::find_menu(int16_t id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : &it->second;
}

namespace {
// Gathers the marks of all levels into one flat set, so that set_menu_check needs only an item's
// id and not its place in the menu.
void collect_checked(const std::vector<MenuItem>& items, std::set<int16_t>& out) {
    for (const MenuItem& it : items) {
        if (it.checked) out.insert(it.id);
        collect_checked(it.submenu, out);
    }
}
}  // namespace

// Fails without changing anything if the window is no frame or the id is not registered. Loading
// resets the check marks to those of the template, even when the same menu is loaded again.
bool WindowSystem::load_menu(Window frame, int16_t id) {
    WindowData* f = find(frame);
    if (!f || f->kind != WindowKind::Frame || !find_menu(id)) return false;
    f->menu_id = id;
    f->menu_checked.clear();
    collect_checked(find_menu(id)->items, f->menu_checked);
    on_menu(*f);
    // menu_id is already set, so the client now loses the menu's height.
    layout_client(*f);
    return true;
}

void WindowSystem::remove_menu(Window frame) {
    WindowData* f = find(frame);
    // A menu_id of 0 stands for no menu, so a second removal does nothing.
    if (!f || f->kind != WindowKind::Frame || f->menu_id == 0) return;
    f->menu_id = 0;
    f->menu_checked.clear();
    on_menu(*f);
    layout_client(*f);
}

void WindowSystem::set_menu_check(Window frame, int16_t item_id, bool checked) {
    WindowData* f = find(frame);
    if (!f || f->kind != WindowKind::Frame || f->menu_id == 0) return;
    // An unchanged mark returns early, so the back end hears only of real changes.
    if ((f->menu_checked.count(item_id) > 0) == checked) return;
    if (checked) f->menu_checked.insert(item_id);
    else f->menu_checked.erase(item_id);
    on_menu_check(*f, item_id);
}

// ---- dialogs ----------------------------------------------------------------

void WindowSystem::register_dialog(const DialogTemplate& dialog) { dialogs_[dialog.id] = dialog; }

const DialogTemplate* WindowSystem::find_dialog(int16_t id) const {
    auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : &it->second;
}

// Common to modal and modeless dialogs: builds the dialog hidden, lets the program fill it in
// Msg::InitDialog, settles the focus and then shows it. Returns NO_WINDOW if the template is
// unknown or the dialog is gone after Msg::InitDialog. A dialog dismissed during that message is
// returned but stays hidden.
Window WindowSystem::build_dialog(Window owner, WindowProc proc, int16_t template_id, bool modal,
                                  MsgParam param) {
    const DialogTemplate* t = find_dialog(template_id);
    if (!t) return NO_WINDOW;
    // A copy, since a handler run while the controls are created may register the same id again.
    const DialogTemplate tpl = *t;
    const Point cell = dialog_font_cell();
    const Window dlg = new_window(WindowKind::Dialog, DESKTOP, owner);
    WindowData* d = find(dlg);
    d->text = tpl.title;
    d->proc = std::move(proc);
    d->template_id = template_id;
    d->modal = modal;
    d->style = tpl.style;
    d->visible = false;
    // With an average character width of 6, 200 units become 200 * 6 / 4 = 300 pixels; on a screen
    // 1024 wide the dialog then starts at (1024 - 300) / 2 = 362. One larger than the screen
    // starts at 0.
    d->pos.cx = dialog_units_x(tpl.cx, cell.x);
    d->pos.cy = dialog_units_y(tpl.cy, cell.y);
    d->pos.x = std::max(0, (sys_value(SysValue::ScreenWidth) - d->pos.cx) / 2);
    d->pos.y = std::max(0, (sys_value(SysValue::ScreenHeight) - d->pos.cy) / 2);
    on_created(*d);
    for (const ControlTemplate& c : tpl.controls) {
        // A parent control has to stand before its children in the template. If its id is not
        // found yet, the control is attached to the dialog itself.
        Window parent = dlg;
        if (c.parent_id != 0) {
            // Search the dialog's tree for the parent control.
            std::vector<Window> stack{dlg};
            while (!stack.empty()) {
                const WindowData* sd = find(stack.back());
                stack.pop_back();
                if (!sd) continue;
                for (Window ch : sd->children) {
                    const WindowData* cd = find(ch);
                    if (cd && cd->id == c.parent_id) parent = ch;
                    stack.push_back(ch);
                }
            }
        }
        create_control(parent, c.kind, c.id, c.text, dialog_units_x(c.x, cell.x),
                       dialog_units_y(c.y, cell.y), dialog_units_x(c.cx, cell.x),
                       dialog_units_y(c.cy, cell.y), c.style, c.class_name);
    }
    const Window before = focus_;
    // All controls exist by now, so the handler can fill them. It may also dismiss or destroy the
    // dialog, hence the new lookup.
    send(dlg, Msg::InitDialog, 0, param);
    d = find(dlg);
    if (!d) return NO_WINDOW;
    const WindowData* f = find(focus_);
    bool focus_inside = false;
    // Climbs from the focus to see whether the handler put it somewhere in this dialog. If so it
    // stays there; otherwise the first focusable control in creation order gets it.
    for (Window a = focus_; f && a != DESKTOP && a != NO_WINDOW;) {
        if (a == dlg) {
            focus_inside = true;
            break;
        }
        const WindowData* ad = find(a);
        a = ad ? ad->parent : NO_WINDOW;
    }
    if (!focus_inside || focus_ == before) {
        std::vector<Window> stack(d->children.rbegin(), d->children.rend());
        while (!stack.empty()) {
            const Window c = stack.back();
            stack.pop_back();
            const WindowData* cd = find(c);
            if (!cd) continue;
            if (focusable(*cd)) {
                if (!focus_inside) set_focus(c);
                break;
            }
            for (auto it = cd->children.rbegin(); it != cd->children.rend(); ++it) stack.push_back(*it);
        }
    }
    d = find(dlg);
    if (d && !d->dismissed) set_window_pos(dlg, 0, 0, 0, 0, SWP_SHOW);
    return dlg;
}

// Returns when the dialog has ended: -1 if it could not be built, otherwise the result given to
// dismiss_dialog, or 0 if the dialog was destroyed meanwhile.
int32_t WindowSystem::dialog_box(Window owner, WindowProc proc, int16_t template_id, MsgParam param) {
    const Window before = focus_;
    const Window dlg = build_dialog(owner, std::move(proc), template_id, true, param);
    if (!dlg) return -1;
    WindowData* d = find(dlg);
    // A dialog dismissed in Msg::InitDialog skips the loop, but its result is still returned.
    if (d && !d->dismissed) {
        // Modal dialogs can nest; the outer one is put back when this one ends. modal_dialog_ is
        // set before the loop because dispatch_posted uses it to decide which timer ticks to hold.
        const Window outer = modal_dialog_;
        modal_dialog_ = dlg;
        enter_modal();
        run_modal(dlg);
        leave_modal();
        modal_dialog_ = outer;
    }
    d = find(dlg);
    const int32_t result = d ? d->result : 0;
    // The result has to be read first, as this erases the window's entry.
    destroy_window(dlg);
    // Done after the destruction, which clears the focus if it lay in the dialog. The owner takes
    // it when the former focus window is gone.
    if (find(before)) set_focus(before);
    else if (find(owner)) set_focus(owner);
    return result;
}

// Returns at once with the dialog open. Dismissing it only hides it; destroy_window is still
// needed to free it.
Window WindowSystem::load_dialog(Window owner, WindowProc proc, int16_t template_id, MsgParam param) {
    return build_dialog(owner, std::move(proc), template_id, false, param);
}

// Hides the dialog and stores the result but does not destroy it, so dialog_box can still read the
// result afterwards.
void WindowSystem::dismiss_dialog(Window dlg, int32_t result) {
    WindowData* d = find(dlg);
    if (!d) return;
    d->result = result;
    d->dismissed = true;
    d->visible = false;
    on_geometry(*d);
    on_dismissed(*d);
}

// ---- timers and pointers --------------------------------------------------------

void WindowSystem::start_timer(Window w, uint16_t id, uint32_t ms) {
    if (!find(w)) return;
    // Starting a timer with an id already in use replaces its interval.
    timers_[{w, id}] = ms;
    on_timer(w, id, ms);
}

void WindowSystem::stop_timer(Window w, uint16_t id) {
    // The back end is told only if the timer was running. A tick already posted stays in the
    // queue.
    if (timers_.erase({w, id})) on_timer(w, id, 0);
}

void WindowSystem::set_pointer(Pointer p) {
    pointer_ = p;
    on_pointer(p);
}

// ---- user input --------------------------------------------------------------

void WindowSystem::user_click(Window control) {
    WindowData* d = find(control);
    if (!d || d->kind != WindowKind::Control || !d->enabled) return;
    // Owner and id are taken before any handler runs, so nothing reads the control's data after
    // the sends. The focus moves first, so the owner's handler already finds it on the clicked
    // control.
    const Window owner = d->owner;
    const uint16_t id = static_cast<uint16_t>(d->id);
    switch (d->control) {
    case ControlKind::PushButton:
        if (focus_ != control) set_focus(control);
        send(owner, Msg::Command, make_param(id, 0), make_param(CMD_FROM_BUTTON, 0));
        break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        if (focus_ != control) set_focus(control);
        send(owner, Msg::Control, make_param(id, NOTIFY_CLICKED), control);
        break;
    default: break;
    }
}

// Goes through the same functions as a selection by the program, so the owner is notified either
// way and an unchanged row is ignored.
void WindowSystem::user_select(Window w, int32_t index) {
    WindowData* d = find(w);
    if (!d || d->kind != WindowKind::Control) return;
    if (d->control == ControlKind::Container) container_select(w, index);
    else list_select(w, index);
}

void WindowSystem::user_enter(Window w) {
    WindowData* d = find(w);
    if (!d || d->kind != WindowKind::Control) return;
    send(d->owner, Msg::Control, make_param(static_cast<uint16_t>(d->id), NOTIFY_ENTER), w);
}

void WindowSystem::user_text_changed(Window entry, std::string_view text) {
    WindowData* d = find(entry);
    if (!d) return;
    // What the field cannot hold never gets in, pasted or typed.
    std::string taken;
    // Each character is tested against what was accepted so far. With STYLE_DECIMAL, "1.2.3"
    // becomes "1.23", as the second point is refused; a limit of 3 then leaves "1.2".
    for (const char c : text)
        if (entry_takes(d->style, taken, c)) taken += c;
    d->text = taken.substr(0, static_cast<size_t>(std::max(0, d->text_limit)));
    send(d->owner, Msg::Control, make_param(static_cast<uint16_t>(d->id), NOTIFY_CHANGE), entry);
}

void WindowSystem::user_menu(Window frame, int16_t id) {
    WindowData* f = find(frame);
    if (!f || f->kind != WindowKind::Frame) return;
    // Posted, not sent: the command waits behind messages already queued and runs after this call
    // has returned.
    post(f->client, Msg::Command, make_param(static_cast<uint16_t>(id), 0), make_param(CMD_FROM_MENU, 0));
}

void WindowSystem::user_close(Window w) {
    WindowData* d = find(w);
    if (!d) return;
    // A frame passes the request to its client, where the program's proc can refuse it; the
    // default there is to quit.
    if (d->kind == WindowKind::Frame) send(d->client, Msg::Close, 0, 0);
    else send(w, Msg::Close, 0, 0);
}

void WindowSystem::user_wheel(Window w, int16_t notches, uint16_t flags, Point at) {
    const WindowData* d = find(w);
    if (!d || notches == 0) return;
    if (d->kind == WindowKind::Frame) w = d->client;
    if (const Window r = char_receiver(w))
        send(r, Msg::Wheel, make_param(static_cast<uint16_t>(notches), flags), point_param(at.x, at.y));
}

// Says which keys a built-in control uses itself, so that they do not reach the dialog. Tab and
// Escape are kept by none. Lists and containers keep Enter, while an entry field lets it through
// to the dialog's default button.
bool WindowSystem::keeps_key(ControlKind kind, uint16_t flags, uint16_t character, VKey vk) {
    const bool virt = flags & KEY_VIRTUAL;
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return (virt && vk == VK_SPACE) || (!virt && (flags & KEY_CHAR) && character == ' ');
    case ControlKind::EntryField:
        if (virt) {
            switch (vk) {
            case VK_BACKSPACE:
            case VK_DELETE:
            case VK_LEFT:
            case VK_RIGHT:
            case VK_HOME:
            case VK_END:
            case VK_INSERT:
            case VK_SPACE: return true;
            default: return false;
            }
        }
        // Typed characters stay in the field; passed on, they could trigger a mnemonic.
        return (flags & KEY_CHAR) != 0;
    case ControlKind::ListBox:
    case ControlKind::Container:
        // Plain characters mean nothing to a list, so they remain available as mnemonics.
        if (!virt) return false;
        switch (vk) {
        case VK_UP:
        case VK_DOWN:
        case VK_PAGEUP:
        case VK_PAGEDOWN:
        case VK_HOME:
        case VK_END:
        case VK_NEWLINE:
        case VK_ENTER: return true;
        default: return false;
        }
    default: return false;
    }
}

// Climbs the owners, not the parents, to the first window with a proc, or a dialog or client. A
// button inside a custom control thus reaches that control's proc before the dialog.
Window WindowSystem::char_receiver(Window target) const {
    Window w = target;
    for (int guard = 0; w != NO_WINDOW && w != DESKTOP && guard < 64; ++guard) {
        const WindowData* d = find(w);
        if (!d) return NO_WINDOW;
        if (d->proc || d->kind == WindowKind::Dialog || d->kind == WindowKind::Client) return w;
        w = d->owner;
    }
    return NO_WINDOW;
}

// True means the control is to handle the key itself and no message was sent. False covers
// everything else, including a key that a dialog has just used, since the answer to Msg::Char is
// not passed back.
bool WindowSystem::user_key(Window target, uint16_t flags, uint8_t scan, uint16_t character, VKey vk) {
    const WindowData* d = find(target);
    if (!d) return false;
    if (d->kind == WindowKind::Control && !d->proc && keeps_key(d->control, flags, character, vk))
        return true;
    if (d->kind == WindowKind::Frame) target = d->client;
    const Window r = char_receiver(target);
    if (r) send(r, Msg::Char, char_mp1(flags, scan), char_mp2(character, vk));
    return false;
}

namespace {
// Pointer moves go to the window itself or nowhere; unlike keys and the wheel they do not climb to
// an owner.
bool hears_pointer(const WindowData* d) { return d && (d->proc || d->kind == WindowKind::Client); }
}  // namespace

void WindowSystem::user_mouse_move(Window w, Point at, uint16_t flags) {
    if (hears_pointer(find(w))) send(w, Msg::MouseMove, point_param(at.x, at.y), flags);
}

void WindowSystem::user_mouse_leave(Window w) {
    if (hears_pointer(find(w))) send(w, Msg::MouseLeave, 0, 0);
}

uint8_t WindowSystem::scan_code_for(char c) {
    static const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t starts[] = {0x02, 0x10, 0x1E, 0x2C};
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == ' ') return 0x39;
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == l) return static_cast<uint8_t>(starts[r] + i);
    return 0;
}

}  // namespace zqt::ws
