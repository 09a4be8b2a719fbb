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
        for (int col = 43; col <= 61 && size_t(col) <= line.text.size(); ++col)
            r.name[col - 43] = line.at(col);
        r.name[19] = '\0';
    }
}

void read_year_line(Store& store, const EarningsLine& line, int& state) {
    StockRecord& r = store.cache.working_record;
    const int k = state - kYearLine1;  // 0..3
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
    if (read_file(store.names.name(kEpsFile), text)) apply_earnings_text(store, text);
    else log_append(store, "\nOpen Failed For EPS File : " + store.names.field(kEpsFile));
    store.earnings_window_stamp = store.cache.cache_first_stock;
    select_stock(store, noted);
}

namespace {

// The fiscal base of a record's earnings: the four-digit year and trading day
// at which quarter 0 ends.
struct EarningsBase {
    int year;
    int day;
};

EarningsBase earnings_base(const StockRecord& r) {
    const int fiscal = r.info[kFiscalDate];
    int m = fiscal / 100 - 9;
    int y0 = fiscal % 100;
    if (m < 0) {
        m += 12;
        y0 -= 1;
    }
    return EarningsBase{four_digit_year(y0), m * kYearDays / 12};
}

// Trailing four quarters up to quarter q (a), and up to the quarter after it (b).
struct TrailingSums {
    int a;
    int b;
};

TrailingSums trailing_sums(const StockRecord& r, int q) {
    TrailingSums sums{0, 0};
    for (int i = 0; i < 4; ++i) {
        int word = q - i;
        if (word < 0) word = 0;
        if (word > 15) word = 15;
        sums.a += r.info[word];
        sums.b += r.info[word + 1 > 15 ? 15 : word + 1];
    }
    return sums;
}

// Quarter-days since the base, bounded to the sixteen quarters of the record.
int bounded_quarter_day(int64_t h) { return int(std::clamp<int64_t>(h, 0, 1039)); }

int16_t interpolate(TrailingSums sums, int rest) {
    if (sums.b == 0) return int16_t(sums.a);
    return int16_t(sums.a + rest * (sums.b - sums.a) / 65);
}

}  // namespace

int16_t eps_for_day(const Store& store, int y, int t) {
    const StockRecord& r = *store.cache.current_record;
    const EarningsBase base = earnings_base(r);
    int year = four_digit_year(y);
    if (base.year > year) {
        year = base.year;
        t = base.day;
    }
    const int h = bounded_quarter_day(int64_t(kYearDays) * (year - base.year) - base.day + t);
    return interpolate(trailing_sums(r, h / 65), h % 65);
}

void eps_for_days(const Store& store, int y, int first_day, int count, int16_t* out) {
    if (count <= 0) return;
    const StockRecord& r = *store.cache.current_record;
    const EarningsBase base = earnings_base(r);
    const int year = four_digit_year(y);
    if (base.year > year) {  // every day takes the value at the base
        std::fill(out, out + count, interpolate(trailing_sums(r, 0), 0));
        return;
    }
    TrailingSums sums[16];
    for (int q = 0; q < 16; ++q) sums[q] = trailing_sums(r, q);
    // h runs up by one a day: before quarter-day 0 and past 1039 it is held
    // there, in between its quarter and the day within it step along.
    const int64_t first_h = int64_t(kYearDays) * (year - base.year) - base.day + first_day;
    int k = 0;
    if (first_h < 0) {
        const int held = int(std::min<int64_t>(count, -first_h));
        std::fill(out, out + held, interpolate(sums[0], 0));
        k = held;
    }
    if (k < count && first_h + k <= 1039) {
        const int h = int(first_h + k);
        int q = h / 65, rest = h % 65;
        const int through =
            int(std::min<int64_t>(count, 1040 - first_h));  // past the last k with h <= 1039
        // Quarter by quarter, each from its day `rest` on.
        for (; k < through; ++q, rest = 0) {
            const int days = std::min(through - k, 65 - rest);
            const TrailingSums s = sums[q];
            if (s.b == 0) {
                std::fill(out + k, out + k + days, int16_t(s.a));
            } else {
                for (int i = 0; i < days; ++i) out[k + i] = interpolate(s, rest + i);
            }
            k += days;
        }
    }
    if (k < count) std::fill(out + k, out + count, interpolate(sums[15], 64));
}

std::string notes_file_name(const Store& store, const StockRecord& record) {
    std::string stem;
    for (int i = 0; i < 6 && record.symbol[i] != ' ' && record.symbol[i] != '\0'; ++i)
        stem += record.symbol[i];
    if (!is_plain_file_name(stem)) return {};
    std::string dir = store.names.name(kNotesDir);
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir + stem + ".NOT";
}

}  // namespace zqt
