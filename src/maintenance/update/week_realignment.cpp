#include "maintenance/update/week_realignment.h"

#include <algorithm>

#include "store/file_service.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {

constexpr int kWeekDays = 5;

// Slot s takes what slot (s + 5) mod 520 held.
void shift_ring(StockRecord& r) {
    std::rotate(r.price_dollars, r.price_dollars + kWeekDays, r.price_dollars + kRingDays);
    std::rotate(r.volume_cents, r.volume_cents + kWeekDays, r.volume_cents + kRingDays);
}

}  // namespace

RealignedFiles realign_week(Store& store, int16_t year) {
    RealignedFiles files;
    // The index stock is recomputed from the others, not realigned.
    for (int16_t n = 1; n <= store.cache.stock_count; ++n) {
        // A stock that cannot be selected leaves another stock's record
        // current: shifting and storing that would corrupt both.
        if (select_stock(store, n) < 0) continue;
        StockRecord& record = *store.cache.current_record;
        shift_ring(record);
        cache_store(store, n);
        record.info[kIndexStamp] = year;
        if (store.settings.data_format == kNative) {
            file_service(store, FileService::kWriteStock);
            ++files.written;
            files.failed += store.file_status == kFileOpenFailed;
        }
    }
    store.data_changed = 1;
    store.calendar.week_shifted = 0;
    // The stock files now hold the new alignment: the date that matches it
    // must reach the disk with them, not at shutdown, or a crash in between
    // leaves every stock five slots off its dates.
    if (store.settings.data_format == kNative) file_service(store, FileService::kWriteParameterFile);
    return files;
}

}  // namespace zqt
