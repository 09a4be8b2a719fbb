#include "engine/report.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/startup_loading.h"
#include "engine/table_listing.h"
#include "store/store.h"

namespace zqt {

namespace {

constexpr const char* kUsage = "usage: zqt-report [-t TABLE] [-s STOCK|all]... [-g GROUP] [START_LIST]\n";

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
    bool all_stocks = false;
    std::vector<long> stocks;
    const char* start_list = "START.ZQT";
};

}  // namespace

int zqt_report_main(int argc, char** argv) {
    Arguments args;
    bool have_start_list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-t" || a == "-g" || a == "-s") {
            if (i + 1 >= argc) return usage_error(("missing value after " + a).c_str());
            const char* v = argv[++i];
            long n = 0;
            if (a == "-s" && std::string(v) == "all") {
                args.all_stocks = true;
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
        } else if (!a.empty() && a[0] == '-') {
            return usage_error(("unknown option " + a).c_str());
        } else if (!have_start_list) {
            args.start_list = argv[i];
            have_start_list = true;
        } else {
            return usage_error("more than one start list");
        }
    }

    Store store;
    EngineState engine;
    StartupState state;
    store.names.set(kStartList, args.start_list);
    StartupHooks hooks;
    hooks.skip_date_confirmation = true;
    StartupReport report = run_startup_loading(store, engine, state, hooks);
    if (report.result == StartupResult::kOpenFailed || report.result == StartupResult::kMemoryFailed) {
        std::fprintf(stderr, "%s\n", report.message.c_str());
        return 4;
    }
    if (report.result == StartupResult::kCacheFailed) {
        std::fprintf(stderr, "Memory Allocation Failed\n");
        return 4;
    }
    if (args.table > store.settings.table_count) return usage_error("TABLE is beyond the table file's tables");

    std::vector<long> stocks = args.stocks;
    if (args.all_stocks)
        for (long s = 1; s <= store.cache.stock_count; ++s) stocks.push_back(s);
    if (stocks.empty()) stocks.push_back(1);
    for (long s : stocks)
        if (s > store.cache.stock_count) return usage_error("STOCK is beyond the stock list");

    store.tables.current_table = int16_t(args.table - 1);
    engine.group_start = int16_t(args.group);
    for (long s : stocks) {
        store.cache.current_stock = int16_t(s);
        ListingLayout layout = compute_listing(store, engine);
        std::string text = table_log_text(store, engine, layout);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return 0;
}

}  // namespace zqt
