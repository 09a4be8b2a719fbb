/*
 * Adjusts the screen's price and volume buffers for a split or a distribution, from the oldest day
 * in row 0 up to and including the current row. Both commands ask whether changes are allowed,
 * preset the dialog's texts, run it, raise data_changed, change the buffers and refill the list.
 * The stock record is not touched here; store_history copies the buffers into it later, and only
 * while data_changed is raised.
 */
#include <algorithm>
#include <cstdio>

#include "maintenance/historical_data_parts.h"
#include "shell/zqt_dlg.h"
#include "store/constants.h"

namespace zqt {

namespace {

// What the split fields read back: two characters and the terminating zero.
constexpr int16_t kSplitFieldSize = 3;
constexpr int32_t kPresetSplitShares = 2;
constexpr int32_t kPresetForShares = 1;
constexpr int32_t kPresetDistribution = 500;  // $5.00

// A current row outside the list is moved to its nearest end, so at least row 0 is adjusted.
int last_adjusted_row(const HistoricalDataState& state) {
    return std::clamp<int>(state.current_row, 0, kEntryRows - 1);
}

// price x n / d with the product in 64 bits, kept as the 32-bit value it is.
int32_t scaled(int32_t value, int32_t n, int32_t d) { return int32_t(int64_t(value) * n / d); }

}  // namespace

// Reads at most two characters. A blank shifts like the digit 0, so " 2" is 2 but "2 " is 20; an
// empty text gives 0, which split_history turns down.
std::optional<int32_t> parse_split_field(std::string_view text) {
    int32_t value = 0;
    for (size_t i = 0; i < text.size() && i < 2; ++i) {
        const char c = text[i];
        if (c == '\0') break;
        if (c == ' ') value *= 10;
        else if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
        else return std::nullopt;
    }
    return value;
}

// For 2-for-1, a is 2 and b is 1: a price of 5000 becomes 2500 and a volume of 300 becomes 600.
// Division drops the remainder, so 3-for-2 turns 1001 into 667, and the reverse split need not
// restore the old figures.
void apply_split(std::vector<int32_t>& price, std::vector<int32_t>& volume, int last_row, int32_t a,
                 int32_t b) {
    for (int row = 0; row <= last_row && row < kEntryRows; ++row) {
        int32_t& p = price[size_t(row)];
        int32_t& v = volume[size_t(row)];
        if (p != NO_VALUE) p = scaled(p, b, a);
        if (v != NO_VALUE) v = scaled(v, a, b);
    }
}

// With d = 500 a price of 1200 becomes 700, while 300 stops at 0. Volumes stay as they are.
void apply_distribution(std::vector<int32_t>& price, int last_row, int32_t d) {
    for (int row = 0; row <= last_row && row < kEntryRows; ++row) {
        int32_t& p = price[size_t(row)];
        p = std::max<int32_t>(p - d, 0);
    }
}

void split_history(Program& program, HistoricalDataState& state, ws::Window client) {
    if (!data_modification_allowed(program, client)) return;
    DialogState& d = program.dialog;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2.2d", int(kPresetSplitShares));
    d.text_buffer = buf;
    std::snprintf(buf, sizeof buf, "%2.2d", int(kPresetForShares));
    d.second_text = buf;
    d.dialog_kind = kSplitKind;
    d.request.first_field_id = kEntryFirstField;
    d.request.first_field_size = kSplitFieldSize;
    d.request.second_field_id = kEntrySecondField;
    d.request.second_field_size = kSplitFieldSize;
    if (!run_modal_dialog(program, kSplitDialog)) return;
    // Raised once the dialog is accepted, before the fields are checked, so it stays raised even
    // when the split is then refused.
    program.store.data_changed = 1;

    // A split of or for no shares, or fields that are not numbers, would
    // divide by zero or wipe the history: the adjustment is not made.
    const std::optional<int32_t> a = parse_split_field(d.text_buffer);
    const std::optional<int32_t> b = parse_split_field(d.second_text);
    if (!a || !b || *a == 0 || *b == 0) return;
    apply_split(state.entered_price, state.entered_volume, last_adjusted_row(state), *a, *b);
    fill_history_rows(program, state, client);
}

void distribute_history(Program& program, HistoricalDataState& state, ws::Window client) {
    if (!data_modification_allowed(program, client)) return;
    DialogState& d = program.dialog;
    d.text_buffer = price_entry_text(kPresetDistribution);
    d.dialog_kind = kDistributionKind;
    d.request.first_field_id = kEntryFirstField;
    d.request.first_field_size = kEntryFieldSize;
    if (!run_modal_dialog(program, kDistributionDialog)) return;
    program.store.data_changed = 1;

    // The dialog's text is turned into hundredths, the unit of the price buffer.
    apply_distribution(state.entered_price, last_adjusted_row(state), parse_entered_price(d.text_buffer));
    fill_history_rows(program, state, client);
}

}  // namespace zqt
