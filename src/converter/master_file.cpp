/*
 * Converts the bytes of a MASTER file, held in memory, into list lines in one pass over its
 * fixed-size records. Intraday entries are diverted to a list of symbols, and a truncated file
 * yields the entries that are complete up to their symbol.
 */
#include "converter/master_file.h"

#include <cstdio>
#include <cstring>

namespace zqt {

namespace {

constexpr std::size_t kFileNumber = 0;
constexpr std::size_t kFieldCount = 4;
constexpr std::size_t kName = 7;
constexpr std::size_t kTimeFrame = 33;
constexpr char kIntraday = 'I';
constexpr std::size_t kNameLength = 16;
constexpr std::size_t kSymbol = 36;
constexpr std::size_t kSymbolLength = 7;
constexpr std::size_t kEntryUsed = kSymbol + kSymbolLength;  // read up to the symbol
constexpr std::size_t kLineText = 32;

unsigned byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

MasterConversion convert_master(std::string_view master) {
    MasterConversion result;
    if (master.size() < kMasterHeaderMinimum) {
        result.empty_input = true;
        return result;
    }
    const unsigned count = byte_at(master, 0);
    for (unsigned i = 0; i < count; ++i) {
        // Record 0 is the header, so entry 0 starts at byte 53.
        const std::size_t entry = kMasterRecord * (i + 1);
        // Entry 0 needs 53 + 43 = 96 bytes, not its full record up to 106.
        if (entry + kEntryUsed > master.size()) break;
        if (master[entry + kTimeFrame] == kIntraday) {
            std::string symbol(master.substr(entry + kSymbol, kSymbolLength));
            symbol.erase(symbol.find_last_not_of(' ') + 1);
            result.intraday_symbols.push_back(symbol);
            continue;
        }
        char text[kLineText];
        // The blanks supply the separator at column 16 and the padding after the symbol: 16 + 1 +
        // 7 leaves 8.
        std::memset(text, ' ', sizeof text);
        std::memcpy(text, master.data() + entry + kName, kNameLength);
        std::memcpy(text + kNameLength + 1, master.data() + entry + kSymbol, kSymbolLength);
        // The name and symbol bytes go out as stored, whatever they hold.
        result.stock_list.append(text, kLineText);
        char numbers[32];
        // A field count of 7 and file number 12 give "7  12".
        std::snprintf(numbers, sizeof numbers, "%1.1d%4d\n",
                      static_cast<int>(byte_at(master, entry + kFieldCount)),
                      static_cast<int>(byte_at(master, entry + kFileNumber)));
        result.stock_list += numbers;
    }
    return result;
}

}  // namespace zqt
