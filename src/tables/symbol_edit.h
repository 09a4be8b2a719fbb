#pragma once
// Editing a stock's company name and target prices as text, the way the
// MODIFY SYMBOL dialogs show and read them.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/stock_record.h"

namespace zqt {

// The 19 characters of the company name, trailing blanks included.
std::string company_name_text(const StockRecord& record);

// The name becomes the edited text up to its end (at most 19 characters,
// stopping at a NUL); the rest of the 19 characters is blank.
void set_company_name(StockRecord& record, std::string_view edited);

// "%5.5d.%2.2d" of dollars and cents, a negative part shown as 0.
std::string target_price_text(int32_t dollars, int32_t cents);

// The text of each target price: target 1 with the cents in the hundreds of
// target_cents, target 2 with those in the units.
std::string target_price_1_text(const StockRecord& record);
std::string target_price_2_text(const StockRecord& record);

// An entered target price as a number of hundredths: up to 9 characters,
// whole dollars before the point and cents after it ("12.5" and "00012.50"
// are 1250, "12" is 1200); a blank counts as 0, any other character c as the
// digit c - '0'.
int32_t parse_hundredths(std::string_view text);

// Stores both prices given in hundredths into the record (whole dollars in
// the target words, the cents of both in target_cents).
void set_target_prices(StockRecord& record, int32_t hundredths_1, int32_t hundredths_2);

}  // namespace zqt
