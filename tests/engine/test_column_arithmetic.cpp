/*
 * Checks the column functions one by one on a FunctionFixture: a test writes source rows, sets the
 * maximum or average a function scales by, calls it with a ColumnDef built by a small helper, and
 * reads back the target row. Hand cases pin the numbers, and plain reference versions written here
 * give the expected rows for random series. Functions with several vector builds run once per
 * instruction set the machine offers, against the same expected values. Operand columns count from
 * 1 for math and the period functions but from 0 for change and summation, while the target index
 * counts from 0 throughout.
 */
#include "engine/column_arithmetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/bisection_roots.h"
#include "engine/column_refs.h"
#include "engine/short_dot_product.h"
#include "engine/standard_deviation.h"
#include "function_fixture.h"
#include "runnable_isas.h"

namespace zqt {
namespace {

using test::column_def;
using test::FunctionFixture;
using test::kColumns;

constexpr int32_t NV = NO_VALUE;
// 128 bits are needed because two 32-bit values can lie almost 2^32 apart, and the square of that
// nearly fills 64 bits before anything is summed. __extension__ keeps pedantic builds from warning
// about the type.
__extension__ typedef unsigned __int128 Wide;

// ---- COLUMN MATH -------------------------------------------------------------

ColumnDef math_def(int op, int a, int b, int cents = 0) {
    // a and b are columns counted from 1. For operations 4 to 7, b is instead the whole part of a
    // constant and cents its hundredths, so b = 2 with cents = 50 stands for 2.50, or 250 in
    // stored units.
    ColumnDef c = column_def(40);
    c.p5 = int16_t(op);
    c.p6 = int16_t(a);
    c.p7 = int16_t(b);
    c.p4 = int16_t(cents);
    return c;
}

// One pair of operands with the column maxima set separately, because the scale of a ratio and the
// reduction of a product follow the maxima and not the value of the day.
struct MathCase {
    const char* what;
    int op;
    int32_t a_max, b_max;
    int32_t a, b;
    int32_t expected;
};

TEST(ColumnMath, ScalesAndProductReduction) {
    // Two traces: 500 * 10 is below 100000, so the ratio is scaled by 10000 and gives 50. For
    // maxima of 2000000 both sides are class 6, so B is divided by 1000 and A by 100, and 2000 *
    // 20000 / 100 gives 400000.
    const MathCase cases[] = {
        {"ratio of a small column to a large one", 3, 500, 100000, 500, 100000, 50},
        {"ratio in thousandths", 3, 500, 1000, 500, 1000, 500},
        {"ratio in hundredths", 3, 500, 400, 500, 400, 125},
        {"ratio scale from magnitudes", 3, -500, 100000, -500, 100000, -50},
        {"ratio with a zero maximum", 3, 0, 100000, 500, 100000, 0},
        {"price times volume", 2, 5000, 200000, 5000, 200000, 100000},
        {"small product unreduced", 2, 300, 400, 300, 400, 1200},
        {"large A, small B", 2, 20000000, 50, 20000000, 50, 10000},
        {"both large", 2, 2000000, 2000000, 2000000, 2000000, 400000},
        // The limits are strict and the class bounds inclusive.
        {"equal maxima keep hundredths", 3, 500, 500, 500, 500, 100},
        {"ten times the maximum is thousandths", 3, 500, 5000, 500, 5000, 100},
        {"45000 is not reduced", 2, 45000, 45000, 45000, 45000, 20250000},
        {"100000 is class 4", 2, 100000, 100000, 100000, 100000, 10000000},
        {"100001 is class 5, B class 2", 2, 100001, 1000, 100001, 1000, 1000010},
        {"100001 is class 5, B class 3", 2, 100001, 1001, 100001, 1001, 100100},
        {"10001 is class 4: b_div kept", 2, 10001, 45001, 10001, 45001, 450045},
        {"sum", 0, 0, 0, 1200, -200, 1000},
        {"difference", 1, 0, 0, 1200, -200, 1400},
        {"division by zero", 3, 500, 400, 500, 0, NV},
        {"missing A", 0, 0, 0, NV, 5, NV},
        {"missing B", 2, 0, 0, 5, NV, NV},
    };
    for (const MathCase& m : cases) {
        FunctionFixture f;
        f.fill_row(0, m.a);
        f.fill_row(1, m.b);
        f.set_maximum(0, m.a_max);
        f.set_maximum(1, m.b_max);
        compute_column_math(f.store, f.engine, math_def(m.op, 1, 2), 2);
        // The first and last day stand for the whole row, and the symbol row must carry the same
        // result as the column.
        EXPECT_EQ(f.row(2)[0], m.expected) << m.what;
        EXPECT_EQ(f.row(2)[519], m.expected) << m.what;
        EXPECT_EQ(f.engine.symbol_row(2)[519], m.expected) << m.what;
    }
}

// The constant is joined from its two parts before use: 2 and 50 become 250, so 1000 * 250 / 100
// gives 2500. Division has a fixed scale of 100, hence 1000 * 100 / 200 = 500.
TEST(ColumnMath, ConstantOperations) {
    struct Case {
        int op, whole, cents;
        int32_t a, expected;
    } cases[] = {
        {4, 2, 50, 1000, 1250},                          // A + 2.50
        {5, 2, 50, 1000, 750},  {6, 2, 50, 1000, 2500},  // 10.00 * 2.50
        {7, 2, 0, 1000, 500},                            // always in hundredths
        {7, 0, 0, 1000, NV},                             // a zero constant
    };
    for (const Case& c : cases) {
        FunctionFixture f;
        f.fill_row(0, c.a);
        f.set_maximum(0, c.a);
        compute_column_math(f.store, f.engine, math_def(c.op, 1, c.whole, c.cents), 3);
        EXPECT_EQ(f.row(3)[100], c.expected) << "operation " << c.op;
    }
}

TEST(ColumnMath, OperandOutsideTheTableReadsZero) {
    FunctionFixture f;
    f.fill_row(0, 777);  // would be read if column 0 meant the first column
    // Operand 0 reads as zero, so the result is the constant alone: 3 * 100 + 25 = 325 on all
    // days.
    compute_column_math(f.store, f.engine, math_def(4, 0, 3, 25), 1);
    EXPECT_EQ(f.days(1), std::vector<int32_t>(kRingDays, 325));
    compute_column_math(f.store, f.engine, math_def(0, kColumns + 1, 1), 2);
    EXPECT_EQ(f.row(2)[7], 777);
    // Here the missing operand is the divisor; it reads as zero, and a division by zero has no
    // value.
    compute_column_math(f.store, f.engine, math_def(3, 1, 0), 2);
    EXPECT_EQ(f.row(2)[7], NV);
}

TEST(ColumnMath, WideProductsAreExact) {
    FunctionFixture f;
    // Small maxima leave the operands unreduced, whatever the days hold.
    f.fill_row(0, 100000);
    // The product is 10^10, past 32 bits, and comes back into range only after the division by
    // 100.
    f.fill_row(1, 100000);
    f.set_maximum(0, 10);
    f.set_maximum(1, 10);
    compute_column_math(f.store, f.engine, math_def(2, 1, 2), 2);
    EXPECT_EQ(f.row(2)[0], 100000000);
    f.fill_row(0, 2000000000);
    f.fill_row(1, 40000);
    f.set_maximum(1, 40000);
    // Ten times the maximum 10 is below 40000, so A is multiplied by 10000 to 2 * 10^13 before the
    // division brings it back to 500000000.
    compute_column_math(f.store, f.engine, math_def(3, 1, 2), 2);  // scale 10000
    EXPECT_EQ(f.row(2)[0], 500000000);
}

// The entry rule with 64-bit integers, as the operations state it.
// Operations 4..7 are 0..3 with B the constant and its maximum; their
// division keeps hundredths.
int32_t literal_math(int op, int64_t a, int64_t b, int64_t a_max, int64_t b_max) {
    if (a == NV || b == NV) return NV;
    if (op == 0 || op == 4) return fit_value(a + b);
    if (op == 1 || op == 5) return fit_value(a - b);
    if (op == 3 || op == 7) {
        int64_t scale = 100;
        // Magnitudes are compared here, so a column of losses scales like one of gains. A zero
        // maximum leaves hundredths, and the comparisons are strict: exactly ten times the maximum
        // gives 1000, not 10000.
        if (op == 3 && a_max != 0 && b_max != 0) {
            if (std::abs(a_max) * 10 < std::abs(b_max)) scale = 10000;
            else if (std::abs(a_max) < std::abs(b_max)) scale = 1000;
        }
        // The multiplication comes first to keep the digits, and the integer division drops the
        // rest toward zero.
        return b == 0 ? NV : fit_value(a * scale / b);
    }
    int64_t a_div = 1, b_div = 1;
    // Unlike the division above, this looks at signed maxima: a maximum of -500 does not trigger a
    // reduction and falls in class 0.
    if (a_max > 45000 || b_max > 45000) {
        // The class is the number of powers of ten from 10 to 10^7 that lie strictly below v:
        // 100000 is class 4, 100001 class 5, and anything above 10^7 stays at 7.
        auto size_class = [](int64_t v) {
            int c = 0;
            for (int64_t bound = 10; c < 7 && v > bound; bound *= 10) ++c;
            return c;
        };
        const int ac = size_class(a_max), bc = size_class(b_max);
        b_div = bc >= 4 ? int64_t(std::pow(10, bc - 3)) : 1;
        int reduction = 0;
        if (ac == 5 && bc > 2) reduction = 1;
        else if (ac == 6 && bc > 1) reduction = 2;
        else if (ac == 7 && bc > 0) reduction = 3;
        a_div = int64_t(std::pow(10, reduction));
        // When the classes left after reducing A add up to 7 or less, B keeps its digits. Maxima
        // of 500 and 100001 are classes 2 and 5, so the divisor of 100 for B is dropped.
        if (ac - reduction + bc - 7 <= 0) b_div = 1;
    }
    // Both operands are cut before they are multiplied, so the lost digits matter: with b_div 10,
    // a B of 45001 counts as 4500. Multiplying first would give other results.
    return fit_value((b / b_div) * (a / a_div) / 100);
}

TEST(ColumnMath, MatchesTheEntryRuleOnRandomRows) {
    std::mt19937 rng(40);
    const int32_t maxima[] = {0, 10, -500, 500, 45000, 45001, 100001, 2000000, 20000001, 2147483647};
    const int32_t spans[] = {1000, 100000, 2147483647};
    for (int trial = 0; trial < 40; ++trial) {
        FunctionFixture f;
        // The two indices run through all nine pairs of spans, so small and full-range operands
        // meet in both roles.
        const int32_t span_a = spans[trial % 3], span_b = spans[(trial / 3) % 3];
        std::vector<int32_t> a = test::random_series(rng, -span_a, span_a),
                             b = test::random_series(rng, -span_b, span_b);
        // Zero divisors are spread over the row so that a vector build meets them beside ordinary
        // values.
        for (int d = 0; d < kRingDays; d += 17) b[std::size_t(d)] = 0;
        a[3] = INT32_MIN;
        b[4] = INT32_MIN;
        f.set_row(0, a);
        f.set_row(1, b);
        // The maxima are drawn without regard to the rows, so the reduction is also tried on days
        // far larger or smaller than the maximum suggests.
        const int32_t a_max = maxima[rng() % 10], b_max = maxima[rng() % 10];
        f.set_maximum(0, a_max);
        f.set_maximum(1, b_max);
        const int whole = int(rng() % 301), cents = int(rng() % 100);
        for (int op = 0; op < 8; ++op) {
            for (VectorIsa isa : test::runnable_isas()) {
                const bool constant = op >= 4;
                compute_column_arithmetic_for(isa, compute_column_math, f.store, f.engine,
                                              math_def(op, 1, constant ? whole : 2, cents), 2);
                for (int d = 0; d < kRingDays; ++d) {
                    // For operations 4 to 7 the reference takes the constant both as B and as B's
                    // maximum, at most 300 * 100 + 99 = 30099.
                    const int64_t bd = constant ? whole * 100 + cents : b[std::size_t(d)];
                    const int32_t want =
                        literal_math(op, a[std::size_t(d)], bd, a_max, constant ? bd : b_max);
                    ASSERT_EQ(f.row(2)[d], want)
                        << "op " << op << " day " << d << " a " << a[std::size_t(d)] << " b " << bd;
                    ASSERT_EQ(f.engine.symbol_row(2)[d], want);
                }
            }
        }
    }
}

// ---- COLUMN CHANGE ---------------------------------------------------------------

ColumnDef change_def(int code, int source, int type, int sign_rule) {
    // source counts from 0 here, unlike the operands of math_def. type picks the output: 0 and 1
    // keep rises or falls, 2 both, 3 to 5 turn the change into marks of 100. sign_rule 0 drops the
    // sign and 1 keeps it.
    ColumnDef c = column_def(int16_t(code));
    c.p5 = int16_t(source);
    c.p6 = int16_t(type);
    c.p7 = int16_t(sign_rule);
    return c;
}

using ChangeFn = void (*)(Store&, EngineState&, const ColumnDef&, int);

// fn selects the function under test directly, so one table of cases serves the plain, percent and
// logic variants.
struct ChangeCase {
    const char* what;
    ChangeFn fn;
    int type, sign_rule;
    std::vector<int32_t> source;
    std::vector<int32_t> expected;
};

TEST(ColumnChange, TypesAndSignRules) {
    // The first value has nothing before it and counts as no change. Both marking types 3 and 4
    // answer 100 for that, while type 5 answers 0. In percent, 1000 to 1100 is 100 * 10000 / 1000
    // = 1000, meaning 10.00. After a zero base the percentage has no value, yet the filtering and
    // marking types still answer from the direction of the change.
    const ChangeCase cases[] = {
        {"change, keep sign", compute_column_change, 2, 1, {1000, 1100, 1050}, {0, 100, -50}},
        {"change, use value", compute_column_change, 2, 0, {1000, 1100, 1050}, {0, 100, 50}},
        {"positive only", compute_column_change, 0, 1, {1000, 1100, 1050}, {0, 100, 0}},
        {"negative only", compute_column_change, 1, 1, {1000, 1100, 1050}, {0, 0, -50}},
        {"value positive", compute_column_change, 3, 1, {1000, 1100, 1050}, {100, 100, 0}},
        {"value negative", compute_column_change, 4, 1, {1000, 1100, 1050}, {100, 0, 100}},
        {"value not zero", compute_column_change, 5, 1, {1000, 1100, 1050}, {0, 100, -100}},
        {"out of range types clamp", compute_column_change, 9, 260, {1000, 1100, 1050}, {0, 100, -100}},
        {"gap keeps the previous value", compute_column_change, 2, 1, {NV, 1000, NV, 1100}, {NV, 0, NV, 100}},
        {"percent", compute_column_change_percent, 2, 1, {1000, 1100, 990}, {0, 1000, -1000}},
        {"percent of a zero base", compute_column_change_percent, 2, 1, {0, 50}, {NV, NV}},
        {"zero base under value positive", compute_column_change_percent, 3, 1, {0, 50}, {100, 100}},
        {"zero base under negative only", compute_column_change_percent, 1, 1, {0, 50}, {0, 0}},
        {"logic", compute_column_change_logic, 2, 1, {5, 7, 3, 3}, {0, 1, -1, 0}},
        {"logic, use value", compute_column_change_logic, 2, 0, {5, 7, 3, 3}, {0, 1, 1, 0}},
    };
    for (const ChangeCase& c : cases) {
        FunctionFixture f;
        f.set_row(4, c.source);
        // Code 41 is passed even to the percent and logic functions; what runs is decided by the
        // pointer and not by the code in the definition.
        c.fn(f.store, f.engine, change_def(41, 4, c.type, c.sign_rule), 5);
        std::vector<int32_t> got(f.row(5), f.row(5) + c.expected.size());
        EXPECT_EQ(got, c.expected) << c.what;
        // The entry just after the listed days must have no value, so a result may not run on past
        // its source.
        EXPECT_EQ(f.row(5)[c.source.size()], NV) << c.what;
    }
}

TEST(ColumnChange, VersusAverage) {
    FunctionFixture f;
    f.set_row(0, {2500, 1500});
    f.set_average(0, 2000);
    compute_column_change_vs_avg(f.store, f.engine, change_def(43, 0, 2, 1), 1);
    // The result is the value as a share of the average in hundredths of a percent, not a
    // difference: 2500 * 10000 / 2000 = 12500.
    EXPECT_EQ(f.row(1)[0], 12500);
    EXPECT_EQ(f.row(1)[1], 7500);
    f.set_average(0, 0);  // an average of 0 reads as 10000
    compute_column_change_vs_avg(f.store, f.engine, change_def(43, 0, 2, 1), 1);
    EXPECT_EQ(f.row(1)[0], 2500);
}

TEST(ColumnChange, SourceCountsFromZeroAndClamps) {
    FunctionFixture f;
    f.set_row(0, {10, 20});
    // First and last column rise by different amounts, 10 and 30, so the result shows which one an
    // out-of-range source was clamped to.
    f.set_row(kColumns - 1, {10, 40});
    compute_column_change(f.store, f.engine, change_def(41, -5, 2, 1), 3);
    EXPECT_EQ(f.row(3)[1], 10);
    compute_column_change(f.store, f.engine, change_def(41, 99, 2, 1), 3);
    EXPECT_EQ(f.row(3)[1], 30);
}

// ---- COLUMN SUMMATION ------------------------------------------------------------

ColumnDef summation_def(int source, int n) {
    // source counts from 0. n is the number of earlier values added to the day's own, so n = 0
    // copies the column and n = 4 sums five values.
    ColumnDef c = column_def(50);
    c.p5 = int16_t(source);
    c.p7 = int16_t(n);
    return c;
}

// Literal form: every day walks back over the row as it stands, oldest day first.
void naive_summation(int32_t* src, int32_t* out, int n) {
    // A negative n acts as 0, and 519 already reaches back over the whole ring.
    n = std::clamp(n, 0, 519);
    for (int d = 0; d < kRingDays; ++d) {
        if (src[d] == NO_VALUE) {
            out[d] = NO_VALUE;
            continue;
        }
        int64_t sum = 0;
        int added = 0;
        for (int j = d; j >= 0 && added < n + 1; --j) {
            // A gap is passed over without being counted, so the window stretches further back to
            // find its n + 1 values.
            if (src[j] == NO_VALUE) continue;
            sum += src[j];
            ++added;
        }
        // src and out may be the same row. The sum is stored only after its walk, and later days
        // then read it in place of the original value.
        out[d] = fit_value(sum);
    }
}

TEST(ColumnSummation, HandCases) {
    FunctionFixture f;
    f.set_row(0, {1, 2, NV, 4, 8, 16, 32});
    compute_column_summation(f.store, f.engine, summation_def(0, 0), 1);
    EXPECT_EQ(f.days(1), f.days(0));
    compute_column_summation(f.store, f.engine, summation_def(0, 4), 1);
    std::vector<int32_t> got(f.row(1), f.row(1) + 8);
    // With n = 4, day 5 takes 16, 8, 4, 2 and 1 and skips the gap, giving 31; day 6 drops the 1
    // and gives 62.
    EXPECT_EQ(got, (std::vector<int32_t>{1, 3, NV, 7, 15, 31, 62, NV}));
}

TEST(ColumnSummation, MatchesTheWalkOnRandomSeries) {
    std::mt19937 rng(11);
    for (int n : {-3, 0, 1, 2, 4, 19, 100, 519, 700}) {
        for (int trial = 0; trial < 20; ++trial) {
            FunctionFixture f;
            // Values near 2 * 10^9 overflow 32 bits after two additions, so the running sum has to
            // be wider than its entries.
            const auto series = test::random_series(rng, -2000000000, 2000000000);
            f.set_row(0, series);
            compute_column_summation(f.store, f.engine, summation_def(0, n), 1);
            std::vector<int32_t> src = series, expected(kRingDays);
            naive_summation(src.data(), expected.data(), n);
            ASSERT_EQ(f.days(1), expected) << "n " << n;

            // The column summing itself reads its own results as it goes.
            f.set_row(2, series);
            // Sums build on earlier sums here: for n = 1, the values 1, 2, 4 become 1, 3, 7 in
            // place but 1, 3, 6 in another column. A sliding window over the original values would
            // therefore be wrong.
            compute_column_summation(f.store, f.engine, summation_def(2, n), 2);
            std::vector<int32_t> self = series;
            naive_summation(self.data(), self.data(), n);
            ASSERT_EQ(f.days(2), self) << "itself, n " << n;
        }
    }
}

// ---- MOMENTUM / RATE OF CHANGE --------------------------------------------------

ColumnDef period_def(int code, int source, int period, int period2 = 0) {
    // source counts from 1. period is the distance in days, or the short average of the
    // oscillator; period2 is the long average and is used by the oscillator tests alone.
    ColumnDef c = column_def(int16_t(code));
    c.p6 = int16_t(source);
    c.p3 = int16_t(period);
    c.p7 = int16_t(period2);
    return c;
}

TEST(Momentum, ComparesWithThePeriodBeforeOrEntryZero) {
    FunctionFixture f;
    std::vector<int32_t> v(kRingDays);
    // A quadratic series gives a different difference for each day and distance, so a wrong base
    // day shows: 100 days against 90 is 10000 - 8100 = 1900.
    for (int d = 0; d < kRingDays; ++d) v[d] = 1000 + d * d;
    v[30] = NV;
    f.set_row(0, v);
    compute_momentum(f.store, f.engine, period_def(51, 1, 10), 1);
    EXPECT_EQ(f.row(1)[5], v[5] - v[0]);
    EXPECT_EQ(f.row(1)[0], 0);
    EXPECT_EQ(f.row(1)[100], v[100] - v[90]);
    EXPECT_EQ(f.row(1)[30], NV);
    // Day 40 has a value of its own, but the day it is compared with, 30, has none.
    EXPECT_EQ(f.row(1)[40], NV);
    // Column 0 and columns past the table mean the first column.
    compute_momentum(f.store, f.engine, period_def(51, 0, 10), 2);
    EXPECT_EQ(f.days(2), f.days(1));
}

TEST(RateOfChange, HundredthsOfAPercentAndCoarseAboveFourDigits) {
    struct Case {
        int32_t f, g, expected;
    } cases[] = {
        {1100, 1000, 11000}, {990, 1000, 9900},
        {9999, 3, 33330000}, {10001, 3, 33336600},  // (10001 * 100 / 3) * 100
        {5000, 0, NV},       {NV, 100, NV},
        {100, NV, NV},       {-500, 1000, -5000},
    };
    for (const Case& c : cases) {
        FunctionFixture f;
        // Period 2 reaches before the start from day 1, so the base is entry 0, which holds g.
        f.set_row(0, {c.g, c.f});
        compute_rate_of_change(f.store, f.engine, period_def(52, 1, 2), 1);
        EXPECT_EQ(f.row(1)[1], c.expected) << c.f << " over " << c.g;
    }
}

// Both functions against their entry rule on random rows with gaps, with the
// extremes of 32 bits and zeros, and on the column's own row.
TEST(PeriodComparisons, MatchTheEntryRuleOnRandomRows) {
    std::mt19937 rng(52);
    for (int trial = 0; trial < 30; ++trial) {
        std::vector<int32_t> v =
            test::random_series(rng, trial % 2 ? -2147483647 : -20000, trial % 2 ? 2147483647 : 20000);
        for (int d = 0; d < kRingDays; d += 13) v[std::size_t(d)] = 0;
        v[7] = INT32_MIN;
        v[8] = INT32_MAX;
        for (int d = 100; d < 140; ++d) v[std::size_t(d)] = d % 2 ? 5000 : 250;  // whole quotients
        // From 520 on, no day has a partner n days earlier, so all of them compare with entry 0.
        for (int n : {2, 3, 10, 260, 519, 520, 900}) {
            for (bool rate : {false, true}) {
                std::vector<int32_t> want(kRingDays);
                for (int d = 0; d < kRingDays; ++d) {
                    const int64_t f = v[std::size_t(d)], g = v[std::size_t(d >= n ? d - n : 0)];
                    if (f == NV || g == NV) want[std::size_t(d)] = NV;
                    else if (!rate) want[std::size_t(d)] = fit_value(f - g);
                    else if (g == 0) want[std::size_t(d)] = NV;
                    else want[std::size_t(d)] = fit_value(f > 9999 ? (f * 100 / g) * 100 : f * 10000 / g);
                }
                const auto fn = rate ? compute_rate_of_change : compute_momentum;
                for (VectorIsa isa : test::runnable_isas()) {
                    FunctionFixture f;
                    f.set_row(0, v);
                    compute_column_arithmetic_for(isa, fn, f.store, f.engine,
                                                  period_def(rate ? 52 : 51, 1, n), 1);
                    ASSERT_EQ(f.days(1), want) << "rate " << rate << " n " << n;
                    // Source and target are now the same row. The older value must be read before
                    // a result covers it, entry 0 included, since it serves all days before n; the
                    // expected row is still the one from the untouched source.
                    compute_column_arithmetic_for(isa, fn, f.store, f.engine,
                                                  period_def(rate ? 52 : 51, 1, n), 0);
                    ASSERT_EQ(f.days(0), want) << "in place, rate " << rate << " n " << n;
                }
            }
        }
    }
}

TEST(RateOfChange, PeriodBelowTwoWritesNothing) {
    FunctionFixture f;
    f.fill_row(0, 1000);
    f.fill_row(1, 42);
    compute_rate_of_change(f.store, f.engine, period_def(52, 1, 1), 1);
    compute_momentum(f.store, f.engine, period_def(51, 1, 0), 1);
    // The old 42 stays on all days: too short a period leaves the target alone and does not fill
    // it with missing values.
    EXPECT_EQ(f.days(1), std::vector<int32_t>(kRingDays, 42));
}

// ---- OSCILLATOR -------------------------------------------------------------------

TEST(Oscillator, ShortAverageMinusLongAverage) {
    FunctionFixture f;
    std::vector<int32_t> linear(kRingDays);
    for (int d = 0; d < kRingDays; ++d) linear[d] = 10 * d;
    f.set_row(0, linear);
    // Period 5 averages to the value two days back, 10d - 20, and period 20 to 9.5 days back, 10d
    // - 95.
    compute_oscillator(f.store, f.engine, period_def(53, 1, 5, 20), 1);
    // (10d - 20) - (10d - 95) wherever both averages are full; the 20-day
    // average has no value on the oldest 19 entries.
    for (int d = 0; d < kRingDays; ++d) ASSERT_EQ(f.row(1)[d], d < 19 ? NV : 75) << d;
}

TEST(Oscillator, ConstantSeriesAndUnitPeriodsGiveZero) {
    FunctionFixture f;
    std::mt19937 rng(3);
    const auto series = test::random_series(rng, -100000, 100000);
    f.set_row(0, series);
    compute_oscillator(f.store, f.engine, period_def(53, 1, 1, 1), 1);
    // An average over one day is the day itself, so the two cancel, while a gap in the source
    // stays a gap.
    for (int d = 0; d < kRingDays; ++d) ASSERT_EQ(f.row(1)[d], series[d] == NV ? NV : 0);

    f.fill_row(0, 1234);
    compute_oscillator(f.store, f.engine, period_def(53, 1, 10, 30), 1);
    for (int d = 0; d < kRingDays; ++d) ASSERT_EQ(f.row(1)[d], d < 29 ? NV : 0) << d;
}

// ---- STANDARD DEVIATION -------------------------------------------------------------

Wide naive_root(Wide s) {
    // The stop at a width of 2 is part of the result, so this is not an exact root. For 10000 the
    // bounds narrow to 100 and 102, and the midpoint 101 is returned. Dividing by mid avoids a
    // square that could overflow, and testing mid for 0 first keeps that division defined.
    Wide lo = 0, hi = s, mid = 0;
    for (;;) {
        mid = (lo + hi) / 2;
        if (hi - lo <= 2 || mid == 0) return mid;
        if (s / mid < mid) hi = mid;
        else lo = mid;
    }
}

// n must be at least 2, since the squares are divided by n - 1.
void naive_deviation(const std::vector<int32_t>& src, int32_t* out, int n) {
    for (int i = kRingDays - 1; i >= 0; --i) {
        if (src[i] == NO_VALUE) {
            out[i] = NO_VALUE;
            continue;
        }
        int64_t sum = 0, count = 0;
        // j stops above 0, so entry 0 takes no part. Gaps do not count towards n, and near the old
        // end the window simply holds fewer values.
        for (int j = i; j > 0 && count < n; --j)
            if (src[j] != NO_VALUE) sum += src[j], ++count;
        if (count == 0) {
            out[i] = NO_VALUE;
            continue;
        }
        // The mean is cut to an integer toward zero, and the deviations below are taken from that
        // cut value.
        const int64_t m = sum / count;
        Wide s = 0;
        count = 0;
        for (int j = i; j > 0 && count < n; --j) {
            if (src[j] == NO_VALUE) continue;
            const Wide mag = Wide(src[j] > m ? src[j] - m : m - src[j]);
            // Each square is divided before it is added, so the remainders are lost one by one,
            // and the divisor stays n - 1 even in a short window. With n = 3, the values 50 and
            // 100 have mean 75 and give 312 + 312 = 624, not 625.
            s += mag * mag / Wide(n - 1);
            ++count;
        }
        const Wide root = naive_root(s);
        out[i] = root > Wide(INT32_MAX) ? NV : int32_t(root);
    }
}

TEST(StandardDeviation, HandCases) {
    FunctionFixture f;
    f.fill_row(0, 5000);
    compute_standard_deviation(f.store, f.engine, period_def(30, 1, 10), 1);
    for (int d = 1; d < kRingDays; ++d) ASSERT_EQ(f.row(1)[d], 0);
    EXPECT_EQ(f.row(1)[0], NV);  // entry 0 never takes part: nothing to take

    f.set_row(0, {7, 50, 100, 200, 300});
    compute_standard_deviation(f.store, f.engine, period_def(30, 1, 3), 1);
    EXPECT_EQ(f.row(1)[4], 101);  // mean 200, S = 10000, bisection stops at 101
    EXPECT_EQ(f.row(1)[5], NV);

    f.fill_row(1, 42);
    // Period 1 would mean a divisor of 0; the function returns without touching the target.
    compute_standard_deviation(f.store, f.engine, period_def(30, 1, 1), 1);
    EXPECT_EQ(f.days(1), std::vector<int32_t>(kRingDays, 42));
}

TEST(StandardDeviation, MatchesTheWalkOnRandomSeries) {
    struct Range {
        int32_t lo, hi;
    };
    const Range ranges[] = {
        {-1000000, 1000000},
        {INT32_MAX - (1 << 30), INT32_MAX},  // near the 32-bit limits, spreads below 2^63
        {INT32_MIN, INT32_MIN + (1 << 30)},
        {-1070000000, 1070000000},  // a span just below 2^31: squares past 2^64 in sum
        {-2100000000, 2100000000},  // past 2^31: past 64-bit squares
    };
    std::mt19937 rng(5);
    // Past 519 the window cannot grow, since entry 0 is left out, but the divisor n - 1 still
    // does, so the longer periods give different results.
    for (int n : {2, 3, 7, 20, 21, 257, 260, 519, 520, 1000, 1025, 1026, 32767}) {
        for (const Range& range : ranges) {
            for (int trial = 0; trial < 2; ++trial) {
                const auto series = test::random_series(rng, range.lo, range.hi);
                std::vector<int32_t> expected(kRingDays);
                naive_deviation(series, expected.data(), n);
                for (VectorIsa isa : test::runnable_isas()) {
                    FunctionFixture f;
                    f.set_row(0, series);
                    compute_standard_deviation_for(isa, f.store, f.engine, period_def(30, 1, n), 1);
                    ASSERT_EQ(f.days(1), expected) << "n " << n << " from " << range.lo << " isa " << int(isa);
                    f.set_row(1, series);  // the column measuring itself
                    // Source 2 counts from 1 and target 1 from 0, so both name the same row. A
                    // day's result must not enter the window of a later day.
                    compute_standard_deviation_for(isa, f.store, f.engine, period_def(30, 2, n), 1);
                    ASSERT_EQ(f.days(1), expected) << "itself, n " << n << " from " << range.lo;
                }
            }
        }
    }
}

// Small spreads give small sums S, where the bisection stops after a step or
// two; around the source's average the values sit near perfect squares.
TEST(StandardDeviation, MatchesTheWalkOnSmallSpreads) {
    std::mt19937 rng(6);
    for (int n : {2, 3, 4, 5, 9, 20, 33}) {
        for (int32_t spread : {1, 2, 3, 5, 8, 13, 40, 300}) {
            FunctionFixture f;
            const int32_t base = int32_t(rng() % 2000000) - 1000000;
            auto series = test::random_series(rng, -spread, spread);
            for (int32_t& v : series)
                if (v != NV) v += base;
            f.set_row(0, series);
            compute_standard_deviation(f.store, f.engine, period_def(30, 1, n), 1);
            std::vector<int32_t> expected(kRingDays);
            naive_deviation(series, expected.data(), n);
            ASSERT_EQ(f.days(1), expected) << "n " << n << " spread " << spread;
        }
    }
}

TEST(StandardDeviation, RootsMatchTheBisection) {
    std::vector<uint64_t> sums;
    for (uint64_t s = 0; s < (1 << 16); ++s) sums.push_back(s);
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // A random bit length first, then a number of that many bits, spreads the sums over all
        // sizes; plain 64-bit draws would almost all be huge.
        const int bits = 1 + int(rng() % 63);
        const uint64_t s = rng() >> (64 - bits);
        sums.push_back(s);
        // around perfect squares, where the double root may round either way
        const uint64_t r = std::min<uint64_t>(rng() >> (64 - (bits + 1) / 2), 3037000499);
        // r * r + 2 * r is the last number whose whole root is r. For r = 0 the first entry wraps
        // to 2^64 - 1, and near the cap of 3037000499 the last one passes 2^63; the test below
        // drops both.
        for (uint64_t near : {r * r - 1, r * r, r * r + 1, r * r + r, r * r + 2 * r})
            if (near < (uint64_t(1) << 63)) sums.push_back(near);
    }
    sums.push_back((uint64_t(1) << 63) - 1);
    std::vector<uint64_t> expected(sums.size());
    for (size_t i = 0; i < sums.size(); ++i) expected[i] = uint64_t(naive_root(sums[i]));
    for (VectorIsa isa : test::runnable_isas()) {
        std::vector<uint64_t> roots(sums.size());
        bisection_roots(isa, sums.data(), roots.data(), int(sums.size()));
        for (size_t i = 0; i < sums.size(); ++i)
            ASSERT_EQ(roots[i], expected[i]) << "S " << sums[i] << " isa " << int(isa);
    }
}

// Each build's dot product of a with b, and of a with b and with c at once.
TEST(StandardDeviation, ShortDotProductsAgree) {
    using Dot = int32_t (*)(const int16_t*, const int16_t*, int);
    using Dots = void (*)(const int16_t*, const int16_t*, const int16_t*, int, int32_t*);
    // The plain build is always in the list, and a vector build joins it only if the machine can
    // run its instructions.
    std::vector<std::pair<Dot, Dots>> builds{{PlainShortDot::of, PlainShortDot::of2}};
    for (VectorIsa isa : test::runnable_isas()) {
        if (isa == VectorIsa::Avx2) builds.emplace_back(Avx2ShortDot::of, Avx2ShortDot::of2);
        if (isa == VectorIsa::Avx512) builds.emplace_back(Avx512ShortDot::of, Avx512ShortDot::of2);
    }
    std::mt19937 rng(8);
    std::vector<int16_t> a(1100 + kShortDotPadding), b(a.size()), c(a.size());
    for (int size : {1, 7, 8, 9, 19, 31, 32, 33, 259, 1024}) {
        for (size_t i = 0; i < a.size(); ++i) {
            // Zeros after size let a build read whole vectors past the end without changing the
            // sum, while b and c keep random values there to expose factors that are not zero. The
            // largest sum, 1024 * 519 * 1023, is about 5.4 * 10^8 and fits 32 bits.
            a[i] = i < size_t(size) ? int16_t(rng() % 520) : 0;
            b[i] = int16_t(rng() % 1024);
            c[i] = int16_t(rng() % 1024);
        }
        int32_t with_b = 0, with_c = 0;
        for (int i = 0; i < size; ++i) with_b += int32_t(a[i]) * b[i], with_c += int32_t(a[i]) * c[i];
        for (size_t d = 0; d < builds.size(); ++d) {
            ASSERT_EQ(builds[d].first(a.data(), b.data(), size), with_b) << size << " build " << d;
            int32_t both[2];
            builds[d].second(a.data(), b.data(), c.data(), size, both);
            ASSERT_EQ(both[0], with_b) << size << " build " << d;
            ASSERT_EQ(both[1], with_c) << size << " build " << d;
        }
    }
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

// Any stored parameters: the function writes its own row (and the oscillator
// its scratch rows) and nothing else.
TEST(ColumnArithmetic, AnyParametersTouchOnlyTheirRows) {
    using Fn = void (*)(Store&, EngineState&, const ColumnDef&, int);
    const Fn functions[] = {compute_standard_deviation,   compute_column_math,
                            compute_column_change,        compute_column_change_percent,
                            compute_column_change_vs_avg, compute_column_change_logic,
                            compute_column_summation,     compute_momentum,
                            compute_rate_of_change,       compute_oscillator};
    const int16_t extremes[] = {-32768, -1, 0, 1, 2, 7, 10, 11, 259, 260, 519, 520, 32767};
    std::mt19937 rng(23);
    FunctionFixture f;
    for (int c = 0; c < kColumns; ++c) f.set_row(c, test::random_series(rng, -2147483647, 2147483647));
    // Entry 522 lies behind the 520 days of the ring, so a write past the days would be noticed
    // there.
    for (int c = 0; c < kColumns; ++c) f.row(c)[522] = int32_t(rng());
    std::uniform_int_distribution<int> pick(0, std::size(extremes) - 1);
    for (int trial = 0; trial < 400; ++trial) {
        ColumnDef col = column_def(0);
        col.p3 = extremes[pick(rng)];
        col.p4 = extremes[pick(rng)];
        col.p5 = extremes[pick(rng)];
        col.p6 = extremes[pick(rng)];
        col.p7 = extremes[pick(rng)];
        const int target = trial % kColumns;
        // The snapshot is taken anew for each trial, because results stay in the fixture and
        // become the sources of later trials.
        const std::vector<int32_t> before(f.engine.column_values);
        // The functions take turns, 40 trials each, and the parameters are drawn independently, so
        // sources outside the table and the target itself come up as operands.
        functions[trial % std::size(functions)](f.store, f.engine, col, target);
        for (int r = 0; r < kColumns; ++r) {
            if (r == target) continue;
            ASSERT_TRUE(std::equal(f.row(r), f.row(r) + kRowEntries, before.begin() + r * kRowEntries))
                << "row " << r << " trial " << trial;
        }
        // Even in the target row, the entries after the last day must stay as they were.
        ASSERT_TRUE(std::equal(f.row(target) + kRingDays, f.row(target) + kRowEntries,
                               before.begin() + target * kRowEntries + kRingDays));
    }
}

}  // namespace
}  // namespace zqt
