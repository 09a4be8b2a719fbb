// The parameter file: reading any bytes (with the echo into the log), writing
// the result and reading it again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once before the first input, so the relative names used below already
    // resolve in the scratch directory.
    zqt::fuzz::enter_scratch_dir("parms");
    return 0;
}

namespace {

void check_ranges(const zqt::Store& store) {
    using zqt::fuzz::check;
    // The slot serves as an index into the per-day arrays, so kRingDays itself is already out of
    // range.
    check(store.calendar.latest_slot >= 0 && store.calendar.latest_slot < zqt::kRingDays,
          "latest_slot in the ring");
    check(store.saved.chart_range >= 0 && store.saved.chart_range <= 15, "chart_range 0..15");
    check(store.saved.client_width >= 520, "client width at least 520");
    check(store.saved.frame_height >= 260, "frame height at least 260");
    // The two heights need not agree: 460 is accepted for the client beside any frame height of at
    // least 260.
    check(store.saved.client_height == store.saved.frame_height || store.saved.client_height == 460,
          "client height follows frame height");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    fuzz::put_file("PARMS.ZQT", std::string_view(reinterpret_cast<const char*>(data), size));
    Store store;
    store.names.set(kParmFile, "PARMS.ZQT");
    store.names.set(kLogFile, "LOG.ZQT");
    // Started before the read, so that the echo of the parameters has a log to go to.
    log_start(store);
    file_service(store, FileService::kParameterFile);
    fuzz::check(store.file_status == kFileOk, "parameter file opened");
    check_ranges(store);
    file_service(store, FileService::kWriteParameterFile);
    fuzz::check(store.file_status == kFileOk, "parameter file written");
    // A fresh store, so nothing from the first read can hide a value lost in writing. The second
    // read is held only to the ranges, not to equality with the first.
    Store again;
    again.names.set(kParmFile, "PARMS.ZQT");
    again.log_enabled = 0;
    file_service(again, FileService::kParameterFile);
    check_ranges(again);
    return 0;
}
