#include "store/store_services.h"

namespace zqt {

void read_parameter_file(Store&) {}  // placeholder until implemented
void write_parameter_file(Store&) {}  // placeholder until implemented

}  // namespace zqt
