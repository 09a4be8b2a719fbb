// OTHER: the function parameters of a column, asked by its code.
#include <algorithm>

#include "tables/column_editor_parts.h"
#include "tables/column_parameters.h"

namespace zqt {

namespace {

enum OtherDialog : int16_t {
    kSelectSymbol = 4,
    kAbsoluteValue = 22,
    kColumnMathType = 24,
    kOperandA = 25,
    kOperandB = 26,
    kOperandConstant = 27,
    kValueType = 28,
    kTimePeriod = 29,
    kTimeOffset = 30,
    kSymbolChoice = 31,
    kValueType1 = 33,
    kTimePeriod1 = 34,
    kTimeOffset1 = 35,
    kValueType2 = 36,
    kTimePeriod2 = 37,
    kTimeOffset2 = 38,
    kSelectColumn = 39,
    kColumnChangeType = 40,
};

constexpr int16_t kOtherRadioKind = 9;
constexpr int16_t kDaysKind = 105;
constexpr int16_t kColumnKind = 109;
constexpr int16_t kConstantKind = 129;
constexpr int16_t kSymbolKind = 197;

constexpr int16_t kLongestPeriod = 520;
constexpr int16_t kConstantDisplay = 15;   // template 27 shows the constant there
constexpr int16_t kSymbolUpperText = 10;
constexpr int16_t kOtherSymbolButton = 11;

int16_t radio(Program& program, int16_t template_id, int16_t parameter, int16_t last_button) {
    return ask_radio(program, template_id, kOtherRadioKind, radio_value(parameter, last_button));
}

// A radio dialog whose button becomes a parameter.
void radio_parameter(Program& program, int16_t template_id, int16_t& parameter, int16_t last_button) {
    parameter = int16_t(radio(program, template_id, parameter, last_button) - 10);
}

void period_parameter(Program& program, int16_t template_id, int16_t& parameter) {
    parameter = ask_steps(program, template_id,
                          SteppingRequest{kDaysKind, std::min(parameter, kLongestPeriod), 0,
                                          kLongestPeriod, 9});
}

// The period and then the offset of a day window.
void window_steps(Program& program, int16_t period_dialog, int16_t offset_dialog, int16_t& start,
                  int16_t& end) {
    const int16_t period = ask_steps(
        program, period_dialog,
        SteppingRequest{kDaysKind, window_period_value(start, end), 1, kWindowBias, 9});
    set_window_period(start, end, period);
    const int16_t offset = ask_steps(
        program, offset_dialog, SteppingRequest{kDaysKind, window_offset_value(end), 0, kWindowBias, 9});
    set_window_offset(start, end, offset);
}

int16_t operand_column(Program& program, int16_t template_id, int16_t parameter) {
    const int16_t columns = program.store.settings.columns_per_table;
    return ask_steps(program, template_id,
                     SteppingRequest{kColumnKind, parameter > columns ? int16_t(0) : parameter, 0,
                                     columns, 4});
}

void column_math(Program& program, ColumnDef& def) {
    radio_parameter(program, kColumnMathType, def.p5, 17);
    def.p6 = operand_column(program, kOperandA, def.p6);
    if (def.p5 > 3) {
        const int32_t dollars = std::clamp<int32_t>(def.p7, 0, 300);
        const int32_t cents = std::clamp<int32_t>(def.p4, 0, 99);
        const int16_t constant = ask_steps(
            program, kOperandConstant,
            SteppingRequest{kConstantKind, int16_t(dollars * 100 + cents), 0, 30000, 100,
                            kConstantDisplay});
        def.p7 = int16_t(constant / 100);
        def.p4 = int16_t(constant % 100);
    } else {
        def.p7 = operand_column(program, kOperandB, def.p7);
    }
}

// Codes 30 and 51 to 53: a source column counted from 1 and a period.
void column_and_period(Program& program, ColumnDef& def) {
    const int16_t columns = program.store.settings.columns_per_table;
    const int16_t column = def.p6 < 1 || def.p6 > columns ? int16_t(1) : def.p6;
    def.p6 = ask_steps(program, kSelectColumn, SteppingRequest{kColumnKind, column, 1, columns, 4});
    period_parameter(program, kTimePeriod, def.p3);
    if (def.p0 == 53) period_parameter(program, kTimePeriod2, def.p7);
}

// Codes 41 to 44 and 50: a source column counted from 0, the change type,
// and a period or the absolute-value choice.
void column_change(Program& program, ColumnDef& def) {
    const int16_t columns = program.store.settings.columns_per_table;
    const int32_t shown = int32_t(def.p5) + 1;
    // This dialog names no big step: << and >> keep the step of the dialog
    // before it.
    const int16_t column = ask_steps(
        program, kSelectColumn,
        SteppingRequest{kColumnKind, shown > columns ? int16_t(0) : int16_t(shown), 1, columns});
    def.p5 = int16_t(column - 1);
    radio_parameter(program, kColumnChangeType, def.p6, 15);
    if (def.p0 == 50)
        period_parameter(program, kTimePeriod, def.p7);
    else
        radio_parameter(program, kAbsoluteValue, def.p7, 11);
}

void comparison(Program& program, ColumnDef& def) {
    radio_parameter(program, kValueType1, def.p5, 12);
    window_steps(program, kTimePeriod1, kTimeOffset1, def.p6, def.p7);
    radio_parameter(program, kValueType2, def.p2, 12);
    window_steps(program, kTimePeriod2, kTimeOffset2, def.p3, def.p4);
}

// The stock the column reads: 0 for the current stock, k + 1 for stock k.
void symbol_choice(Program& program, ColumnDef& def) {
    const int16_t button = ask_radio(program, kSymbolChoice, kOtherRadioKind,
                                     def.p3 == 0 ? int16_t(10) : kOtherSymbolButton);
    if (button == 10) {
        def.p3 = 0;
        return;
    }
    if (button != kOtherSymbolButton) return;
    const StockCache& cache = program.store.cache;
    int16_t stock = int16_t(def.p3 - 1);
    if (stock < 0) stock = 0;
    if (stock > cache.stock_count) stock = cache.stock_count;
    program.dialog.request.second_limit = kSymbolUpperText;
    // Each step selects the stock shown, which thereby becomes the current stock.
    const int16_t chosen = ask_steps(
        program, kSelectSymbol,
        SteppingRequest{kSymbolKind, stock, 0, int16_t(cache.stock_count + 1), 4});
    def.p3 = int16_t(chosen + 1);
}

void stock_series(Program& program, ColumnDef& def) {
    radio_parameter(program, kValueType, def.p5, 12);
    window_steps(program, kTimePeriod, kTimeOffset, def.p6, def.p7);
    if (def.p0 < 22 || def.p0 > 25) symbol_choice(program, def);
}

}  // namespace

bool edit_other(Program& program, ColumnEditorState& state) {
    ColumnDef* def = edited_definition(program, state);
    if (!def) return false;
    program.dialog.dialog_kind = kOtherRadioKind;
    switch (def->p0) {
    case 40: column_math(program, *def); break;
    case 30: case 51: case 52: case 53: column_and_period(program, *def); break;
    case 121: case 150: case 151: case 152: case 153:
        period_parameter(program, kTimePeriod, def->p6);
        period_parameter(program, kTimePeriod2, def->p3);
        break;
    case 54: case 110: case 120: case 140: case 161: period_parameter(program, kTimePeriod, def->p3); break;
    case 41: case 42: case 43: case 44: case 50: column_change(program, *def); break;
    case 31: case 80: case 81: case 82: case 83: case 85:
    case 100: case 101: case 102: case 103: break;
    case 180: case 181: case 182: case 183: comparison(program, *def); break;
    default: stock_series(program, *def); break;
    }
    program.dialog.dialog_kind = 0;
    return !chain_ends_after_other(def->p0);
}

}  // namespace zqt
