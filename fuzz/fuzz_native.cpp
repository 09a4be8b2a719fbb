// The native stock data file: any bytes leave no negative word, and a record
// whose values the format can hold is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "stock_fuzz_support.h"
#include "store/stock_files.h"

namespace {

// Picks out the records that are expected to survive the round trip: the first 16 info words must
// lie in -4999..4999 and the other eight in 0..9999.
bool encodable(const zqt::StockRecord& r) {
    for (int i = 0; i < 24; ++i) {
        const int w = r.info[i];
        if (i < 16 ? (w < -4999 || w > 4999) : (w < 0 || w > 9999)) return false;
    }
    for (int s = 0; s < zqt::kRingDays; ++s)
        if (r.price_dollars[s] > 9999) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Takes up to seven bytes off the front of input for the calendar, so input holds only the
    // file's bytes from here on.
    auto store = fuzz::store_from(input, kNative, 5);
    StockCache& c = store->cache;
    std::memcpy(c.symbol_table[0].data(), "FUZZ   ", 7);
    cache_init_slot(*store, 1);
    read_native_bytes(*store, 1, input);
    const StockRecord& stored = c.slot_record(0);
    fuzz::check_slots(stored, false);
    fuzz::check(std::memcmp(stored.symbol, "FUZZ   ", 8) == 0, "symbol is not read from the file");
    if (!encodable(stored)) return 0;
    // A copy, because stored refers to the slot that the second init and read overwrite.
    const StockRecord kept = stored;
    const std::string bytes = native_file_bytes(*store, kept);
    cache_init_slot(*store, 1);
    read_native_bytes(*store, 1, bytes);
    // Compares the raw bytes of the whole record, so a field the reader leaves alone must also
    // come out of cache_init_slot the same both times.
    fuzz::check(std::memcmp(&c.slot_record(0), &kept, sizeof kept) == 0,
                "written record reads back unchanged");
    fuzz::check(native_file_bytes(*store, c.slot_record(0)) == bytes, "rewritten bytes identical");
    return 0;
}
