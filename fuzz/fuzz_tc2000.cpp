// One foreign stock data file (tc2000): any bytes, any calendar, give sound
// words in the record and never read past the input.
#include <cstddef>
#include <cstdint>

#include "stock_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return zqt::fuzz::fuzz_foreign_file(data, size, zqt::kTc2000);
}
