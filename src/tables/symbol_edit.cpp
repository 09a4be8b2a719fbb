/*
 * Converts between a stock record's fixed-width fields and the text the dialogs edit. Each target
 * price keeps its whole dollars in a word of its own, while the cents of both share a third word,
 * so the two prices are stored together.
 */
#include "tables/symbol_edit.h"

#include <cstdio>
#include <cstring>

#include "shell/entered_digits.h"

namespace zqt {

namespace {

constexpr size_t kNameLength = sizeof(StockRecord::name) - 1;  // 19

// A target price counts a blank as 0 and any other character c as c - '0'.
int price_digit(unsigned char c) { return c == ' ' ? 0 : int(c) - '0'; }

}  // namespace

std::string company_name_text(const StockRecord& record) {
    return std::string(record.name, strnlen(record.name, kNameLength));
}

// The edited text must not point into the record's name, which is blanked before the copy.
void set_company_name(StockRecord& record, std::string_view edited) {
    std::memset(record.name, ' ', kNameLength);
    record.name[kNameLength] = '\0';
    for (size_t i = 0; i < edited.size() && i < kNameLength && edited[i] != '\0'; ++i)
        record.name[i] = edited[i];
}

std::string target_price_text(int32_t dollars, int32_t cents) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5.5d.%2.2d", dollars < 0 ? 0 : dollars, cents < 0 ? 0 : cents);
    return buf;
}

std::string target_price_1_text(const StockRecord& record) {
    return target_price_text(record.info[kTargetPrice1], record.info[kTargetCents] / 100);
}

std::string target_price_2_text(const StockRecord& record) {
    return target_price_text(record.info[kTargetPrice2], record.info[kTargetCents] % 100);
}

int32_t parse_hundredths(std::string_view text) { return read_entered_price(text, price_digit); }

void set_target_prices(StockRecord& record, int32_t hundredths_1, int32_t hundredths_2) {
    record.info[kTargetPrice1] = int16_t(hundredths_1 / 100);
    record.info[kTargetPrice2] = int16_t(hundredths_2 / 100);
    // Prices 1250 and 725 store dollars 12 and 7 and cents 50 * 100 + 25 = 5025, which read back
    // as "00012.50" and "00007.25".
    record.info[kTargetCents] = int16_t((hundredths_1 % 100) * 100 + hundredths_2 % 100);
}

}  // namespace zqt
