#include "engine/report.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/startup_failure.h"
#include "console/tool_options.h"
#include "engine/engine_state.h"
#include "engine/startup_loading.h"
#include "engine/table_csv.h"
#include "engine/table_listing.h"
#include "store/group_lock.h"
#include "store/store.h"

namespace zqt {

namespace {

constexpr const char* kUsage = "usage: zqt-report [-t TABLE] [-s STOCK|all]... [-g GROUP] [--csv] [START_LIST]\n";
constexpr const char* kDetails =
    "Prints the table log of a table, computed headless in a group directory.\n"
    "  -t TABLE    the table, numbered from 1 (default 1)\n"
    "  -s STOCK    a stock number (0 the index stock; default 1); 'all' for every\n"
    "              stock of the list; several are printed in the order given\n"
    "  -g GROUP    a by-stock table's group starts after stock GROUP (default 0)\n"
    "  --csv       print the values as CSV instead of the table log\n"
    "  START_LIST  the start list (default START.ZQT)\n"
    "  --help, --version\n"
    "Exit status: 0 done, 2 bad arguments, 4 a file of the start-up did not open,\n"
    "5 another program kept the group for 10 seconds.\n";

// Stands in the stock list for "-s all" until the stock count is known.
constexpr long kAllStocks = -1;

int usage_error(const char* why) {
    std::fprintf(stderr, "zqt-report: %s\n%s", why, kUsage);
    return 2;
}

bool parse_number(const char* text, long& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0 && value <= 32767;
}

struct Arguments {
    long table = 1;
    long group = 0;
    bool csv = false;
    std::vector<long> stocks;   // in the order given; kAllStocks for "all"
    const char* start_list = "START.ZQT";
};

}  // namespace

int zqt_report_main(int argc, char** argv) {
    if (answered_help_or_version(argc, argv, "zqt-report", kUsage, kDetails)) return 0;
    Arguments args;
    bool have_start_list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-t" || a == "-g" || a == "-s") {
            if (i + 1 >= argc) return usage_error(("missing value after " + a).c_str());
            const char* v = argv[++i];
            long n = 0;
            if (a == "-s" && std::string(v) == "all") {
                args.stocks.push_back(kAllStocks);
                continue;
            }
            if (!parse_number(v, n)) return usage_error(("bad value for " + a + ": " + v).c_str());
            if (a == "-t") {
                if (n < 1) return usage_error("TABLE counts from 1");
                args.table = n;
            } else if (a == "-g") {
                args.group = n;
            } else {
                args.stocks.push_back(n);
            }
        } else if (a == "--csv") {
            args.csv = true;
        } else if (!a.empty() && a[0] == '-') {
            return usage_error(("unknown option " + a).c_str());
        } else if (!have_start_list) {
            args.start_list = argv[i];
            have_start_list = true;
        } else {
            return usage_error("more than one start list");
        }
    }

    const GroupLock lock = lock_group_for_console();
    if (lock.busy()) return kGroupBusyStatus;
    Store store;
    EngineState engine;
    StartupState state;
    store.names.set(kStartList, args.start_list);
    StartupHooks hooks;
    hooks.skip_date_confirmation = true;
    if (lock.held()) hooks.group_locked_at = lock.taken_at();
    StartupReport report = run_startup_loading(store, engine, state, hooks);
    if (const int status = reported_startup_failure(report)) return status;
    if (args.table > store.settings.table_count) return usage_error("TABLE is beyond the table file's tables");

    std::vector<long> stocks;
    for (long s : args.stocks) {
        if (s != kAllStocks) stocks.push_back(s);
        else
            for (long all = 1; all <= store.cache.stock_count; ++all) stocks.push_back(all);
    }
    if (args.stocks.empty()) stocks.push_back(1);
    for (long s : stocks)
        if (s > store.cache.stock_count) return usage_error("STOCK is beyond the stock list");

    store.tables.current_table = int16_t(args.table - 1);
    engine.group_start = int16_t(args.group);
    for (size_t i = 0; i < stocks.size(); ++i) {
        store.cache.current_stock = int16_t(stocks[i]);
        ListingLayout layout = compute_listing(store, engine);
        std::string text;
        if (args.csv) text = (i > 0 ? "\n" : "") + table_csv_text(store, engine, layout);
        else text = table_log_text(store, engine, layout);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return 0;
}

}  // namespace zqt
