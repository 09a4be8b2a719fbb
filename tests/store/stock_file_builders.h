#pragma once
// Builders shared by the stock list and stock data file tests: a ready store,
// and small encoders for the foreign formats' numbers.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "store/calendar.h"
#include "store/stock_cache.h"
#include "store/store.h"

namespace zqt::test {

// The two-digit year, current day, newest slot and the four start days of
// current_year - 2 .. + 1.
struct CalendarSetting {
    int16_t year, day, latest;
    int16_t start[4];
};

// 1995 with its true first Mondays (1993-01-04, 94-01-03, 95-01-02, 96-01-01).
inline constexpr CalendarSetting k1995{95, 100, 100, {4, 3, 2, 1}};
// All of 1990 (first Mondays 1988-01-04, 89-01-02, 90-01-01, 91-01-07).
inline constexpr CalendarSetting k1990{90, 259, 259, {4, 2, 1, 7}};
// All of 1997 (first Mondays 1995-01-02, 96-01-01, 97-01-06, 98-01-05).
inline constexpr CalendarSetting k1997{97, 259, 259, {2, 1, 6, 5}};

inline void prepare_store(Store& s, int16_t format, int16_t cache_size = 52,
                          const CalendarSetting& cal = k1995) {
    s.settings.data_format = format;
    s.cache.cache_size = cache_size;
    s.cache.symtab_size = stock_list_prepares_records(format) ? cache_size : 520;
    allocate_cache(s);
    allocate_symbol_table(s);
    s.calendar.current_year = cal.year;
    s.calendar.current_day = cal.day;
    s.calendar.latest_slot = cal.latest;
    for (int i = 0; i < 4; ++i) s.calendar.year_start_day[i] = cal.start[i];
    refresh_leap_flags(s.calendar);
    s.cache.cache_first_stock = 1;
    s.cache.current_stock = 1;
    s.cache.work_stock = 1;
}

inline std::string symbol_of(const char* symbol7) { return std::string(symbol7, 7); }

// ---- foreign numbers --------------------------------------------------------

inline void append_ieee(std::string& out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) out += char((bits >> (8 * i)) & 0xff);
}

// The MBF single of the same value: exponent two above IEEE's, sign in bit 23.
inline std::array<uint8_t, 4> mbf_of(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    if ((bits & 0x7fffffff) == 0) return {0, 0, 0, 0};
    const uint8_t e = uint8_t(((bits >> 23) & 0xff) + 2);
    return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(((bits >> 16) & 0x7f) | ((bits >> 24) & 0x80)), e};
}

inline void append_mbf(std::string& out, float v) {
    for (uint8_t b : mbf_of(v)) out += char(b);
}

inline void append_u16(std::string& out, unsigned v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

// One MetaStock entry: YYMMDD (YY = year - 1900) and its fields after the date.
inline void append_metastock_entry(std::string& out, int yymmdd, std::initializer_list<float> values) {
    append_mbf(out, float(yymmdd));
    for (float v : values) append_mbf(out, v);
}

// A line of the MetaStock stock list as the MASTER file converter writes it.
inline std::string metastock_list_line(const std::string& name16, const std::string& symbol7, int fields,
                                       int file_number) {
    std::string line = name16;
    line.resize(16, ' ');
    line += ' ';
    std::string sym = symbol7;
    sym.resize(7, ' ');
    line += sym;
    line += std::string(8, ' ');
    char tail[16];
    std::snprintf(tail, sizeof tail, "%1.1d%4d\n", fields, file_number);
    return line + tail;
}

}  // namespace zqt::test
