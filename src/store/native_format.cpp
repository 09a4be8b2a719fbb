// The native stock data file: a text file of an A (name), B (information
// words), C (calendar stamp) line and ten blocks of 52 day slots, every number
// coded as base-100 digits plus 32. An older layout of five blocks "G" to "K"
// (one year of 260 slots) is read and spread over the ring, never written.
#include <cstdint>
#include <cstring>
#include <string>

#include "store/field_code.h"
#include "store/line_reader.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"

namespace zqt {

namespace {

constexpr int kSlotsPerBlock = 52;
constexpr int kSlotChars = 7;
constexpr int kInfoWords = 24;
constexpr int kEpsWords = 16;

void clear_slot(StockRecord& r, int s) {
    r.price_dollars[s] = 0;
    r.volume_cents[s] = 0;
}

void move_slot(StockRecord& r, int from, int to) {
    r.price_dollars[to] = r.price_dollars[from];
    r.volume_cents[to] = r.volume_cents[from];
    clear_slot(r, from);
}

void read_info_words(const Line& line, StockRecord& r) {
    for (int i = 0; i < kInfoWords; ++i) {
        int v = 100 * line.value(2 * i + 2) + line.value(2 * i + 3);
        if (i < kEpsWords && v > 4999) v = -(v - 5000);
        r.info[i] = int16_t(v);
    }
}

void read_block(const Line& line, int block, StockRecord& r) {
    for (int j = 0; j < kSlotsPerBlock; ++j) {
        const int col = 2 + kSlotChars * j;
        int c[kSlotChars];
        for (int i = 0; i < kSlotChars; ++i) c[i] = line.value(col + i);
        const int dollars = 100 * c[0] + c[1];
        // The packed word is 32 bits wide; garbage beyond it wraps as it always has.
        const uint32_t packed = 100000000u * uint32_t(c[2]) + 1000000u * uint32_t(c[3]) +
                                10000u * uint32_t(c[4]) + 100u * uint32_t(c[5]) + uint32_t(c[6]);
        const int32_t word = int32_t(packed);
        const int slot = kSlotsPerBlock * block + j;
        r.price_dollars[slot] = int16_t(dollars < 0 ? 0 : dollars);
        r.volume_cents[slot] = word < 0 ? 0 : word;
    }
}

// One year of slots spread into the halves of the ring the calendar names.
void spread_old_layout(const Calendar& cal, StockRecord& r) {
    const bool upper_half = cal.latest_slot >= kYearDays;
    for (int s = 0; s < kYearDays; ++s) {
        const bool previous_year = s > cal.current_day;
        if (previous_year != upper_half) move_slot(r, s, s + kYearDays);
        else clear_slot(r, s + kYearDays);
    }
}

// A file written before the calendar moved one week later holds every day five
// slots later than it now belongs.
bool needs_week_realignment(const Calendar& cal, int stamp_year, int stamp_start) {
    if (stamp_year == cal.current_year && stamp_start + 7 == cal.year_start_day[2]) return true;
    int next_year = stamp_year + 1;
    if (next_year == 100) next_year = 0;
    return next_year == cal.current_year && stamp_start + 7 == cal.year_start_day[1];
}

void realign_one_week(StockRecord& r) {
    int16_t dollars[kRingDays];
    int32_t words[kRingDays];
    std::memcpy(dollars, r.price_dollars, sizeof dollars);
    std::memcpy(words, r.volume_cents, sizeof words);
    for (int s = 0; s < kRingDays; ++s) {
        r.price_dollars[s] = dollars[(s + 5) % kRingDays];
        r.volume_cents[s] = words[(s + 5) % kRingDays];
    }
}

}  // namespace

void read_native_bytes(Store& store, int16_t stock, std::string_view bytes) {
    StockCache& c = store.cache;
    // The index stock has no cache slot to keep it apart from the file being
    // read: it is read into a copy, so that a cut file leaves its cleared data
    // as it leaves an ordinary stock's blank record.
    StockRecord index_copy;
    if (stock == 0) index_copy = c.index_record;
    StockRecord& r = stock == 0 ? index_copy : c.working_record;
    const Calendar& cal = store.calendar;
    int stamp_year = cal.current_year;
    int stamp_start = cal.year_start_day[2];
    bool old_layout = true;

    auto finish = [&] {
        if (needs_week_realignment(cal, stamp_year, stamp_start)) realign_one_week(r);
        if (stock == 0) c.index_record = r;
        cache_store(store, stock);
    };

    LineReader reader(bytes);
    Line line;
    while (reader.next(line)) {
        if (line.length == 0) continue;
        const char tag = line.text[0];
        if (tag == 'A') {
            for (int i = 0; i < 19; ++i) r.name[i] = line.at(11 + i);
            r.name[19] = '\0';
            stamp_year = cal.current_year;
            stamp_start = cal.year_start_day[2];
            old_layout = true;
        } else if (tag == 'B') {
            read_info_words(line, r);
        } else if (tag == 'C') {
            stamp_year = line.value(2);
            stamp_start = line.value(3);
        } else if (tag >= 'g' && tag <= 'p') {
            old_layout = false;
            read_block(line, tag - 'g', r);
            if (tag == 'p') finish();
        } else if (tag >= 'G' && tag <= 'K') {
            read_block(line, tag - 'G', r);
            if (tag == 'K' && old_layout) {
                spread_old_layout(cal, r);
                finish();
            }
        }
    }
}

std::string native_file_bytes(const Store& store, const StockRecord& r) {
    std::string out;
    out.reserve(32 + 50 + 4 + 10 * (2 + kSlotsPerBlock * kSlotChars) + 1);
    out += "A$";
    out += r.marker;
    out.append(r.symbol, 7);
    out.append(r.name, 20);
    out += "\nB";
    for (int i = 0; i < kInfoWords; ++i) {
        int v = r.info[i];
        if (v < 0) v = 5000 - v;
        append_code_pair(out, v);
    }
    out += "\nC";
    out += code_char(store.calendar.current_year);
    out += code_char(store.calendar.year_start_day[2]);
    for (int block = 0; block < 10; ++block) {
        out += '\n';
        out += char('g' + block);
        for (int j = 0; j < kSlotsPerBlock; ++j) {
            const int slot = kSlotsPerBlock * block + j;
            const int d = r.price_dollars[slot];
            const int32_t w = r.volume_cents[slot];
            const int32_t q = w / 10000;
            const int32_t rem = w % 10000;
            out += code_char(d / 100);
            out += code_char(d % 100);
            out += code_char(q / 10000);
            out += code_char((q % 10000) / 100);
            out += code_char(q % 100);
            out += code_char(rem / 100);
            out += code_char(rem % 100);
        }
    }
    out += '\n';
    return out;
}

}  // namespace zqt
