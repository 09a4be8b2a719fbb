#pragma once
// The FunctionType table: for every function code 0..199 its display name,
// its button in dialog 17 "Select Function Type", the function that computes
// it and how the driver treats it. Read by compute_table and by the column
// editor.
#include <cstdint>
#include <string>

#include "engine/column_function.h"

namespace zqt {

inline constexpr int kFunctionCodes = 200;
inline constexpr int kFunctionNames = 43;
inline constexpr int kFunctionNameBytes = 24;   // 23 characters blank padded + NUL
inline constexpr int kFunctionButtonBase = 9;   // button id = name index + 9

// What the driver does with a column of this code besides running `compute`.
enum class DriverRole : int8_t {
    kUnlisted,    // computes nothing; the row keeps its contents, statistics taken again
    kEndsTable,   // NULL: row set to zero and the pass ends
    kNotes,       // row set to zero, no smoothing, no statistics
    kComputed,    // `compute` fills the row
};

enum class UsesStock : int8_t {
    kNever,
    kAlways,
    kUnlessIndexParameter,   // sets table_uses_stock unless p3 = 1
};

struct FunctionInfo {
    int16_t code;
    int16_t name_index;
    DriverRole role;
    ColumnFunction compute;   // only for kComputed
    bool smoothed;
    int16_t smoothing_divisor;   // the moving average time is divided by this first
    UsesStock uses_stock;
};

// The entry of a code; a code outside 0..199 reads as an unlisted code.
const FunctionInfo& function_info(int code);

// Name index of a code (1, "NULL", for unlisted codes).
int16_t function_name_index(int code);
// The 24-byte display name field of a name index 0..42 (blank padded, NUL at 23).
const char* function_name_field(int name_index);
// The display name of a code without its trailing blanks.
std::string function_name(int code);
// The lowest code whose name index is `name_index`, -1 when none.
int16_t lowest_code_of_name(int name_index);

// Dialog 17: the button of a code, and the text of button id 10..51 ("" for
// any other id).
inline int16_t function_button_id(int code) { return int16_t(function_name_index(code) + kFunctionButtonBase); }
const char* function_button_text(int button_id);
// The code the editor stores for a chosen button: the lowest code whose name
// index is button id - 9 (-1 when none).
inline int16_t code_of_button(int button_id) { return lowest_code_of_name(button_id - kFunctionButtonBase); }

}  // namespace zqt
