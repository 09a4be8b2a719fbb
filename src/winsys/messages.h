#pragma once
// Messages, message parameters and the codes they carry.
//
// A message parameter is 32 bits wide; most messages pack two 16-bit halves
// into it. The layouts of every message the screens rely on:
//
//   Msg::Create          mp1, mp2 unused (after a screen switch they carry the
//                        parameters of the message that caused it).
//   Msg::Size            mp1 = old size, mp2 = new size: width low 16, height high 16.
//   Msg::Command         mp1 low 16 = command id; mp2 low 16 = CommandSource.
//   Msg::Paint           no parameters; answer by begin_paint / end of the PS.
//   Msg::Timer           mp1 low 16 = timer id.
//   Msg::Control         mp1 low 16 = control id, high 16 = Notify code;
//                        mp2 = the control's window.
//   Msg::Char            mp1 low 16 = KeyFlag bits, bits 16..23 repeat count,
//                        bits 24..31 scan code; mp2 low 16 = character code,
//                        high 16 = VKey (valid when KEY_VIRTUAL is set).
//   Msg::Destroy         sent to a window (then to its children) as it dies.
//   Msg::Close           the user (or the program) asks the window to close.
//   Msg::EraseBackground answer nonzero to have the system erase the window.
//   Msg::InitDialog      sent to a dialog procedure once its controls exist;
//                        mp2 = the creation parameter of the dialog call.
//   Msg::MatchMnemonic   mp1 low 16 = character; answer nonzero if the
//                        receiving control owns that mnemonic.
//   Msg::MouseMove       the pointer moved over the window: mp1 = its position
//                        (x low 16, y high 16, signed, origin bottom left of
//                        the window); mp2 low 16 = KEY_SHIFT, KEY_CTRL, KEY_ALT.
//   Msg::MouseLeave      the pointer left the window.
//   Msg::Quit            ends the message loop (never reaches a procedure).
//   Msg::Wheel           the mouse wheel turned over the window: mp1 low 16 =
//                        notches, signed (positive: turned away from the user,
//                        the way that scrolls up), high 16 = KeyFlag bits of
//                        the modifiers (KEY_SHIFT, KEY_CTRL, KEY_ALT);
//                        mp2 = the pointer in the window, x low 16, y high 16
//                        (origin bottom left).
#include <cstdint>
#include <functional>

namespace zqt::ws {

using MsgParam = uint32_t;
using MsgResult = int32_t;

// A window handle. 0 is no window; DESKTOP is the parent of every top-level
// window (and, so that walking up the parent chain always ends somewhere,
// its own parent).
using Window = uint32_t;
constexpr Window NO_WINDOW = 0;
constexpr Window DESKTOP = 1;

enum class Msg : uint16_t {
    Create = 1,
    Destroy,
    Size,
    Paint,
    Command,
    Control,
    Char,
    Timer,
    Close,
    Quit,
    EraseBackground,
    InitDialog,
    MatchMnemonic,
    MouseMove,
    MouseLeave,
    Wheel,
    User = 0x1000,  // first value free for the program's own messages
};

// A window or dialog procedure: (window, message, mp1, mp2) -> result.
using WindowProc = std::function<MsgResult(Window, Msg, MsgParam, MsgParam)>;

constexpr uint16_t low16(MsgParam p) { return static_cast<uint16_t>(p & 0xFFFFu); }
constexpr uint16_t high16(MsgParam p) { return static_cast<uint16_t>(p >> 16); }
constexpr int16_t low16s(MsgParam p) { return static_cast<int16_t>(low16(p)); }
constexpr int16_t high16s(MsgParam p) { return static_cast<int16_t>(high16(p)); }
constexpr MsgParam make_param(uint16_t low, uint16_t high) {
    return static_cast<MsgParam>(low) | (static_cast<MsgParam>(high) << 16);
}

// Where a Msg::Command came from (mp2 low 16).
enum CommandSource : uint16_t { CMD_FROM_BUTTON = 1, CMD_FROM_MENU = 2, CMD_FROM_OTHER = 3 };

// Control notification codes (Msg::Control, mp1 high 16).
enum Notify : uint16_t {
    NOTIFY_CLICKED = 1,  // radio button or check box clicked
    NOTIFY_SELECT,       // list box / container: the selection changed
    NOTIFY_ENTER,        // list box / container: Enter or double click on an item
    NOTIFY_CHANGE,       // entry field: the text changed by the user
};

// Key flags (Msg::Char, mp1 low 16).
enum KeyFlag : uint16_t {
    KEY_CHAR = 0x0001,      // mp2 low 16 holds a character
    KEY_VIRTUAL = 0x0002,   // mp2 high 16 holds a VKey
    KEY_SCANCODE = 0x0004,  // mp1 bits 24..31 hold a scan code
    KEY_SHIFT = 0x0008,
    KEY_CTRL = 0x0010,
    KEY_ALT = 0x0020,
    KEY_UP = 0x0040,  // the key was released
};

// Virtual keys (Msg::Char, mp2 high 16). VK_NEWLINE is the main Enter key,
// VK_ENTER the one on the numeric keypad.
enum VKey : uint16_t {
    VK_NONE = 0,
    VK_BACKSPACE,
    VK_TAB,
    VK_BACKTAB,
    VK_NEWLINE,
    VK_ENTER,
    VK_ESC,
    VK_SPACE,
    VK_PAGEUP,
    VK_PAGEDOWN,
    VK_END,
    VK_HOME,
    VK_LEFT,
    VK_UP,
    VK_RIGHT,
    VK_DOWN,
    VK_INSERT,
    VK_DELETE,
    VK_SHIFT,
    VK_CTRL,
    VK_ALT,
    VK_F1,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
};

// Positions of the pointer messages, and the readers of Msg::Wheel.
constexpr MsgParam point_param(int32_t x, int32_t y) {
    return make_param(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}
constexpr int16_t point_x(MsgParam p) { return low16s(p); }
constexpr int16_t point_y(MsgParam p) { return high16s(p); }
constexpr int16_t wheel_notches(MsgParam mp1) { return low16s(mp1); }
constexpr uint16_t wheel_flags(MsgParam mp1) { return high16(mp1); }

// Readers for the Msg::Char parameters.
constexpr uint16_t char_flags(MsgParam mp1) { return low16(mp1); }
constexpr uint8_t char_scan_code(MsgParam mp1) { return static_cast<uint8_t>(mp1 >> 24); }
constexpr uint16_t char_code(MsgParam mp2) { return low16(mp2); }
constexpr VKey char_vkey(MsgParam mp2) { return static_cast<VKey>(high16(mp2)); }

// Builds the parameters of a key message (used by back ends and tests).
constexpr MsgParam char_mp1(uint16_t flags, uint8_t scan = 0, uint8_t repeat = 1) {
    return static_cast<MsgParam>(flags) | (static_cast<MsgParam>(repeat) << 16) |
           (static_cast<MsgParam>(scan) << 24);
}
constexpr MsgParam char_mp2(uint16_t character, VKey vk = VK_NONE) {
    return make_param(character, static_cast<uint16_t>(vk));
}

}  // namespace zqt::ws
