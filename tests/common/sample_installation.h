#pragma once
// A small native installation laid out byte by byte in a scratch directory:
// three stocks (AAA, BBB, CCC) with a quote on every slot, the newest Friday
// 18 December 2026 (year 26, trading day 249, slot 249), and two tables:
// 1 "PRICE AND VOLUME" by day, 2 "LAST PRICES" by stock.
#include <array>
#include <string>

#include "common/native_writer.h"
#include "common/test_support.h"

namespace zqt::test {

void lay_out_installation(const ScratchDir& dir);
// A column line of the table file.
std::string table_column_line(std::array<int, 9> p, const std::string& name);
std::string blank_padded(const std::string& s, size_t n);
// The market index file as the start-up leaves it on the installation's
// newest day: stamped with that day, so it is not computed again.
NativeStock index_stamped_on_newest_day();

}  // namespace zqt::test
