// The start list: any bytes give settings within their stated ranges.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zqt::fuzz::enter_scratch_dir("start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    fuzz::put_file("START.ZQT", std::string_view(reinterpret_cast<const char*>(data), size));
    Store store;
    file_service(store, FileService::kStartList);
    const Settings& s = store.settings;
    fuzz::check(store.file_status == kFileOk, "start list opened");
    fuzz::check(s.table_count >= 10 && s.table_count <= 100, "table_count 10..100");
    fuzz::check(s.columns_per_table >= 10 && s.columns_per_table <= 28, "columns_per_table 10..28");
    fuzz::check(s.group_size <= 520, "group_size at most 520");
    fuzz::check(s.max_colours == 16 || s.max_colours == 256, "max_colours 16 or 256");
    fuzz::check(s.line_width == 1 || s.line_width == 2, "line_width 1 or 2");
    const int cache = store.cache.cache_size;
    fuzz::check(cache == 5 || cache == 13 || cache == 26 || cache == 52 || cache == 65 || cache == 130 ||
                    cache == 260 || cache == 520,
                "cache_size one of the eight sizes");
    for (int i = 0; i < kFileNameCount; ++i) {
        fuzz::check(store.names.entry[i][kNameField] == '\0', "name field ends in NUL");
        fuzz::check(store.names.name(i).size() <= size_t(kNameField), "name at most 30 characters");
    }
    // The log named by the start list must never be written outside this directory
    // by a fuzz input, so it is not started here.
    return 0;
}
