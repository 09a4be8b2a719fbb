#pragma once
// Print Graph: the chart as shown, one page on the default printer, black on
// white, at the window's pixel size, in a document named "ZQTPr".
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "chart/chart_state.h"
#include "shell/program.h"
#include "winsys/winsys.h"

namespace zqt {

inline constexpr const char* kPrintDocumentName = "ZQTPr";

// Opens the one-page document on the default printer, or gives nothing when
// there is none (then nothing is printed). Tests inject their own.
using PrinterOpener = std::function<std::unique_ptr<ws::PrintJob>(std::string_view document,
                                                                  int32_t page_cx, int32_t page_cy)>;
PrinterOpener default_printer_opener();

// Prints the chart with the layout and values already computed, then, in
// every case, sets the redraw request to 0 and invalidates the chart window
// (when there is one) so that the screen is drawn again. No message is shown
// on any failure. Returns whether a page was sent.
bool print_chart(Program& program, ChartState& chart, const PrinterOpener& open = default_printer_opener());

}  // namespace zqt
