#pragma once
// What the console programs share: the start-up loading of every tool that
// loads a group, and the table, stock and start-list arguments of those that
// compute a table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "engine/startup_loading.h"
#include "store/group_lock.h"
#include "store/store.h"

namespace zqt {

// Stands in the stocks for "-s all" until the stock count is known.
inline constexpr long kAllStocks = -1;

struct ConsoleSelection {
    long table = 1;            // numbered from 1
    std::vector<long> stocks;  // in the order given; kAllStocks for "all"
    const char* start_list = "START.ZQT";
    bool have_start_list = false;
};

// A number 0..32767, all of the text.
bool parse_console_number(const char* text, long& value);

enum class ArgumentRead { kNotSelection, kTaken, kBad };
// Reads argv[i] when it is "-t TABLE", "-s STOCK|all" or the start list (a
// word that is no option), moving i past a value; kBad sets why.
ArgumentRead read_selection_argument(int argc, char** argv, int& i, ConsoleSelection& selection,
                                     std::string& why);

// The start-up loading as the program does it, without stopping for date
// confirmation, in the group that lock keeps. Prints the failure message on
// standard error and returns 4, or returns 0.
int load_for_console(Store& store, EngineState& engine, StartupState& state, std::string_view start_list,
                     const GroupLock& lock);

// After loading: the stocks chosen, "all" expanded where it stands, stock 1
// when none was given. False, with why, for a table or stock beyond the files.
bool resolve_selection(const Store& store, const ConsoleSelection& selection, std::vector<int16_t>& stocks,
                       std::string& why);

// After loading: a stock list without stocks leaves only the index stock
// (stock 0) to show. When more is asked, says "Stock List Holds No Stock" on
// standard error and returns 4, else returns 0.
int refuse_empty_stock_list(const Store& store, const ConsoleSelection& selection);

// After the output: one line on standard error for the stock data files that
// did not open; 4 when none opened, else 0.
int stock_file_status(const Store& store);

}  // namespace zqt
