// The stock list in all four layouts: any bytes give a count within 16 bits,
// a symbol table window that holds the asked stock, and sound records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stock_fuzz_support.h"
#include "store/stock_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < 2) return 0;
    static constexpr int16_t kFormats[4] = {kNative, kFormatP, kTc2000, kMetaStock};
    static constexpr int16_t kSizes[4] = {5, 13, 52, 520};
    const int16_t format = kFormats[uint8_t(input[0]) % 4];
    const int16_t cache_size = kSizes[(uint8_t(input[0]) / 4) % 4];
    const int16_t stock = int16_t(1 + uint8_t(input[1]) % 200);
    input.remove_prefix(2);
    auto store = fuzz::store_from(input, format, cache_size);
    StockCache& c = store->cache;
    c.cache_first_stock = int16_t(1 + ((stock - 1) / cache_size) * cache_size);
    read_stock_list_bytes(*store, input, stock);
    fuzz::check(c.stock_count >= 0 && size_t(c.stock_count) <= size, "one stock per line at most");
    fuzz::check(stock >= c.symtab_first_stock && stock < c.symtab_first_stock + c.symtab_size,
                "symbol table window holds the stock");
    for (int slot = 0; slot < cache_size; ++slot) fuzz::check_slots(c.slot_record(slot), false);
    // Counted again with the count known: never more stocks than before.
    const int16_t counted = c.stock_count;
    c.stock_count_known = 1;
    read_stock_list_bytes(*store, input, int16_t(stock + c.symtab_size));
    fuzz::check(c.stock_count == counted, "a known count stays");
    return 0;
}
