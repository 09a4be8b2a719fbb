#include "store/store_services.h"

namespace zqt {

void read_start_list(Store&) {}  // placeholder until implemented

}  // namespace zqt
