/*
 * Builds the text of a stock data file from a NativeStock: an A line with the names, a B line with
 * the info values, a C line with the stamp, then ten lines, g to p, of 52 ring slots each. Numbers
 * are split into base-100 digits, each written as one character 32 above its value. The listing
 * line is built separately and must name the same symbol for the file to be found.
 */
#include "common/native_writer.h"

#include <cstdio>

namespace zqt::test {

namespace {

std::string padded(const std::string& s, size_t width) {
    std::string out = s.substr(0, width);
    out.resize(width, ' ');
    return out;
}

char digit(int v) { return static_cast<char>(v + 32); }

}  // namespace

std::string encode_native(const NativeStock& stock) {
    std::string out = "A$ " + padded(stock.symbol, 7) + padded(stock.name, 19) + std::string(1, '\0');
    out += "\nB";
    for (int i = 0; i < 24; ++i) {
        int v = stock.info[i];
        // Negative values are moved above 5000: -3 becomes 5003, written as the digits 50 and 3.
        if (v < 0) v = 5000 - v;
        out += digit(v / 100);
        out += digit(v % 100);
    }
    out += "\nC";
    out += digit(stock.stamp_year);
    out += digit(stock.stamp_start_day);
    for (int k = 0; k < 10; ++k) {
        out += '\n';
        out += static_cast<char>('g' + k);
        for (int s = 52 * k; s < 52 * k + 52; ++s) {
            int32_t close = stock.close(s);
            int32_t d = close / 100;
            // The cents of the close share a number with the volume. A close of 1249 with volume
            // 1249 gives d = 12 and w = 124949, hence the digits 0, 12, 0, 0, 12, 49, 49. The
            // product must fit in 32 bits, which limits the volume to about 21 million.
            int32_t w = stock.volume(s) * 100 + close % 100;
            int32_t q = w / 10000, r = w % 10000;
            int parts[7] = {d / 100, d % 100, q / 10000, (q % 10000) / 100, q % 100, r / 100, r % 100};
            for (int p : parts) out += digit(p);
        }
    }
    out += '\n';
    return out;
}

std::string listing_line(const std::string& symbol, const std::string& ext) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%-8s %-3s     12345 12-18-26  5:00p\n", symbol.c_str(), ext.c_str());
    return buf;
}

}  // namespace zqt::test
