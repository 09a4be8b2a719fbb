// One foreign stock data file (tc2000): any bytes, any calendar, give sound
// words in the record and never read past the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stock_fuzz_support.h"
#include "store/stock_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const int16_t fields = (uint8_t(input[0]) & 1) ? 7 : 5;
    input.remove_prefix(1);
    auto store = fuzz::store_from(input, kTc2000, 5);
    StockCache& c = store->cache;
    cache_init_slot(*store, 1);
    c.working_record.info[1] = fields;
    load_foreign_bytes(*store, 1, input);
    fuzz::check_slots(c.slot_record(0), true);
    return 0;
}
