#pragma once
// The file services behind file_service, one function each. Callers use
// file_service; these are declared for the dispatcher and for tests.
#include "store/store.h"

namespace zqt {

void read_start_list(Store& store);       // 10
void read_parameter_file(Store& store);   // 11 (with the configuration echo)
void write_parameter_file(Store& store);  // 21
void read_colour_file(Store& store);      // 12
void write_colour_file(Store& store);     // 22
void read_palette_file(Store& store);     // 18
void resolve_colours(Store& store);       // the 32 slots against 16 colours or the palette
void read_table_file(Store& store);       // 13
void write_table_file(Store& store);      // 23
void clear_tables(Store& store);          // cleared tables, sized by the settings
void apply_earnings_file(Store& store);   // 14
void load_cache_window(Store& store);     // 15
void move_cache_window(Store& store);     // 16
void load_index_record(Store& store);     // 17
void write_current_stock(Store& store);   // 25
// Fills symbol_table for the window holding work_stock (used by 15, 16, set_symbol_key).
void read_stock_list(Store& store);

}  // namespace zqt
