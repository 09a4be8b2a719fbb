// The engine on any table and any market: a store held in memory (stocks with
// arbitrary price and volume words, an arbitrary calendar and settings) and a
// table whose column parameters are arbitrary 16-bit words, as a damaged
// table file gives them. compute_table, the listing and the table log must
// neither crash nor read out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/compute_table.h"
#include "engine/engine_state.h"
#include "engine/function_table.h"
#include "engine/table_listing.h"
#include "fuzz_support.h"
#include "store/constants.h"
#include "store/stock_cache.h"
#include "store/store.h"

namespace {

using namespace zqt;

// Reads the input front to back; past its end every read gives 0.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t word() {
        const uint8_t low = byte();
        return uint16_t(low | (byte() << 8));
    }
    int16_t signed_word() { return int16_t(word()); }
    uint32_t dword() {
        const uint32_t low = word();
        return low | (uint32_t(word()) << 16);
    }
    bool left() const { return at < size; }
};

// A small generator for the bulk of the days, seeded from the input.
struct Mixer {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
};

void blank(StockRecord& r, int stock) {
    std::memset(&r, 0, sizeof r);
    char sym[16];
    std::snprintf(sym, sizeof sym, "S%-6d", stock);
    std::memcpy(r.symbol, sym, 7);
    r.symbol[7] = '\0';
    r.marker = ' ';
    std::memset(r.spare, ' ', 3);
    std::memset(r.name, ' ', 19);
    r.name[19] = '\0';
}

// The 520 days of one stock: a shape chosen by the input, then some days set word by word.
void fill_stock(StockRecord& r, Input& in) {
    const uint8_t shape = in.byte();
    const uint64_t seed = in.dword();
    Mixer mix{seed | (uint64_t(in.dword()) << 32)};
    const int16_t base = in.signed_word();
    const int32_t base_volume = int32_t(in.dword());
    const int gap_every = in.byte();
    for (int s = 0; s < kRingDays; ++s) {
        int16_t dollars = 0;
        int32_t volume_cents = 0;
        switch (shape % 5) {
        case 0:  // any words at all
            dollars = int16_t(mix.next());
            volume_cents = int32_t(mix.next());
            break;
        case 1:  // a walk about the base price
            dollars = int16_t(base + int16_t(mix.next() % 21) - 10);
            volume_cents = int32_t((mix.next() % 1000000) * 100 + mix.next() % 100);
            break;
        case 2:  // flat
            dollars = base;
            volume_cents = base_volume;
            break;
        case 3:  // small prices, huge volumes
            dollars = int16_t(mix.next() % 4);
            volume_cents = int32_t(2147483600 - int32_t(mix.next() % 1000));
            break;
        default:  // extremes
            dollars = (mix.next() & 1) ? 32767 : -32768;
            volume_cents = (mix.next() & 1) ? INT32_MAX : INT32_MIN;
            break;
        }
        if (gap_every != 0 && s % gap_every == 0) dollars = 0, volume_cents = 0;
        r.price_dollars[s] = dollars;
        r.volume_cents[s] = volume_cents;
    }
    const int exact = in.byte() % 16;
    for (int k = 0; k < exact; ++k) {
        const int s = in.word() % kRingDays;
        r.price_dollars[s] = in.signed_word();
        r.volume_cents[s] = int32_t(in.dword());
    }
    for (int16_t& w : r.info) w = in.signed_word();
}

int16_t function_code(Input& in) {
    const uint16_t w = in.word();
    // Mostly a code the function table knows, sometimes any word.
    if ((w & 0xF000) == 0xF000) return int16_t(w);
    return int16_t(w % kFunctionCodes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A stock outside the window is looked for in files that are not there.
    zqt::fuzz::enter_scratch_dir("compute");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    auto holder = std::make_unique<Store>();
    Store& store = *holder;
    store.log_enabled = 0;

    // Settings, as the start list can leave them.
    static const int16_t cache_sizes[] = {5, 13, 26, 52, 65, 130, 260, 520};
    const int filled = 1 + in.byte() % 10;
    const uint8_t extra = in.byte();
    const int stock_count = std::min(520, filled + ((extra & 0x80) ? (extra & 0x7F) * 5 : 0));
    const int columns_per_table = 10 + in.byte() % 19;
    const int table_count = 10 + in.byte() % 91;
    store.settings.columns_per_table = int16_t(columns_per_table);
    store.settings.table_count = int16_t(table_count);
    store.settings.market_stocks = in.signed_word();
    store.settings.group_size = int16_t(std::min<int>(in.signed_word(), 520));
    store.settings.index_stock_limit = in.signed_word();
    const uint8_t cache_choice = in.byte();
    const int16_t cache_size = (cache_choice & 0x80) ? 520 : cache_sizes[cache_choice % 8];

    // The calendar, as a damaged parameter file can leave it.
    Calendar& cal = store.calendar;
    cal.current_year = int16_t(int8_t(in.byte()));
    cal.current_day = in.signed_word();
    cal.latest_slot = int16_t(in.word() % kRingDays);
    for (int i = 0; i < 4; ++i) cal.year_start_day[i] = int16_t(int8_t(in.byte()));
    const uint8_t leaps = in.byte();
    for (int i = 0; i < 4; ++i) cal.leap_year_flags[i] = int16_t((leaps >> i) & 1);
    cal.week_shifted = int16_t((leaps >> 4) & 1);

    // A window of cache_size records from stock 1, every stock of it in memory.
    StockCache& cache = store.cache;
    cache.cache_size = cache_size;
    cache.cache_first_stock = 1;
    cache.stock_count = int16_t(stock_count);
    cache.stock_count_known = 1;
    cache.symtab_size = 520;
    cache.symtab_first_stock = 1;
    cache.blocks.clear();
    for (int b = 0; b <= cache_size / 10; ++b) cache.blocks.emplace_back(new StockRecord[10]());
    cache.symbol_table.assign(520, {' ', ' ', ' ', ' ', ' ', ' ', ' '});
    for (int s = 1; s <= stock_count; ++s) {
        char sym[16];
        std::snprintf(sym, sizeof sym, "S%-6d", s);
        std::memcpy(cache.symbol_table[s - 1].data(), sym, 7);
        if (s <= cache_size) blank(cache.slot_record(s - 1), s);
    }
    blank(cache.index_record, 0);
    blank(cache.working_record, 0);
    cache.current_record = &cache.working_record;
    cache.loaded_stock = kNoStockLoaded;
    store.earnings_window_stamp = 1;

    fill_stock(cache.index_record, in);
    for (int s = 1; s <= filled && s <= cache_size; ++s) fill_stock(cache.slot_record(s - 1), in);

    // The table: options and every column from the input.
    store.tables.tables.assign(size_t(table_count), TableDef{});
    store.tables.columns.assign(size_t(table_count) * size_t(columns_per_table), ColumnDef{});
    const int table = in.byte() % table_count;
    store.tables.current_table = int16_t(table);
    TableDef& def = store.tables.tables[size_t(table)];
    std::memset(def.name, ' ', 27);
    def.name[27] = '\0';
    for (char& o : def.options) o = char(in.byte());
    const int defined = 1 + in.byte() % columns_per_table;
    for (int c = 0; c < defined; ++c) {
        ColumnDef& col = store.tables.columns[size_t(table) * columns_per_table + c];
        const uint8_t name_bytes = in.byte() % 28;
        std::memset(col.name, ' ', 27);
        col.name[27] = '\0';
        for (int i = 0; i < name_bytes; ++i) col.name[i] = char(in.byte() | 0x20);
        col.p0 = function_code(in);
        for (int p = 1; p <= 12; ++p) col.param(p) = in.signed_word();
    }

    EngineState engine;
    engine.allocate(columns_per_table);
    engine.group_start = int16_t(in.word() % (stock_count + 1));
    cache.current_stock = int16_t(in.word() % (stock_count + 2));
    cache.work_stock = cache.current_stock;
    // The window may stand further on, as after a screen has moved through
    // the market: its slots then hold the records of later stocks.
    const int windows = (stock_count - 1) / cache_size + 1;
    cache.cache_first_stock = int16_t(1 + (in.byte() % windows) * cache_size);

    // As the listing computes, then once more as another screen computes the same table.
    ListingLayout layout = compute_listing(store, engine);
    std::string text = table_log_text(store, engine, layout);
    zqt::fuzz::check(!text.empty(), "a table log has text");
    for (int r = 0; r < layout.rows && r < 4; ++r) (void)listing_row_label(store, engine, layout, r);
    compute_table(store, engine);

    // Then as after data entry or a new day: some words of the stock in use
    // change, the ring may move on, and the same engine computes again.
    const int changes = in.byte() % 8;
    for (int k = 0; k < changes; ++k) {
        const int slot = in.word() % kRingDays;
        cache.current_record->price_dollars[slot] = in.signed_word();
        cache.current_record->volume_cents[slot] = int32_t(in.dword());
    }
    if (in.byte() & 1) cal.latest_slot = int16_t(in.word() % kRingDays);
    layout = compute_listing(store, engine);
    text = table_log_text(store, engine, layout);
    return 0;
}
