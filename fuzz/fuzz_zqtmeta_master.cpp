// ZQTMETA's MASTER reader: any bytes give fixed-column lines, no more than
// the header's count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "converter/master_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zqt::MasterConversion conv =
        zqt::convert_master(std::string_view(reinterpret_cast<const char*>(data), size));
    auto check = [](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "invariant broken: %s\n", what);
            std::abort();
        }
    };
    check(conv.empty_input == (size < zqt::kMasterHeaderMinimum), "empty exactly when the header is cut");
    size_t lines = 0;
    size_t start = 0;
    for (size_t i = 32; i < conv.stock_list.size();) {
        // 32 bytes of text (which may hold any byte), then digits, blanks and a line feed.
        size_t end = conv.stock_list.find('\n', i);
        check(end != std::string_view::npos, "every line ends with a line feed");
        check(end - start >= 32 + 1 + 4 && end - start <= 32 + 3 + 4, "line length");
        ++lines;
        start = end + 1;
        i = start + 32;
    }
    check(start == conv.stock_list.size(), "no partial line");
    check(lines <= (size > 0 ? data[0] : 0u), "no more lines than the count");
    return 0;
}
