// Tables and stocks as a damaged table file or a foreign stock file can leave
// them: every function code with extreme 16-bit parameter words, over stocks
// with extreme price and volume words, computes and lists without fault, and
// the table log keeps its fixed-width lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "engine/compute_table.h"
#include "engine/table_listing.h"
#include "engine_fixture.h"

namespace zqt {
namespace {

using test::EngineFixture;

// Every line of the log after the dashes: one per listing row, all of one width.
std::vector<std::string> row_lines(const std::string& log) {
    // The text is split at the newlines that follow the dashes, and the last piece runs to the end
    // of the string. A newline at the very end would add an empty entry, so the callers' checks of
    // count and width also catch a stray one. Without dashes, or with nothing after their line,
    // the result is empty.
    std::vector<std::string> lines;
    std::size_t at = log.find("\n ---");
    if (at == std::string::npos) return lines;
    at = log.find('\n', at + 1);
    while (at != std::string::npos) {
        std::size_t next = log.find('\n', at + 1);
        lines.push_back(log.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return lines;
}

// Words at and about the ends of the ranges the functions test.
const int16_t kWords[] = {-32768, -32767, -301, -1, 0, 1, 2, 259, 260, 261, 299, 300, 519, 520, 521, 32767};

// Record 0 is filled along with 1 to stocks, since the listings by day also run with 0 as the
// current stock.
void fill_extreme_market(EngineFixture& fx, int stocks) {
    for (int s = 0; s <= stocks; ++s) {
        StockRecord& r = fx.record(s);
        for (int slot = 0; slot < kRingDays; ++slot) {
            // 7 is 1 modulo 6, so k steps through 0 to 5 slot by slot, and odd stocks run three
            // steps apart from even ones: on slot 0, stock 0 gets 32767 and INT32_MAX while stock
            // 1 gets 1 and -99. Price and volume share k, so their extremes meet on the same slot.
            const int k = (slot * 7 + s * 3) % 6;
            r.price_dollars[slot] = int16_t(k == 0   ? 32767
                                            : k == 1 ? -32768
                                            : k == 2 ? 0
                                            : k == 3 ? 1
                                                     : slot);
            r.volume_cents[slot] = k == 0   ? INT32_MAX
                                   : k == 1 ? INT32_MIN
                                   : k == 2 ? 0
                                   : k == 3 ? -99
                                            : slot * 1000;
        }
        // The index wraps round the 16 words and shifts by one per stock, so the same info word
        // differs between neighbouring stocks.
        for (int i = 0; i < 24; ++i) r.info[i] = kWords[(i + s) % std::size(kWords)];
    }
}

// Settings that stay fixed while one instance runs through all the codes. columns_per_table sizes
// the fixture and also decides how many codes share a listing: ten columns try nine at a time.
struct Case {
    const char* what;
    int columns_per_table;
    int16_t group_size;
    int16_t market_stocks;
    int16_t latest_slot;
};

class BadParameters : public ::testing::TestWithParam<Case> {};

TEST_P(BadParameters, EveryCodeWithExtremeWordsListsFixedWidthRows) {
    const Case& c = GetParam();
    test::ScratchDir dir;
    const int stocks = 6;
    EngineFixture fx{stocks, c.columns_per_table};
    fx.store.log_enabled = 0;
    fx.store.settings.group_size = c.group_size;
    fx.store.settings.market_stocks = c.market_stocks;
    fx.store.calendar.latest_slot = c.latest_slot;
    fill_extreme_market(fx, stocks);
    std::memset(fx.store.tables.tables[0].name, ' ', 27);
    fx.store.tables.tables[0].name[27] = '\0';
    std::memcpy(fx.store.tables.tables[0].options, "0900", 4);

    const int cols = c.columns_per_table;
    std::vector<int16_t> codes;
    for (int code = 2; code < 200; ++code) codes.push_back(int16_t(code));
    codes.insert(codes.end(), {-32768, -1, 200, 32767});

    // Column 0 is taken, so a batch covers cols - 1 codes: ten columns start at codes[0],
    // codes[9], codes[18] and so on. The modulo below fills the last batch with codes from the
    // front, so no column is left unset.
    for (std::size_t first = 0; first < codes.size(); first += std::size_t(cols - 1)) {
        for (std::size_t w = 0; w < std::size(kWords); ++w) {
            for (int k = 0; k < cols; ++k) {
                ColumnDef& col = fx.column(k);
                std::memset(col.name, ' ', 27);
                col.name[27] = '\0';
                // Column 0 shows the current stock's price, so that comparisons
                // (codes 180..183) do not turn the listing into one by stock.
                col.p0 = k == 0 ? 20 : codes[(first + std::size_t(k) - 1) % codes.size()];
                // The start moves with w and the stride with the column: for w = 0, column 1 takes
                // kWords[2], kWords[4], kWords[6] as its first three parameters. Over the 16
                // values of w each parameter meets all 16 words. Starting at 1 keeps the code in
                // p0.
                for (int p = 1; p <= 12; ++p)
                    col.param(p) = kWords[(w + std::size_t(p * (k + 1))) % std::size(kWords)];
            }
            // With six stocks this cycles through 0 to 6, so record 0 takes its turn too.
            fx.store.cache.current_stock = int16_t(w % (stocks + 1));
            ListingLayout layout = compute_listing(fx.store, fx.engine);
            ASSERT_EQ(layout.rows, kRowEntries) << c.what;
            std::vector<std::string> lines = row_lines(table_log_text(fx.store, fx.engine, layout));
            ASSERT_EQ(int(lines.size()), layout.rows) << c.what << " code " << codes[first];
            for (const std::string& line : lines)
                ASSERT_EQ(line.size(), std::size_t(16 + 12 * layout.columns_in_use))
                    << c.what << " code " << codes[first] << ": " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, BadParameters,
                         ::testing::Values(Case{"ten columns", 10, 52, 520, 519},
                                           Case{"28 columns, no group", 28, 0, -1, 0},
                                           Case{"negative group and market", 14, -32768, -32768, 260},
                                           Case{"whole market group", 20, 520, 32767, 1}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "case" + std::to_string(info.index);
                         });

// A by-stock listing whose group is larger than the market, smaller than one
// stock or negative sorts and lists only rows that exist.
TEST(BadGroupSettings, ByStockListingWithAnyGroupSizeAndSortSetting) {
    test::ScratchDir dir;
    const int stocks = 5;
    for (int16_t group : {int16_t(-5), int16_t(0), int16_t(1), int16_t(2), int16_t(5), int16_t(520)}) {
        // The literals with \x7f and \x80 are split because a hex escape takes in all hex digits
        // that follow; unsplit, the two zeros would become part of the escape. \x80 is also
        // negative where char is signed.
        for (const char* options : {"0000", "0;00", "0/00",
                                    "0\x7f"
                                    "00",
                                    "0\x80"
                                    "00"}) {
            EngineFixture fx{stocks};
            fx.store.log_enabled = 0;
            fx.store.settings.group_size = group;
            fill_extreme_market(fx, stocks);
            std::memset(fx.store.tables.tables[0].name, ' ', 27);
            fx.store.tables.tables[0].name[27] = '\0';
            std::memcpy(fx.store.tables.tables[0].options, options, 4);
            for (int k = 0; k < 4; ++k) {
                ColumnDef& col = fx.set_column(k, int16_t(180 + k));
                std::memset(col.name, ' ', 27);
                col.name[27] = '\0';
                // p3 gets the four lowest words, -32768 to -1, and p4 the highest, from 32767 down
                // to 519.
                col.p3 = kWords[k];
                col.p4 = kWords[15 - k];
            }
            ListingLayout layout = compute_listing(fx.store, fx.engine);
            ASSERT_TRUE(layout.by_stock);
            // With 5 stocks the limit is 9: group 2 gives 5 rows, group 5 gives 8, and 520 is cut
            // to 9. Group -5 gives -2, which is why the line count below is compared with at least
            // 0.
            const int expected_rows = std::min(stocks + 4, group + 3);
            ASSERT_EQ(layout.rows, expected_rows);
            std::vector<std::string> lines = row_lines(table_log_text(fx.store, fx.engine, layout));
            ASSERT_EQ(int(lines.size()), std::max(layout.rows, 0)) << "group " << group;
            for (const std::string& line : lines) ASSERT_EQ(line.size(), std::size_t(17 + 12 * 4)) << line;
        }
    }
}

}  // namespace
}  // namespace zqt
