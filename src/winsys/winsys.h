#pragma once
// The window system: the one header the screens and the shell include.
//
// Overview
// --------
// Everything the program needs from a window system, as plain C++ free
// functions over the window system that is active (install one with
// ScopedWindowSystem; the program installs a QtWindowSystem, tests a
// RecordWindowSystem). Like the platform it stands for, the window system is
// process-wide: that is the one piece of state not passed by reference.
//
// * Windows are handles (Window). A standard window is a frame with a client
//   window whose procedure receives the messages (messages.h). Child
//   controls (buttons, lists, entry fields, containers...) are windows too;
//   they notify their owner (the parent they were created in) with
//   Msg::Command (push buttons, menus) or Msg::Control (everything else).
// * Keys go to the window with the focus. A control keeps the keys it
//   handles itself (an entry field its editing keys, a list box its cursor
//   keys and Enter, a button the space bar); every other key is sent as
//   Msg::Char to the control's owner.
// * Painting: invalidate() asks for a Msg::Paint; the procedure calls
//   begin_paint() and draws on the returned PresentationSpace (origin at the
//   bottom left). get_ps() draws at once, outside a paint.
// * Menus and dialogs are data (templates.h) registered by id. dialog_box()
//   runs a modal dialog in a nested message loop and returns the result
//   passed to dismiss_dialog(); load_dialog() opens a modeless one.
// * The pointer: a window with a procedure receives Msg::MouseMove,
//   Msg::MouseLeave and Msg::Wheel. An overlay (begin_overlay) is drawn over
//   a window's image without changing it: pointer feedback that comes and
//   goes while the image stays.
// * Printing: open_print_job() returns nothing when there is no default
//   printer; otherwise one page is drawn on its presentation space.
//   open_drawing_file() gives the same kind of page, written to a PNG, PDF
//   or SVG file.
//
// Sizes in this layer are device pixels unless said otherwise; rectangles and
// window positions have their origin at the bottom left of the parent (the
// screen for top-level windows).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/messages.h"
#include "winsys/presentation_space.h"
#include "winsys/templates.h"

namespace zqt::ws {

class WindowSystem;

// Makes a window system the active one for its lifetime (restoring the
// previous one afterwards).
class ScopedWindowSystem {
public:
    explicit ScopedWindowSystem(WindowSystem& ws);
    ~ScopedWindowSystem();
    ScopedWindowSystem(const ScopedWindowSystem&) = delete;
    ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;

private:
    WindowSystem* previous_;
};

// The active window system (aborts if none is installed).
WindowSystem& active_window_system();
bool has_window_system();

// ---- messages ----------------------------------------------------------

// Calls the window's procedure now and returns its result.
MsgResult send_msg(Window w, Msg msg, MsgParam mp1 = 0, MsgParam mp2 = 0);
// Queues a message for the message loop.
void post_msg(Window w, Msg msg, MsgParam mp1 = 0, MsgParam mp2 = 0);
// Runs the message loop until the quit message (post_quit) arrives.
void run_message_loop();
// Posts the quit message: the innermost message loop of the program ends.
void post_quit();
// What the system does with a message a procedure does not handle: Close
// posts the quit message; Paint validates the window; everything else 0.
MsgResult default_window_proc(Window w, Msg msg, MsgParam mp1, MsgParam mp2);
// The same for dialog procedures: Close and Escape send Command 2 (cancel);
// Enter presses the focused or default push button; Tab and Backtab move
// the focus; a character is matched against the mnemonics; Command 1 and 2
// reaching it dismiss the dialog with that id.
MsgResult default_dialog_proc(Window dlg, Msg msg, MsgParam mp1, MsgParam mp2);

// ---- windows -------------------------------------------------------------

struct StdWindow {
    Window frame = NO_WINDOW;
    Window client = NO_WINDOW;
};

// Creates a frame (title bar, sizing border, system menu, minimise and
// maximise buttons, no menu) on the desktop with a client window run by
// proc. The client receives Msg::Create before this returns. The frame is
// created at a default position; size it with set_window_pos.
StdWindow create_std_window(std::string_view title, WindowProc client_proc, bool visible = true);

// Registers a window class for ControlKind::Custom controls (and
// create_control with ControlKind::Custom).
void register_class(std::string_view class_name, WindowProc proc);

// Creates a child control in parent (which also becomes its owner). x, y
// are the lower-left corner in the parent, in pixels.
Window create_control(Window parent, ControlKind kind, int16_t id, std::string_view text, int32_t x,
                      int32_t y, int32_t cx, int32_t cy, uint32_t style = STYLE_NONE,
                      std::string_view class_name = {});

// Destroys a window and its children: each receives Msg::Destroy (the
// window before its children). Destroying a frame destroys its client.
void destroy_window(Window w);
bool is_window(Window w);

enum SwpFlag : uint32_t {
    SWP_MOVE = 0x01,
    SWP_SIZE = 0x02,
    SWP_SHOW = 0x04,
    SWP_HIDE = 0x08,
    SWP_ACTIVATE = 0x10,
};
// Moves, sizes, shows or hides a window. For a frame, (x, y, cx, cy) is the
// whole frame including its title bar and borders; its client gets the
// rest (and a Msg::Size when its size changes).
void set_window_pos(Window w, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags);
void show_window(Window w, bool show);
bool is_visible(Window w);
void enable_window(Window w, bool enable);

struct WindowPos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
};
WindowPos query_window_pos(Window w);
// (0, 0, width, height) of the window.
Rect query_window_rect(Window w);

// Asks for a Msg::Paint of the window, and with children of its child
// windows too. Invalidating DESKTOP repaints every top-level window.
void invalidate(Window w, bool include_children);

Window parent_of(Window w);
Window owner_of(Window w);
// The frame's client window; NO_WINDOW for other windows.
Window client_of(Window frame);
// The child of parent with the given id (NO_WINDOW if none).
Window window_from_id(Window parent, int16_t id);
int16_t window_id(Window w);

void set_focus(Window w);
Window query_focus();

// Window text: frame title, button and static texts, entry field contents.
void set_window_text(Window w, std::string_view text);
std::string query_window_text(Window w);

// Presentation colours of a control (Clr indices): text and background.
void set_control_colours(Window w, int32_t foreground, int32_t background);

// ---- controls ----------------------------------------------------------

// Entry field: at most limit characters can be typed or set (default 32).
void set_text_limit(Window entry, int32_t limit);

// Radio buttons and check boxes: the selection mark.
void set_check(Window button, bool checked);
bool query_check(Window button);

// List box. index -1 appends. Selecting sends NOTIFY_SELECT to the owner.
int32_t list_insert(Window list, int32_t index, std::string_view text);
void list_delete_all(Window list);
int32_t list_count(Window list);
std::string list_item_text(Window list, int32_t index);
// Replaces the text of one item; selection and top item stay.
void list_set_item_text(Window list, int32_t index, std::string_view text);
void list_select(Window list, int32_t index);
// The selected index, -1 when nothing is selected.
int32_t list_selection(Window list);
// Scrolls so that index is the first visible item.
void list_set_top(Window list, int32_t index);

// Container in details view.
enum class Align : uint8_t { Left, Right, Centre };
struct ContainerColumn {
    std::string title;
    Align align = Align::Left;
};
// Sets the title line, the columns and the split bar: the first
// split_after columns form the left pane, which takes split_percent of the
// width (split_after 0: no split bar).
void container_setup(Window c, std::string_view title, const std::vector<ContainerColumn>& columns,
                     int32_t split_after, int32_t split_percent);
// Makes the container hold rows rows (new rows are blank).
void container_set_rows(Window c, int32_t rows);
int32_t container_rows(Window c);
void container_set_cell(Window c, int32_t row, int32_t column, std::string_view text);
std::string container_cell(Window c, int32_t row, int32_t column);
// Selects a row (sends NOTIFY_SELECT); -1 clears the selection.
void container_select(Window c, int32_t row);
int32_t container_selection(Window c);

// ---- menus -------------------------------------------------------------

void register_menu(const MenuTemplate& menu);
// Puts menu menu_id on the frame as its menu bar (replacing any other);
// choosing an item sends Msg::Command (id, CMD_FROM_MENU) to the client.
// Returns false for an unknown id.
bool load_menu(Window frame, int16_t menu_id);
// Removes the frame's menu bar.
void remove_menu(Window frame);
// The id of the frame's menu, 0 when it has none.
int16_t frame_menu(Window frame);
// Shows or clears the check mark of item item_id of the frame's menu; the
// marks last until the menu is loaded again or removed.
void set_menu_check(Window frame, int16_t item_id, bool checked);
bool query_menu_check(Window frame, int16_t item_id);

// ---- dialogs -----------------------------------------------------------

void register_dialog(const DialogTemplate& dialog);
const DialogTemplate* find_dialog_template(int16_t id);
// Runs a modal dialog built from template template_id, owned by owner, in a
// nested message loop; proc receives Msg::InitDialog (mp2 = param) and the
// dialog's messages. Returns the result passed to dismiss_dialog, or -1 for
// an unknown template.
int32_t dialog_box(Window owner, WindowProc proc, int16_t template_id, MsgParam param = 0);
// Opens a modeless dialog and returns at once. proc may be empty: then the
// dialog's messages go to default_dialog_proc (a Custom control inside
// still has its class procedure). Returns NO_WINDOW for an unknown template.
Window load_dialog(Window owner, WindowProc proc, int16_t template_id, MsgParam param = 0);
// Ends a dialog: a modal one returns result from dialog_box (the window is
// then destroyed); a modeless one is hidden.
void dismiss_dialog(Window dlg, int32_t result);
// The template id a dialog was built from (0 for other windows).
int16_t dialog_template_id(Window dlg);

// ---- message boxes -----------------------------------------------------

enum class MbButtons : uint8_t { Ok, YesNo };
enum class MbIcon : uint8_t { None, Warning };
enum class MbResult : uint8_t { Ok = 1, Yes, No, Cancel };
MbResult message_box(Window owner, std::string_view text, std::string_view title, MbButtons buttons,
                     MbIcon icon = MbIcon::Warning);

// ---- timers, pointers, system values -----------------------------------

// One timer per window and id; starting a running timer restarts it with the
// new interval. Each tick posts Msg::Timer (mp1 low 16 = id).
void start_timer(Window w, uint16_t id, uint32_t milliseconds);
void stop_timer(Window w, uint16_t id);

enum class Pointer : uint8_t { Arrow, Wait };
void set_pointer(Pointer p);

enum class SysValue : uint8_t {
    ScreenWidth,
    ScreenHeight,
    TitleBarHeight,
    SizeBorderHeight,
    SizeBorderWidth,
    MenuHeight,
};
int32_t query_sys_value(SysValue v);

// ---- painting ----------------------------------------------------------

using PsHandle = std::unique_ptr<PresentationSpace>;
// Begins painting a window: the window becomes valid; the paint ends when
// the handle is released. Nothing is erased.
PsHandle begin_paint(Window w);
// A presentation space to draw on a window now (its contents stay until the
// next paint).
PsHandle get_ps(Window w);

// A drawing shown over the window's image, which stays as it was: the
// window's overlay is replaced by an empty one to draw on, shown when the
// handle is released. Pictures of the window (save_window_image) show it;
// paints, printing and drawing files never see it.
PsHandle begin_overlay(Window w);
// Removes the window's overlay (nothing when it has none).
void clear_overlay(Window w);
bool has_overlay(Window w);

// Renders the window (a Msg::Paint into an image, with its child controls)
// and writes it as a PNG file. False when the back end has no images.
bool save_window_image(Window w, const std::string& png_path);

// ---- printing ----------------------------------------------------------

class PrintJob {
public:
    virtual ~PrintJob();
    // The page's presentation space: page_cx x page_cy units with the
    // origin at the bottom left of the drawing, which the back end scales to
    // fill the printable area with its proportions kept (fonts keep the
    // screen's font resolution, so text keeps its size against the drawing).
    virtual PresentationSpace& ps() = 0;
    // Ends the page and the document (sends it to the printer, or writes the
    // file); false when that failed.
    virtual bool end() = 0;
};
// Opens a document of one page on the default printer. page_cx, page_cy:
// the drawing's size in device units. Returns null when there is no default
// printer or the document cannot be started; the caller then prints nothing.
std::unique_ptr<PrintJob> open_print_job(std::string_view document_name, int32_t page_cx, int32_t page_cy);
bool has_default_printer();

// ---- drawing files -----------------------------------------------------

enum class DrawingFormat : uint8_t { Png, Pdf, Svg };
// The format that a file name's extension names (".png", ".pdf", ".svg", in
// any case); false for any other.
bool drawing_format_of(std::string_view file_name, DrawingFormat& format);
// A page of cx x cy pixels whose drawing end() writes to path (a path of
// this system): PNG an image drawn exactly as a window's image of that size
// (white before anything is drawn); PDF one vector page of that size at 96
// pixels per inch; SVG vector, its texts as text in fonts named with a
// generic family for viewers that lack the font. The file is replaced only
// when end() succeeds. Null when the size is empty. title: the document's
// title in PDF and SVG (PNG has none).
std::unique_ptr<PrintJob> open_drawing_file(DrawingFormat format, const std::string& path, int32_t cx,
                                            int32_t cy, std::string_view title);

}  // namespace zqt::ws
