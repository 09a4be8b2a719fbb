#include "tables/column_parameters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/function_table.h"

namespace zqt {

namespace {

constexpr int32_t kAverageTypeUnit = 300;   // p1 = type * 300 + time
constexpr int32_t kLongestAverage = 260;
constexpr int32_t kFirstButton = 10;
constexpr int32_t kLastFunctionButton = 51;
constexpr int32_t kColourUnit = 100;        // p2 = colour * 100 + placement
constexpr int32_t kHorizontalUnit = 16;     // placement = horizontal * 16 + vertical
constexpr int32_t kLastVerticalButton = 25;
constexpr int32_t kFirstHorizontalButton = 26;
constexpr int32_t kLastHorizontalButton = 28;
constexpr int32_t kLastScaleButton = 12;
constexpr int32_t kLastGraphColour = 15;

int16_t clamp16(int32_t v, int32_t low, int32_t high) { return int16_t(std::clamp(v, low, high)); }

}  // namespace

std::string column_list_item(int column, const ColumnDef& def) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "[%2.2d] ", column + 1);
    return prefix + name_record_text(def.name);
}

std::string name_record_text(const char* record) {
    return std::string(record, strnlen(record, kNameRecordLength));
}

void set_name_record(char* record, std::string_view edited) {
    std::memset(record, ' ', kNameRecordLength);
    record[kNameRecordLength] = '\0';
    for (size_t i = 0; i < edited.size() && i < kNameRecordLength && edited[i] != '\0'; ++i)
        record[i] = edited[i];
}

int16_t function_type_value(int16_t code) {
    int32_t value = function_button_id(code);
    if (value < 1) value = kFirstButton;
    return int16_t(std::min(value, kLastFunctionButton));
}

int16_t average_type_value(int16_t p1) {
    return clamp16(p1 / kAverageTypeUnit + kFirstButton, kFirstButton, kFirstButton + 2);
}

int16_t with_average_type(int16_t p1, int16_t button) {
    return int16_t((button - kFirstButton) * kAverageTypeUnit + p1 % kAverageTypeUnit);
}

int16_t average_time_value(int16_t p1) {
    return int16_t(std::min<int32_t>(p1 % kAverageTypeUnit, kLongestAverage));
}

int16_t with_average_time(int16_t p1, int16_t time) {
    return int16_t(p1 / kAverageTypeUnit * kAverageTypeUnit + time);
}

GraphTypeButtons graph_type_buttons(int16_t p2) {
    const int32_t placement = p2 % kColourUnit;
    return GraphTypeButtons{
        int16_t(std::min<int32_t>(placement % kHorizontalUnit + kFirstButton, kLastVerticalButton)),
        clamp16(placement / kHorizontalUnit + kFirstHorizontalButton, kFirstHorizontalButton,
                kLastHorizontalButton)};
}

int16_t with_graph_type(int16_t p2, GraphTypeButtons chosen) {
    return int16_t(p2 / kColourUnit * kColourUnit +
                   (chosen.horizontal - kFirstHorizontalButton) * kHorizontalUnit +
                   (chosen.vertical - kFirstButton));
}

int16_t graph_scale_value(int16_t p8) {
    if (p8 < 1) return int16_t(kFirstButton);
    return int16_t(std::min<int32_t>(p8 + 9, kLastScaleButton));
}

int16_t graph_colour_value(int16_t p2) {
    const int32_t colour = p2 / kColourUnit;
    return int16_t(colour > kLastGraphColour ? 0 : colour);
}

int16_t graph_placement(int16_t p2) { return int16_t(p2 % kColourUnit); }

int16_t with_graph_colour(int16_t colour, int16_t placement) {
    return int16_t(colour * kColourUnit + placement);
}

int16_t radio_value(int16_t parameter, int16_t last_button) {
    return clamp16(int32_t(parameter) + kFirstButton, kFirstButton, last_button);
}

int16_t window_period_value(int16_t start, int16_t end) {
    const int32_t period = int32_t(end) - start + 1;
    if (period < 0) return 1;
    return int16_t(std::min<int32_t>(period, kWindowBias));
}

void set_window_period(int16_t& start, int16_t& end, int16_t period) {
    start = clamp16(int32_t(end) - period + 1, 1, kWindowBias);
    end = int16_t(std::min<int32_t>(end, kWindowBias));
}

int16_t window_offset_value(int16_t end) {
    return end < 0 ? kWindowBias : int16_t(kWindowBias - end);
}

void set_window_offset(int16_t& start, int16_t& end, int16_t offset) {
    const int32_t new_end = kWindowBias - int32_t(offset);
    start = clamp16(int32_t(start) + (new_end - end), 1, kWindowBias);
    end = int16_t(std::min<int32_t>(new_end, kWindowBias));
}

bool chain_ends_after_other(int16_t code) {
    switch (code) {
    case 22: case 23: case 24: case 25:
    case 30: case 31: case 51: case 52:
    case 80: case 81: case 82: case 83: case 85:
    case 100: case 101: case 102: case 103: return true;
    default: return false;
    }
}

}  // namespace zqt
