// Feeds arbitrary bytes to the earnings file reader over a small cache window
// and checks that records keep their shape and the lookups stay sane.
// Symbols read from the file are only compared, never used to build names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "store/earnings.h"
#include "store/stock_cache.h"

namespace {

const char* const kSymbols[] = {"IBM    ", "GE     ", "A      ", "..     ", "BRK A  ", "       "};

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    static Store* store = nullptr;
    if (!store) {
        store = new Store;
        store->log_enabled = 0;
        store->cache.cache_size = 13;
        store->cache.stock_count = 6;
        if (allocate_cache(*store) != CacheAllocation::kFull) return 0;
        allocate_symbol_table(*store);
        for (int s = 1; s <= 6; ++s)
            std::memcpy(store->cache.symbol_table[s - 1].data(), kSymbols[s - 1], 7);
        store->names.set(kNotesDir, "\\ZQT2O\\NOTES");
    }
    StockCache& c = store->cache;
    for (int s = 1; s <= 6; ++s) cache_init_slot(*store, int16_t(s));
    c.current_stock = int16_t(size % 7);
    c.cache_first_stock = 1;

    apply_earnings_text(*store, std::string_view(reinterpret_cast<const char*>(data), size));

    for (int slot = 0; slot < c.cache_size; ++slot) {
        StockRecord& r = c.slot_record(slot);
        // A block after a stray separator stores the working record into the
        // current stock's slot, so a slot may hold another window stock's
        // record, but never a symbol from the file.
        if (slot < 6) {
            bool known = false;
            for (const char* s : kSymbols) known = known || std::memcmp(r.symbol, s, 7) == 0;
            check(known);
        }
        check(r.symbol[7] == '\0');
        check(r.name[19] == '\0');
        c.current_record = &r;
        for (int y : {-5, 0, 1, 49, 50, 94, 99, 150})
            for (int t : {-300, 0, 64, 65, 259, 5000}) (void)eps_for_day(*store, y, t);
        std::string notes = notes_file_name(*store, r);
        if (!notes.empty()) {
            check(notes.rfind("\\ZQT2O\\NOTES\\", 0) == 0);
            std::string_view stem = std::string_view(notes).substr(13);
            check(stem.size() >= 5 && stem.size() <= 10 && stem.substr(stem.size() - 4) == ".NOT");
            check(stem.find('\\') == std::string_view::npos && stem.find('/') == std::string_view::npos);
        }
    }
    c.current_record = &c.working_record;
    return 0;
}
