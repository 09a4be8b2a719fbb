// The read-only foreign stock data files: P (IEEE singles and day numbers),
// TC2000 and MetaStock (MBF singles and YYMMDD dates). Each file is read into
// two scratch series over the ring and then packed into the stock's record.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "store/calendar.h"
#include "store/dos_path.h"
#include "store/file_io.h"
#include "store/float_decode.h"
#include "store/log_file.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/stock_record.h"

namespace zqt {

namespace {

// Bytes before the first entry of a TC2000 file; the first 20 of them are copied to the record's
// name.
constexpr size_t kTc2000Header = 24;

// Describes one fixed-size entry: date_bytes + 4 * values bytes long, with value i at date_bytes +
// 4 * i. A P entry takes 2 + 4 * 6 = 26 bytes and its close starts at byte 2 + 4 * 3 = 14.
struct EntryLayout {
    size_t date_bytes;  // 2 (P day number) or 4 (MBF date)
    int values;         // singles after the date
    int close;          // 0-based among the values
    int volume;
};

// field_count matters for MetaStock only and includes the date, so 5 fields mean 4 values. On
// false the layout is left unset and must not be used.
bool entry_layout(int16_t format, int16_t field_count, EntryLayout& layout) {
    switch (format) {
    case kFormatP: layout = {2, 6, 3, 4}; return true;
    case kTc2000: layout = {4, 5, 2, 3}; return true;
    case kMetaStock:
        if (field_count == 5) {
            layout = {4, 4, 2, 3};
            return true;
        }
        if (field_count == 7) {
            layout = {4, 6, 3, 4};
            return true;
        }
        return false;
    default: return false;
    }
}

Hundredths decode_value(int16_t format, const uint8_t* bytes) {
    return format == kFormatP ? ieee_hundredths(bytes) : mbf_hundredths(bytes);
}

// A close the record cannot hold gives no quote, as one of 2^21 or more does.
int32_t close_hundredths(Hundredths h) {
    if (h.kind != Hundredths::kValue || h.value / 100 > kMostStoredDollars) return 0;
    return h.value;
}

// A huge volume is a real volume: it is bounded, not dropped.
int32_t volume_hundredths(Hundredths h) {
    // Scaled by 100 like other volumes, so that dividing by 100 later gives exactly the bound;
    // where no division follows, the packing loop caps it.
    if (h.kind == Hundredths::kTooLarge) return kMostStoredVolume * 100;
    return h.kind == Hundredths::kValue ? h.value : 0;
}

// False means the P day number is out of range. An MBF date too large to decode still returns
// true, as 0, 0, 0, and is left to the calendar lookup.
bool entry_date(int16_t format, const uint8_t* bytes, ForeignDate& date) {
    if (format == kFormatP) return p_day_date(unsigned(bytes[0]) + 256u * bytes[1], date);
    date = mbf_date(bytes);
    return true;
}

std::string trimmed_symbol(const char symbol[7]) {
    std::string s(symbol, 7);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// The data file of the record in working_record, or empty when the name built
// from the data would leave the data directory.
std::string foreign_file_name(const Store& store, const StockRecord& r) {
    const std::string dir = store.names.name(kDataDir);
    switch (store.settings.data_format) {
    case kFormatP: {
        const std::string stem = symbol_file_stem(r.symbol);
        return is_plain_file_name(stem) ? dir + stem + ".PRO" : std::string();
    }
    case kTc2000: {
        const std::string stem = symbol_file_stem(r.symbol);
        // TC2000 files lie in a subdirectory named by the first character of the stem: ABC is read
        // from A\ABC.NDX.
        return is_plain_file_name(stem) ? dir + stem[0] + "\\" + stem + ".NDX" : std::string();
    }
    case kCsv: {
        const std::string stem = symbol_file_stem(r.symbol);
        return is_plain_file_name(stem) ? dir + stem + ".CSV" : std::string();
    }
    // The remaining formats name files by the number in info[0], so 12 gives F12.DAT; a negative
    // number is refused.
    default: return r.info[0] >= 0 ? dir + "F" + std::to_string(r.info[0]) + ".DAT" : std::string();
    }
}

}  // namespace

ForeignDate mbf_date(const uint8_t bytes[4]) {
    const int64_t d = mbf_whole_value(bytes);
    if (d < 0) return {0, 0, 0};
    // 970315 gives 97, 3, 15. Dates from 2000 on have seven digits, and the remainder by 100 drops
    // the century: 1000105 gives 0, 1, 5.
    return {int((d / 10000) % 100), int((d / 100) % 100), int(d % 100)};
}

bool p_day_date(unsigned day_number, ForeignDate& date) {
    // The accepted range runs from 1 January 1990 (2557) to 31 December 2001 (6939).
    if (day_number < 2557 || day_number > 6939) return false;
    int n = int(day_number);
    int year;
    if (n < 4018) {
        year = 90;
    } else if (n < 5479) {
        year = 94;
        // 1461 days are four years with one leap day; taking off one or two such spans lets all
        // three ranges share the steps below.
        n -= 1461;
    } else {
        year = 98;
        n -= 2922;
    }
    n -= 2556;
    if (n > 366) {
        ++year;
        n -= 366;
    }
    for (int i = 0; i < 2; ++i) {
        if (n > 365) {
            ++year;
            n -= 365;
        }
    }
    // n is the day of the year. A year divisible by 4 keeps 29 February and
    // counts the later days one less.
    if (year % 4 == 0 && n > 59) {
        if (n == 60) {
            date = {year % 100, 2, 29};
            return true;
        }
        // Day 61 becomes 60, which the table's 28-day February turns into 1 March.
        --n;
    }
    // December needs no length: whatever is left after eleven months is its day.
    static constexpr int kMonthDays[11] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};
    int month = 1;
    while (month < 12 && n > kMonthDays[month - 1]) {
        n -= kMonthDays[month - 1];
        ++month;
    }
    date = {year % 100, month, n};
    return true;
}

// working_record must already hold this stock's record: its info[1] chooses the MetaStock layout,
// and the fields not replaced here are stored back with the quotes.
void load_foreign_bytes(Store& store, int16_t stock, std::string_view bytes) {
    const int16_t format = store.settings.data_format;
    StockRecord& r = store.cache.working_record;
    EntryLayout layout;
    if (!entry_layout(format, r.info[1], layout)) return;

    // Both series start at 0, so a ring day without an entry loses any quote the record held
    // before.
    std::array<int32_t, kRingDays> close{};
    std::array<int32_t, kRingDays> volume{};
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t pos = 0;
    if (format == kTc2000) {
        if (bytes.size() >= kTc2000Header) {
            std::memcpy(r.name, data, 20);
            r.name[19] = '\0';
            pos = kTc2000Header;
        } else {
            // A file shorter than its header yields no entries, but the record is still stored,
            // with all its quotes 0.
            pos = bytes.size();
        }
    }

    const size_t entry_size = layout.date_bytes + 4 * size_t(layout.values);
    // pos never passes the end, so the unsigned subtraction cannot wrap; an incomplete last entry
    // is ignored.
    for (; bytes.size() - pos >= entry_size; pos += entry_size) {
        const uint8_t* entry = data + pos;
        ForeignDate date;
        if (!entry_date(format, entry, date)) continue;
        const std::optional<int> slot = date_to_slot(store.calendar, date.year, date.month, date.day);
        if (!slot || *slot < 0 || *slot >= kRingDays) continue;
        const uint8_t* values = entry + layout.date_bytes;
        // When two entries fall on the same slot, the later one in the file wins.
        close[*slot] = close_hundredths(decode_value(format, values + 4 * layout.close));
        volume[*slot] = volume_hundredths(decode_value(format, values + 4 * layout.volume));
    }

    // Volumes kept in hundreds of shares come out as whole multiples of 100.
    int multiples = 0;
    int others = 0;
    for (int s = 0; s < kRingDays; ++s) {
        // Days without a close have no say in the choice of volume unit.
        if (close[s] <= 0) continue;
        if (volume[s] % 100 == 0) ++multiples;
        else ++others;
    }
    // The file's values 123 and 45 arrive as 12300 and 4500 and are divided back to 123 and 45. A
    // value of 12.34 arrives as 1234 and is kept so. A tie counts as not in hundreds.
    const bool in_hundreds = multiples > others;
    for (int s = 0; s < kRingDays; ++s) {
        int32_t v = in_hundreds ? volume[s] / 100 : volume[s];
        if (v > kMostStoredVolume) v = kMostStoredVolume;
        r.price_dollars[s] = int16_t(close[s] / 100);
        // The close is split over two fields: 7970 with volume 1234 gives 79 dollars and 1234 *
        // 100 + 70 = 123470.
        r.volume_cents[s] = v * 100 + close[s] % 100;
    }
    cache_store(store, stock);
}

void load_foreign_window(Store& store) {
    StockCache& c = store.cache;
    const int16_t format = store.settings.data_format;
    // Stock numbers start at 1, and a window reaching past the list stops at its last stock.
    const int last = std::min<int>(c.cache_first_stock + c.cache_size - 1, c.stock_count);
    for (int s = std::max<int>(c.cache_first_stock, 1); s <= last; ++s) {
        const int16_t stock = int16_t(s);
        // Where the stock list has prepared the records, they are fetched, since a fresh slot
        // would lose what the list put there, such as file number and field count.
        const int16_t prepared =
            stock_list_prepares_records(format) ? cache_fetch(store, stock) : cache_init_slot(store, stock);
        if (prepared < 0) continue;
        const StockRecord& r = c.working_record;
        const std::string name = foreign_file_name(store, r);
        show_loading_progress(store, s);
        // Cleared before the checks, so each early exit below leaves the stock marked as not
        // opened.
        store.stock_file_opened[stock] = false;
        if (name.empty()) {
            log_append(store, "\nStock File Name Refused For Symbol : " + trimmed_symbol(r.symbol));
            continue;
        }
        EntryLayout layout;
        // Checked here so that an unsupported count is logged; load_foreign_bytes would return
        // without a word. CSV has no binary layout to check.
        if (format != kCsv && !entry_layout(format, r.info[1], layout)) {
            log_append(store,
                       "\nField Count " + std::to_string(r.info[1]) + " Not Supported For File " + name);
            continue;
        }
        std::string bytes;
        if (!read_file(name, bytes)) {
            log_append(store, "\nOpen failed for file " + name);
            continue;
        }
        store.stock_file_opened[stock] = true;
        if (format == kCsv) {
            const int unread = load_csv_bytes(store, stock, bytes);
            if (unread > 0)
                log_append(store, "\nLines Not Read In File " + name + " : " + std::to_string(unread));
        } else {
            load_foreign_bytes(store, stock, bytes);
        }
    }
}

}  // namespace zqt
