#pragma once
#include <cstdint>
#include <string>

#include "store/store.h"

namespace zqt {

// Trailing four quarters' earnings in cents for two-digit year y, trading day t,
// from current_record.
int16_t eps_for_day(const Store& store, int y, int t);
// DOS name of a stock's notes file: notes directory + symbol (at most 6
// characters, up to its first blank) + ".NOT"; empty when the symbol is not a
// plain file name.
std::string notes_file_name(const Store& store, const StockRecord& record);

}  // namespace zqt
