#pragma once
// Shared by the stock file fuzz targets: a store whose calendar and cache come
// from the first bytes of the input, and the invariants every loaded record keeps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "fuzz_support.h"
#include "store/calendar.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/store.h"

namespace zqt::fuzz {

// Takes up to 7 bytes: a plausible calendar (any year, any day, either half,
// start days 1..14) so that dates land in the ring.
inline std::unique_ptr<Store> store_from(std::string_view& input, int16_t format, int16_t cache_size) {
    auto store = std::make_unique<Store>();
    uint8_t b[7] = {95, 0, 100, 0, 4, 3, 2};
    const size_t n = input.size() < 7 ? input.size() : 7;
    std::memcpy(b, input.data(), n);
    input.remove_prefix(n);
    Calendar& cal = store->calendar;
    cal.current_year = int16_t(b[0] % 100);
    cal.current_day = int16_t((b[1] * 256 + b[2]) % 260);
    cal.latest_slot = int16_t(cal.current_day + ((b[3] & 1) ? 260 : 0));
    cal.year_start_day[0] = int16_t(1 + b[4] % 14);
    cal.year_start_day[1] = int16_t(1 + b[5] % 14);
    cal.year_start_day[2] = int16_t(1 + b[6] % 14);
    cal.year_start_day[3] = int16_t(1 + (b[6] / 14) % 14);
    refresh_leap_flags(cal);
    store->settings.data_format = format;
    store->cache.cache_size = cache_size;
    store->cache.symtab_size = format == kMetaStock ? cache_size : 520;
    check(allocate_cache(*store) == CacheAllocation::kFull, "cache allocated");
    allocate_symbol_table(*store);
    store->log_enabled = 0;
    return store;
}

inline void check_slots(const StockRecord& r, bool foreign) {
    for (int s = 0; s < kRingDays; ++s) {
        check(r.price_dollars[s] >= 0, "price_dollars never negative");
        check(r.volume_cents[s] >= 0, "volume_cents never negative");
        if (foreign) check(r.volume_cents[s] <= 999999999, "foreign volume bounded to 9999999");
    }
    check(r.symbol[7] == '\0', "symbol ends in NUL");
    check(r.name[19] == '\0', "name ends in NUL");
}

// One foreign stock data file of the given format: the first byte picks 5 or
// 7 fields, the next ones the calendar, the rest is the file. Any bytes give
// sound words in the record and never a read past the input.
inline int fuzz_foreign_file(const uint8_t* data, size_t size, int16_t format) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const int16_t fields = (uint8_t(input[0]) & 1) ? 7 : 5;
    input.remove_prefix(1);
    auto store = store_from(input, format, 5);
    StockCache& c = store->cache;
    cache_init_slot(*store, 1);
    c.working_record.info[1] = fields;
    load_foreign_bytes(*store, 1, input);
    check_slots(c.slot_record(0), true);
    return 0;
}

}  // namespace zqt::fuzz
