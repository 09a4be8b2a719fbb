#include "store/calendar_anchors.h"

namespace zqt {

void compute_calendar_anchors(Calendar&) {}  // placeholder until implemented

}  // namespace zqt
