#pragma once
// The MetaStock MASTER file and the stock list made from it: one fixed-column
// line per entry with the company name, the symbol, the field count and the
// number of the entry's data file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zqt {

inline constexpr std::size_t kMasterRecord = 53;
// The header must reach this far or the file counts as empty.
inline constexpr std::size_t kMasterHeaderMinimum = 52;
// A count byte names at most 255 entries: nothing beyond this is ever used.
inline constexpr std::size_t kMasterMaxBytes = kMasterRecord * 256;

struct MasterConversion {
    bool empty_input = false;  // the file ended inside the header
    std::string stock_list;    // one line per daily entry read up to its symbol
    // The symbols (trailing blanks removed) of the intraday entries, which
    // get no line: their records hold a time before the prices.
    std::vector<std::string> intraday_symbols;
};

MasterConversion convert_master(std::string_view master);

}  // namespace zqt
