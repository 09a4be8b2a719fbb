// The stock cache, its operation codes and the stock selection operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

// Takes the seven symbol characters by count, so padding blanks stay in the result and expected
// values must be written at full width, such as "S60    ".
std::string symbol_of(const StockRecord& r) { return std::string(r.symbol, 7); }
std::string key_of(const StockCache& c) { return std::string(c.symbol_key, 7); }

// Builds a symbol table entry: cut at seven characters, padded with blanks and without a closing
// NUL, unlike the eight-byte symbol key.
std::array<char, 7> padded7(const std::string& s) {
    std::array<char, 7> a;
    a.fill(' ');
    for (size_t i = 0; i < s.size() && i < 7; ++i) a[i] = s[i];
    return a;
}

// A store whose cache window starts at first_stock and whose symbol table
// names every stock "S" + number; the window's slots are blank records made
// from the table, as the stock list reader leaves them.
void set_up_window(Store& store, int cache_size, int stock_count, int first_stock) {
    // The sizes must be set before the two allocation calls, which take them from the cache. A
    // failed ASSERT in this helper leaves the helper but not the test that called it.
    StockCache& c = store.cache;
    c.cache_size = int16_t(cache_size);
    c.stock_count = int16_t(stock_count);
    c.symtab_size = 520;
    ASSERT_EQ(allocate_cache(store), CacheAllocation::kFull);
    allocate_symbol_table(store);
    // The table has 520 entries, so higher stock numbers get no name here.
    for (int s = 1; s <= stock_count && s <= 520; ++s)
        c.symbol_table[s - 1] = padded7("S" + std::to_string(s));
    c.cache_first_stock = int16_t(first_stock);
    // Slots beyond the last stock are left as allocated. With cache size 13, 30 stocks and first
    // stock 27, stocks 27 to 30 fill slots 0 to 3 and slots 4 to 12 are not touched.
    for (int s = first_stock; s < first_stock + cache_size && s <= stock_count; ++s)
        cache_init_slot(store, int16_t(s));
}

TEST(StockCache, BlankRecordFromSymbolKey) {
    Store store;
    store.calendar.current_year = 95;
    // The NUL after "IBM" ends the key, so "XYZ" must not reach the record; the symbol is filled
    // up with blanks instead.
    std::memcpy(store.cache.symbol_key, "IBM\0XYZ", 8);
    StockRecord r;
    // Filling the record with a nonzero pattern first makes any field that make_blank_record
    // forgets show up below.
    std::memset(&r, 0x55, sizeof r);
    make_blank_record(store, r);
    EXPECT_EQ(std::string(r.symbol, 8), std::string("IBM    \0", 8));
    EXPECT_EQ(r.marker, ' ');
    EXPECT_EQ(std::string(r.spare, 3), "   ");
    EXPECT_EQ(std::string(r.name, 20), std::string(19, ' ') + '\0');
    // 1293 is the current year 95 plus 1198.
    EXPECT_EQ(r.info[kFiscalDate], 1293);
    for (int i = 0; i < 24; ++i)
        if (i != kFiscalDate) {
            EXPECT_EQ(r.info[i], 0) << i;
        }
    // ASSERT stops at the first bad day instead of printing a message for each day of the ring.
    for (int s = 0; s < kRingDays; ++s) ASSERT_TRUE(r.volume_cents[s] == 0 && r.price_dollars[s] == 0) << s;
}

TEST(StockCache, FetchStoreAndInitUseTheSlotOfTheStock) {
    Store store;
    set_up_window(store, 52, 120, 53);
    StockCache& c = store.cache;

    // Stock 60 lies in slot 7 of the window 53..104.
    EXPECT_EQ(cache_fetch(store, 60), 8);
    EXPECT_EQ(c.current_record, &c.working_record);
    EXPECT_EQ(symbol_of(c.working_record), "S60    ");
    // A plain fetch copies the record but does not mark the stock as loaded; cache_fetch_present
    // does that.
    EXPECT_EQ(c.loaded_stock, kNoStockLoaded);

    // The change is made in the working copy and reaches the slot through cache_store, which the
    // next check proves.
    c.working_record.price_dollars[10] = 42;
    EXPECT_EQ(cache_store(store, 60), 8);
    EXPECT_EQ(c.slot_record(7).price_dollars[10], 42);

    // Rebuilding the slot drops the 42 stored before. The symbol comes from the symbol table by
    // way of symbol_key, which is why the key holds stock 60 afterwards.
    EXPECT_EQ(cache_init_slot(store, 60), 8);
    EXPECT_EQ(c.slot_record(7).price_dollars[10], 0);
    EXPECT_EQ(key_of(c), "S60    ");
    EXPECT_EQ(c.symbol_key[7], '\0');
}

// Stock 0 has a record of its own outside the slots. Fetch and store just make it current and
// return 0, without copying to or from working_record, so edits go straight into index_record.
TEST(StockCache, IndexStockIsEditedInPlace) {
    Store store;
    set_up_window(store, 13, 20, 1);
    StockCache& c = store.cache;
    std::memcpy(c.index_record.symbol, "INDEX  ", 8);
    c.index_record.price_dollars[3] = 7;
    c.working_record.price_dollars[3] = 99;
    // A copy by value, to prove that storing stock 0 does not fall through to the first slot.
    const StockRecord slot0_before = c.slot_record(0);

    EXPECT_EQ(cache_store(store, 0), 0);
    EXPECT_EQ(c.current_record, &c.index_record);
    EXPECT_EQ(c.index_record.price_dollars[3], 7);
    EXPECT_EQ(std::memcmp(&c.slot_record(0), &slot0_before, sizeof(StockRecord)), 0);

    // Differs from the 7 in index_record, so a fetch that copied the index stock into the working
    // record would be seen.
    c.working_record.price_dollars[3] = 1;
    EXPECT_EQ(cache_fetch(store, 0), 0);
    EXPECT_EQ(c.current_record, &c.index_record);
    EXPECT_EQ(c.working_record.price_dollars[3], 1);

    // Clearing stock 0 keeps its symbol and name.
    store.calendar.current_year = 95;
    std::memcpy(c.index_record.name, "ZQT/2 INDEX AVG    ", 20);
    c.index_record.info[kIndexStamp] = 12;
    EXPECT_EQ(cache_init_slot(store, 0), 0);
    EXPECT_EQ(c.index_record.price_dollars[3], 0);
    EXPECT_EQ(c.index_record.info[kIndexStamp], 0);
    // The fiscal date is set afresh from the year, as in any blank record, while the stamp and the
    // prices go to 0.
    EXPECT_EQ(c.index_record.info[kFiscalDate], 1293);
    EXPECT_EQ(symbol_of(c.index_record), "INDEX  ");
    EXPECT_EQ(std::string(c.index_record.name), "ZQT/2 INDEX AVG    ");
}

// The stock comes from work_stock instead of an argument, and a successful fetch records it in
// loaded_stock.
TEST(StockCache, FetchPresentWorksOnWorkStock) {
    Store store;
    set_up_window(store, 52, 120, 53);
    StockCache& c = store.cache;

    c.work_stock = 0;
    EXPECT_EQ(cache_fetch_present(store), 0);
    EXPECT_EQ(c.loaded_stock, 0);
    EXPECT_EQ(c.current_record, &c.index_record);

    // Last stock of the window 53 to 104, hence slot number 52; the stock tried after it, 52, lies
    // just before the window.
    c.work_stock = 104;
    EXPECT_EQ(cache_fetch_present(store), 52);
    EXPECT_EQ(c.loaded_stock, 104);
    EXPECT_EQ(symbol_of(c.working_record), "S104   ");

    // Outside the window nothing changes, except that every operation marks
    // the loaded stock invalid.
    c.work_stock = 52;
    EXPECT_EQ(cache_fetch_present(store), -1);
    EXPECT_EQ(c.loaded_stock, kNoStockLoaded);
    EXPECT_EQ(symbol_of(c.working_record), "S104   ");
}

// The search compares a key with the slots in order and stops at the first match. A NUL in the key
// ends the comparison early and makes it a prefix search, whereas blanks are compared like other
// characters.
TEST(StockCache, FindSymbolComparesUpToSevenCharactersOrTheKeysNul) {
    Store store;
    set_up_window(store, 13, 30, 14);  // window 14..26
    StockCache& c = store.cache;
    struct Case {
        const char* key;  // 8 bytes with its NUL
        int16_t slot;
    } cases[] = {
        {"S20    ", 7},   // exact, blank padded
        {"S2\0    ", 7},  // "S2" + NUL: the first symbol starting with S2 is S20
        {"S20\0   ", 7},  // three characters then NUL
        {"S2     ", -1},  // blank padded "S2" is not a prefix match
        {"S13    ", -1},  // before the window
        {"\0      ", 1},  // an empty key matches the first slot
    };
    for (const auto& k : cases) {
        // All eight bytes are copied, because the keys hold NULs in the middle and a string copy
        // would leave the tail of the key before.
        std::memcpy(c.symbol_key, k.key, 8);
        EXPECT_EQ(cache_find_symbol(store), k.slot) << k.key;
    }
}

TEST(StockCache, FindSymbolSkipsSlotsBeyondTheLastStock) {
    Store store;
    set_up_window(store, 13, 30, 27);  // window 27..39, stocks 27..30 exist
    StockCache& c = store.cache;
    // A stale record beyond the last stock is never looked at.
    std::memcpy(c.slot_record(6).symbol, "GHOST  ", 8);
    std::memcpy(c.symbol_key, "GHOST  ", 8);
    EXPECT_EQ(cache_find_symbol(store), -1);
    std::memcpy(c.symbol_key, "S30    ", 8);
    // Stock 30 is the fourth of the window that starts at 27, and the last that exists.
    EXPECT_EQ(cache_find_symbol(store), 4);
    EXPECT_EQ(c.current_record, &c.working_record);
    EXPECT_EQ(symbol_of(c.working_record), "S30    ");
}

// Each slot examined is fetched, so a search that finds nothing still leaves
// working_record current, holding the last stock of the window it looked at.
TEST(StockCache, FindSymbolWithoutAMatchLeavesTheLastFetchCurrent) {
    Store store;
    set_up_window(store, 13, 30, 14);  // window 14..26
    StockCache& c = store.cache;
    // Starting from the index record makes the switch to working_record visible.
    c.current_record = &c.index_record;
    std::memcpy(c.symbol_key, "NONE   ", 8);
    EXPECT_EQ(cache_find_symbol(store), -1);
    EXPECT_EQ(c.current_record, &c.working_record);
    EXPECT_EQ(symbol_of(c.working_record), "S26    ");
}

// The codes are written as numbers so that the test pins the numeric values, which a renumbered
// enum would change unnoticed if names were used.
TEST(StockCache, DispatchersUseTheOperationCodes) {
    Store store;
    set_up_window(store, 26, 40, 1);
    StockCache& c = store.cache;
    c.loaded_stock = 5;
    EXPECT_EQ(cache_operation(store, CacheOp(3), 5), 5);
    EXPECT_EQ(c.loaded_stock, kNoStockLoaded);
    EXPECT_EQ(cache_operation(store, CacheOp(4), 6), 6);
    c.work_stock = 9;
    // The argument 0 is ignored here: the result 9 comes from work_stock.
    EXPECT_EQ(cache_operation(store, CacheOp(5), 0), 9);
    EXPECT_EQ(cache_operation(store, CacheOp(7), 2), 2);
    std::memcpy(c.symbol_key, "S26    ", 8);
    EXPECT_EQ(cache_operation(store, CacheOp(0), 0), 26);
    // Key and argument are the same as in the call before, so the -1 comes from the code alone.
    EXPECT_EQ(cache_operation(store, CacheOp(9), 0), -1);

    EXPECT_EQ(stock_selection(store, SelectOp(3), 12), 12);
    EXPECT_EQ(key_of(c), "S12    ");
    // Stock 33 lies outside the window 1 to 26 but inside the symbol table, which is enough to set
    // the key.
    EXPECT_EQ(stock_selection(store, SelectOp(6), 33), 33);
    EXPECT_EQ(key_of(c), "S33    ");
    // Three bytes suffice, since the NUL ends the comparison; what remains of "S33" and its blanks
    // behind it does not matter.
    std::memcpy(c.symbol_key, "S7\0", 3);
    EXPECT_EQ(stock_selection(store, SelectOp(0), 1), 7);
    EXPECT_EQ(stock_selection(store, SelectOp(1), 1), -1);
}

TEST(StockSelection, NormalisesTheRequestedStock) {
    Store store;
    // All 40 stocks fit into the 52 slots, so no selection needs another window and no stock list
    // file is required.
    set_up_window(store, 52, 40, 1);
    StockCache& c = store.cache;
    std::memcpy(c.index_record.symbol, "INDEX  ", 8);

    struct Case {
        int16_t request;
        int16_t stock;
        const char* key;
    } cases[] = {
        {-1, 40, "S40    "},  // before the first stock: the last one
        {41, 0, "INDEX  "},   // one past the last: the index stock
        {0, 0, "INDEX  "},
        {17, 17, "S17    "},
    };
    for (const auto& k : cases) {
        // The byte after the key's NUL serves as a marker that each selection must leave as it is.
        c.symbol_key[8] = 'x';
        EXPECT_EQ(select_stock(store, k.request), k.stock) << k.request;
        EXPECT_EQ(c.current_stock, k.stock);
        EXPECT_EQ(c.work_stock, k.stock);
        EXPECT_EQ(c.loaded_stock, k.stock);
        EXPECT_EQ(key_of(c), k.key);
        EXPECT_EQ(c.symbol_key[7], '\0');
        EXPECT_EQ(c.symbol_key[8], 'x');  // the import's suffix character is left alone
        EXPECT_EQ(c.current_record, k.stock == 0 ? &c.index_record : &c.working_record);
        EXPECT_EQ(c.cache_first_stock, 1);
    }
}

// The key is set without fetching a slot: the working record stays the same byte for byte and no
// stock becomes loaded.
TEST(StockSelection, SetSymbolKeyReadsTheTableNotTheRecord) {
    Store store;
    set_up_window(store, 13, 40, 1);
    StockCache& c = store.cache;
    std::memcpy(c.index_record.symbol, "INDEX  ", 8);
    const StockRecord before = c.working_record;
    EXPECT_EQ(set_symbol_key(store, 30), 30);  // outside the cache window, inside the table
    EXPECT_EQ(key_of(c), "S30    ");
    EXPECT_EQ(c.symbol_key[7], '\0');
    EXPECT_EQ(c.loaded_stock, kNoStockLoaded);
    EXPECT_EQ(std::memcmp(&c.working_record, &before, sizeof before), 0);
    // One past the last of 40 stocks wraps to the index stock. It has no entry in the symbol
    // table, so its key comes from index_record.
    EXPECT_EQ(set_symbol_key(store, 41), 0);
    EXPECT_EQ(key_of(c), "INDEX  ");
    EXPECT_EQ(c.current_record, &c.index_record);
}

// A native stock list (a directory listing of the data directory) naming
// stocks S1 .. S<count>; the data files themselves are absent, so every
// loaded slot is the stock's blank record.
void write_listing(test::ScratchDir& dir, Store& store, int count) {
    std::string listing = " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n";
    for (int s = 1; s <= count; ++s) {
        std::string name = "S" + std::to_string(s);
        // Nine columns leave at least one blank before the extension word, which the listing
        // reader needs to recognise a stock.
        name.resize(9, ' ');
        listing += name + "DAT     3456  12-29-95  10:00a\n";
    }
    listing += "      " + std::to_string(count) + " File(s)    123456 bytes free\n";
    dir.write("STOCKS.LST", listing);
    store.names.set(kStockList, "STOCKS.LST");
    store.names.set(kDataDir, "DATA\\");
    store.log_enabled = 0;
    store.cache.cache_size = 52;
    ASSERT_EQ(allocate_cache(store), CacheAllocation::kFull);
    allocate_symbol_table(store);
    // The window start must be in place before the load, which fills the slots from that stock
    // onwards and counts the stocks.
    store.cache.cache_first_stock = store.cache.work_stock = store.cache.current_stock = 1;
    file_service(store, FileService::kLoadWindow);
    ASSERT_EQ(store.file_status, kFileOk);
    ASSERT_EQ(store.cache.stock_count, count);
}

TEST(StockSelection, MovesTheWindowToTheStock) {
    test::ScratchDir dir;
    Store store;
    write_listing(dir, store, 120);
    StockCache& c = store.cache;
    // Set to a nonzero value so that the 0 checked below must come from loading the window.
    store.earnings_window_stamp = 1;

    EXPECT_EQ(select_stock(store, 60), 60);
    // Windows start at multiples of the cache size plus 1: (60 - 1) / 52 * 52 + 1 = 53.
    EXPECT_EQ(c.cache_first_stock, 53);
    EXPECT_EQ(c.loaded_stock, 60);
    EXPECT_EQ(key_of(c), "S60    ");
    EXPECT_EQ(symbol_of(c.slot_record(7)), "S60    ");
    EXPECT_EQ(symbol_of(c.slot_record(0)), "S53    ");
    EXPECT_EQ(symbol_of(c.slot_record(51)), "S104   ");
    EXPECT_EQ(store.earnings_window_stamp, 0);  // a loaded window has no earnings yet

    // -1 selects the last stock, 120, whose window starts at 119 / 52 * 52 + 1 = 105.
    EXPECT_EQ(select_stock(store, -1), 120);
    EXPECT_EQ(c.cache_first_stock, 105);
    EXPECT_EQ(key_of(c), "S120   ");
    // The index stock lies outside the slots, so selecting it leaves the window where it is.
    EXPECT_EQ(select_stock(store, 121), 0);
    EXPECT_EQ(c.cache_first_stock, 105);
    EXPECT_EQ(c.current_record, &c.index_record);
    EXPECT_EQ(select_stock(store, 1), 1);
    EXPECT_EQ(c.cache_first_stock, 1);
}

TEST(StockSelection, FindsASymbolInALaterWindow) {
    test::ScratchDir dir;
    Store store;
    write_listing(dir, store, 120);
    StockCache& c = store.cache;
    std::memcpy(c.symbol_key, "S110\0", 5);
    // The search loads window after window, 1, 53 and 105, and returns the slot number, not the
    // stock number. Callers have to add cache_first_stock - 1 to get 110.
    EXPECT_EQ(find_stock_by_symbol(store, 1), 6);
    EXPECT_EQ(c.cache_first_stock, 105);
    EXPECT_EQ(c.cache_first_stock + 6 - 1, 110);
    EXPECT_EQ(symbol_of(c.working_record), "S110   ");

    // Only the windows from the current one onwards are searched.
    std::memcpy(c.symbol_key, "S3     ", 8);
    EXPECT_EQ(find_stock_by_symbol(store, 1), -1);
    // Goes back to the first window, so the failing search below runs through all of them and ends
    // with the last one loaded, at 105.
    ASSERT_EQ(select_stock(store, 1), 1);
    std::memcpy(c.symbol_key, "NONE   ", 8);
    EXPECT_EQ(find_stock_by_symbol(store, 1), -1);
    EXPECT_EQ(c.cache_first_stock, 105);
}

TEST(StockSelection, AStockListThatDoesNotOpenSelectsNothing) {
    test::ScratchDir dir;
    Store store;
    write_listing(dir, store, 120);
    std::filesystem::remove(dir / "STOCKS.LST");
    StockCache& c = store.cache;
    // The slots still hold stocks 1 to 52: stock 60 must not come out as
    // the record of stock 8.
    EXPECT_EQ(select_stock(store, 60), -1);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(c.loaded_stock, kNoStockLoaded);
    std::memcpy(c.symbol_key, "S110   ", 8);
    // S110 is not in the first window, and without the list no later window can be loaded.
    EXPECT_EQ(find_stock_by_symbol(store, 1), -1);
}

TEST(StockCacheAllocation, AllocatesOneBlockPerTenRecordsAndOneMore) {
    Store store;
    store.cache.cache_size = 52;
    EXPECT_EQ(allocate_cache(store), CacheAllocation::kFull);
    // 52 / 10 + 1 = 6 blocks.
    EXPECT_EQ(store.cache.blocks.size(), 6u);
    EXPECT_EQ(store.cache.cache_size, 52);
    store.cache.symtab_size = 520;
    allocate_symbol_table(store);
    EXPECT_EQ(store.cache.symbol_table.size(), 520u);
    release_cache(store);
    EXPECT_TRUE(store.cache.blocks.empty());
}

// A block that cannot be had cuts the cache down to a fixed size that the blocks before it can
// hold, and those blocks are kept. With block 3 failing, blocks 0 to 2 give 30 slots and the cache
// becomes 13. If block 0 fails, nothing is left to shrink to and the size stays unchanged.
TEST(StockCacheAllocation, AFailedBlockShrinksTheCache) {
    struct Case {
        int16_t cache_size;
        int failing_block;
        CacheAllocation result;
        int16_t new_size;
        size_t blocks;
    } cases[] = {
        {52, 3, CacheAllocation::kShrunk, 13, 3},     {52, 0, CacheAllocation::kFailed, 52, 0},
        {52, 1, CacheAllocation::kShrunk, 5, 1},      {52, 2, CacheAllocation::kShrunk, 13, 2},
        {130, 4, CacheAllocation::kShrunk, 26, 4},    {130, 7, CacheAllocation::kShrunk, 26, 7},
        {130, 8, CacheAllocation::kShrunk, 52, 8},    {520, 14, CacheAllocation::kShrunk, 52, 14},
        {520, 15, CacheAllocation::kShrunk, 130, 15}, {520, 52, CacheAllocation::kShrunk, 130, 52},
    };
    for (const auto& k : cases) {
        test::ScratchDir dir;
        Store store;
        store.names.set(kLogFile, "LOG.ZQT");
        store.names.set(kStartList, "START.ZQT");
        log_start(store);
        store.cache.cache_size = k.cache_size;
        int asked_after_failure = 0;
        // Returning false makes that block fail. The hook also counts requests for later blocks,
        // because allocation must stop at the first failure.
        store.cache.allocate_block_hook = [&](int b) {
            if (b > k.failing_block) ++asked_after_failure;
            return b != k.failing_block;
        };
        EXPECT_EQ(allocate_cache(store), k.result) << k.cache_size << "/" << k.failing_block;
        EXPECT_EQ(store.cache.cache_size, k.new_size);
        EXPECT_EQ(store.cache.blocks.size(), k.blocks);
        EXPECT_EQ(asked_after_failure, 0);
        // Every slot of the shrunk cache has its block.
        if (k.result != CacheAllocation::kFailed) {
            // Slot n lies in block n / 10, so a cache of 13 needs (13 - 1) / 10 + 1 = 2 blocks.
            EXPECT_LE((store.cache.cache_size - 1) / 10 + 1, int(k.blocks));
        }
        const bool logged = dir.read("LOG.ZQT").find("\nMemory Allocation Failed") != std::string::npos;
        // The message belongs to the shrunk cache; a complete failure is reported by the result
        // alone.
        EXPECT_EQ(logged, k.result == CacheAllocation::kShrunk);
    }
}

TEST(StockCacheAllocation, MetaStockSymbolWindowFollowsAShrunkCache) {
    Store store;
    store.log_enabled = 0;
    store.settings.data_format = kMetaStock;
    store.cache.cache_size = 52;
    store.cache.symtab_size = 52;
    store.cache.allocate_block_hook = [](int b) { return b != 3; };
    EXPECT_EQ(allocate_cache(store), CacheAllocation::kShrunk);
    // With MetaStock the symbol table covers the same stocks as the cache, so shrinking one from
    // 52 to 13 has to shrink the other.
    EXPECT_EQ(store.cache.symtab_size, 13);
}

}  // namespace
}  // namespace zqt
