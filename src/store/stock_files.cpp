#include "store/store_services.h"

namespace zqt {

void load_cache_window(Store&) {}  // placeholder until implemented
void move_cache_window(Store&) {}  // placeholder until implemented
void load_index_record(Store&) {}  // placeholder until implemented
void write_current_stock(Store&) {}  // placeholder until implemented
void read_stock_list(Store&) {}  // placeholder until implemented

}  // namespace zqt
