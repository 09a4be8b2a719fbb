#pragma once
// The window system behind the free functions of winsys.h: the window tree,
// control contents, message queue, timers, menus and dialog registry, kept
// here once for every back end. A back end (QtWindowSystem,
// RecordWindowSystem) overrides the hooks to show what the model holds and
// feeds user input back through the user_* calls.
//
// Screens do not need this header; tests and back ends do.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "winsys/winsys.h"

namespace zqt::ws {

enum class WindowKind : uint8_t { Desktop, Frame, Client, Dialog, Control };

struct ListData {
    std::vector<std::string> items;
    int32_t selection = -1;
    int32_t top = 0;
};

struct ContainerData {
    std::string title;
    std::vector<ContainerColumn> columns;
    int32_t split_after = 0;
    int32_t split_percent = 50;
    std::vector<std::vector<std::string>> rows;
    int32_t selection = -1;
};

struct WindowData {
    Window handle = NO_WINDOW;
    WindowKind kind = WindowKind::Control;
    ControlKind control = ControlKind::StaticText;  // for kind Control
    Window parent = NO_WINDOW;
    Window owner = NO_WINDOW;
    std::vector<Window> children;
    int16_t id = 0;
    uint32_t style = STYLE_NONE;
    std::string class_name;
    std::string text;
    WindowProc proc;  // client, dialog (may be empty), custom control
    WindowPos pos;    // in the parent, origin bottom left
    bool visible = true;
    bool enabled = true;
    bool invalid = false;
    bool destroyed = false;
    bool overlay = false;     // an overlay is shown over the window's image
    int32_t foreground = -1;  // Clr index, -1 = the system's
    int32_t background = -1;
    int32_t text_limit = 32;
    bool checked = false;
    ListData list;
    ContainerData container;
    // Frames.
    Window client = NO_WINDOW;
    int16_t menu_id = 0;
    std::set<int16_t> menu_checked;  // ids of the menu's checked items
    // Dialogs.
    int16_t template_id = 0;
    bool modal = false;
    bool dismissed = false;
    int32_t result = 0;
};

class WindowSystem {
public:
    WindowSystem();
    virtual ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // ---- the model (what the free functions of winsys.h call) ----------
    WindowData* find(Window w);
    const WindowData* find(Window w) const;

    MsgResult send(Window w, Msg msg, MsgParam mp1, MsgParam mp2);
    void post(Window w, Msg msg, MsgParam mp1, MsgParam mp2);
    void post_quit();
    void run_message_loop();
    // Delivers every posted message; false when a quit message was taken.
    bool dispatch_posted();
    bool quit_pending() const { return quit_pending_; }
    // While a modal dialog or message box runs, timer ticks for other
    // windows wait in the queue (one per window and id) until it closes.
    void enter_modal() { ++modal_depth_; }
    void leave_modal() {
        --modal_depth_;
        if (!queue_.empty()) on_posted();
    }
    int32_t modal_depth() const { return modal_depth_; }
    MsgResult default_window_proc(Window w, Msg msg, MsgParam mp1, MsgParam mp2);
    MsgResult default_dialog_proc(Window dlg, Msg msg, MsgParam mp1, MsgParam mp2);

    StdWindow create_std_window(std::string_view title, WindowProc proc, bool visible);
    void register_class(std::string_view name, WindowProc proc);
    Window create_control(Window parent, ControlKind kind, int16_t id, std::string_view text, int32_t x,
                          int32_t y, int32_t cx, int32_t cy, uint32_t style, std::string_view class_name);
    void destroy_window(Window w);
    void set_window_pos(Window w, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags);
    void enable_window(Window w, bool enable);
    void invalidate(Window w, bool include_children);
    void set_focus(Window w);
    Window focus() const { return focus_; }
    void set_text(Window w, std::string_view text);
    void set_colours(Window w, int32_t fg, int32_t bg);
    void set_text_limit(Window w, int32_t limit);
    void set_check(Window w, bool checked);
    int32_t list_insert(Window w, int32_t index, std::string_view text);
    void list_delete_all(Window w);
    void list_set_item_text(Window w, int32_t index, std::string_view text);
    void list_select(Window w, int32_t index);
    void list_set_top(Window w, int32_t index);
    void container_setup(Window c, std::string_view title, const std::vector<ContainerColumn>& columns,
                         int32_t split_after, int32_t split_percent);
    void container_set_rows(Window c, int32_t rows);
    void container_set_cell(Window c, int32_t row, int32_t column, std::string_view text);
    void container_select(Window c, int32_t row);

    void register_menu(const MenuTemplate& menu);
    const MenuTemplate* find_menu(int16_t id) const;
    bool load_menu(Window frame, int16_t id);
    void remove_menu(Window frame);
    void set_menu_check(Window frame, int16_t item_id, bool checked);

    void register_dialog(const DialogTemplate& dialog);
    const DialogTemplate* find_dialog(int16_t id) const;
    int32_t dialog_box(Window owner, WindowProc proc, int16_t template_id, MsgParam param);
    Window load_dialog(Window owner, WindowProc proc, int16_t template_id, MsgParam param);
    void dismiss_dialog(Window dlg, int32_t result);

    void start_timer(Window w, uint16_t id, uint32_t ms);
    void stop_timer(Window w, uint16_t id);
    // Running timers: (window, id) -> interval in ms.
    const std::map<std::pair<Window, uint16_t>, uint32_t>& timers() const { return timers_; }

    Pointer pointer() const { return pointer_; }
    void set_pointer(Pointer p);

    // ---- user input, reported by the back ends (and by tests) ----------
    // A click on a button: push buttons send Command to the owner, radio
    // buttons and check boxes Control/NOTIFY_CLICKED.
    void user_click(Window control);
    void user_select(Window list_or_container, int32_t index);
    void user_enter(Window list_or_container);
    void user_text_changed(Window entry, std::string_view text);
    void user_menu(Window frame, int16_t id);
    void user_close(Window frame_or_dialog);
    // The wheel turned by notches over window w (see Msg::Wheel): sent to
    // the procedure responsible for w, as keys are.
    void user_wheel(Window w, int16_t notches, uint16_t flags, Point at);
    // A key typed in window target. Returns true when the target control
    // keeps the key for itself (see keeps_key); otherwise Msg::Char went to
    // the procedure responsible for the target.
    bool user_key(Window target, uint16_t flags, uint8_t scan, uint16_t character, VKey vk);
    // Whether a control of this kind handles the key itself.
    static bool keeps_key(ControlKind kind, uint16_t flags, uint16_t character, VKey vk);
    // The window that handles Msg::Char for target: target itself when it
    // has a procedure (client, dialog, custom), else its owner's, upward.
    Window char_receiver(Window target) const;
    // The pointer moved over w (at: in w, origin bottom left; flags
    // KEY_SHIFT, KEY_CTRL, KEY_ALT) or left it. Only windows with a
    // procedure hear of it.
    void user_mouse_move(Window w, Point at, uint16_t flags);
    void user_mouse_leave(Window w);
    // The client got a new size from the back end: update and send Msg::Size.
    void client_resized(Window client, int32_t cx, int32_t cy);
    // A scan code for a typed character (PC keyboard layout), 0 if none.
    static uint8_t scan_code_for(char c);

    // ---- hooks and services of a back end -----------------------------
    virtual int32_t sys_value(SysValue v) const = 0;
    virtual MbResult show_message_box(Window owner, std::string_view text, std::string_view title,
                                      MbButtons buttons, MbIcon icon) = 0;
    virtual PsHandle make_ps(WindowData& w, bool for_paint) = 0;
    // A fresh, empty overlay of the window to draw on; overlay_cleared
    // removes it from view.
    virtual PsHandle make_overlay_ps(WindowData& w) = 0;
    virtual void overlay_cleared(WindowData& w) = 0;
    virtual bool save_window_image(Window w, const std::string& png_path) = 0;
    virtual std::unique_ptr<PrintJob> open_print_job(std::string_view doc, int32_t cx, int32_t cy) = 0;
    virtual bool has_default_printer() = 0;
    virtual std::unique_ptr<PrintJob> open_drawing_file(DrawingFormat format, const std::string& path,
                                                        int32_t cx, int32_t cy, std::string_view title) = 0;
    // Average character width and line height of the dialog font (for
    // dialog units).
    virtual Point dialog_font_cell() const = 0;

protected:
    virtual void on_created(WindowData&) {}
    virtual void on_destroyed(WindowData&) {}
    virtual void on_geometry(WindowData&) {}  // position, size or visibility
    virtual void on_enabled(WindowData&) {}
    virtual void on_text(WindowData&) {}
    virtual void on_colours(WindowData&) {}
    virtual void on_check(WindowData&) {}
    virtual void on_list(WindowData&) {}  // items, selection, top, limit
    virtual void on_container(WindowData&) {}
    virtual void on_menu(WindowData& frame) { (void)frame; }
    virtual void on_menu_check(WindowData& frame, int16_t item_id) {
        (void)frame;
        (void)item_id;
    }
    virtual void on_invalidate(WindowData&) {}
    virtual void on_focus(Window) {}
    virtual void on_pointer(Pointer) {}
    virtual void on_timer(Window, uint16_t id, uint32_t ms) {
        (void)id;
        (void)ms;
    }                                          // ms 0 = stop
    virtual void on_posted() {}                // a message was queued
    virtual void on_dismissed(WindowData&) {}  // a dialog was dismissed
    // Runs the program's message loop until quit (the default drains the
    // queue and delivers pending paints until nothing is left).
    virtual void run_loop();
    // Runs a modal dialog until it is dismissed.
    virtual void run_modal(Window dlg) = 0;
    // Ends the innermost running loop (after a quit message).
    virtual void on_quit() {}

    // Sends Msg::Paint to every visible, invalid window with a procedure;
    // false when there was none.
    bool deliver_paints();
    // Frame geometry -> client geometry (title bar, borders, menu).
    void layout_client(WindowData& frame);
    Window build_dialog(Window owner, WindowProc proc, int16_t template_id, bool modal, MsgParam param);

    std::map<Window, std::unique_ptr<WindowData>> windows_;
    std::map<std::string, WindowProc> classes_;
    std::map<int16_t, MenuTemplate> menus_;
    std::map<int16_t, DialogTemplate> dialogs_;
    std::map<std::pair<Window, uint16_t>, uint32_t> timers_;
    struct Posted {
        Window w;
        Msg msg;
        MsgParam mp1;
        MsgParam mp2;
    };
    std::deque<Posted> queue_;
    bool quit_pending_ = false;
    int32_t modal_depth_ = 0;
    int32_t last_dispatched_ = 0;      // messages sent by the last dispatch_posted
    Window modal_dialog_ = NO_WINDOW;  // the innermost running modal dialog
    Window focus_ = NO_WINDOW;
    Pointer pointer_ = Pointer::Arrow;
    Window next_handle_ = DESKTOP + 1;

private:
    Window new_window(WindowKind kind, Window parent, Window owner);
    void destroy_tree(Window w);
    void detach(Window w);
    // Tells the owner of list or container w that item index was selected
    // (nothing for -1).
    void notify_selected(const WindowData& d, Window w, int32_t index);
};

}  // namespace zqt::ws
