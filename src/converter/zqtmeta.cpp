#include "converter/zqtmeta.h"

namespace zqt {
int zqtmeta_main(int, char**) { return 0; }  // placeholder until implemented
}
