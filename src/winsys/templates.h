#pragma once
// Menus and dialogs described as data. The shell registers them by id
// (register_menu, register_dialog) and the screens load them by id.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zqt::ws {

// One menu item. A "~" before a letter marks its mnemonic. An item with a
// submenu is a pull-down and sends no command of its own; an item with an
// empty text and id 0 is a separator. A command item shows a check mark
// while the program has it checked (set_menu_check); checked is how it
// starts when the menu is loaded.
struct MenuItem {
    int16_t id = 0;
    std::string text;
    std::vector<MenuItem> submenu;
    bool checked = false;
};

struct MenuTemplate {
    int16_t id = 0;
    std::vector<MenuItem> items;  // the menu bar
};

enum class ControlKind : uint8_t {
    PushButton,   // sends Msg::Command (id) to its owner when clicked
    RadioButton,  // sends Msg::Control (id, NOTIFY_CLICKED); marks are set by the program
    CheckBox,     // as a radio button
    GroupBox,     // a titled frame
    StaticText,   // a text; alignment by style
    EntryField,   // a one-line entry with a text limit
    ListBox,      // a list of texts, single selection
    Container,    // a details view: title, column titles, rows, split bar
    Custom,       // a window of a registered class (register_class)
};

// Control styles (bits).
enum ControlStyle : uint32_t {
    STYLE_NONE = 0,
    STYLE_HIDDEN = 0x0001,       // created invisible
    STYLE_DEFAULT = 0x0002,      // push button: the dialog's default button
    STYLE_TEXT_CENTRE = 0x0004,  // static text centred
    STYLE_TEXT_RIGHT = 0x0008,   // static text right-aligned
    STYLE_GROUP = 0x0010,        // first control of a group
    STYLE_TABSTOP = 0x0020,      // reachable with Tab
    STYLE_READONLY = 0x0040,     // entry field: no typing
    STYLE_NO_BORDER = 0x0080,    // dialog template: no dialog border
    STYLE_DIGITS = 0x0100,       // entry field: takes digits only
    STYLE_DECIMAL = 0x0200,      // entry field: takes digits and one decimal point
};

// Whether an entry field of this style takes character c typed into text.
constexpr bool entry_takes(uint32_t style, std::string_view text, char c) {
    if (!(style & (STYLE_DIGITS | STYLE_DECIMAL))) return true;
    if (c >= '0' && c <= '9') return true;
    return (style & STYLE_DECIMAL) && c == '.' && text.find('.') == std::string_view::npos;
}

// A control in a dialog template. Positions and sizes are dialog units
// measured from the BOTTOM LEFT of the parent: one horizontal unit is a
// quarter of the dialog font's average character width, one vertical unit
// an eighth of its line height.
struct ControlTemplate {
    ControlTemplate(ControlKind kind_ = ControlKind::StaticText, int16_t id_ = 0, std::string text_ = {},
                    int16_t x_ = 0, int16_t y_ = 0, int16_t cx_ = 0, int16_t cy_ = 0,
                    uint32_t style_ = STYLE_NONE, int16_t parent_id_ = 0, std::string class_name_ = {})
        : kind(kind_),
          id(id_),
          text(std::move(text_)),
          x(x_),
          y(y_),
          cx(cx_),
          cy(cy_),
          style(style_),
          parent_id(parent_id_),
          class_name(std::move(class_name_)) {}

    ControlKind kind = ControlKind::StaticText;
    int16_t id = 0;
    std::string text;
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
    uint32_t style = STYLE_NONE;
    // The control id of the parent control (a Custom control), 0 for the
    // dialog itself. Children of a control send their commands to it.
    int16_t parent_id = 0;
    // For ControlKind::Custom: the registered class name.
    std::string class_name;
};

struct DialogTemplate {
    int16_t id = 0;
    std::string title;
    int16_t cx = 0;  // dialog units
    int16_t cy = 0;
    uint32_t style = STYLE_NONE;  // STYLE_NO_BORDER
    std::vector<ControlTemplate> controls;
};

// Dialog units to device pixels for a dialog font with average character
// width cw and line height ch: x * cw / 4 and y * ch / 8, truncated.
constexpr int32_t dialog_units_x(int32_t x, int32_t cw) { return x * cw / 4; }
constexpr int32_t dialog_units_y(int32_t y, int32_t ch) { return y * ch / 8; }

}  // namespace zqt::ws
