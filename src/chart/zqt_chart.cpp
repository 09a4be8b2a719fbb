/*
 * Turns a command line into one chart file per selected stock. read_chart_arguments fills a
 * ChartRequest using only the arguments; write_charts then locks and loads the group, checks the
 * request against the loaded tables and draws. Checks are split that way because the number of
 * columns and the list of stocks are known only after loading. One store and one ChartState serve
 * the whole run, so each pass of the drawing loop first sets the current stock and then rebuilds
 * the chart from it.
 */
#include "chart/zqt_chart.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "chart/chart_cycle.h"
#include "chart/chart_layout.h"
#include "console/tool_options.h"
#include "engine/table_listing.h"
#include "store/group_lock.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {

constexpr const char* kProgram = "zqt-chart";
constexpr const char* kUsage =
    "usage: zqt-chart [-t TABLE] [-s STOCK|all]... [--range 520|390|260|130] [--zoom COLUMN] [--notes]\n"
    "                 [--size WxH] [--print-colours] -o FILE [START_LIST]\n";
constexpr const char* kDetails =
    "Draws the chart of a table as the chart screen does, in a group directory, into\n"
    "FILE: .png (image), .pdf (one vector page) or .svg (vector).\n"
    "  -t TABLE         the table, numbered from 1 (default 1)\n"
    "  -s STOCK         a stock number (0 the index stock; default 1); 'all' for every\n"
    "                   stock of the list; several need %s in FILE (the symbol)\n"
    "  --range DAYS     the days shown (default: the range the program last used)\n"
    "  --zoom COLUMN    zoom onto the graphs of column COLUMN (from 1)\n"
    "  --notes          the first page of the stock's notes instead of the chart\n"
    "  --size WxH       the picture's size in pixels (default 1000x740)\n"
    "  --print-colours  black on white, as printed\n"
    "  START_LIST       the start list (default START.ZQT)\n"
    "  --help, --version\n"
    "Exit status: 0 done, 1 a file could not be written, 2 bad arguments,\n"
    "4 a file of the start-up or every stock data file did not open, 5 another\n"
    "program kept the group for 10 seconds.\n";
constexpr long kLargestSide = 8000;

// Inside this unnamed namespace the one-argument name hides the three-argument function, so the
// call has to be qualified with zqt::. It passes on the exit status 2, which lets callers return
// the result directly.
int usage_error(const std::string& why) { return zqt::usage_error(kProgram, why, kUsage); }

// Splits at the first x of either case: "800x600" gives 800 and 600. The outputs are assigned only
// after both numbers pass, so a refused text leaves the default size in place.
bool parse_size(const std::string& text, int32_t& width, int32_t& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parse_console_number(text.substr(0, x).c_str(), w) ||
        !parse_console_number(text.substr(x + 1).c_str(), h))
        return false;
    // Checked while still long, before the narrowing to int32_t.
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
    width = int32_t(w);
    height = int32_t(h);
    return true;
}

// The setting is the index into kRangeDays, not the number of days. Any other number gives -1,
// which in a ChartRequest means that no range was asked for, so the caller must treat it as an
// error.
int16_t range_setting_of(long days) {
    for (int16_t r = 0; r < 4; ++r)
        if (kRangeDays[r] == days) return r;
    return -1;
}

// The value after option argv[i], or nullptr (i is moved past it).
const char* option_value(int argc, char** argv, int& i) { return i + 1 < argc ? argv[++i] : nullptr; }

}  // namespace

// With the pattern "out/%s.png" and the symbol "BRK.B  " the result is "out/BRK_B.png". Only the
// symbol is cleaned; directories and dots of the pattern stay as given.
std::string chart_file_name(const std::string& pattern, const std::string& symbol) {
    // For an empty or all-blank symbol find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty string.
    std::string safe = symbol.substr(0, symbol.find_last_not_of(' ') + 1);
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // At the last character compare sees one character only, so a lone trailing "%" is copied
        // as it is. The inserted symbol is not scanned again.
        if (pattern.compare(i, 2, "%s") == 0) {
            out += safe;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Options are taken in order and a repeated one overwrites the earlier value. After an error the
// request may be partly filled and should not be used.
int read_chart_arguments(int argc, char** argv, ChartRequest& request) {
    // The whole argument list is searched first, so --help wins even behind an argument that would
    // be refused.
    if (answered_help_or_version(argc, argv, kProgram, kUsage, kDetails)) return 0;
    std::string why;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--notes") {
            request.picture.notes = true;
        } else if (a == "--print-colours") {
            request.picture.surface = ChartSurface::kPrinter;
        } else if (a == "--range" || a == "--zoom" || a == "--size" || a == "-o") {
            const char* v = option_value(argc, argv, i);
            if (!v) return usage_error("missing value after " + a);
            long n = 0;
            if (a == "--range") {
                // The assignment sits behind the parse, so n is looked up only when it holds a
                // parsed number; the -1 of an unlisted count of days then ends the run.
                if (!parse_console_number(v, n) || (request.range_setting = range_setting_of(n)) < 0)
                    return usage_error(std::string("DAYS is 520, 390, 260 or 130, not ") + v);
            } else if (a == "--zoom") {
                if (!parse_console_number(v, n) || n < 1)
                    return usage_error(std::string("bad value for --zoom: ") + v);
                request.zoom_column = n;
            } else if (a == "--size") {
                if (!parse_size(v, request.picture.width, request.picture.height))
                    return usage_error(std::string("the size is WxH, each 1 to 8000 pixels, not ") + v);
            } else {
                request.output = v;
                // The ending of the name selects the format; no separate option sets it.
                if (!ws::drawing_format_of(request.output, request.format))
                    return usage_error("FILE ends in .png, .pdf or .svg: " + request.output);
            }
        } else {
            // Table, stocks and start list are left to the shared selection reader. It is asked
            // last, so the chart's own options take precedence.
            const ArgumentRead read = read_selection_argument(argc, argv, i, request.selection, why);
            if (read == ArgumentRead::kBad) return usage_error(why);
            if (read == ArgumentRead::kNotSelection) return usage_error("unknown option " + a);
        }
    }
    // Can be tested only after the loop, since -o may stand anywhere among the arguments.
    if (request.output.empty()) return usage_error("no output file (-o FILE)");
    return -1;
}

// Steps depend on each other: lock, load, resolve the selection, set table and range, then draw.
// The stock, FILE and column checks come before the first file is written.
int write_charts(Program& program, const ChartRequest& request) {
    // The start-up writes the log and the index file in the group.
    const GroupLock lock = lock_group_for_console();
    // The lock object lives until this function returns, so it spans the loading and all drawing.
    if (lock.busy()) return kGroupBusyStatus;
    Store& store = program.store;
    if (const int status =
            load_for_console(store, program.engine, program.startup, request.selection.start_list, lock))
        return status;
    std::vector<int16_t> stocks;
    std::string why;
    if (!resolve_selection(store, request.selection, stocks, why)) return usage_error(why);
    // Counts the stocks actually resolved, so "all" on a list with a single stock needs no %s.
    if (stocks.size() > 1 && request.output.find("%s") == std::string::npos)
        return usage_error("several stocks need %s in FILE");
    // The command line counts tables from 1 and the store from 0: -t 3 selects index 2. This comes
    // before the columns are fetched, because that call is given only the store.
    store.tables.current_table = int16_t(request.selection.table - 1);
    const auto columns = current_table_columns(store);
    // Keeps the index used for the zoom below in range: with 5 columns, --zoom 5 reads index 4 and
    // --zoom 6 is refused.
    if (request.zoom_column > long(columns.size()))
        return usage_error("COLUMN is beyond the table's columns");
    // A negative setting leaves the range that the loading put into the store.
    if (request.range_setting >= 0) store.saved.chart_range = request.range_setting;

    ChartState chart;
    // Set once ahead of the loop, as the same chart state is handed on from stock to stock.
    if (request.zoom_column > 0) chart.zoom = graph_key(columns[size_t(request.zoom_column - 1)]);
    for (int16_t stock : stocks) {
        store.cache.current_stock = stock;
        prepare_chart(program, chart, RedrawRequest::kFullRebuild);
        // The symbol key must be set before symbol_key_text reads it back for the file name.
        set_symbol_key(store, stock);
        const std::string path = chart_file_name(request.output, symbol_key_text(store));
        // The first failure ends the run; files already written for earlier stocks stay.
        switch (write_chart_file(program, chart, request.picture, request.format, path)) {
        case ChartFileResult::kWritten: break;
        case ChartFileResult::kComparison:
            return usage_error("TABLE holds a comparison column: it has no chart, only a listing");
        case ChartFileResult::kNotWritten:
            std::fprintf(stderr, "%s: cannot write %s\n", kProgram, path.c_str());
            return 1;
        }
    }
    // Charts drawn without any stock file say so, as the report does.
    return stock_file_status(store);
}

}  // namespace zqt
