#pragma once
// The stock record exactly as the program keeps it in memory: 3200 bytes.
#include <cstdint>

namespace zqt {

enum InfoWord : int {
    kEpsFirst = 0,       // words 0..15: quarterly earnings in cents
    kFiscalDate = 16,    // month * 100 + two-digit year
    kTargetPrice1 = 17,  // whole dollars
    kTargetPrice2 = 18,
    kTargetCents = 19,  // cents1 * 100 + cents2
    kReserved20 = 20,
    kIndexStamp = 21,
};

// The fiscal date a cleared record starts with: December of the calendar's
// first year (12 x 100 + current year - 2).
constexpr int16_t cleared_fiscal_date(int16_t current_year) { return int16_t(current_year + 1198); }

// The largest values a day's slot can hold: the volume word keeps volume x
// 100 + cents within 32 bits, the dollars word is 16 bits, and what is typed
// in or updated is held to $9999.99.
inline constexpr int32_t kMostStoredVolume = 9999999;
inline constexpr int32_t kMostStoredDollars = 32767;
inline constexpr int32_t kMostStoredClose = kMostStoredDollars * 100 + 99;
inline constexpr int32_t kMostUpdatedPrice = 999999;

struct StockRecord {
    int32_t volume_cents[520];   // volume * 100 + cents of the close
    int16_t price_dollars[520];  // whole dollars of the close
    int16_t info[24];
    char symbol[8];  // 7 significant characters, blank padded, NUL
    char marker;     // always a blank
    char spare[3];
    char name[20];  // 19 characters, blank padded, NUL

    int32_t close_cents(int slot) const {
        return int32_t(price_dollars[slot]) * 100 + volume_cents[slot] % 100;
    }
    int32_t volume(int slot) const { return volume_cents[slot] / 100; }
};
static_assert(sizeof(StockRecord) == 3200, "StockRecord layout");

}  // namespace zqt
