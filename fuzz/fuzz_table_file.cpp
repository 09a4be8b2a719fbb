// The table file: any bytes, read with any table and column counts, written
// back and read once more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "store/file_service.h"
#include "store/store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zqt::fuzz::enter_scratch_dir("table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    if (size < 2) return 0;
    Store store;
    store.names.set(kTableFile, "TABLE.ZQT");
    store.settings.table_count = static_cast<int16_t>(10 + data[0] % 91);
    store.settings.columns_per_table = static_cast<int16_t>(10 + data[1] % 19);
    fuzz::put_file("TABLE.ZQT", std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    file_service(store, FileService::kTableFile);
    fuzz::check(store.file_status == kFileOk, "table file opened");
    const size_t tables = store.settings.table_count;
    fuzz::check(store.tables.tables.size() == tables, "table_count tables");
    fuzz::check(store.tables.columns.size() == tables * store.settings.columns_per_table,
                "columns of every table");
    for (const TableDef& t : store.tables.tables) fuzz::check(t.name[27] == '\0', "table name ends in NUL");
    for (const ColumnDef& c : store.tables.columns)
        fuzz::check(c.name[27] == '\0', "column name ends in NUL");
    // Without negative parameters no character of a written line ends it, so
    // a written file reads back into tables that write the same file again.
    bool none_negative = true;
    for (const ColumnDef& c : store.tables.columns)
        for (int i = 0; i <= 8; ++i) none_negative = none_negative && c.param(i) >= 0;
    file_service(store, FileService::kWriteTableFile);
    fuzz::check(store.file_status == kFileOk, "table file written");
    const std::string first = fuzz::get_file("TABLE.ZQT");
    file_service(store, FileService::kTableFile);
    file_service(store, FileService::kWriteTableFile);
    if (none_negative)
        fuzz::check(fuzz::get_file("TABLE.ZQT") == first, "written tables read back the same");
    return 0;
}
