/*
 * Keeps quotes_version moving whenever cached quotes change. Each stock's last seen quotes are
 * held as a fingerprint in a vector indexed by stock number, which grows on demand.
 * note_slot_quotes records a single write, while note_loaded_window compares a whole window and
 * counts only the stocks that differ.
 */
#include "store/quotes_version.h"

#include <algorithm>
#include <cstring>

#include "store/stock_cache.h"

namespace zqt {

namespace {

uint64_t mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

}  // namespace

uint64_t quote_fingerprint(const StockRecord& record) {
    static_assert(sizeof record.price_dollars % 8 == 0 && sizeof record.volume_cents % 8 == 0);
    // Four independent lanes, so that the multiplies overlap.
    uint64_t lane[4] = {1, 2, 3, 4};
    auto fold = [&](const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        std::size_t i = 0;
        // An array of 1040 bytes takes 32 rounds here (1024 bytes), and the loop below folds the
        // last two words into lane 0. That loop copies 8 bytes at a time, so a size that is no
        // multiple of 8 would read past the array.
        for (; i + 32 <= size; i += 32) {
            for (int k = 0; k < 4; ++k) {
                uint64_t w;
                std::memcpy(&w, p + i + 8 * k, 8);
                lane[k] = mix(lane[k], w);
            }
        }
        for (; i < size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            lane[0] = mix(lane[0], w);
        }
    };
    fold(record.price_dollars, sizeof record.price_dollars);
    fold(record.volume_cents, sizeof record.volume_cents);
    uint64_t h = 0;
    for (uint64_t l : lane) h = mix(h, l);
    return h | 1;  // never 0, which means unknown
}

bool same_quotes(const StockRecord& a, const StockRecord& b) {
    return std::memcmp(a.price_dollars, b.price_dollars, sizeof a.price_dollars) == 0 &&
           std::memcmp(a.volume_cents, b.volume_cents, sizeof a.volume_cents) == 0;
}

void note_slot_quotes(StockCache& cache, int stock, const StockRecord& record) {
    // Counts up without comparing; a caller that wants unchanged quotes to keep the version must
    // test same_quotes first.
    ++cache.quotes_version;
    if (stock < 1) return;
    if (cache.quote_fingerprints.size() <= std::size_t(stock))
        cache.quote_fingerprints.resize(std::size_t(stock) + 1, 0);
    cache.quote_fingerprints[std::size_t(stock)] = quote_fingerprint(record);
}

void note_loaded_window(StockCache& cache) {
    const int last = std::min<int>(cache.cache_first_stock + cache.cache_size - 1, cache.stock_count);
    if (last < 1) return;
    if (cache.quote_fingerprints.size() <= std::size_t(last))
        cache.quote_fingerprints.resize(std::size_t(last) + 1, 0);
    for (int s = std::max<int>(cache.cache_first_stock, 1); s <= last; ++s) {
        const int slot = cache_slot_of(cache, s);
        if (slot < 0) continue;
        const uint64_t now = quote_fingerprint(cache.slot_record(slot));
        uint64_t& held = cache.quote_fingerprints[std::size_t(s)];
        // A stock not seen before holds 0, which no fingerprint equals, so its first load counts
        // as a change.
        if (held != now) {
            held = now;
            ++cache.quotes_version;
        }
    }
}

}  // namespace zqt
