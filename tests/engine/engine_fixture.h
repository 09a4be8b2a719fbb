#pragma once
// A Store with N stocks held entirely in memory (one cache window of 520
// records starting at stock 1, symbol table filled, earnings already applied
// to the window), so that select_stock never needs a file. Shared by every
// engine test and the engine benchmarks. move_to_files puts the same market
// into native stock files behind a smaller window.
//
// Days are addressed by day index (0 the oldest slot of the ring, 519 the
// latest day), as the engine sees them. The calendar defaults to year 94 with
// the latest quote on trading day 259 in slot 519, start days 6, 4, 3, 2.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/day_access.h"
#include "engine/engine_state.h"
#include "store/constants.h"
#include "store/file_service.h"
#include "store/quotes_version.h"
#include "store/stock_cache.h"
#include "store/store.h"

namespace zqt::test {

struct EngineFixture {
    Store store;
    EngineState engine;

    explicit EngineFixture(int stocks, int columns_per_table = 10, int table_count = 10) {
        Calendar& cal = store.calendar;
        cal.current_year = 94;
        cal.current_day = 259;
        cal.latest_slot = 519;
        const int16_t starts[4] = {6, 4, 3, 2};
        const int16_t leaps[4] = {1, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            cal.year_start_day[i] = starts[i];
            cal.leap_year_flags[i] = leaps[i];
        }

        store.settings.columns_per_table = int16_t(columns_per_table);
        store.settings.table_count = int16_t(table_count);
        store.settings.market_stocks = int16_t(stocks);
        store.settings.group_size = 52;

        StockCache& cache = store.cache;
        cache.cache_size = 520;
        cache.cache_first_stock = 1;
        cache.stock_count = int16_t(stocks);
        cache.stock_count_known = 1;
        cache.symtab_size = 520;
        cache.symtab_first_stock = 1;
        cache.blocks.clear();
        for (int b = 0; b <= 520 / 10; ++b) {
            cache.blocks.emplace_back(new StockRecord[10]);
            std::memset(cache.blocks.back().get(), 0, sizeof(StockRecord) * 10);
        }
        cache.symbol_table.assign(520, {' ', ' ', ' ', ' ', ' ', ' ', ' '});
        for (int s = 1; s <= stocks && s <= 520; ++s) {
            std::string sym = symbol_of(s);
            std::memcpy(cache.symbol_table[s - 1].data(), sym.data(), 7);
            blank(record(s), sym, "STOCK " + std::to_string(s));
        }
        blank(cache.index_record, "INDEX", "ZQT/2 INDEX AVG");
        std::memset(&cache.working_record, 0, sizeof(StockRecord));
        cache.current_record = &cache.working_record;
        cache.current_stock = 0;
        cache.work_stock = 0;
        cache.loaded_stock = kNoStockLoaded;

        // The earnings file counts as applied to this window: service 14 reads nothing.
        store.earnings_window_stamp = 1;

        store.tables.tables.assign(std::size_t(table_count), TableDef{});
        store.tables.columns.assign(std::size_t(table_count) * std::size_t(columns_per_table), ColumnDef{});
        store.tables.current_table = 0;

        engine.allocate(columns_per_table);
    }

    // "S" + the stock number, blank padded to 7.
    static std::string symbol_of(int stock) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "S%-6d", stock);
        return std::string(buf, 7);
    }

    // The record of stock s in the cache (stock 0: index_record). Changes made
    // here are what select_stock fetches.
    StockRecord& record(int stock) {
        // Written past the cache's operations: whatever was kept of the market is stale.
        note_quotes_changed(store.cache);
        if (stock == 0) return store.cache.index_record;
        return store.cache.slot_record((stock - 1) % store.cache.cache_size);
    }

    // Close in hundredths and volume in shares of stock s on day index d.
    void set_day(int stock, int d, int32_t close_cents, int32_t volume = 0) {
        StockRecord& r = record(stock);
        int slot = day_slot(store.calendar, d);
        r.price_dollars[slot] = int16_t(close_cents / 100);
        r.volume_cents[slot] = volume * 100 + close_cents % 100;
    }
    // Fills day indexes first..519 of stock s; days before first hold no quote.
    void fill(int stock, const std::function<int32_t(int)>& close_cents,
              const std::function<int32_t(int)>& volume = nullptr, int first = 0) {
        for (int d = 0; d < kRingDays; ++d) {
            if (d < first) set_day(stock, d, 0, 0);
            else set_day(stock, d, close_cents(d), volume ? volume(d) : 0);
        }
    }

    // Writes every stock (1..stock_count) to its native data file in "DATA\"
    // under dir, which must be the current directory (a ScratchDir), and a
    // stock list "STOCKS.LST" naming them; then shrinks the window to
    // cache_size records and loads the first one. From then on select_stock
    // moves the window through the files, as the program does.
    void move_to_files(const std::filesystem::path& dir, int cache_size) {
        std::filesystem::create_directories(dir / "DATA");
        store.names.set(kDataDir, "DATA\\");
        store.names.set(kStockList, "STOCKS.LST");
        store.names.set(kEpsFile, "EPS.ZQT");
        store.settings.data_format = kNative;
        StockCache& cache = store.cache;
        std::string list;
        for (int s = 1; s <= cache.stock_count; ++s) {
            std::string sym = symbol_of(s);
            list += sym.substr(0, sym.find(' ')) + " DAT 1\n";
            cache.working_record = record(s);
            cache.current_record = &cache.working_record;
            cache.current_stock = int16_t(s);
            file_service(store, FileService::kWriteStock);
        }
        std::FILE* f = std::fopen((dir / "STOCKS.LST").c_str(), "wb");
        if (f) {
            std::fwrite(list.data(), 1, list.size(), f);
            std::fclose(f);
        }
        cache.cache_size = int16_t(cache_size);
        cache.cache_first_stock = 1;
        cache.current_stock = 1;
        file_service(store, FileService::kLoadWindow);
        cache.current_record = &cache.working_record;
        cache.loaded_stock = kNoStockLoaded;
    }

    // Column c of the current table.
    ColumnDef& column(int c) {
        return store.tables
            .columns[std::size_t(store.tables.current_table) * store.settings.columns_per_table + c];
    }
    // Sets a column's function code and parameters p1..p12 (unlisted ones 0),
    // with windows defaulting to "no window" (p6 = p7 = 260).
    ColumnDef& set_column(int c, int16_t code, int16_t moving_average = 0) {
        ColumnDef& col = column(c);
        col = ColumnDef{};
        col.p0 = code;
        col.p1 = moving_average;
        col.p6 = 260;
        col.p7 = 260;
        return col;
    }
    // All columns of the current table NULL (code 0).
    void clear_table() {
        for (int c = 0; c < store.settings.columns_per_table; ++c) column(c) = ColumnDef{};
    }

    int32_t* row(int c) { return engine.row(c); }
    int32_t* symbol_row(int c) { return engine.symbol_row(c); }
    int32_t value(int c, int entry) { return engine.row(c)[entry]; }

    // Makes stock s current the way a screen does before compute_table.
    int16_t select(int stock) { return select_stock(store, int16_t(stock)); }

private:
    static void blank(StockRecord& r, const std::string& symbol, const std::string& name) {
        std::memset(&r, 0, sizeof r);
        std::memset(r.symbol, ' ', 7);
        std::memcpy(r.symbol, symbol.data(), symbol.size() < 7 ? symbol.size() : 7);
        r.symbol[7] = '\0';
        r.marker = ' ';
        std::memset(r.spare, ' ', 3);
        std::memset(r.name, ' ', 19);
        std::memcpy(r.name, name.data(), name.size() < 19 ? name.size() : 19);
        r.name[19] = '\0';
    }
};

}  // namespace zqt::test
