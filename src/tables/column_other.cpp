// OTHER: the function parameters of a column, asked by its code.
#include <algorithm>

#include "engine/function_table.h"
#include "shell/dialog_kind.h"
#include "tables/column_editor_parts.h"
#include "tables/column_parameters.h"

namespace zqt {

namespace {

constexpr int16_t kConstantDisplay = 15;  // template 27 shows the constant there
constexpr int16_t kSymbolUpperText = 10;
constexpr int16_t kOtherSymbolButton = 11;

int16_t id(DialogId dialog) { return template_number(dialog); }

// A radio dialog whose button becomes a parameter.
void radio_parameter(Program& program, DialogId dialog, int16_t& parameter, int16_t last_button) {
    parameter =
        int16_t(ask_radio(program, id(dialog), kOtherRadioKind, radio_value(parameter, last_button)) - 10);
}

void period_parameter(Program& program, DialogId dialog, int16_t& parameter, int16_t longest) {
    parameter = ask_steps(program, id(dialog),
                          SteppingRequest{kDaysKind, std::min(parameter, longest), 0, longest, 9});
}

// The period and then the offset of a day window.
void window_steps(Program& program, DialogId period_dialog, DialogId offset_dialog, int16_t& start,
                  int16_t& end) {
    const int16_t period =
        ask_steps(program, id(period_dialog),
                  SteppingRequest{kDaysKind, window_period_value(start, end), 1, kWindowBias, 9});
    set_window_period(start, end, period);
    const int16_t offset =
        ask_steps(program, id(offset_dialog),
                  SteppingRequest{kDaysKind, window_offset_value(end), 0, kWindowBias, 9});
    set_window_offset(start, end, offset);
}

int16_t columns_per_table(const Program& program) { return program.store.settings.columns_per_table; }

int16_t operand_column(Program& program, DialogId dialog, int16_t parameter) {
    const int16_t columns = columns_per_table(program);
    return ask_steps(program, id(dialog),
                     SteppingRequest{kColumnKind, parameter > columns ? int16_t(0) : parameter, 0, columns,
                                     4});
}

// Column math's operand B constant: dollars and cents.
void constant_parameter(Program& program, DialogId dialog, int16_t& dollars_field, int16_t& cents_field) {
    const int32_t dollars = std::clamp<int32_t>(dollars_field, 0, 300);
    const int32_t cents = std::clamp<int32_t>(cents_field, 0, 99);
    const int16_t constant = ask_steps(program, id(dialog),
                                       SteppingRequest{kConstantKind, int16_t(dollars * 100 + cents), 0,
                                                       30000, 100, kConstantDisplay});
    dollars_field = int16_t(constant / 100);
    cents_field = int16_t(constant % 100);
}

int16_t source_column(Program& program, DialogId dialog, int16_t parameter) {
    const int16_t columns = columns_per_table(program);
    const int16_t column = parameter < 1 || parameter > columns ? int16_t(1) : parameter;
    return ask_steps(program, id(dialog), SteppingRequest{kColumnKind, column, 1, columns, 4});
}

// A column stored counted from 0.
int16_t change_column(Program& program, DialogId dialog, int16_t parameter) {
    const int16_t columns = columns_per_table(program);
    const int32_t shown = int32_t(parameter) + 1;
    // This dialog names no big step: << and >> keep the step of the dialog
    // before it.
    const int16_t column =
        ask_steps(program, id(dialog),
                  SteppingRequest{kColumnKind, shown > columns ? int16_t(0) : int16_t(shown), 1, columns});
    return int16_t(column - 1);
}

// The stock the column reads: 0 for the current stock, k + 1 for stock k.
void symbol_choice(Program& program, DialogId choice_dialog, DialogId symbol_dialog, int16_t& parameter) {
    const int16_t button = ask_radio(program, id(choice_dialog), kOtherRadioKind,
                                     parameter == 0 ? int16_t(10) : kOtherSymbolButton);
    if (button == 10) {
        parameter = 0;
        return;
    }
    if (button != kOtherSymbolButton) return;
    const StockCache& cache = program.store.cache;
    int16_t stock = int16_t(parameter - 1);
    if (stock < 0) stock = 0;
    if (stock > cache.stock_count) stock = cache.stock_count;
    program.dialog.request.upper_text_id = kSymbolUpperText;
    // Each step selects the stock shown, which thereby becomes the current stock.
    const int16_t chosen =
        ask_steps(program, id(symbol_dialog),
                  SteppingRequest{kSelectSymbolKind, stock, 0, int16_t(cache.stock_count + 1), 4});
    parameter = int16_t(chosen + 1);
}

void ask_parameter(Program& program, ColumnDef& def, const Parameter& p) {
    int16_t& field = def.param(p.field);
    switch (p.meaning) {
    case ParameterMeaning::kValueType:
    case ParameterMeaning::kMathType:
    case ParameterMeaning::kChangeType:
    case ParameterMeaning::kAbsoluteValue: radio_parameter(program, p.dialog, field, p.maximum); break;
    case ParameterMeaning::kWindow:
        window_steps(program, p.dialog, p.second_dialog, field, def.param(p.second_field));
        break;
    case ParameterMeaning::kSymbol: symbol_choice(program, p.dialog, p.second_dialog, field); break;
    case ParameterMeaning::kPeriod: period_parameter(program, p.dialog, field, p.maximum); break;
    case ParameterMeaning::kSourceColumn: field = source_column(program, p.dialog, field); break;
    case ParameterMeaning::kChangeColumn: field = change_column(program, p.dialog, field); break;
    case ParameterMeaning::kOperandColumn: field = operand_column(program, p.dialog, field); break;
    case ParameterMeaning::kConstant:
        constant_parameter(program, p.dialog, field, def.param(p.second_field));
        break;
    }
}

}  // namespace

bool parameter_asked(const Parameter& p, const ColumnDef& def) {
    constexpr int16_t kLastColumnMath = 3;  // math types above this take a constant
    switch (p.when) {
    case AskedWhen::kAlways: return true;
    case AskedWhen::kMathOnColumns: return def.p5 <= kLastColumnMath;
    case AskedWhen::kMathWithConstant: return def.p5 > kLastColumnMath;
    }
    return true;
}

// The dialogs ask in turn into a copy of the column: a Cancel or Escape in
// any of them skips the rest and leaves the column as it was.
bool edit_other(Program& program, ColumnEditorState& state) {
    ColumnDef* edited = edited_definition(program, state);
    if (!edited) return false;
    ColumnDef copy = *edited;
    ColumnDef* def = &copy;
    const FunctionInfo& f = function_info(def->p0);
    program.dialog.dialog_kind = kOtherRadioKind;
    for (const Parameter& p : f.parameters)
        if (parameter_asked(p, *def)) ask_parameter(program, *def, p);
    program.dialog.dialog_kind = 0;
    if (program.dialog.cancelled) return false;
    *edited = copy;
    return !f.chain_ends_after_other;
}

}  // namespace zqt
