/*
 * Takes the program from nothing loaded to a filled stock cache and a current market index, and at
 * the end writes back what changed. A first run reads the start list, parameters, palette, colours
 * and tables in that order, then the stocks; a date confirmation splits it in two, with
 * startup_phase telling the second call where to resume. Reloads and same-slot refreshes go
 * straight to the index. File services work on the shared Store and leave their outcome in
 * file_status, so each status is tested before the next service runs. Failures come back as a
 * StartupReport, and drawing is left to the caller.
 */
#include "engine/startup_loading.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "store/calendar_anchors.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stale_temporaries.h"
#include "store/stock_cache.h"
#include "store/store_services.h"

namespace zqt {

namespace {

void show(const StartupHooks& hooks, const std::string& text) {
    if (hooks.progress) hooks.progress(text);
}

// Allocates nothing itself: it asks the hook, and without a hook the answer is success.
bool allocate(const StartupHooks& hooks, const char* area) {
    return !hooks.allocate_area || hooks.allocate_area(area);
}

// The format must hold exactly one %s, which takes the file name; a text beyond 159 characters is
// cut.
StartupReport open_failed(Store& store, int index, const char* format) {
    StartupReport r;
    r.result = StartupResult::kOpenFailed;
    r.file_index = index;
    char buf[160];
    std::snprintf(buf, sizeof buf, format, store.names.name(index).c_str());
    r.message = buf;
    return r;
}

StartupReport memory_failed(Store& store) {
    log_append(store, "\nMemory Allocation Failed");
    StartupReport r;
    r.result = StartupResult::kMemoryFailed;
    r.message = "*** Memory Allocation Failed ***!";
    return r;
}

// Fills exactly width bytes and adds no terminator, so the caller writes the zero behind them.
void set_padded(char* dst, int width, const char* text) {
    std::memset(dst, ' ', width);
    for (int i = 0; i < width && text[i]; ++i) dst[i] = text[i];
}

// Service 15 from stock 1, marking the list as known.
bool read_first_window(Store& store) {
    store.cache.cache_first_stock = 1;
    store.cache.work_stock = 1;
    store.cache.current_stock = 1;
    file_service(store, FileService::kLoadWindow);
    if (store.file_status == kFileOpenFailed) return false;
    // Set only after a successful open; a failure leaves the flag as it was.
    store.cache.stock_count_known = 1;
    return true;
}

// Update types 1 to 4 lead to screen 9, while 0 and 9 lead to the menu. Phase 1 makes a later run
// report kNothingToDo unless it is a same-slot refresh.
StartupReport finish(Store& store, StartupState& state) {
    store.file_status = kFileOk;
    StartupReport r;
    r.result = StartupResult::kDone;
    r.next_screen = (state.pending_update == 0 || state.pending_update == 9) ? 1 : 9;
    state.startup_phase = 1;
    return r;
}

// The new day stamp goes out with the record when the index is written; load_stocks compares it
// with the current day to decide whether the averaging can be skipped.
void reset_index_record(Store& store) {
    StockRecord& index = store.cache.index_record;
    for (int s = 0; s < kRingDays; ++s) {
        index.price_dollars[s] = 0;
        index.volume_cents[s] = 0;
    }
    std::memset(index.info, 0, sizeof index.info);
    index.info[kFiscalDate] = cleared_fiscal_date(store.calendar.current_year);
    index.info[kIndexStamp] = store.calendar.current_day;
    store.cache.current_record = &store.cache.working_record;
}

// Steps 17 to 23: reset the index record, bring in the stock list, average
// the market into the index and write it.
StartupReport refresh_index(Store& store, StartupState& state, const StartupHooks& hooks) {
    StockCache& cache = store.cache;
    // Only a same-slot refresh whose cache window still begins at stock 1 can do without reading
    // the list again.
    bool list_in_memory =
        state.same_slot_update == 2 && state.pending_update != 9 && cache.cache_first_stock == 1;
    reset_index_record(store);
    if (!list_in_memory && !read_first_window(store))
        return open_failed(store, kStockList, "Open Failed For Stock File : %s");
    // Without stocks there is nothing to average: the index record stays reset in memory and is
    // not written here.
    if (cache.stock_count == 0) {
        if (!read_first_window(store))
            return open_failed(store, kStockList, "Open Failed For Stock List File : %s");
        cache.current_record = &cache.working_record;
        return finish(store, state);
    }
    compute_market_index(store, hooks);
    return finish(store, state);
}

// Steps 13 to 16: the stock cache and the index record; shared by the first
// start and the return from the date-confirmation screen.
StartupReport load_stocks(Store& store, StartupState& state, const StartupHooks& hooks) {
    // Set before anything can fail, so phase 2 is left behind even when the cache or the stock
    // list fails.
    state.startup_phase = 1;
    switch (allocate_cache(store)) {
    case CacheAllocation::kFailed:
        show(hooks, kProgressMemoryFailed);
        return StartupReport{StartupResult::kCacheFailed, 1, 0, ""};
    // A shrunk cache shows the same text as a failed one, but loading goes on.
    case CacheAllocation::kShrunk: show(hooks, kProgressMemoryFailed); break;
    case CacheAllocation::kFull: break;
    }
    allocate_symbol_table(store);

    StockRecord& index = store.cache.index_record;
    set_padded(index.symbol, 7, "INDEX");
    index.symbol[7] = '\0';
    set_padded(index.name, 19, "ZQT/2 INDEX AVG");
    index.name[19] = '\0';
    index.marker = ' ';
    std::memset(index.spare, ' ', sizeof index.spare);
    store.cache.current_record = &index;
    file_service(store, FileService::kIndexRecord);

    // An index already stamped with the current day, or a limit of zero stocks, needs only the
    // list.
    if (index.info[kIndexStamp] == store.calendar.current_day || store.settings.index_stock_limit == 0) {
        if (!read_first_window(store))
            return open_failed(store, kStockList, "Open Failed For Stock List File : %s");
        store.cache.current_record = &store.cache.working_record;
        return finish(store, state);
    }
    return refresh_index(store, state, hooks);
}

int32_t slot_price(const StockRecord& r, int s) { return r.close_cents(s); }

}  // namespace

// Each stock is measured against itself, so a dear stock weighs no more than a cheap one: price
// relative to its reference (10000 means equal) and volume as a percentage of its own average.
// Each slot then takes the mean over the stocks priced there.
void compute_market_index(Store& store, const StartupHooks& hooks) {
    StockCache& cache = store.cache;
    const Calendar& cal = store.calendar;
    StockRecord& index = cache.index_record;
    std::vector<int64_t> price_sum(kRingDays, 0), volume_sum(kRingDays, 0);
    std::vector<int32_t> count(kRingDays, 0);
    int n = cache.stock_count < store.settings.index_stock_limit ? cache.stock_count
                                                                 : store.settings.index_stock_limit;
    char text[40];
    for (int k = 1; k <= n; ++k) {
        select_stock(store, int16_t(k));
        std::snprintf(text, sizeof text, "CALCULATING STOCK INDEX:(%4.4d)", k);
        show(hooks, text);
        const StockRecord& r = *cache.current_record;
        int32_t ref = 0;
        // The reference is the newest price among the latest three slots, wrapping at the ring's
        // start: from slot 1 it tries 1, 0 and kRingDays - 1. A stock with none is left out.
        for (int back = 0; back < 3; ++back) {
            int s = cal.latest_slot - back;
            if (s < 0) s += kRingDays;
            ref = slot_price(r, s);
            if (ref > 0) break;
        }
        if (ref <= 0) continue;
        int64_t vol_total = 0;
        int32_t priced = 0;
        for (int s = 0; s < kRingDays; ++s) {
            if (slot_price(r, s) > 0) {
                vol_total += r.volume(s);
                ++priced;
            }
        }
        if (priced < 10) continue;
        int64_t avg_volume = vol_total / priced;
        // Total volume below the number of priced days truncates to an average of 0, which would
        // be a divisor below.
        if (avg_volume <= 0) continue;
        for (int s = 0; s < kRingDays; ++s) {
            int64_t p = slot_price(r, s);
            if (p <= 0) continue;
            int64_t rel;
            // Above 1000.00 the reference is cut to whole thousands of cents, so the two forms
            // differ slightly: price 120000 against 110500 gives 1200000 / 110 = 10909 here, but
            // 10859 by the other.
            if (p > 100000 && ref / 1000 != 0) rel = (p * 10) / (ref / 1000);
            else rel = p * 10000 / ref;  // also the mend for a reference below 10.00
            price_sum[s] += rel;
            volume_sum[s] += int64_t(r.volume(s)) * 100 / avg_volume;
            ++count[s];
        }
    }
    for (int s = 0; s < kRingDays; ++s) {
        // A nonzero sum implies a count of at least one, so the divisions hold; skipped slots keep
        // what the record had.
        if (price_sum[s] == 0) continue;
        int64_t q = price_sum[s] / count[s];
        index.price_dollars[s] = int16_t(q / 100);
        // Volume and the price's cents share one field: a mean price of 10859 and a mean volume of
        // 120 store 108 in price_dollars and 12059 here.
        index.volume_cents[s] = int32_t((volume_sum[s] / count[s]) * 100 + q % 100);
    }
    // Stocks count from 1; the index is written as number 0, with its own record current.
    cache.current_stock = 0;
    cache.current_record = &index;
    file_service(store, FileService::kWriteStock);
}

StartupReport run_startup_loading(Store& store, EngineState& engine, StartupState& state,
                                  const StartupHooks& hooks) {
    if (state.startup_phase == 1 && state.same_slot_update != 2)
        return StartupReport{StartupResult::kNothingToDo, 1, 0, ""};

    bool index_only = false;
    // Tested before pending_update, because the files ahead of the stocks were read before the
    // date screen.
    if (state.startup_phase == 2) return load_stocks(store, state, hooks);
    if (state.pending_update == 9) {
        store.cache.stock_count_known = 0;
        index_only = true;
    } else if (state.same_slot_update == 2) {
        index_only = true;
    }

    if (!index_only) {
        if (!allocate(hooks, "engine work area") || !allocate(hooks, "day work table") ||
            !allocate(hooks, "current stock record") || !allocate(hooks, "index record"))
            return memory_failed(store);
        engine.day_work_table.assign(2 * kRingDays + 6, 0);
        // The first half of the table holds each entry's own index; the second half stays zero.
        for (int i = 0; i < kRingDays + 3; ++i) engine.day_work_table[i] = int16_t(i);

        show(hooks, kProgressReadingStartList);
        file_service(store, FileService::kStartList);
        // Keeps the symbol table at least as large as the cache, ahead of its allocation in
        // load_stocks.
        if (store.cache.symtab_size < store.cache.cache_size)
            store.cache.symtab_size = store.cache.cache_size;
        if (store.file_status == kFileOpenFailed)
            return open_failed(store, kStartList, "Open Failed For Start List : %s");
        if (hooks.group_locked_at) remove_stale_temporaries(store, *hooks.group_locked_at);
        log_start(store);

        show(hooks, kProgressReadingParameters);
        file_service(store, FileService::kParameterFile);
        if (store.file_status == kFileOpenFailed)
            return open_failed(store, kParmFile, "Open Failed For Parameter File : %s");
        compute_calendar_anchors(store.calendar);

        if (!allocate(hooks, "column values") || !allocate(hooks, "symbol values") ||
            !allocate(hooks, "column parameters") || !allocate(hooks, "symbol window") ||
            !allocate(hooks, "table names") || !allocate(hooks, "column names"))
            return memory_failed(store);
        engine.allocate(store.settings.columns_per_table);

        show(hooks, kProgressReadingPalette);
        file_service(store, FileService::kPaletteFile);
        if (store.file_status == kFileOpenFailed)
            return open_failed(store, kPaletteFile, "Open Failed For Palette File : %s");
        show(hooks, kProgressReadingColours);
        file_service(store, FileService::kColourFile);
        if (store.file_status == kFileOpenFailed) {
            // Picks only the file name to report, by the number of colours in use.
            int f = store.settings.max_colours == 16 ? kColour16File : kColour256File;
            return open_failed(store, f, "Open Failed For Color File : %s");
        }
        resolve_colours(store);
        show(hooks, kProgressReadingTables);
        file_service(store, FileService::kTableFile);
        if (store.file_status == kFileOpenFailed)
            return open_failed(store, kTableFile, "Open Failed For Table File : %s");
        if (store.settings.date_confirmation > 0 && !hooks.skip_date_confirmation) {
            // The caller must run the loading again after the date screen; phase 2 sends that call
            // to load_stocks.
            state.startup_phase = 2;
            return StartupReport{StartupResult::kDateConfirmation, 4, 0, ""};
        }
        return load_stocks(store, state, hooks);
    }
    // The reload without update, or the same-slot refresh: the market index alone.
    return refresh_index(store, state, hooks);
}

// A reload or same-slot refresh saves nothing.
void run_shutdown_saves(Store& store, const StartupState& state,
                        const std::function<bool()>& ask_save_tables) {
    if (state.pending_update == 9 || state.same_slot_update == 2) return;
    file_service(store, FileService::kWriteParameterFile);
    if (store.colours.colours_changed == 1) file_service(store, FileService::kWriteColourFile);
    if (store.tables.tables_changed == 1) {
        // Cleared before asking, so a No also settles the matter; a missing callback counts as No.
        store.tables.tables_changed = 0;
        if (ask_save_tables && ask_save_tables()) file_service(store, FileService::kWriteTableFile);
    }
}

}  // namespace zqt
