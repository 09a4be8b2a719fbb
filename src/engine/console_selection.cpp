/*
 * Turns console arguments into a table and a list of stocks, and maps loading results to exit
 * codes. Arguments are read first, with "all" kept as a marker, because the stock count is known
 * only after loading; the marker is then expanded and the numbers are checked against what was
 * loaded.
 */
#include "engine/console_selection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/startup_failure.h"

namespace zqt {

// Text such as "12x" fails because parsing stops before its end, and a number too large for long
// fails the range. The limit 32767 lets resolve_selection narrow a stock to int16_t without loss.
// The value may be overwritten even on failure.
bool parse_console_number(const char* text, long& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0 && value <= 32767;
}

ArgumentRead read_selection_argument(int argc, char** argv, int& i, ConsoleSelection& selection,
                                     std::string& why) {
    const std::string a = argv[i];
    if (a == "-t" || a == "-s") {
        if (i + 1 >= argc) {
            why = "missing value after " + a;
            return ArgumentRead::kBad;
        }
        // Leaves i on the value, so the caller's own step moves past it. A repeated -t replaces
        // the table, while a repeated -s adds a stock.
        const char* v = argv[++i];
        long n = 0;
        if (a == "-s" && std::string(v) == "all") {
            selection.stocks.push_back(kAllStocks);
            return ArgumentRead::kTaken;
        }
        if (!parse_console_number(v, n)) {
            why = "bad value for " + a + ": " + v;
            return ArgumentRead::kBad;
        }
        if (a == "-t") {
            if (n < 1) {
                why = "TABLE counts from 1";
                return ArgumentRead::kBad;
            }
            selection.table = n;
        } else {
            selection.stocks.push_back(n);
        }
        return ArgumentRead::kTaken;
    }
    if (!a.empty() && a[0] == '-') return ArgumentRead::kNotSelection;
    if (selection.have_start_list) {
        why = "more than one start list";
        return ArgumentRead::kBad;
    }
    selection.start_list = argv[i];
    selection.have_start_list = true;
    return ArgumentRead::kTaken;
}

int load_for_console(Store& store, EngineState& engine, StartupState& state, std::string_view start_list,
                     const GroupLock& lock) {
    store.names.set(kStartList, start_list);
    StartupHooks hooks;
    hooks.skip_date_confirmation = true;
    if (lock.held()) hooks.group_locked_at = lock.taken_at();
    return reported_startup_failure(run_startup_loading(store, engine, state, hooks));
}

bool resolve_selection(const Store& store, const ConsoleSelection& selection, std::vector<int16_t>& stocks,
                       std::string& why) {
    if (selection.table > store.settings.table_count) {
        why = "TABLE is beyond the table file's tables";
        return false;
    }
    // Order and duplicates are kept: with 4 stocks, "-s 3 -s all" gives 3, 1, 2, 3, 4. Stock 0 is
    // not part of "all".
    stocks.clear();
    for (long s : selection.stocks) {
        if (s != kAllStocks) stocks.push_back(int16_t(s));
        else
            for (int16_t all = 1; all <= store.cache.stock_count; ++all) stocks.push_back(all);
    }
    // Tests the request, not the result: "all" over an empty list stays empty, while no request
    // becomes stock 1, which the check below then rejects.
    if (selection.stocks.empty()) stocks.push_back(1);
    for (int16_t s : stocks) {
        if (s > store.cache.stock_count) {
            why = "STOCK is beyond the stock list";
            return false;
        }
    }
    return true;
}

int refuse_empty_stock_list(const Store& store, const ConsoleSelection& selection) {
    if (store.cache.stock_count > 0) return 0;
    // No request at all means stock 1, so it must not pass as index only.
    const bool only_index =
        !selection.stocks.empty() &&
        std::all_of(selection.stocks.begin(), selection.stocks.end(), [](long s) { return s == 0; });
    if (only_index) return 0;
    std::fprintf(stderr, "Stock List Holds No Stock\n");
    return 4;
}

int stock_file_status(const Store& store) {
    int failed = 0;
    for (const auto& [stock, opened] : store.stock_file_opened) failed += !opened;
    if (failed == 0) return 0;
    const int tried = int(store.stock_file_opened.size());
    std::fprintf(stderr, "%d Of %d Stock Files Did Not Open, See LOG.ZQT\n", failed, tried);
    // With 10 files tried, 3 failures print the line but return 0; 10 failures return 4.
    return failed == tried ? 4 : 0;
}

}  // namespace zqt
