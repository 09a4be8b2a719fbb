// The statistics behind a computed row, against the rule taken one entry at a
// time on random rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/column_statistics.h"
#include "engine/vector_isa.h"
#include "function_fixture.h"

namespace zqt {
namespace {

using test::FunctionFixture;

// The two rows of one column as they must stand after the statistics: the values and the symbol
// values beside them.
struct Rows {
    std::vector<int32_t> values;
    std::vector<int32_t> symbols;
};

// Minimum and maximum start at the sentinels, so a row with no value, or with zero entries,
// returns them unchanged with a count of 0. The sentinels also take part in the comparison: a row
// holding only INT32_MAX has the minimum 999999999.
ValuedTotals literal_totals(const std::vector<int32_t>& source, int entries) {
    ValuedTotals t{999999999, -999999999, 0, 0};
    for (int i = 0; i < entries; ++i) {
        const int32_t v = source[std::size_t(i)];
        if (v == NO_VALUE) continue;
        t.minimum = std::min(t.minimum, v);
        t.maximum = std::max(t.maximum, v);
        t.sum += v;
        ++t.count;
    }
    return t;
}

// Both rows are passed by value, so the caller's copies stay as they were and can still feed the
// vector totals. For a comparison the totals come from the symbol values, but truncation limits
// the entries of the values row either way.
Rows literal_statistics(std::vector<int32_t> values, std::vector<int32_t> symbols, int entries,
                        bool comparison, bool truncate) {
    const ValuedTotals t = literal_totals(comparison ? symbols : values, entries);
    const int32_t lowest = t.minimum;
    int32_t highest = t.maximum;
    const int32_t average = t.count > 0 ? int32_t(t.sum / t.count) : NO_VALUE;
    // Average and minimum keep what they were before the limit; just the maximum follows it down.
    // The limit is formed in 64 bits because four times the average can leave the 32-bit range: an
    // average of 1000000000 gives 4000000000, which no entry exceeds, while -2000000000 gives
    // -8000000000, which every entry exceeds, so each takes that number narrowed to 32 bits.
    if (truncate && t.count > 0) {
        const int64_t limit = int64_t(average) * 4;
        for (int i = 0; i < entries; ++i) {
            int32_t& v = values[std::size_t(i)];
            if (v != NO_VALUE && v > limit) v = int32_t(limit);
        }
        if (limit < highest) highest = int32_t(limit);
    }
    const int32_t stats[3] = {average, lowest, highest};
    // The order of these writes shows when the two places overlap. With 519 entries, entry 520
    // first takes the average from the ring end and then the minimum from the next round, so it
    // ends as the minimum. The symbol values get the statistics after the entries only.
    for (int k = 0; k < 3; ++k) {
        values[std::size_t(entries + k)] = stats[k];
        values[std::size_t(kRingDays + k)] = stats[k];
        symbols[std::size_t(entries + k)] = stats[k];
    }
    return {values, symbols};
}

// The missing percentage is drawn once for a row, so rows run from full to almost empty. The
// missing test comes first; then an entry whose draw is a multiple of 17 takes an extreme, for
// example a draw of 17 takes INT32_MAX.
std::vector<int32_t> random_row(std::mt19937& rng) {
    const int32_t extremes[] = {INT32_MIN, INT32_MAX, NO_VALUE - 1, NO_VALUE + 1, -999999999, 999999998,
                                0,         -1};
    std::uniform_int_distribution<int> chance(0, 99);
    // Small values; any 32-bit value; or all near one end of the range, so
    // that four times the average passes the 32-bit limits.
    const int kind = chance(rng);
    const int32_t spread = kind < 50 ? 100000 : INT32_MAX;
    std::uniform_int_distribution<int32_t> value = kind < 80   ? std::uniform_int_distribution<int32_t>(-spread, spread)
                                                   : kind < 90 ? std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MIN / 8 * 7)
                                                               : std::uniform_int_distribution<int32_t>(INT32_MAX / 8 * 7, INT32_MAX);
    const int missing = chance(rng);  // percent of entries without a value
    std::vector<int32_t> row(kRowEntries);
    for (int32_t& v : row) {
        const int c = chance(rng);
        v = c < missing   ? NO_VALUE
            : c % 17 == 0 ? extremes[std::size_t(c) % std::size(extremes)]
                          : value(rng);
    }
    return row;
}

// The fixed seed makes a failing trial repeatable. Options go by remainders of the trial number,
// so they mix: trial 6 is both a comparison and truncated.
TEST(TakeStatistics, MatchesTheEntryByEntryRuleOnRandomRows) {
    std::mt19937 rng(17);
    FunctionFixture f;
    const int entry_counts[] = {0, 1, 3, 4, 5, 7, 8, 9, 52, 259, 517, 519, 520};
    for (int trial = 0; trial < 600; ++trial) {
        // Every third trial takes any count from 0 to the whole ring; the others take listed
        // counts around small powers of two and around the end of the ring, where the statistics
        // overlap.
        const int entries = trial % 3 == 0 ? int(rng() % (kRingDays + 1))
                                           : entry_counts[std::size_t(trial) % std::size(entry_counts)];
        const bool comparison = trial % 5 == 1;
        const bool truncate = trial % 4 == 2;
        const int column = trial % test::kColumns;
        const std::vector<int32_t> values = random_row(rng), symbols = random_row(rng);
        std::copy(values.begin(), values.end(), f.engine.row(column));
        std::copy(symbols.begin(), symbols.end(), f.engine.symbol_row(column));
        const Rows want = literal_statistics(values, symbols, entries, comparison, truncate);

        // Both vector paths, where the processor has the wide one.
        const std::vector<int32_t>& source = comparison ? symbols : values;
        const ValuedTotals plain = valued_totals_plain(source.data(), entries);
        ASSERT_EQ(plain, literal_totals(source, entries)) << "trial " << trial << " entries " << entries;
        // The wide version is called only on a processor that has its instructions.
        if (widest_vector_isa() != VectorIsa::Plain) {
            ASSERT_EQ(valued_totals_wide(source.data(), entries), plain) << "trial " << trial;
        }

        take_statistics(f.engine, column, entries, comparison, truncate);
        // Whole rows are compared, so a write outside the expected entries fails as well as a
        // wrong statistic.
        const std::vector<int32_t> got_values(f.engine.row(column), f.engine.row(column) + kRowEntries);
        const std::vector<int32_t> got_symbols(f.engine.symbol_row(column),
                                               f.engine.symbol_row(column) + kRowEntries);
        ASSERT_EQ(got_values, want.values) << "trial " << trial << " entries " << entries;
        ASSERT_EQ(got_symbols, want.symbols) << "trial " << trial << " entries " << entries;
    }
}

}  // namespace
}  // namespace zqt
