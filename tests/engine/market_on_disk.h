/*
 * Builds a random but repeatable market and leaves the store ready for selecting stocks. The
 * constructor sets the calendar and file names, writes one data file per stock and the listing
 * that names them, then allocates the cache and loads its first window. The calendar has to come
 * first, because it decides which slot each day is written to.
 */
#pragma once
// A market of N stocks written as native stock data files (and a directory
// listing as the stock list) into a scratch directory, loaded through a cache
// of `cache_size` records, so that selecting the stocks really reads windows
// of files. Shared by the breadth tests and the breadth benchmark.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "common/test_support.h"
#include "engine/day_access.h"
#include "engine/engine_state.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/store.h"

namespace zqt::test {

struct MarketOnDisk {
    // Declared first so that the current directory and drive roots are in place before anything is
    // written, and the files outlive the store and engine.
    ScratchDir dir;
    Store store;
    EngineState engine;

    MarketOnDisk(int stocks, int cache_size, uint32_t seed, int columns_per_table = 10) {
        Calendar& cal = store.calendar;
        cal.current_year = 94;
        cal.current_day = 259;
        cal.latest_slot = 519;
        const int16_t starts[4] = {6, 4, 3, 2};
        for (int i = 0; i < 4; ++i) cal.year_start_day[i] = starts[i];
        store.settings.data_format = kNative;
        store.settings.columns_per_table = int16_t(columns_per_table);
        store.settings.market_stocks = int16_t(stocks);
        store.names.set(kStockList, "STOCKS.LST");
        store.names.set(kDataDir, "DATA\\");

        std::mt19937 rng(seed);
        std::string listing = " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n";
        for (int s = 1; s <= stocks; ++s) {
            StockRecord r;
            std::memset(&r, 0, sizeof r);
            char symbol[16];
            std::snprintf(symbol, sizeof symbol, "S%-6d", s);
            std::memcpy(r.symbol, symbol, 7);
            r.marker = ' ';
            std::memset(r.spare, ' ', 3);
            std::memset(r.name, ' ', 19);
            std::memcpy(r.name, "MARKET STOCK", 12);
            r.info[kFiscalDate] = 1292;
            // The percentage of days without a quote, 0 to 19, drawn once for each stock.
            int gaps = int(rng() % 20);
            int32_t price = 100 + int32_t(rng() % 40000);
            for (int d = 0; d < kRingDays; ++d) {
                // Moves the price by -150 to 150 hundredths a day and never lets it fall below 10.
                price = std::max<int32_t>(10, price + int32_t(rng() % 301) - 150);
                int slot = day_slot(cal, d);
                bool none = int(rng() % 100) < gaps;
                int32_t close = none ? 0 : price;
                r.price_dollars[slot] = int16_t(close / 100);
                // The cents share a field with the volume: a close of 1234 with 500 shares is
                // stored as 12 and 50034. A day without a quote has a close of 0 but keeps its
                // volume.
                r.volume_cents[slot] = int32_t(rng() % 500000) * 100 + close % 100;
            }
            // Drops the blank padding, so stock 12 is written to S12.DAT.
            std::string stem(symbol, std::strcspn(symbol, " "));
            dir.write("DATA/" + stem + ".DAT", native_file_bytes(store, r));
            char line[80];
            std::snprintf(line, sizeof line, "%-8s DAT      3252  1-01-94  12:00a\n", stem.c_str());
            listing += line;
        }
        listing += "      " + std::to_string(stocks) + " file(s)\n";
        dir.write("STOCKS.LST", listing);

        StockCache& c = store.cache;
        // Both sizes must be set before the allocations, and the window can be loaded only after
        // them.
        c.cache_size = int16_t(cache_size);
        c.symtab_size = int16_t(cache_size > 520 ? cache_size : 520);
        allocate_cache(store);
        allocate_symbol_table(store);
        c.cache_first_stock = 1;
        c.work_stock = 1;
        c.current_stock = 1;
        file_service(store, FileService::kLoadWindow);
        c.stock_count_known = 1;
        engine.allocate(columns_per_table);
    }
};

}  // namespace zqt::test
