#include "engine/report.h"

namespace zqt {
int zqt_report_main(int, char**) { return 0; }  // placeholder until implemented
}
