#pragma once
// An encoder of the native stock data file, written independently of the
// store's writer so that tests can lay out installations byte by byte.
#include <cstdint>
#include <functional>
#include <string>

namespace zqt::test {

struct NativeStock {
    std::string symbol;  // up to 7 characters
    std::string name;    // up to 19 characters
    int16_t info[24] = {0};
    int stamp_year = 0;  // "C" line
    int stamp_start_day = 0;
    // Close in cents and volume in shares of each ring slot; a close of 0 holds no quote.
    std::function<int32_t(int slot)> close = [](int) { return 0; };
    std::function<int32_t(int slot)> volume = [](int) { return 0; };
};

std::string encode_native(const NativeStock& stock);

// One line of a DOS directory listing naming SYMBOL.DAT, as the stock list reads it.
std::string listing_line(const std::string& symbol, const std::string& ext = "DAT");

}  // namespace zqt::test
