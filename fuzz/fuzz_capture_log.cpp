// Feeds arbitrary bytes as a capture log, in every layout, to the quote
// import over a small cache window, and checks that the collected quotes stay
// in range and the stock records keep their shape. Symbols read from the log
// are only looked up, never used to build names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "maintenance/update/capture_log.h"
#include "store/stock_cache.h"

namespace {

// Runs the capture log import on one input: the first byte picks the layout, calendar and pacing,
// and the rest is the log text. The store is kept between inputs, so the window and its six
// records are set up afresh each time, while the table, counters and capture state are new locals.
// After the run is begun and then the pass, capture_process is called until it reports the end of
// the text, with Screen receiving its events, and the results are checked.
const char* const kSymbols[] = {"IBM    ", "GM     ", "DOW    ", "XON    ", "A      ", "STOCK  "};
constexpr int kStocks = 6;
// Layout numbers have a gap at 1, so the input picks a position here: position 1 means layout 2.
const int16_t kLayouts[] = {0, 2, 3, 4, 5, 6};

// Aborts on failure, which the fuzzer records as a crash with the input that caused it.
void check(bool ok) {
    if (!ok) std::abort();
}

// Checks what the import reports, and empties the table and the per-stock counters when a stock
// ends. Both pointers must be set before capture_process runs.
struct Screen : zqt::CaptureEvents {
    zqt::UpdateTable* table = nullptr;
    zqt::UpdateCounters* counters = nullptr;
    void show_message(std::string_view text) override { check(text.size() <= 120); }
    void draw_counter(zqt::CounterField, std::string_view text) override { check(!text.empty()); }
    void end_of_stock(int16_t stock) override {
        check(stock >= 1 && stock <= kStocks);
        table->clear();
        counters->stock_days = 0;
        counters->stock_errors = 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    if (size < 1) return 0;
    static Store* store = nullptr;
    if (!store) {
        store = new Store;
        store->log_enabled = 0;
        // Larger than the six stocks, so one window holds them all and the import has no cause to
        // move it.
        store->cache.cache_size = 13;
        store->cache.stock_count = kStocks;
        if (allocate_cache(*store) != CacheAllocation::kFull) return 0;
        allocate_symbol_table(*store);
        for (int s = 1; s <= kStocks; ++s)
            std::memcpy(store->cache.symbol_table[s - 1].data(), kSymbols[s - 1], 7);
    }
    StockCache& c = store->cache;
    c.cache_first_stock = 1;
    for (int s = 1; s <= kStocks; ++s) cache_init_slot(*store, int16_t(s));

    // First byte: layout, pacing and the half of the ring that holds the latest day.
    const uint8_t control = data[0];
    Calendar& cal = store->calendar;
    cal.current_year = (control & 0x40) ? 0 : 95;
    cal.current_day = int16_t((control & 0x08) ? 259 : 249);
    // The latest slot is 249, 259, 509 or 519, near the end of either half of the ring.
    cal.latest_slot = int16_t(cal.current_day + ((control & 0x10) ? 260 : 0));
    const int16_t starts[4] = {4, 3, 2, 1};
    std::memcpy(cal.year_start_day, starts, sizeof starts);
    store->update.quote_format = kLayouts[(control & 0x07) % 6];
    const bool historical = is_historical_layout(store->update.quote_format);
    // A historical layout covers the whole ring, starting just after the latest slot: 519 wraps to
    // 0, 259 gives 260. The others cover the latest slot alone.
    store->update.update_start_slot = historical ? int16_t((cal.latest_slot + 1) % 520) : cal.latest_slot;
    store->update.update_end_slot = cal.latest_slot;
    store->settings.timed_update = (control & 0x20) ? 1 : 0;

    UpdateTable table;
    table.clear();
    UpdateCounters counters;
    CaptureState state;
    Screen screen;
    screen.table = &table;
    screen.counters = &counters;
    capture_begin_run(state);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    capture_begin_pass(state, counters, text);
    int calls = 0;
    while (capture_process(*store, state, table, counters, screen) != CaptureStatus::kEndOfFile) {
        // Bounds the calls by the text length, so an import that stops advancing fails here
        // instead of looping forever.
        check(++calls <= int(text.size()) + 1);
        check(state.line.size() <= 90);
    }
    check(state.position == text.size());

    for (int k = 0; k < UpdateTable::kSize; ++k) {
        const UpdateEntry& e = table.entry[size_t(k)];
        // Both values at -1 mark an entry that holds no quote.
        if (e.price == -1 && e.volume == -1) continue;
        // The index is a ring slot in historical layouts and a stock number from 1 in the others.
        check(historical ? k < 520 : (k >= 1 && k <= kStocks));
        check(e.price >= 0 && e.price <= 999999);
        check(e.volume >= 0 && e.volume <= 9999999);
    }
    check(c.cache_first_stock == 1);
    for (int slot = 0; slot < kStocks; ++slot) {
        const StockRecord& r = c.slot_record(slot);
        check(std::memcmp(r.symbol, kSymbols[slot], 7) == 0);
        check(r.symbol[7] == '\0' && r.name[19] == '\0');
    }
    check(state.collected_stock >= 0 && state.collected_stock <= kStocks);
    check(state.current_stock >= 0 && state.current_stock <= kStocks);
    return 0;
}
