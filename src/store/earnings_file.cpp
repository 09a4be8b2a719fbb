#include "store/store_services.h"

namespace zqt {

void apply_earnings_file(Store&) {}  // placeholder until implemented

}  // namespace zqt

#include "store/earnings.h"

namespace zqt {
int16_t eps_for_day(const Store&, int, int) { return 0; }  // placeholder until implemented
std::string notes_file_name(const Store&, const StockRecord&) { return {}; }
}  // namespace zqt
