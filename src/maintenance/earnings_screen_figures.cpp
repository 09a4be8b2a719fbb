// What the earnings screen shows, worked out before anything is drawn.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "maintenance/earnings_screen_parts.h"
#include "store/calendar.h"
#include "store/constants.h"
#include "store/earnings.h"

namespace zqt {

namespace {

// Keeps a growth rate within the three digits that percent_text pads to.
constexpr int32_t kGrowthBound = 999;
// Ratios are held in hundredths when price and earnings share a unit, so this cap stands for
// 99.00.
constexpr int32_t kHighestRatio = 9900;

// Starting values of the searches; a search that found nothing shows 0.
constexpr int32_t kNoLowestPrice = 999999;
constexpr int32_t kNoLowestEps = 30000;
constexpr int32_t kNoHighestEps = -30000;
constexpr int32_t kNoLowestRatio = 30000;

// Integer division in C++ rounds towards zero; this pair rounds down instead. For -1 and 12 they
// give -1 and 11, so a negative month count still yields a month index from 0 to 11.
int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int floor_mod(int a, int b) { return a - b * floor_div(a, b); }

// With a scale of 100 the result is a percentage: 150 after 120 gives 30 * 100 / 120 = 25. If
// either value is zero or negative the result is 0, which also keeps the divisor positive.
int32_t growth(int32_t now, int32_t before, int32_t scale) {
    if (now <= 0 || before <= 0) return 0;
    return std::clamp((now - before) * scale / before, -kGrowthBound, kGrowthBound);
}

// The earnings must not be zero; both callers check that they are positive.
int32_t ratio(int32_t price, int32_t eps) { return std::min(price * 100 / eps, kHighestRatio); }

}  // namespace

std::array<QuarterRow, kQuarterRows> quarter_rows(const StockRecord& record) {
    std::array<QuarterRow, kQuarterRows> rows{};
    // Quarter 0 ends nine months before the fiscal year that fiscal_date
    // names; each following quarter three months later. Months are counted
    // on from January of year 0 so that any stored value gives a real month
    // and a two-digit year.
    const int fiscal_month = record.info[kFiscalDate] / 100;
    const int fiscal_year = record.info[kFiscalDate] % 100;
    // Date 1296 gives 96 * 12 + 2 = 1154, March of 96. For 0696 the month would fall below 1, so
    // the year before is used: 95 * 12 + 8 = 1148, September of 95.
    const int first = fiscal_month - 9 < 1 ? (fiscal_year - 1) * 12 + (fiscal_month + 3 - 1)
                                           : fiscal_year * 12 + (fiscal_month - 9 - 1);
    int last_with_earnings = 0;
    for (int i = 0; i < kQuarterRows; ++i) {
        QuarterRow& row = rows[size_t(i)];
        const int months = first + 3 * i;
        row.month = int16_t(floor_mod(months, 12) + 1);
        // Years wrap at 100: month count 1202 is year 100, stored as 0, and March.
        row.year = int16_t(floor_mod(floor_div(months, 12), 100));
        row.eps = record.info[kEpsFirst + i];
        if (row.eps != 0) last_with_earnings = i;
    }
    for (int i = 3; i < kQuarterRows; ++i) {
        QuarterRow& row = rows[size_t(i)];
        for (int k = i - 3; k <= i; ++k) row.annual_sum += rows[size_t(k)].eps;
        // Quarter 3 has the first full annual sum, so there is nothing earlier to compare it with.
        if (i >= 4) {
            row.quarter_growth = growth(row.eps, rows[size_t(i - 4)].eps, 100);
            // The annual sum moves on by one quarter per row, so its change is multiplied by four
            // to give a yearly rate: 410 after 400 gives 10 * 400 / 400 = 10 percent.
            row.annual_growth = growth(row.annual_sum, rows[size_t(i - 1)].annual_sum, 400);
        }
    }
    // After the last quarter with earnings, a sum would still take in earlier quarters and pass
    // for a full year, so the derived values are cleared.
    for (int i = last_with_earnings + 1; i < kQuarterRows; ++i) {
        QuarterRow& row = rows[size_t(i)];
        row.annual_sum = row.quarter_growth = row.annual_growth = 0;
    }
    return rows;
}

void ring_statistics(const Store& store, EarningsFigures& figures) {
    const StockRecord& record = *store.cache.current_record;
    const Calendar& cal = store.calendar;
    int32_t low_price = kNoLowestPrice, high_price = 0;
    int32_t low_eps = kNoLowestEps, high_eps = kNoHighestEps;
    int32_t low_ratio = kNoLowestRatio, high_ratio = 0;
    for (int s = 0; s < kRingDays; ++s) {
        const int32_t p = record.close_cents(s);
        // A slot without a price is left out of all three searches, or it would pull the lowest
        // values down.
        if (p <= 0) continue;
        low_price = std::min(low_price, p);
        high_price = std::max(high_price, p);
        const SlotDay day = slot_year_day(cal, s);
        const int32_t e = eps_for_day(store, day.year, day.day);
        low_eps = std::min(low_eps, e);
        high_eps = std::max(high_eps, e);
        // Only positive earnings give a ratio, which also rules out a division by zero.
        if (e > 0) {
            const int32_t q = ratio(p, e);
            low_ratio = std::min(low_ratio, q);
            high_ratio = std::max(high_ratio, q);
        }
    }

    // A date position read from a damaged parameter file names no slot.
    const bool latest_in_ring = cal.latest_slot >= 0 && cal.latest_slot < kRingDays;
    figures.price = {low_price == kNoLowestPrice ? 0 : low_price, high_price,
                     latest_in_ring ? record.close_cents(cal.latest_slot) : 0};

    if (low_eps == kNoLowestEps) low_eps = 0;
    if (high_eps == kNoHighestEps) high_eps = 0;
    // A highest value of 0 counts as no earnings and clears the lowest as well. A range of losses
    // such as -50 to -20 is kept, since its highest is not 0.
    if (high_eps == 0) low_eps = 0;
    const int32_t current_eps = high_eps == 0 ? 0 : eps_for_day(store, cal.current_year, cal.current_day);
    figures.eps = {low_eps, high_eps, current_eps};

    // Without a day of positive earnings the lowest ratio still holds its starting value; the
    // highest, left at 0, tells so.
    if (high_eps == 0 || high_ratio == 0) low_ratio = high_ratio = 0;
    // Uses the last price and current earnings set above, so it has to come after them.
    figures.pe = {low_ratio, high_ratio, current_eps > 0 ? ratio(figures.price.last, current_eps) : 0};
}

EarningsFigures earnings_figures(const Store& store) {
    EarningsFigures figures;
    figures.quarters = quarter_rows(*store.cache.current_record);
    ring_statistics(store, figures);
    return figures;
}

// The sign is dropped and the text is cut to eight characters. 1234 becomes 00012.34 and then
// 12.34 after three blanks; 5 keeps the zero before the point and ends as 0.05 after four blanks.
std::string amount_text(int32_t value) {
    const int64_t v = std::llabs(int64_t(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5.5lld.%2.2lld", static_cast<long long>(v / 100),
                  static_cast<long long>(v % 100));
    for (int i = 0; i < 4 && buf[i] == '0'; ++i) buf[i] = ' ';
    return std::string(buf).substr(0, 8);
}

std::string percent_text(int32_t value) {
    char buf[16];
    // The sign is dropped here too: -25 gives 25% after one blank.
    std::snprintf(buf, sizeof buf, "%3d%%", std::abs(value));
    return buf;
}

const char* month_text(int month) {
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Any other number gives three blanks, as wide as a month name.
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "   ";
}

}  // namespace zqt
