/*
 * Turns column fields into button ids and step values a dialog can start from, and turns the
 * answers back into fields. The radio writers only subtract the first button id of their group, so
 * they need an answer from that group. A day window is a pair of inclusive day numbers: setting
 * the period moves the start and setting the offset then shifts both ends, so the period is asked
 * first.
 */
#include "tables/column_parameters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/function_table.h"

namespace zqt {

namespace {

constexpr int32_t kLongestAverage = 260;
constexpr int32_t kFirstButton = 10;
constexpr int32_t kLastVerticalButton = 25;
constexpr int32_t kFirstHorizontalButton = 26;
constexpr int32_t kLastHorizontalButton = 28;
constexpr int32_t kLastScaleButton = 12;
constexpr int32_t kLastGraphColour = 15;

int16_t clamp16(int32_t v, int32_t low, int32_t high) { return int16_t(std::clamp(v, low, high)); }

}  // namespace

std::string column_list_item(int column, const ColumnDef& def) {
    char prefix[16];
    // The column is counted from 0 but shown from 1, so column 0 gives "[01] ".
    std::snprintf(prefix, sizeof prefix, "[%2.2d] ", column + 1);
    return prefix + name_record_text(def.name);
}

std::string name_record_text(const char* record) {
    // The bounded length keeps the read inside the 27 characters when no NUL ends the name
    // earlier.
    return std::string(record, strnlen(record, kNameRecordLength));
}

// The record needs 28 bytes, for the NUL at index 27. The edited text must not be a view of the
// record itself, which is blanked before the copy.
void set_name_record(char* record, std::string_view edited) {
    std::memset(record, ' ', kNameRecordLength);
    record[kNameRecordLength] = '\0';
    for (size_t i = 0; i < edited.size() && i < kNameRecordLength && edited[i] != '\0'; ++i)
        record[i] = edited[i];
}

int16_t function_type_value(int16_t code) {
    int32_t value = function_button_id(code);
    if (value < 1) value = kFirstButton;
    return int16_t(std::min<int32_t>(value, kLastFunctionButton));
}

int16_t average_type_value(const ColumnDef& def) {
    return clamp16(def.average_type() + kFirstButton, kFirstButton, kFirstButton + 2);
}

void set_average_type_button(ColumnDef& def, int16_t button) {
    def.set_average_type(int16_t(button - kFirstButton));
}

int16_t average_time_value(const ColumnDef& def) {
    return int16_t(std::min<int32_t>(def.average_time(), kLongestAverage));
}

GraphTypeButtons graph_type_buttons(const ColumnDef& def) {
    return GraphTypeButtons{int16_t(std::min<int32_t>(def.vertical() + kFirstButton, kLastVerticalButton)),
                            clamp16(def.horizontal() + kFirstHorizontalButton, kFirstHorizontalButton,
                                    kLastHorizontalButton)};
}

void set_graph_type(ColumnDef& def, GraphTypeButtons chosen) {
    def.set_placement(int16_t(chosen.horizontal - kFirstHorizontalButton),
                      int16_t(chosen.vertical - kFirstButton));
}

int16_t graph_scale_value(int16_t p8) {
    if (p8 < 1) return int16_t(kFirstButton);
    // A p8 of 2 gives button 11, and 5 is held at button 12.
    return int16_t(std::min<int32_t>(p8 + 9, kLastScaleButton));
}

int16_t graph_colour_value(const ColumnDef& def) {
    const int16_t colour = def.graph_colour();
    return int16_t(colour > kLastGraphColour ? 0 : colour);
}

int16_t radio_value(int16_t parameter, int16_t last_button) {
    return clamp16(int32_t(parameter) + kFirstButton, kFirstButton, last_button);
}

int16_t window_period_value(int16_t start, int16_t end) {
    // Both ends count, so 256 to 260 is a period of 5.
    const int32_t period = int32_t(end) - start + 1;
    if (period < 0) return 1;
    return int16_t(std::min<int32_t>(period, kWindowBias));
}

void set_window_period(int16_t& start, int16_t& end, int16_t period) {
    // The end stays and the start moves: end 260 with period 5 starts at 256. With end 100 and
    // period 200 the start stops at 1, leaving 100 days.
    start = clamp16(int32_t(end) - period + 1, 1, kWindowBias);
    end = int16_t(std::min<int32_t>(end, kWindowBias));
}

int16_t window_offset_value(int16_t end) { return end < 0 ? kWindowBias : int16_t(kWindowBias - end); }

void set_window_offset(int16_t& start, int16_t& end, int16_t offset) {
    const int32_t new_end = kWindowBias - int32_t(offset);
    // The start must move first, since the shift is measured from the old end. For 256 to 260 and
    // offset 10, the new end is 250 and the start becomes 246.
    start = clamp16(int32_t(start) + (new_end - end), 1, kWindowBias);
    end = int16_t(std::min<int32_t>(new_end, kWindowBias));
}

}  // namespace zqt
