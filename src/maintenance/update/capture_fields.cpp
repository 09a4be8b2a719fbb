// The fields of a capture line: the line itself, its date, prices, volumes
// and symbols.
#include <algorithm>

#include "maintenance/update/capture_log.h"
#include "maintenance/update/capture_parts.h"
#include "store/constants.h"
#include "store/stock_record.h"

namespace zqt {

using capture::Columns;

bool is_historical_layout(int16_t quote_format) {
    return quote_format == kCommonHistorical || quote_format == kCompuServeHistorical;
}

// Takes bytes up to a newline or the kMaxConsumed limit, where a longer line goes on as the next
// one. Control characters and codes above 122 are consumed but not kept, so a carriage return
// vanishes. At the end of the text an unterminated rest of two bytes or more still counts as a
// line, while an empty rest or a single byte ends the reading.
bool capture_read_line(std::string_view text, size_t& position, std::string& line) {
    line.clear();
    int consumed = 0;
    while (consumed < capture::kMaxConsumed) {
        if (position >= text.size()) return consumed >= 2;
        const unsigned char c = static_cast<unsigned char>(text[position++]);
        ++consumed;
        if (c == '\n') return true;
        if (c >= 32 && c <= 122) line.push_back(char(c));
    }
    return true;
}

namespace {

constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int two_digit(int year) { return ((year % 100) + 100) % 100; }
int leap(int year) { return two_digit(year) % 4 == 0 ? 1 : 0; }

struct Candidate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Tens digit of a month may also be a blank (a single-digit month).
bool read_candidate(const Columns& x, int year_at, int month_at, int day_at, bool blank_month_tens,
                    bool year_given, Candidate& out) {
    const bool month_tens_blank = blank_month_tens && x.blank(month_at);
    // -1 stands for an unreadable tens digit and fails the next test; a permitted blank counts as
    // 0.
    const int month_tens = month_tens_blank ? 0 : (x.digit(month_at) ? x.value(month_at) : -1);
    if (month_tens != 0 && month_tens != 1) return false;
    if (!x.digit(month_at + 1)) return false;
    if (!x.digit(day_at) || x.value(day_at) > 3 || !x.digit(day_at + 1)) return false;
    if (!year_given && (!x.digit(year_at) || !x.digit(year_at + 1))) return false;
    out.month = month_tens * 10 + x.value(month_at + 1);
    out.day = x.value(day_at) * 10 + x.value(day_at + 1);
    if (!year_given) out.year = x.value(year_at) * 10 + x.value(year_at + 1);
    return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31;
}

// The day slot of a candidate date, or no date; GEnie daily also accepts a
// date after the latest day.
CaptureDate place_date(const Store& store, const Candidate& c, int column) {
    const Calendar& cal = store.calendar;
    const int Y = cal.current_year;
    // year_start_day runs from the oldest year to the next one, so age 2 reads index 0 and age -1
    // reads index 3.
    auto s = [&](int age) { return int(cal.year_start_day[2 - age]); };  // age 0 = Y, 1 = Y - 1 ...
    const int d = kDaysBefore[c.month] + c.day;
    const int after_feb = c.month > 2 ? 1 : 0;
    const int y = two_digit(c.year);

    int age;
    int t;
    if (y == two_digit(Y)) {
        // A date before the start day of its own calendar year still belongs to the trading year
        // before, so it is counted on from that year's start.
        if (d < s(0)) {
            age = 1;
            t = d + 365 + leap(Y - 1) - s(1);
        } else {
            age = 0;
            // kDaysBefore holds the days of a common year, so the leap day is added from March on.
            t = d + after_feb * leap(Y) - s(0);
        }
    } else if (y == two_digit(Y + 1)) {
        // Of the next calendar year only the January days before its start day count, as the tail
        // of the current trading year.
        if (c.month != 1 || d >= s(-1)) return {};
        age = 0;
        t = d + 365 + leap(Y) - s(0);
    } else if (y == two_digit(Y - 1)) {
        if (d < s(1)) {
            age = 2;
            t = d + 365 + leap(Y - 2) - s(2);
        } else {
            age = 1;
            t = d + after_feb * leap(Y - 1) - s(1);
        }
    } else if (y == two_digit(Y - 2)) {
        age = 2;
        t = d + after_feb * leap(Y - 2) - s(2);
    } else {
        return {};
    }

    // t counts calendar days from the start of the trading year, and each full week gives five
    // trading days: t = 16 gives 2 * 5 + 2 = 12.
    const int n = (t / 7) * 5 + t % 7;
    // The current year and the one two years back share a half of the ring, so the old year keeps
    // only the days after current_day.
    if (age == 2 && n <= cal.current_day) return {};
    if (age == 0 && n > cal.current_day) {
        if (store.update.quote_format != kGenieDaily) return {};
        // No slot is set for such a date, so a caller must test after_latest before it uses slot.
        CaptureDate date;
        date.found = true;
        date.after_latest = true;
        date.column = column;
        return date;
    }
    // A weekend after the last Friday of a year numbers past its 260 days and
    // would leave the year's half of the ring: it has no slot.
    if (n < 0 || n > kYearDays - 1) return {};
    const bool second_half = cal.latest_slot >= kYearDays;
    // With latest_slot 300 the current year has the upper half: its day 12 goes to slot 272, and
    // day 12 of the year before to slot 12.
    const bool upper = (age == 1) ? !second_half : second_half;
    CaptureDate date;
    date.found = true;
    date.slot = int16_t(n + (upper ? kYearDays : 0));
    date.column = column;
    return date;
}

}  // namespace

CaptureDate capture_find_date(const Store& store, std::string_view text) {
    const Columns x{text};
    const int16_t layout = store.update.quote_format;
    const bool month_day = layout == kGenieDaily || layout == kCompuServeDaily;
    const bool packed = layout == kDowJonesDaily || layout == kCommonHistorical;
    for (int i = 0; i < x.length(); ++i) {
        Candidate c;
        bool valid = false;
        // In "03/15/94 " the first slash is at i = 2, which puts the month at 0, the day at 3 and
        // the year at 6.
        if (x.at(i) == '/') {
            if (x.at(i + 3) == '/') {
                if (x.blank(i + 6)) valid = read_candidate(x, i + 4, i - 2, i + 1, true, false, c);
            } else if (month_day) {
                c.year = store.calendar.current_year;
                valid = read_candidate(x, 0, i - 2, i + 1, true, true, c);
            }
        } else if (packed && i <= 9) {
            valid = read_candidate(x, i, i + 2, i + 4, false, false, c);
        }
        if (!valid) continue;
        const CaptureDate date = place_date(store, c, i);
        // A candidate that reads as a date but has no slot does not end the scan.
        if (date.found) return date;
    }
    return {};
}

FieldValue capture_read_price(std::string_view text, int column, int16_t quote_format) {
    const Columns x{text};
    FieldValue out;
    int k = column;
    while (k <= column + 10 && x.blank(k)) ++k;
    if (k > column + 10) return {0, 1, false};
    if (quote_format == kCompuServeHistorical && x.at(k) == 'H') return {0, 0, true};

    auto fail = [](int16_t code) { return FieldValue{0, code, false}; };
    int32_t price = 0;
    // A slash in the second or third place means there are no whole dollars, as in 7/8 or 15/16.
    bool fraction = x.at(k + 1) == '/' || x.at(k + 2) == '/';
    if (!fraction) {
        int32_t dollars = 0;
        for (;; ++k) {
            if (x.digit(k)) {
                dollars = dollars * 10 + x.value(k);
                // Testing after each digit also keeps a long run of digits from overflowing.
                if (dollars > 9999) return fail(3);
                continue;
            }
            price = dollars * 100;
            if (x.blank(k)) {
                ++k;
                // The dollars may stand alone or have a fraction after one blank: "45 3/8" goes on
                // below, while "45" followed by two blanks returns 4500.
                fraction = true;
                break;
            }
            if (x.at(k) != '.') return fail(2);
            ++k;
            if (x.blank(k)) return {price, 0, false};
            if (!x.digit(k)) return fail(2);
            price += x.value(k) * 10;
            ++k;
            if (x.blank(k)) return {price, 0, false};
            if (!x.digit(k)) return fail(2);
            return {price + x.value(k), 0, false};
        }
    }
    // A fraction, alone or after the whole dollars.
    if (x.blank(k)) return {price, 0, false};
    int numerator;
    if (x.digit(k) && x.at(k + 1) == '/') {
        numerator = x.value(k);
        k += 2;
    } else if (x.digit(k) && x.digit(k + 1) && x.at(k + 2) == '/') {
        numerator = x.value(k) * 10 + x.value(k + 1);
        k += 3;
    } else {
        return fail(2);
    }
    if (!x.digit(k)) return fail(2);
    int denominator = x.value(k);
    if (!x.blank(k + 1)) {
        if (!x.digit(k + 1)) return fail(2);
        denominator = denominator * 10 + x.value(k + 1);
    }
    // A zero denominator cannot be divided by: the field is refused.
    if (denominator == 0) return fail(2);
    // The division drops the rest: 45 3/8 gives 4500 + 300 / 8 = 4537.
    out.value = price + numerator * 100 / denominator;
    return out;
}

FieldValue capture_read_volume(std::string_view text, int column) {
    const Columns x{text};
    int k = std::max(column, 0);
    while (k < x.length() && x.blank(k)) ++k;
    if (k >= x.length()) return {-1, 1, false};
    int32_t volume = 0;
    for (;; ++k) {
        const char c = x.at(k);
        if (x.digit(k)) {
            volume = volume * 10 + (c - '0');
            if (volume > kMostStoredVolume) return {kMostStoredVolume, 0, false};
        } else if (c == ',') {
            continue;
        } else if (c == '/') {
            return {0, 0, false};
        } else if (c == ' ') {
            return {volume, 0, false};
        } else {
            return {-1, 2, false};
        }
    }
}

namespace capture {

SymbolRead read_symbol(const Columns& line, int column) {
    auto in_range = [](char c) { return c >= '!' && c <= '}'; };
    SymbolRead out;
    const int last = std::min(column + 14, line.length() - 1);
    int k = std::max(column, 0);
    while (k <= last && !in_range(line.at(k))) ++k;
    if (k > last) return out;
    // start counts from 1, since 0 tells the caller that no symbol was found: a symbol right at
    // column gives 1.
    out.start = k - column + 1;
    for (int i = 0; i < 7 && k <= last && in_range(line.at(k)); ++i, ++k) {
        const char c = line.at(k);
        out.key[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return out;
}

bool word_not_in(const Columns& line, int first, int last) {
    // last bounds where the word may begin, so its end can lie two columns further on.
    for (int k = first; k <= last; ++k)
        if (line.starts(k, "NOT")) return true;
    return false;
}

}  // namespace capture
}  // namespace zqt
