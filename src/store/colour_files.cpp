#include "store/store_services.h"

namespace zqt {

void read_colour_file(Store&) {}  // placeholder until implemented
void write_colour_file(Store&) {}  // placeholder until implemented
void read_palette_file(Store&) {}  // placeholder until implemented
void resolve_colours(Store&) {}  // placeholder until implemented

}  // namespace zqt
