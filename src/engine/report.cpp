/*
 * Turns a command line into printed tables: the arguments fill a selection, the group is locked,
 * the store is loaded under that lock, and the selection is resolved into stock numbers. Each
 * stock in turn is then made current, its listing computed and its text appended to a shared
 * buffer that goes to standard output. The steps depend on this order, since the resolving reads
 * the loaded store and the listing reads the table, group start and stock set just before it.
 */
#include "engine/report.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/tool_options.h"
#include "engine/console_selection.h"
#include "engine/engine_state.h"
#include "engine/table_csv.h"
#include "engine/table_listing.h"
#include "store/group_lock.h"
#include "store/store.h"

namespace zqt {

namespace {

constexpr const char* kUsage =
    "usage: zqt-report [-t TABLE] [-s STOCK|all]... [-g GROUP] [--csv] [START_LIST]\n";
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
    "no stock data file opened or the stock list holds no stock, 5 another program\n"
    "kept the group for 10 seconds.\n";

// The qualified name is needed: inside this namespace a plain usage_error finds this one-argument
// function first and hides the one that takes three.
int usage_error(const std::string& why) { return zqt::usage_error("zqt-report", why, kUsage); }

}  // namespace

int zqt_report_main(int argc, char** argv) {
    if (answered_help_or_version(argc, argv, "zqt-report", kUsage, kDetails)) return 0;
    ConsoleSelection selection;
    long group = 0;
    bool csv = false;
    std::string why;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-g") {
            if (i + 1 >= argc) return usage_error("missing value after -g");
            if (!parse_console_number(argv[++i], group))
                return usage_error(std::string("bad value for -g: ") + argv[i]);
        } else if (a == "--csv") {
            csv = true;
        } else {
            const ArgumentRead read = read_selection_argument(argc, argv, i, selection, why);
            if (read == ArgumentRead::kBad) return usage_error(why);
            if (read == ArgumentRead::kNotSelection) return usage_error("unknown option " + a);
        }
    }

    // Taken after the arguments are parsed, so a mistyped option returns without waiting for the
    // group. The lock object lives to the end of the function and so spans loading, computing and
    // printing.
    const GroupLock lock = lock_group_for_console();
    if (lock.busy()) return kGroupBusyStatus;
    Store store;
    EngineState engine;
    StartupState state;
    if (const int status = load_for_console(store, engine, state, selection.start_list, lock))
        return status;
    if (const int status = refuse_empty_stock_list(store, selection)) return status;
    std::vector<int16_t> stocks;
    // Failure here counts as bad arguments, although it shows only once the store is loaded.
    if (!resolve_selection(store, selection, stocks, why)) return usage_error(why);

    // Tables are numbered from 1 on the command line and from 0 in the store: -t 3 gives 2.
    store.tables.current_table = int16_t(selection.table - 1);
    engine.group_start = int16_t(group);
    // The reports of many stocks gather in one buffer, written out in large pieces.
    constexpr size_t kWriteAt = size_t(1) << 20;
    std::string text;
    for (size_t i = 0; i < stocks.size(); ++i) {
        store.cache.current_stock = stocks[i];
        ListingLayout layout = compute_listing(store, engine);
        if (csv) text += (i > 0 ? "\n" : "") + table_csv_text(store, engine, layout);
        else append_table_log_text(text, store, engine, layout);
        // The second condition writes out what is left after the last stock, however short.
        if (text.size() >= kWriteAt || i + 1 == stocks.size()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            text.clear();
        }
    }
    // Decided after printing, so a nonzero status can follow complete output.
    return stock_file_status(store);
}

}  // namespace zqt
