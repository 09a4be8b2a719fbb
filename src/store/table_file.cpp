#include "store/store_services.h"

namespace zqt {

void read_table_file(Store&) {}  // placeholder until implemented
void write_table_file(Store&) {}  // placeholder until implemented
void clear_tables(Store&) {}  // placeholder until implemented

}  // namespace zqt
