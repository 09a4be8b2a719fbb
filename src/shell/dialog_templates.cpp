/*
 * Builds the program's dialogs as plain lists of controls and hands them to the window system.
 * control() and button() make single controls; stepping(), stepping_two_lines(), radio(), entry()
 * and colour() arrange them into the recurring dialog shapes, and graph_type() puts two radio
 * groups into one dialog. dialog_templates() calls these with titles, labels and sizes, and
 * register_dialog_templates() registers the result. y grows upward from the bottom edge, so
 * buttons at y = 5 are the lowest controls. Control ids repeat between templates, so an id such as
 * 10 or 13 has a meaning only together with its template number.
 */
#include "shell/dialog_templates.h"

#include <string>
#include <utility>

#include "engine/dialog_id.h"
#include "engine/function_table.h"
#include "shell/zqt_dlg.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::ControlKind;
using ws::ControlTemplate;
using ws::DialogTemplate;

// parent_id and class_name keep the defaults of ControlTemplate; the callers that need other
// values set them on the returned copy.
ControlTemplate control(ControlKind kind, int16_t id, std::string text, int16_t x, int16_t y, int16_t cx,
                        int16_t cy, uint32_t style = ws::STYLE_NONE) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style;
    return c;
}

// A style passed in replaces the default one, so a caller that adds STYLE_DEFAULT must name
// STYLE_TABSTOP again or the button loses its tab stop.
ControlTemplate button(int16_t id, std::string text, int16_t x, int16_t y, int16_t cx = 25, int16_t cy = 14,
                       uint32_t style = ws::STYLE_TABSTOP) {
    return control(ControlKind::PushButton, id, std::move(text), x, y, cx, cy, style);
}

// The row << < OK > >> at y = 5.
void add_stepping_row(std::vector<ControlTemplate>& controls, int16_t parent = 0) {
    // OK is control 1 in all dialogs built here, and < and > keep 102 and 103 in entry() too.
    const std::pair<int16_t, const char*> row[] = {{101, "<<"},
                                                   {102, "<"},
                                                   {1, "OK"},
                                                   {103, ">"},
                                                   {104, ">>"}};
    // The buttons are 25 wide and 30 apart: they start at 10, 40, 70, 100 and 130, and the row
    // ends at 155. That fits the 164 of the stepping dialogs and leaves 160 free for NEXT in
    // colour().
    int16_t x = 10;
    for (const auto& [id, text] : row) {
        ControlTemplate b = button(id, text, x, 5, 25, 14,
                                   ws::STYLE_TABSTOP | (id == 1 ? uint32_t(ws::STYLE_DEFAULT) : 0u));
        // colour() passes the swatch as parent; the other stepping dialogs leave it at 0.
        b.parent_id = parent;
        controls.push_back(b);
        x = int16_t(x + 30);
    }
}

// The display text is empty in the template and has to be set by display_id once the dialog is
// open. A template that shows its text in a control other than 13 passes that id.
DialogTemplate stepping(int16_t id, std::string title, int16_t display_id = kDisplayText) {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.cx = 164;
    d.cy = 40;
    d.controls.push_back(
        control(ControlKind::StaticText, display_id, "", 10, 25, 145, 8, ws::STYLE_TEXT_CENTRE));
    add_stepping_row(d.controls);
    return d;
}

// Templates 4 and 5: a line above the display text.
DialogTemplate stepping_two_lines(int16_t id, std::string title) {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.cx = 164;
    // 12 more than stepping(), which makes room for the upper line at 36. The display text at 25
    // and the row at 5 stay where stepping() has them.
    d.cy = 52;
    d.controls.push_back(
        control(ControlKind::StaticText, kUpperText, "", 10, 36, 150, 8, ws::STYLE_TEXT_CENTRE));
    d.controls.push_back(
        control(ControlKind::StaticText, kDisplayText, "", 10, 25, 150, 8, ws::STYLE_TEXT_CENTRE));
    add_stepping_row(d.controls);
    return d;
}

// The group box's title takes the top of the box: the first row of buttons
// starts below it.
constexpr int16_t kGroupTitleHeight = 12;

// A group of radio buttons with ids from first upward in rows of per_column
// per column, and OK under them.
void add_radio_group(DialogTemplate& d, const std::vector<std::string>& labels, int16_t first,
                     int16_t per_column, int16_t column_width, int16_t x0, int16_t top,
                     const std::string& group_title) {
    // rows is the length of the fullest column and columns is rounded up: 8 labels at 16 per
    // column give 8 rows and 1 column, 20 would give 16 rows and 2 columns. per_column must be
    // above zero, as the next line divides by it.
    const int16_t rows = int16_t(labels.size() < size_t(per_column) ? labels.size() : per_column);
    const int16_t columns = int16_t((labels.size() + per_column - 1) / per_column);
    // Each row takes 10, the title 12, and 10 more stay free at the bottom. Four labels give 62:
    // the buttons lie from 22 to 52 below top, and the box ends 10 under the last one.
    const int16_t box_h = int16_t(rows * 10 + 10 + kGroupTitleHeight);
    const int16_t box_w = int16_t(columns * column_width + 12);
    d.controls.push_back(
        control(ControlKind::GroupBox, 0, group_title, x0, int16_t(top - box_h), box_w, box_h));
    for (size_t i = 0; i < labels.size(); ++i) {
        // Buttons fill a column downward before the next one starts: with 14 per column, i = 15
        // lands in column 1, row 1.
        const int16_t col = int16_t(i / per_column), row = int16_t(i % per_column);
        // Only the first button carries STYLE_GROUP, so each call marks the start of its own
        // group; graph_type() relies on this for its two groups.
        uint32_t style = ws::STYLE_TABSTOP | (i == 0 ? uint32_t(ws::STYLE_GROUP) : 0u);
        // The id follows from the position in labels, so moving or inserting a label changes the
        // ids of those after it.
        d.controls.push_back(control(ControlKind::RadioButton, int16_t(first + i), labels[i],
                                     int16_t(x0 + 6 + col * column_width),
                                     int16_t(top - 10 - kGroupTitleHeight - row * 10),
                                     int16_t(column_width - 4), 10, style));
    }
}

DialogTemplate radio(int16_t id, std::string title, const std::vector<std::string>& labels,
                     int16_t per_column = 16, int16_t column_width = 120) {
    DialogTemplate d;
    d.id = id;
    // Copied, not moved, because the title is used again below as the heading of the group box.
    d.title = title;
    // The same sums as in add_radio_group(), needed here first because the dialog's height decides
    // where the box goes. Change both together.
    const int16_t rows = int16_t(labels.size() < size_t(per_column) ? labels.size() : per_column);
    const int16_t columns = int16_t((labels.size() + per_column - 1) / per_column);
    // The box is 12 wider than its columns and has a margin of 10 on each side, which makes 32:
    // one column of 120 gives a box of 132 in a dialog of 152.
    d.cx = int16_t(columns * column_width + 32);
    // The 34 leaves 6 above the box and 28 below it for OK. Four labels give a height of 96, with
    // the box from 90 down to 28 and OK from 19 down to 5.
    d.cy = int16_t(rows * 10 + 10 + kGroupTitleHeight + 34);
    add_radio_group(d, labels, kFirstRadio, per_column, column_width, 10, int16_t(d.cy - 6), title);
    d.controls.push_back(
        button(1, "OK", int16_t((d.cx - 30) / 2), 5, 30, 14, ws::STYLE_TABSTOP | ws::STYLE_DEFAULT));
    return d;
}

// Entry dialogs: labelled fields 15 (and 16), OK, and for the stock values
// the display line (labelled like the fields when line_label is given) and
// the < > buttons that also close them.
struct Field {
    int16_t id;
    std::string label;
    uint32_t takes = ws::STYLE_NONE;  // STYLE_DIGITS, STYLE_DECIMAL or any character
};

// Prices have cents; share counts and volumes are whole.
constexpr uint32_t kPrice = ws::STYLE_DECIMAL;
constexpr uint32_t kCount = ws::STYLE_DIGITS;

// fields are laid out from top to bottom in the order given. stock_values adds the display line at
// the top and puts < and > beside OK; line_label has an effect only together with it.
DialogTemplate entry(int16_t id, std::string title, const std::vector<Field>& fields,
                     bool stock_values = false, int16_t field_width = 80,
                     const std::string& line_label = "") {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    // Fields start at 84, so the 90 leaves 6 free to their right.
    d.cx = int16_t(field_width + 90);
    const int16_t top_line = stock_values ? 12 : 0;
    // Two fields without stock values give a height of 62 and fields at y = 42 and 26. With stock
    // values the height is 74 and the fields stay at 42 and 26, with the display line at 58.
    // Whatever the count, the last field lands at 26, clear of the buttons, which end at 19.
    d.cy = int16_t(30 + top_line + int16_t(fields.size()) * 16);
    int16_t y = int16_t(d.cy - 8 - top_line - 12);
    // At most one of this branch and the next runs, so control 13 is added once. Without a label
    // the text takes the full width less 10 on each side.
    if (stock_values && line_label.empty())
        d.controls.push_back(control(ControlKind::StaticText, kDisplayText, "", 10, int16_t(d.cy - 16),
                                     int16_t(d.cx - 20), 8));
    // With a label the line is set like a field row: the label right-aligned in the first 70, the
    // text at 84 above the fields.
    if (stock_values && !line_label.empty()) {
        d.controls.push_back(control(ControlKind::StaticText, 0, line_label, 10, int16_t(d.cy - 16), 70, 8,
                                     ws::STYLE_TEXT_RIGHT));
        d.controls.push_back(control(ControlKind::StaticText, kDisplayText, "", 84, int16_t(d.cy - 16),
                                     int16_t(d.cx - 94), 8));
    }
    for (const Field& f : fields) {
        // The label is 8 high and the field 10, so it is raised by 2 to sit level with the field's
        // text.
        d.controls.push_back(
            control(ControlKind::StaticText, 0, f.label, 10, int16_t(y + 2), 70, 8, ws::STYLE_TEXT_RIGHT));
        // A field that gives no takes has just the tab stop here and accepts any character, as the
        // name dialogs need.
        d.controls.push_back(control(ControlKind::EntryField, f.id, "", 84, y, field_width, 10,
                                     ws::STYLE_TABSTOP | f.takes));
        y = int16_t(y - 16);
    }
    if (stock_values) {
        // Three buttons in steps of 30 are centred as a block of 90: a width of 186 puts them at
        // 48, 78 and 108.
        const int16_t x = int16_t((d.cx - 90) / 2);
        d.controls.push_back(button(102, "<", x, 5));
        d.controls.push_back(
            button(1, "OK", int16_t(x + 30), 5, 25, 14, ws::STYLE_TABSTOP | ws::STYLE_DEFAULT));
        d.controls.push_back(button(103, ">", int16_t(x + 60), 5));
    } else {
        d.controls.push_back(
            button(1, "OK", int16_t((d.cx - 30) / 2), 5, 30, 14, ws::STYLE_TABSTOP | ws::STYLE_DEFAULT));
    }
    return d;
}

// Colour windows: no dialog border, one swatch control of the frame's size
// carrying the text and the stepping row.
DialogTemplate colour(int16_t id, std::string title, int16_t cx, std::string initial_text, bool with_next) {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.cx = cx;
    d.cy = 40;
    d.style = ws::STYLE_NO_BORDER;
    // The swatch is as large as the dialog and so covers all of it. The class it names must be
    // registered before such a dialog opens, which open_main_window() does.
    ControlTemplate swatch = control(ControlKind::Custom, kSwatchControl, "", 0, 0, cx, 40);
    swatch.class_name = kSwatchClass;
    d.controls.push_back(swatch);
    ControlTemplate text = control(ControlKind::StaticText, kDisplayText, std::move(initial_text), 10, 25,
                                   145, 8, ws::STYLE_TEXT_CENTRE);
    // The text and the buttons belong to the swatch, not to the dialog itself. The swatch sits at
    // 0, 0, so the positions used in stepping() fit here unchanged.
    text.parent_id = kSwatchControl;
    d.controls.push_back(text);
    add_stepping_row(d.controls, kSwatchControl);
    if (with_next) {
        // Starts 5 to the right of the stepping row's end at 155 and reaches 195.
        ControlTemplate next = button(100, "NEXT", 160, 5, 35, 14);
        next.parent_id = kSwatchControl;
        d.controls.push_back(next);
    }
    return d;
}

int16_t id(DialogId dialog) { return template_number(dialog); }

// Template 17: a button for every function name, in the table's order.
std::vector<std::string> function_buttons() {
    std::vector<std::string> texts;
    // Starts one above the base and stops before base + kFunctionNames, which gives kFunctionNames
    // - 1 texts. radio() then numbers the buttons from 10 by position, so the text for base + 1
    // becomes control 10. The loop's id hides the function id() above.
    for (int id = kFunctionButtonBase + 1; id < kFunctionButtonBase + kFunctionNames; ++id)
        texts.emplace_back(function_button_text(id));
    return texts;
}

// The order is the numbering: "None" becomes control 10 and "Bottom 3/4 Of Screen" 25. A
// seventeenth label would take 26, where the horizontal group starts, and graph_type() has the 16
// rows written into its height. The list is built during static initialisation, so
// dialog_templates() must not be called from another file's static initialiser.
const std::vector<std::string> kVerticalPlacements = {"None",
                                                      "Full Screen",
                                                      "Top 1/3 Of Screen",
                                                      "Middle 1/3 Of Screen",
                                                      "Bottom 1/3 Of Screen",
                                                      "Top 2/3 Of Screen",
                                                      "Bottom 2/3 Of Screen",
                                                      "Top 1/2 Of Screen",
                                                      "Bottom 1/2 Of Screen",
                                                      "Middle 1/2 Of Screen",
                                                      "Top 1/4 Of Screen",
                                                      "2nd 1/4 Of Screen",
                                                      "3rd 1/4 Of Screen",
                                                      "Bottom 1/4 Of Screen",
                                                      "Top 3/4 Of Screen",
                                                      "Bottom 3/4 Of Screen"};

// Shared by the three value type dialogs, so 10, 11 and 12 mean minimum, maximum and average in
// each of them.
const std::vector<std::string> kValueTypes = {"Minimum Value", "Maximum Value", "Average Value"};

// Template 21: vertical placements 10..25 and horizontal placements 26..28.
DialogTemplate graph_type() {
    DialogTemplate d;
    d.id = id(DialogId::kGraphType);
    d.title = "Select Graph Type";
    d.cx = 250;
    // The height radio() would give for 16 rows, 216, because the vertical group is the taller
    // one.
    d.cy = 16 * 10 + 10 + kGroupTitleHeight + 34;
    const int16_t top = int16_t(d.cy - 6);
    // This box reaches from 10 to 132 and the next from 136 to 248, which just fits the width of
    // 250. Both hang from the same top.
    add_radio_group(d, kVerticalPlacements, 10, 16, 110, 10, top, "Vertical Placement");
    add_radio_group(d, {"Full Width", "Left Half", "Right Half"}, 26, 3, 100, 136, top,
                    "Horizontal Placement");
    d.controls.push_back(
        button(1, "OK", int16_t((d.cx - 30) / 2), 5, 30, 14, ws::STYLE_TABSTOP | ws::STYLE_DEFAULT));
    return d;
}

}  // namespace

// Builds a new list on each call. A template is identified by the number in its id, not by its
// place in the list.
std::vector<DialogTemplate> dialog_templates() {
    std::vector<DialogTemplate> t;
    t.push_back(stepping_two_lines(id(DialogId::kSelectSymbol), "Select Symbol"));
    t.push_back(stepping_two_lines(id(DialogId::kSelectTable), "Select Table"));
    t.push_back(colour(id(DialogId::kElementColour), "Select Graph Color", 270, "Color = 000", false));
    t.push_back(colour(id(DialogId::kGraphColour), "Select Chart Color", 270, "Color = 00", false));
    // The choices become controls 10 to 13. Here 13 is "Generate Script" and not the display text
    // of the stepping dialogs.
    t.push_back(radio(id(DialogId::kUpdateType), "Select Update Type",
                      {"Daily Update", "Holiday", "Historical Data", "Generate Script"}));
    t.push_back(radio(id(DialogId::kQuoteSource), "Select Update Type",
                      {"Dow Jones", "Compuserve", "GEnie", "Prodigy", "Other"}));
    t.push_back(entry(id(DialogId::kCompanyName), "Update Company Name", {{kFirstEntry, "Company Name:"}},
                      false, 100));
    t.push_back(
        entry(id(DialogId::kTargetPrices), "Update Target Prices",
              {{kFirstEntry, "Target Price 1:", kPrice}, {kSecondEntry, "Target Price 2:", kPrice}}));
    t.push_back(stepping(id(DialogId::kTimerValue), "Set Timer Value (msec)"));
    t.push_back(entry(id(DialogId::kSplitValues), "Enter Split Values",
                      {{kFirstEntry, "Split Shares:", kCount}, {kSecondEntry, "  for Shares:", kCount}},
                      false, 30));
    t.push_back(entry(id(DialogId::kDistribution), "Enter Distribution Value",
                      {{kFirstEntry, "Distribution:", kPrice}}));
    // The price field takes decimals and the volume digits only. The label "Date :" puts the
    // display text in line with the fields, whereas the dialog by symbol at the end of the list
    // has no label and uses the whole line.
    t.push_back(entry(id(DialogId::kStockValuesByDate), "Enter Stock Values",
                      {{kFirstEntry, "Enter Price :", kPrice}, {kSecondEntry, "Enter Volume :", kCount}},
                      true, 96, "Date :"));
    t.push_back(entry(id(DialogId::kTableName), "Enter Table Function Name", {{kFirstEntry, "Table Name:"}},
                      false, 130));
    // Columns of 14 keep the dialog 196 high however many names the table has; more names widen it
    // by 136 per column.
    t.push_back(radio(id(DialogId::kFunctionType), "Select Function Type", function_buttons(), 14, 136));
    t.push_back(entry(id(DialogId::kColumnName), "Enter Table Column Name", {{kFirstEntry, "Column Name:"}},
                      false, 130));
    t.push_back(radio(id(DialogId::kAverageType), "Select Moving Average Type",
                      {"Simple", "Weighted", "Exponential"}));
    t.push_back(stepping(id(DialogId::kAverageTime), "Moving Average Time"));
    t.push_back(graph_type());
    t.push_back(
        radio(id(DialogId::kAbsoluteValue), "Absolute Value ?", {"Use Value", "Use Absolute Value"}));
    t.push_back(radio(id(DialogId::kGraphScale), "Select Graph Scale",
                      {"Scale No Graphs", "Scale Some Graphs", "Scale All Graphs"}));
    t.push_back(radio(id(DialogId::kColumnMathType), "Select Column Math Type",
                      {"Column A + Column B", "Column A - Column B", "Column A * Column B",
                       "Column A / Column B", "Column A + Constant", "Column A - Constant",
                       "Column A * Constant", "Column A / Constant"}));
    t.push_back(stepping(id(DialogId::kOperandA), "Select Operand A Column #"));
    t.push_back(stepping(id(DialogId::kOperandB), "Select Operand B Column #"));
    // The column editor shows the constant in control 15.
    t.push_back(stepping(id(DialogId::kOperandConstant), "Select Operand B Constant", kFirstEntry));
    t.push_back(radio(id(DialogId::kValueType), "Select Value Type", kValueTypes));
    t.push_back(stepping(id(DialogId::kTimePeriod), "Select Time Period"));
    t.push_back(stepping(id(DialogId::kTimeOffset), "Select Time Offset"));
    t.push_back(
        radio(id(DialogId::kSymbolChoice), "Select Symbol #", {"Use Current Symbol", "Other Symbol"}));
    t.push_back(radio(id(DialogId::kValueType1), "Select Value Type 1", kValueTypes));
    t.push_back(stepping(id(DialogId::kTimePeriod1), "Select Time Period 1"));
    t.push_back(stepping(id(DialogId::kTimeOffset1), "Select Time Offset 1"));
    t.push_back(radio(id(DialogId::kValueType2), "Select Value Type 2", kValueTypes));
    t.push_back(stepping(id(DialogId::kTimePeriod2), "Select Time Period 2"));
    t.push_back(stepping(id(DialogId::kTimeOffset2), "Select Time Offset 2"));
    t.push_back(stepping(id(DialogId::kSelectColumn), "Select Column #"));
    t.push_back(radio(id(DialogId::kColumnChangeType), "Select Column Change Type",
                      {"Positive Only", "Negative Only", "Positive or Negative", "Value Positive ?",
                       "Value Negative ?", "Value Not Zero ?"}));
    // The one colour window with NEXT, and 310 wide where the other two have 270.
    t.push_back(
        colour(id(DialogId::kPaletteColours), "Select Graph Palette Colors", 310, "Color 00 = 000", true));
    t.push_back(entry(id(DialogId::kStockValuesBySymbol), "Enter Stock Values",
                      {{kFirstEntry, "Enter Price :", kPrice}, {kSecondEntry, "Enter Volume :", kCount}},
                      true));
    return t;
}

void register_dialog_templates() {
    // The returned list lives until the loop ends, so the references into it stay valid during
    // registration.
    for (const DialogTemplate& d : dialog_templates()) ws::register_dialog(d);
}

}  // namespace zqt
