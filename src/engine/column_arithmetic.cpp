#include "engine/column_arithmetic.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/column_refs.h"
#include "engine/moving_averages.h"
#include "engine/reciprocal_quotient.h"
#include "engine/vector_builds.h"

namespace zqt {

namespace {

constexpr int kDays = kRingDays;
constexpr int kAverageEntry = 520;
constexpr int kMaximumEntry = 522;

bool valued(int64_t v) { return v != NO_VALUE; }

// ---- COLUMN MATH -----------------------------------------------------------

// Size classes of the product reduction (bounds inclusive).
int size_class(int64_t v) {
    int cls = 0;
    for (int64_t bound = 10; cls < 7 && v > bound; bound *= 10) ++cls;
    return cls;
}

struct ProductDivisors {
    int64_t a_div = 1;
    int64_t b_div = 1;
};

// Large operands are divided down before they are multiplied so that the
// product of, say, a price and a volume stays within the program's integers.
ProductDivisors product_divisors(int64_t a_max, int64_t b_max) {
    ProductDivisors div;
    if (a_max <= 45000 && b_max <= 45000) return div;
    const int a_class = size_class(a_max);
    const int b_class = size_class(b_max);
    static constexpr int64_t kBDivisor[8] = {1, 1, 1, 1, 10, 100, 1000, 10000};
    div.b_div = kBDivisor[b_class];
    int a_reduction = 0;
    if (a_class == 5 && b_class > 2) {
        div.a_div = 10;
        a_reduction = 1;
    } else if (a_class == 6 && b_class > 1) {
        div.a_div = 100;
        a_reduction = 2;
    } else if (a_class == 7 && b_class > 0) {
        div.a_div = 1000;
        a_reduction = 3;
    }
    if (a_class - a_reduction + b_class - 7 <= 0) div.b_div = 1;
    return div;
}

// Ratios of small columns to large ones get more digits.
int64_t division_scale(int64_t a_max, int64_t b_max) {
    if (a_max == 0 || b_max == 0) return 100;
    const int64_t a = a_max < 0 ? -a_max : a_max;
    const int64_t b = b_max < 0 ? -b_max : b_max;
    if (a * 10 < b) return 10000;
    if (a < b) return 1000;
    return 100;
}

// ---- COLUMN CHANGE ---------------------------------------------------------

enum class ChangeKind { kDifference, kPercent, kVersusAverage, kLogic };

int64_t apply_change_type(int64_t r, int type) {
    switch (type) {
    case 0: return r < 0 ? 0 : r;
    case 1: return r > 0 ? 0 : r;
    case 2: return r;
    case 3: return r >= 0 ? 100 : 0;
    case 4: return r <= 0 ? 100 : 0;
    default: return r == 0 ? 0 : (r < 0 ? -100 : 100);
    }
}

void column_change(Store& store, EngineState& engine, const ColumnDef& col, int column, ChangeKind kind) {
    const int columns = table_columns(store, engine);
    const int32_t* src = engine.row(source_from_zero(col.p5, columns));
    int32_t* out = engine.row(column);
    const int type = std::clamp<int>(col.p6, 0, 5);
    const bool keep_sign = std::clamp<int>(col.p7, 0, 1) == 1;
    int64_t average = src[kAverageEntry];
    if (average == 0) average = 10000;

    bool have_prev = false;
    int64_t prev = 0;
    for (int d = 0; d < kDays; ++d) {
        const int64_t v = src[d];
        if (!valued(v)) {
            out[d] = NO_VALUE;
            continue;
        }
        if (!have_prev) {
            prev = v;  // the first valued day compares with itself
            have_prev = true;
        }
        int64_t r = 0;
        switch (kind) {
        case ChangeKind::kDifference: r = v - prev; break;
        case ChangeKind::kPercent: r = prev == 0 ? NO_VALUE : (v - prev) * 10000 / prev; break;
        case ChangeKind::kVersusAverage: r = v * 10000 / average; break;
        case ChangeKind::kLogic: r = v > prev ? 1 : (v < prev ? -1 : 0); break;
        }
        r = apply_change_type(r, type);
        prev = v;
        if (!keep_sign && r < 0) r = -r;
        out[d] = fit_value(r);
    }
}

// ---- MOMENTUM / RATE OF CHANGE ----------------------------------------------

// Whether a + b or a - b leaves 32 bits, told from the wrapped result: the
// sign comes out wrong. Integer operations only, so the loops vectorise.
inline bool sum_overflows(int32_t a, int32_t b) {
    const int32_t wrapped = int32_t(uint32_t(a) + uint32_t(b));
    return ((a ^ wrapped) & (b ^ wrapped)) < 0;
}
inline bool difference_overflows(int32_t a, int32_t b) {
    const int32_t wrapped = int32_t(uint32_t(a) - uint32_t(b));
    return ((a ^ b) & (a ^ wrapped)) < 0;
}

// Entry d against entry d - n (entry 0 below n), into `out`. The source may be
// the row written: every result goes to a row of its own first.
template <bool kRate>
inline int32_t compare(int32_t f, int32_t g) {
    const bool valued = (f != NO_VALUE) & (g != NO_VALUE);
    int32_t value;
    if constexpr (kRate) {
        // f x 10000 or f x 100 stay below 2^45; a zero g gives an infinite
        // reciprocal and no value.
        const bool coarse = f > 9999;
        const int32_t q = fitted_reciprocal_quotient(double(f) * (coarse ? 100 : 10000), 1.0 / double(g));
        const bool fits = (q >= -21474836) & (q <= 21474836);  // q x 100 within 32 bits
        const int32_t coarse_value = value_or_none(fits, q * 100);
        value = coarse ? coarse_value : q;
    } else {
        value = value_or_none(!difference_overflows(f, g), int32_t(uint32_t(f) - uint32_t(g)));
    }
    return value_or_none(valued, value);
}

// Entry d against entry d - n (entry 0 below n), into `out`. The source may be
// the row written: every result goes to a row of its own first.
template <bool kRate>
void compare_with_period(const int32_t* src, int n, int32_t* out) {
    int32_t result[kDays];
    const int first = std::min(n, kDays);
    for (int d = 0; d < first; ++d) result[d] = compare<kRate>(src[d], src[0]);
    for (int d = first; d < kDays; ++d) result[d] = compare<kRate>(src[d], src[d - n]);
    std::copy(result, result + kDays, out);
}

void period_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column, bool rate) {
    const int n = col.p3;
    if (n < 2) return;
    const int32_t* src = engine.row(source_from_one(col.p6, table_columns(store, engine)));
    int32_t* out = engine.row(column);
    if (rate) compare_with_period<true>(src, n, out);
    else compare_with_period<false>(src, n, out);
}

// ---- COLUMN MATH -------------------------------------------------------------

// Operation 0..3 of entry d of A and of B. Every operand is a 32-bit entry,
// so sums and differences are exact in a double, a x scale stays below 2^45
// and a reduced product beyond 2^51 leaves a quotient beyond 32 bits.
template <int kOperation>
void combine_rows(const int32_t* a, const int32_t* b, int64_t scale, const ProductDivisors& div,
                  int32_t* out, int32_t* symbols) {
    const double by_a_div = 1.0 / double(div.a_div), by_b_div = 1.0 / double(div.b_div);
    for (int d = 0; d < kDays; ++d) {
        const bool valued = (a[d] != NO_VALUE) & (b[d] != NO_VALUE);
        int32_t value;
        if constexpr (kOperation == 0) {
            value = value_or_none(!sum_overflows(a[d], b[d]), int32_t(uint32_t(a[d]) + uint32_t(b[d])));
        } else if constexpr (kOperation == 1) {
            value =
                value_or_none(!difference_overflows(a[d], b[d]), int32_t(uint32_t(a[d]) - uint32_t(b[d])));
        } else if constexpr (kOperation == 2) {
            const double reduced =
                double(reciprocal_quotient(b[d], by_b_div)) * reciprocal_quotient(a[d], by_a_div);
            value = fitted_reciprocal_quotient(reduced, 0.01);
        } else {
            // A zero B gives an infinite reciprocal and no value.
            value = fitted_reciprocal_quotient(double(a[d]) * double(scale), 1.0 / double(b[d]));
        }
        const int32_t result = value_or_none(valued, value);
        out[d] = result;
        symbols[d] = result;
    }
}

}  // namespace

namespace {

void column_math(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int columns = table_columns(store, engine);
    int op = std::clamp<int>(col.p5, 0, 7);
    const int a_col = operand_column(col.p6, columns);
    const int32_t* a_row = a_col >= 0 ? engine.row(a_col) : nullptr;
    const int64_t a_max = a_row ? a_row[kMaximumEntry] : 0;

    const bool with_constant = op >= 4;
    const int64_t constant = int64_t(col.p7) * 100 + col.p4;
    const int32_t* b_row = nullptr;
    int64_t b_max = constant;
    int64_t scale = 100;
    if (with_constant) {
        op -= 4;
    } else {
        const int b_col = operand_column(col.p7, columns);
        b_row = b_col >= 0 ? engine.row(b_col) : nullptr;
        b_max = b_row ? b_row[kMaximumEntry] : 0;
        if (op == 3) scale = division_scale(a_max, b_max);
    }
    const ProductDivisors div = op == 2 ? product_divisors(a_max, b_max) : ProductDivisors{};

    // Operands that read as 0 or as the constant on every entry, as rows.
    int32_t zeros[kDays], constants[kDays];
    if (!a_row || (!with_constant && !b_row)) std::fill(zeros, zeros + kDays, 0);
    if (with_constant) std::fill(constants, constants + kDays, fit_value(constant));
    const int32_t* a = a_row ? a_row : zeros;
    const int32_t* b = with_constant ? constants : (b_row ? b_row : zeros);
    int32_t* out = engine.row(column);
    int32_t* symbols = engine.symbol_row(column);
    switch (op) {
    case 0: combine_rows<0>(a, b, scale, div, out, symbols); break;
    case 1: combine_rows<1>(a, b, scale, div, out, symbols); break;
    case 2: combine_rows<2>(a, b, scale, div, out, symbols); break;
    default: combine_rows<3>(a, b, scale, div, out, symbols); break;
    }
}

}  // namespace

void compute_column_change(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    column_change(store, engine, col, column, ChangeKind::kDifference);
}

void compute_column_change_percent(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    column_change(store, engine, col, column, ChangeKind::kPercent);
}

void compute_column_change_vs_avg(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    column_change(store, engine, col, column, ChangeKind::kVersusAverage);
}

void compute_column_change_logic(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    column_change(store, engine, col, column, ChangeKind::kLogic);
}

// Each valued day gets the sum of itself and the n valued entries before it.
// The days are done oldest first and the source may be the column itself: the
// window then holds what the row holds by the time it is read, so it is fed
// from the row after each write.
void compute_column_summation(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int columns = table_columns(store, engine);
    const int32_t* src = engine.row(source_from_zero(col.p5, columns));
    int32_t* out = engine.row(column);
    const int n = std::clamp<int>(col.p7, 0, kDays - 1);

    std::vector<int32_t> window(std::size_t(n) + 1);  // ring of the last n valued entries
    int head = 0, size = 0;
    int64_t window_sum = 0;
    for (int d = 0; d < kDays; ++d) {
        const int32_t v = src[d];
        out[d] = valued(v) ? fit_value(window_sum + v) : NO_VALUE;
        const int32_t now = src[d];
        if (n == 0 || !valued(now)) continue;
        if (size == n) {
            window_sum -= window[head];
            if (++head == n) head = 0;
            --size;
        }
        const int tail = head + size;
        window[tail >= n ? tail - n : tail] = now;
        ++size;
        window_sum += now;
    }
}

namespace {

void momentum(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    period_comparison(store, engine, col, column, false);
}

}  // namespace

namespace {

void rate_of_change(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    period_comparison(store, engine, col, column, true);
}

}  // namespace

void compute_oscillator(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int32_t* src = engine.row(source_from_one(col.p6, table_columns(store, engine)));
    int32_t* slow = engine.row(engine.scratch(1));
    int32_t* fast = engine.row(engine.scratch(2));
    std::copy(src, src + kDays, slow);
    std::copy(src, src + kDays, fast);
    if (col.p3 > 1) simple_moving_average(fast, col.p3);
    if (col.p7 > 1) simple_moving_average(slow, col.p7);
    int32_t* out = engine.row(column);
    for (int d = kDays - 1; d >= 0; --d)
        out[d] = valued(fast[d]) && valued(slow[d]) ? fit_value(int64_t(fast[d]) - slow[d]) : NO_VALUE;
}

void compute_column_math(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<column_math>(widest_vector_isa(), store, engine, col, column);
}

void compute_momentum(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<momentum>(widest_vector_isa(), store, engine, col, column);
}

void compute_rate_of_change(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    run_build<rate_of_change>(widest_vector_isa(), store, engine, col, column);
}

constexpr TwiceBuilt kBuilds[] = {
    {compute_column_math, run_build<column_math>},
    {compute_momentum, run_build<momentum>},
    {compute_rate_of_change, run_build<rate_of_change>},
};

void compute_column_arithmetic_for(VectorIsa isa, ColumnFunction function, Store& store,
                                   EngineState& engine, const ColumnDef& col, int column) {
    run_listed_build(kBuilds, isa, function, store, engine, col, column);
}

}  // namespace zqt
