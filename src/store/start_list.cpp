// File service 10: the start list. Every line "#NN=value" sets one file name
// or one setting; all other lines are passed over.
#include <algorithm>
#include <string>
#include <string_view>

#include "store/file_io.h"
#include "store/file_service.h"
#include "store/line_reader.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr int kValueColumn = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int char_code(char c) { return static_cast<unsigned char>(c); }

// Up to three characters from the value column, stopping at the first blank
// after the first. The characters are taken as digits without a check.
int read_number(const Line& line) {
    int n = char_code(line.at(kValueColumn)) - '0';
    for (int col = kValueColumn + 1; col < kValueColumn + 3; ++col) {
        if (line.at(col) == ' ') break;
        n = n * 10 + (char_code(line.at(col)) - '0');
    }
    return n;
}

// Exactly two characters, tens and units, whatever they are.
int read_two_digits(const Line& line) {
    return 10 * (char_code(line.at(kValueColumn)) - '0') + (char_code(line.at(kValueColumn + 1)) - '0');
}

int file_name_index(int parameter) {
    switch (parameter) {
    case 1: return kStockList;
    case 2: return kDataDir;
    case 3: return kParmFile;
    case 4: return kTableFile;
    case 5: return kLogFile;
    case 6: return kEpsFile;
    case 7: return kNotesDir;
    case 11: return kColour16File;
    case 12: return kColour256File;
    case 14: return kCaptureLog;
    case 15: return kScript1;
    case 16: return kScript2;
    case 17: return kScript3;
    case 18: return kDailyScript;
    case 19: return kPaletteFile;
    default: return -1;
    }
}

int16_t rounded_cache_size(int n) {
    if (n < 13) return 5;
    if (n < 26) return 13;
    if (n < 52) return 26;
    if (n < 65) return 52;
    if (n < 130) return 65;
    if (n < 260) return 130;
    if (n < 520) return 260;
    return 520;
}

void apply_data_format(Settings& s, char letter) {
    switch (letter) {
    case 'R':
    case 'r': s.data_format = kNative; break;
    case 'P':
    case 'p': s.data_format = kFormatP; break;
    case 'T':
    case 't': s.data_format = kTc2000; break;
    case 'M':
    case 'm': s.data_format = kMetaStock; break;
    case 'C':
    case 'c': s.data_format = kCsv; break;
    default: break;
    }
}

void apply_setting(Store& store, int parameter, const Line& line) {
    Settings& s = store.settings;
    const char first = line.at(kValueColumn);
    switch (parameter) {
    case 20: apply_data_format(s, first); break;
    case 23: {
        int n = read_number(line);
        s.max_colours = (n == 64 || n == 256) ? 256 : 16;
        break;
    }
    case 24:
        store.cache.cache_size = rounded_cache_size(read_number(line));
        s.group_size = store.cache.cache_size;
        break;
    case 25: s.timed_update = (first == '1') ? 1 : 0; break;
    case 26: s.table_count = static_cast<int16_t>(std::clamp(read_number(line), 10, 100)); break;
    case 27: s.columns_per_table = static_cast<int16_t>(std::clamp(read_two_digits(line), 10, 28)); break;
    case 28: s.index_stock_limit = static_cast<int16_t>(read_number(line)); break;
    case 29: s.market_stocks = static_cast<int16_t>(read_number(line)); break;
    case 30:
        if (first == 'Y' || first == 'y') s.date_confirmation = 1;
        break;
    case 31: s.group_size = static_cast<int16_t>(std::min(read_number(line), 520)); break;
    case 32:
        if (first == '2') s.line_width = 2;
        break;
    default: break;  // numbers without a meaning are passed over
    }
}

}  // namespace

void read_start_list(Store& store) {
    std::string bytes;
    if (!read_file(store.names.name(kStartList), bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    LineReader reader(bytes);
    Line line;
    while (reader.next(line)) {
        if (line.at(1) != '#' || !is_digit(line.at(2)) || !is_digit(line.at(3)) || line.at(4) != '=')
            continue;
        const int parameter = (line.at(2) - '0') * 10 + (line.at(3) - '0');
        const int index = file_name_index(parameter);
        if (index >= 0) store.names.set(index, std::string_view(line.text + kValueColumn - 1, kNameField));
        else apply_setting(store, parameter, line);
    }
    // The MetaStock and CSV stock lists are read one window of cache_size stocks at a time.
    if (stock_list_prepares_records(store.settings.data_format))
        store.cache.symtab_size = store.cache.cache_size;
}

}  // namespace zqt
