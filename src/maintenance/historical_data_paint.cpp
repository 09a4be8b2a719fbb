/*
 * Paints the historical data screen by handing the shared entry screen painter a callback for the
 * heading texts. When that painter returns true, the dialog for changing a value is opened
 * straight after the painting.
 */
#include <cstdio>
#include <string>

#include "maintenance/historical_data_parts.h"

namespace zqt {

namespace {

// The centre panel's boxes end here (frame units).
constexpr int32_t kCentreOuterRight = 445;
constexpr int32_t kCentreInnerRight = 440;
// Characters drawn of the name line.
constexpr size_t kNameLineLength = 12;

}  // namespace

void paint_historical_data(Program& program, HistoricalDataState& state, ws::Window client) {
    const auto texts = [&program](ws::PresentationSpace& ps, const EntryPanelPlaces& at, int32_t cw) {
        const StockCache& cache = program.store.cache;
        char buf[40];
        std::snprintf(buf, sizeof buf, "SYMBOL : %4.4d", int(cache.current_stock));
        const std::string number = buf;
        std::snprintf(buf, sizeof buf, "NAME : %s", cache.symbol_key);
        // "NAME : " takes seven of the twelve characters, so a longer symbol is cut to five.
        const std::string name = std::string(buf).substr(0, kNameLineLength);
        for (const int32_t xc : {at.left_centre, at.right_centre}) {
            ps.text_at({xc - 8 * cw, at.lower}, number);
            ps.text_at({xc - 8 * cw, at.upper}, name);
        }
        ps.text_at({at.centre_centre - 6 * cw, at.lower}, "TWO YEARS");
    };
    // The dialog call stays outside the callback, so it runs only after paint_entry_screen has
    // returned.
    if (paint_entry_screen(program, state, historical_data_shape(), client, kCentreOuterRight,
                           kCentreInnerRight, texts))
        modify_history_value(program, state, client);
}

}  // namespace zqt
