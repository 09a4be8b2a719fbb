#pragma once
// A small installation of stocks S01, S02 ... laid out byte by byte, and
// zqt-update run on it as a separate program.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "common/native_writer.h"
#include "common/sample_installation.h"
#include "common/test_support.h"

namespace zqt::test::update {

inline constexpr int kLatestSlot = 249;  // Friday 18 December 2026, trading day 249 of 26

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

inline RunResult run_update(const ScratchDir& dir, const std::string& args) {
    const std::string cmd = std::string(ZQT_BIN_DIR) + "/zqt-update " + args + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("out.txt"), dir.read("err.txt")};
}

inline std::string symbol(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "S%02d", k);
    return text;
}

inline test::NativeStock stock(int k) {
    test::NativeStock n;
    n.symbol = symbol(k);
    n.name = symbol(k) + " CORP";
    n.info[16] = 1225;
    n.stamp_year = 26;
    n.stamp_start_day = 5;
    n.close = [k](int slot) { return 1000 + 10 * k + slot % 50; };
    n.volume = [](int slot) { return 1000 + slot; };
    return n;
}

// The small installation with stocks S01 .. S<count> and a cache of cache_size.
inline void lay_out_stocks(const ScratchDir& dir, int count, int cache_size) {
    test::lay_out_installation(dir);
    std::string list = dir.read("START.ZQT");
    list.replace(list.find("#24=52"), 6, "#24=" + std::to_string(cache_size));
    dir.write("START.ZQT", list);
    std::string listing = " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n";
    for (int k = 1; k <= count; ++k) {
        dir.write("ZQT2O/DATA/" + symbol(k) + ".DAT", test::encode_native(stock(k)));
        listing += test::listing_line(symbol(k));
    }
    dir.write("BASENAME", listing);
}

// How often part stands in text.
inline size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The stock's file as the installation laid it out, with some slots changed:
// slot -> close in cents and volume.
struct SlotQuote {
    int slot;
    int32_t close;
    int32_t volume;
};
inline std::string stock_file_with(int k, std::initializer_list<SlotQuote> changed) {
    test::NativeStock expected = stock(k);
    const auto close = expected.close;
    const auto volume = expected.volume;
    const std::vector<SlotQuote> quotes(changed);
    expected.close = [=](int slot) {
        for (const SlotQuote& q : quotes)
            if (q.slot == slot) return q.close;
        return close(slot);
    };
    expected.volume = [=](int slot) {
        for (const SlotQuote& q : quotes)
            if (q.slot == slot) return q.volume;
        return volume(slot);
    };
    return test::encode_native(expected);
}

}  // namespace zqt::test::update
