// File services 11 and 21: the parameter file keeps the date position, the
// window size and a few remembered choices from one run to the next.
//
//   x line: "x", current_year, year starts of current_year-1, current_year,
//           current_year+1, reserved bits, reserved counter, client width (2),
//           year start of current_year-2
//   y line: "y", current_day (2), reserved value, timer interval, update choice,
//           chart range, frame height (2), latest_slot + 1 (2)
#include <algorithm>
#include <cstdio>
#include <string>

#include "store/field_code.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/line_reader.h"
#include "store/log_file.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr int kMinClientWidth = 520;
constexpr int kMinFrameHeight = 260;

// year_start_day is indexed 0..3 for current_year-2 .. current_year+1.
void read_x_line(Store& store, const Line& line) {
    Calendar& cal = store.calendar;
    SavedSettings& saved = store.saved;
    cal.current_year = static_cast<int16_t>(read_code(line, 2));
    cal.year_start_day[1] = static_cast<int16_t>(read_code(line, 3));
    cal.year_start_day[2] = static_cast<int16_t>(read_code(line, 4));
    cal.year_start_day[3] = static_cast<int16_t>(read_code(line, 5));
    const int bits = read_code(line, 6);
    for (int b = 0; b < 3; ++b) saved.reserved_bits[b] = static_cast<int16_t>((bits >> b) & 1);
    saved.reserved_counter = static_cast<int16_t>(read_code(line, 7));
    saved.client_width = std::max(read_code_pair(line, 8), kMinClientWidth);
    cal.year_start_day[0] = static_cast<int16_t>(read_code(line, 10));
}

// Any line that is not an x line ends the reading; only a "y" sets the
// choices, but the window height and the newest slot are taken in any case.
void read_y_line(Store& store, const Line& line) {
    Calendar& cal = store.calendar;
    SavedSettings& saved = store.saved;
    if (line.at(1) == 'y') {
        cal.current_day = static_cast<int16_t>(read_code_pair(line, 2));
        saved.reserved_value = static_cast<int16_t>(read_code(line, 4));
        saved.timer_interval = static_cast<int16_t>(read_code(line, 5));
        saved.update_choice = static_cast<int16_t>(read_code(line, 6));
        saved.chart_range = static_cast<int16_t>(std::clamp(read_code(line, 7), 0, 15));
    }
    saved.frame_height = std::max(read_code_pair(line, 8), kMinFrameHeight);
    saved.client_height = saved.frame_height;
    const int slot_plus_one = read_code_pair(line, 10);
    int slot = (slot_plus_one == 0) ? cal.current_day : slot_plus_one - 1;
    // The ring has kRingDays slots; a damaged file must not point outside it.
    slot %= kRingDays;
    if (slot < 0) slot += kRingDays;
    cal.latest_slot = static_cast<int16_t>(slot);
}

std::string format(const char* pattern, int a, int b, int c, int d, int e, int f) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, a, b, c, d, e, f);
    return buf;
}

std::string configuration_echo(const Store& store) {
    const FileNames& n = store.names;
    const Settings& s = store.settings;
    const Calendar& cal = store.calendar;
    std::string echo;
    echo += "\nParms File     = " + n.field(kParmFile);
    echo += "\nTable File     = " + n.field(kTableFile);
    echo += "\nStock List     = " + n.field(kStockList);
    echo += "\nData Directory = " + n.field(kDataDir);
    echo += "\nNote Directory = " + n.field(kNotesDir);
    echo += "\nEarnings File  = " + n.field(kEpsFile);
    echo +=
        format("\nYear/Day       = %d/%3.3d (%d,%d,%d,%d)", cal.current_year, cal.current_day + 1,
               cal.year_start_day[0], cal.year_start_day[1], cal.year_start_day[2], cal.year_start_day[3]);
    echo += "\nMaximum Colors = " + std::to_string(s.max_colours);
    echo += "\nColor File     = " + n.field(s.max_colours == 16 ? kColour16File : kColour256File);
    echo += "\nMaximum Tables = " + std::to_string(s.table_count);
    echo += "\nMaximum Columns= " + std::to_string(s.columns_per_table);
    echo += "\nStock Cache    = " + std::to_string(store.cache.cache_size);
    return echo;
}

}  // namespace

void read_parameter_file(Store& store) {
    std::string bytes;
    if (!read_file(store.names.name(kParmFile), bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    LineReader reader(bytes);
    Line line;
    while (reader.next(line)) {
        if (line.at(1) == 'x') {
            read_x_line(store, line);
            continue;
        }
        read_y_line(store, line);
        if (store.log_enabled == 1) log_append(store, configuration_echo(store));
        return;
    }
    // The file ended before its y line: the values read so far stay, no echo.
}

void write_parameter_file(Store& store) {
    const Calendar& cal = store.calendar;
    const SavedSettings& saved = store.saved;
    std::string out = "x";
    out += code_char(cal.current_year);
    out += code_char(cal.year_start_day[1]);
    out += code_char(cal.year_start_day[2]);
    out += code_char(cal.year_start_day[3]);
    int bits = 0;
    for (int b = 0; b < 3; ++b)
        if (saved.reserved_bits[b] != 0) bits |= 1 << b;
    out += code_char(bits);
    out += code_char(saved.reserved_counter);
    append_code_pair(out, saved.client_width);
    out += code_char(cal.year_start_day[0]);
    out += "\ny";
    append_code_pair(out, cal.current_day);
    out += code_char(saved.reserved_value);
    out += code_char(saved.timer_interval);
    out += code_char(saved.update_choice);
    out += code_char(saved.chart_range);
    append_code_pair(out, saved.frame_height);
    append_code_pair(out, cal.latest_slot + 1);
    out += '\n';
    if (!write_file_atomic(store.names.name(kParmFile), out)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    store.saved.parameters_changed = 0;
}

}  // namespace zqt
