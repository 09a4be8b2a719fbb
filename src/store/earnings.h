#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "store/store.h"

namespace zqt {

// Trailing four quarters' earnings in cents for two-digit year y, trading day t,
// from current_record.
int16_t eps_for_day(const Store& store, int y, int t);
// eps_for_day(store, y, first_day + k) for k = 0 .. count - 1, into out[k]:
// the same values for a run of consecutive trading days, found at once.
void eps_for_days(const Store& store, int y, int first_day, int count, int16_t* out);
// DOS name of a stock's notes file: notes directory + symbol (at most 6
// characters, up to its first blank) + ".NOT"; empty when the symbol is not a
// plain file name.
std::string notes_file_name(const Store& store, const StockRecord& record);

// The earnings file's text applied to the records of the cache window (the
// reading of file service 14 without its window check, its log and its final
// selection). Symbols read from the text are only looked up, never opened.
void apply_earnings_text(Store& store, std::string_view text);
// Every load of a cache window replaces its records and so forgets that the
// earnings file was applied to it; the next service 14 applies it again.
void clear_earnings_stamp(Store& store);

}  // namespace zqt
