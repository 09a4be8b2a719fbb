/*
 * Does a redraw request's work by falling through a switch, so a request for more also does the
 * work of the cases below it. The values have to be computed before scaling, because scale_chart
 * reads each graph's minimum and maximum from the rows compute_table fills.
 */
#include "chart/chart_cycle.h"

#include "chart/chart_drawing.h"
#include "engine/compute_table.h"
#include "store/stock_cache.h"

namespace zqt {

void compute_chart_values(Program& program) {
    Store& store = program.store;
    if (store.cache.loaded_stock != store.cache.current_stock)
        select_stock(store, store.cache.current_stock);
    program.engine.table_uses_stock = 0;
    compute_table(store, program.engine);
    // Later steps, such as the stock line, expect the shown stock.
    if (store.cache.loaded_stock != store.cache.current_stock)
        select_stock(store, store.cache.current_stock);
}

void prepare_chart(Program& program, ChartState& chart, RedrawRequest request) {
    switch (request) {
    case RedrawRequest::kFullRebuild:
        chart.plot_offset = 0;
        chart.plot_height = 420;
        [[fallthrough]];
    case RedrawRequest::kNewLayout: place_chart(program.store, chart); [[fallthrough]];
    case RedrawRequest::kNewSymbol:
        compute_chart_values(program);
        scale_chart(program.store, program.engine, chart);
        break;
    default: break;
    }
}

}  // namespace zqt
