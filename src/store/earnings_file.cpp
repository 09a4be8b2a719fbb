#include <algorithm>
#include <string>

#include "store/earnings.h"
#include "store/calendar.h"
#include "store/dos_path.h"
#include "store/file_io.h"
#include "store/log_file.h"
#include "store/stock_cache.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr size_t kMaxLine = 320;

// One line of the earnings file; columns count from 1 and read as blanks past
// the line's end.
struct EarningsLine {
    std::string_view text;
    char at(int col) const {
        return (col >= 1 && size_t(col) <= text.size()) ? text[size_t(col) - 1] : ' ';
    }
    // A digit taken as its character code minus "0", unchecked.
    int digit(int col) const { return int(static_cast<unsigned char>(at(col))) - '0'; }
    int digit_or_blank(int col) const { return at(col) == ' ' ? 0 : digit(col); }
};

// Lines end at a line feed only; a line longer than the buffer keeps its
// first 320 characters; a last line without its line feed is not read.
class EarningsLines {
public:
    explicit EarningsLines(std::string_view data) : data_(data) {}
    bool next(EarningsLine& line) {
        size_t end = data_.find('\n', pos_);
        if (end == std::string_view::npos) return false;
        line.text = data_.substr(pos_, std::min(end - pos_, kMaxLine));
        pos_ = end + 1;
        return true;
    }

private:
    std::string_view data_;
    size_t pos_ = 0;
};

// A year's total, used only when the four quarter fields are all 0: its point
// lies in column 37 to 40; a negative total is not spread.
bool read_total(const EarningsLine& line, int& total) {
    int point = 0;
    for (int col = 37; col <= 40 && point == 0; ++col)
        if (line.at(col) == '.') point = col;
    if (point == 0) return false;
    const int p = point - 3;
    if (line.at(p) == '-' || line.at(p + 1) == '-') return false;
    total = 1000 * line.digit_or_blank(p + 1) + 100 * line.digit_or_blank(p + 2) + 10 * line.digit(p + 4) +
            line.digit(p + 5);
    return true;
}

void read_quarters(const EarningsLine& line, StockRecord& record, int first_word) {
    int v[4];
    bool all_zero = true;
    for (int i = 0; i < 4; ++i) {
        const int col = 8 + 7 * i;
        v[i] = 100 * line.digit(col + 1) + 10 * line.digit(col + 3) + line.digit(col + 4);
        if (line.at(col) == '-') v[i] = -v[i];
        if (v[i] != 0) all_zero = false;
    }
    int total = 0;
    if (all_zero && read_total(line, total)) {
        const int q = total / 4;
        const int d = 2 * total / 100;
        v[0] = q - d;
        v[1] = q;
        v[2] = q;
        v[3] = q + d;
    }
    for (int i = 0; i < 4; ++i) record.info[first_word + i] = int16_t(v[i]);
}

enum EarningsState : int {
    kOutside = 0,
    kSymbolLine = 10,
    kYearLine1 = 11,
    kYearLine2 = 12,
    kYearLine3 = 13,
    kYearLine4 = 14,
    kSkipping = 20,
};

void read_symbol_line(Store& store, const EarningsLine& line, int& state) {
    StockCache& c = store.cache;
    for (int i = 0; i < 7; ++i) c.symbol_key[i] = line.at(i + 1);
    c.symbol_key[7] = '\0';
    const int16_t slot = cache_find_symbol(store);
    if (slot < 0) {
        state = kSkipping;
        return;
    }
    c.current_stock = slot;
    StockRecord& r = c.working_record;
    if (r.name[0] == ' ') {
        for (int col = 43; col <= 61 && size_t(col) <= line.text.size(); ++col) r.name[col - 43] = line.at(col);
        r.name[19] = '\0';
    }
}

void read_year_line(Store& store, const EarningsLine& line, int& state) {
    StockRecord& r = store.cache.working_record;
    const int k = state - kYearLine1;   // 0..3
    if (k == 0)
        r.info[kFiscalDate] =
            int16_t(1000 * line.digit(1) + 100 * line.digit(2) + 10 * line.digit(4) + line.digit(5));
    read_quarters(line, r, 4 * k);
    if (state == kYearLine4) {
        cache_store(store, store.cache.current_stock);
        state = kOutside;
    } else {
        state += 1;
    }
}

}  // namespace

void apply_earnings_text(Store& store, std::string_view text) {
    EarningsLines lines(text);
    EarningsLine line;
    int state = kOutside;
    while (lines.next(line)) {
        if (line.at(1) == '-') {
            if (state == kSymbolLine) state = kYearLine1;
            else if (state == kSkipping) state = kOutside;
            else state = kSymbolLine;
            continue;
        }
        switch (state) {
            case kSymbolLine: read_symbol_line(store, line, state); break;
            case kYearLine1:
            case kYearLine2:
            case kYearLine3:
            case kYearLine4: read_year_line(store, line, state); break;
            default: break;
        }
    }
}

void clear_earnings_stamp(Store& store) { store.earnings_window_stamp = 0; }

void apply_earnings_file(Store& store) {
    if (store.earnings_window_stamp == store.cache.cache_first_stock) return;
    const int16_t noted = store.cache.current_stock;
    std::string text;
    if (read_file(store.names.name(kEpsFile), text))
        apply_earnings_text(store, text);
    else
        log_append(store, "\nOpen Failed For EPS File : " + store.names.field(kEpsFile));
    store.earnings_window_stamp = store.cache.cache_first_stock;
    select_stock(store, noted);
}

int16_t eps_for_day(const Store& store, int y, int t) {
    const StockRecord& r = *store.cache.current_record;
    const int fiscal = r.info[kFiscalDate];
    int m = fiscal / 100 - 9;
    int y0 = fiscal % 100;
    if (m < 0) {
        m += 12;
        y0 -= 1;
    }
    const int base_year = four_digit_year(y0);
    const int base_day = m * kYearDays / 12;
    int year = four_digit_year(y);
    if (base_year > year) {
        year = base_year;
        t = base_day;
    }
    int64_t h = int64_t(kYearDays) * (year - base_year) - base_day + t;
    if (h < 0) h = 0;
    if (h > 1039) h = 1039;
    const int q = int(h / 65);
    const int rest = int(h % 65);
    int a = 0;
    int b = 0;
    for (int i = 0; i < 4; ++i) {
        int word = q - i;
        if (word < 0) word = 0;
        if (word > 15) word = 15;
        a += r.info[word];
        b += r.info[word + 1 > 15 ? 15 : word + 1];
    }
    if (b == 0) return int16_t(a);
    return int16_t(a + rest * (b - a) / 65);
}

std::string notes_file_name(const Store& store, const StockRecord& record) {
    std::string stem;
    for (int i = 0; i < 6 && record.symbol[i] != ' ' && record.symbol[i] != '\0'; ++i) stem += record.symbol[i];
    if (!is_plain_file_name(stem)) return {};
    std::string dir = store.names.name(kNotesDir);
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir + stem + ".NOT";
}

}  // namespace zqt
