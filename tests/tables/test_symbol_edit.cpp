// The texts of the MODIFY SYMBOL dialogs and how the entries are read back.
#include <gtest/gtest.h>

#include <cstring>

#include "tables/symbol_edit.h"

namespace zqt {
namespace {

TEST(SymbolEdit, TargetPricesAreReadAsHundredthsByTheirPoint) {
    struct Case {
        const char* text;
        int32_t hundredths;
    };
    const Case cases[] = {
        {"12.5", 1250},
        {"00012.50", 1250},
        {"12", 1200},
        {"12.", 1200},
        {".05", 5},
        {"12.507", 1250},  // cents have two digits
        {"1 5", 10500},    // a blank counts as 0
        {"", 0},
        {"000000012345", 1200},  // nine characters at most
        {"1.2.3", 123},          // a second point counts for nothing
        {"9999999.9", 999999990},
        {"999999999", 2147483647},  // beyond 32 bits: the largest value
    };
    for (const Case& c : cases) EXPECT_EQ(parse_hundredths(c.text), c.hundredths) << c.text;
    // Any other character adds its distance from "0".
    EXPECT_EQ(parse_hundredths("A"), ('A' - '0') * 100);
    EXPECT_EQ(parse_hundredths("-5"), (-3 * 10 + 5) * 100);
}

TEST(SymbolEdit, TargetPricesAreShownWithFiveAndTwoDigits) {
    StockRecord r{};
    r.info[kTargetPrice1] = 12;
    r.info[kTargetPrice2] = 3;
    r.info[kTargetCents] = 5007;  // cents 50 and 7
    EXPECT_EQ(target_price_1_text(r), "00012.50");
    EXPECT_EQ(target_price_2_text(r), "00003.07");
    EXPECT_EQ(target_price_text(-4, -1), "00000.00");

    set_target_prices(r, parse_hundredths("12.5"), parse_hundredths("00012.50"));
    EXPECT_EQ(r.info[kTargetPrice1], 12);
    EXPECT_EQ(r.info[kTargetPrice2], 12);
    EXPECT_EQ(r.info[kTargetCents], 50 * 100 + 50);
}

TEST(SymbolEdit, CompanyNameKeepsNineteenCharactersBlankPadded) {
    StockRecord r{};
    std::memcpy(r.name, "ACME ANVILS INC    ", 20);
    EXPECT_EQ(company_name_text(r), "ACME ANVILS INC    ");
    set_company_name(r, "ACMEX");
    EXPECT_EQ(std::string(r.name, 20), std::string("ACMEX") + std::string(14, ' ') + '\0');
    set_company_name(r, "A NAME LONGER THAN NINETEEN");
    EXPECT_EQ(std::string(r.name), "A NAME LONGER THAN ");
    set_company_name(r, std::string_view("AB\0CD", 5));
    EXPECT_EQ(std::string(r.name), "AB" + std::string(17, ' '));
}

}  // namespace
}  // namespace zqt
