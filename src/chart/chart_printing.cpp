#include "chart/chart_printing.h"

#include "chart/chart_drawing.h"

namespace zqt {

PrinterOpener default_printer_opener() {
    return [](std::string_view document, int32_t cx, int32_t cy) {
        return ws::open_print_job(document, cx, cy);
    };
}

bool print_chart(Program& program, ChartState& chart, const PrinterOpener& open) {
    bool printed = false;
    const int32_t w = program.store.saved.client_width;
    const int32_t h = program.store.saved.client_height;
    // The page is a little larger than the window; the drawing uses the
    // window's client size, so the page carries an image of the same size.
    if (std::unique_ptr<ws::PrintJob> job = open ? open(kPrintDocumentName, w + 100, h + 50) : nullptr) {
        ws::PresentationSpace& ps = job->ps();
        draw_chart(program, chart, ps, ChartSurface::kPrinter);
        ps.delete_set_id(1);
        job->end();
        printed = true;
    }
    chart.redraw_request = RedrawRequest::kFullRebuild;
    if (program.shell.client != ws::NO_WINDOW && ws::is_window(program.shell.client))
        ws::invalidate(program.shell.client, false);
    return printed;
}

}  // namespace zqt
