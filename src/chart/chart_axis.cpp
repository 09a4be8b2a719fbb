// The text rows under the plot: the day and date of every tick, and the
// stock's name, symbol and price.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "chart/chart_parts.h"
#include "store/calendar.h"
#include "store/constants.h"

namespace zqt::chart_parts {

namespace {

// strnlen stops at the field's size, so a field filled to its last byte without a NUL is not read
// past its end.
std::string field_text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The latest slot, or the one before it when it holds neither price nor volume.
int price_slot(const Calendar& cal, const StockRecord& r) {
    // The clamp keeps the index inside the ring. The step back happens once at most and wraps from
    // slot 0 to the last slot; the slot it reaches may be empty too.
    int slot = std::clamp<int>(cal.latest_slot, 0, kRingDays - 1);
    if (r.price_dollars[slot] == 0 && r.volume_cents[slot] == 0)
        slot = slot == 0 ? kRingDays - 1 : slot - 1;
    return slot;
}

int32_t text_width(const ws::PresentationSpace& ps, const std::string& text) {
    const ws::TextBox tb = ps.text_box(text);
    return tb.top_right.x - tb.top_left.x;
}

}  // namespace

void draw_stock_line(Program& program, ws::PresentationSpace& ps, const Frame& f, const Paint& paint,
                     const ChartFont& font) {
    const Store& store = program.store;
    const StockRecord& record = *store.cache.current_record;
    // y grows upward from the bottom edge. With height 480 and em height 12, y0 is 480 - 420 - 12
    // - 6 = 42 and this row lands at 18. With height 260, y0 is 15, less than two em heights, so
    // the row is put at 1.
    const int32_t y0 = f.height - 420 * f.height / 480 - font.em_height - 6;
    const int32_t y = y0 < 2 * font.em_height ? 1 : y0 - 2 * font.em_height;
    const int32_t x = f.x(72) + 2;

    ps.set_colour(paint.element(kSymbol));
    ps.text_at({x + 50 * font.char_width, y}, field_text(record.name, sizeof record.name));
    // A table that uses no stock still gets the name, but neither symbol nor price.
    if (!program.engine.table_uses_stock) return;

    const int slot = price_slot(store.calendar, record);
    char price[48];
    // The last two decimal digits of volume_cents are the cents and the rest is the volume: 45
    // dollars with 1234507 prints as $45.07.
    std::snprintf(price, sizeof price, "PRICE = $%d.%2.2d", int(record.price_dollars[slot]),
                  int(record.volume_cents[slot] % 100));
    ps.text_at({x, y}, "STOCK = " + field_text(record.symbol, sizeof record.symbol));
    ps.text_at({x + 25 * font.char_width, y}, price);
    // On screen the captions are printed again over the same text in the label colour, so only the
    // values keep the symbol colour. In print one pass is enough.
    if (paint.printing()) return;
    ps.set_colour(paint.element(kLabel));
    ps.text_at({x, y}, "STOCK =");
    ps.text_at({x + 25 * font.char_width, y}, "PRICE =");
}

void draw_day_axis(Program& program, const ChartState& chart, ws::PresentationSpace& ps, const Frame& f,
                   const Paint& paint, const ChartFont& font) {
    Store& store = program.store;
    const int32_t days = range_days(store);
    const int32_t y0 = f.height - 420 * f.height / 480 - font.em_height - 6;
    // The slot just before the first day shown, wrapped round the ring when the range reaches back
    // past slot 0.
    int32_t first = store.calendar.latest_slot - days;
    if (first < 0) first += kRingDays;

    const bool full = chart.layout.full_width;
    const int copies = full ? 1 : 2;
    // Left to right along each row: a label that would come closer than half
    // a character to the one before it (a narrow window, the held-in last
    // tick, the seam of the two halves) is left out; touching labels read as
    // one ("11/1212/18").
    struct Row {
        // The lowest value lets the first label of a row through, and adding half a character
        // width to it cannot overflow.
        int32_t end = std::numeric_limits<int32_t>::min();
    };
    Row day_row;
    Row date_row;
    const auto draw_label = [&](Row& row, int32_t colour, ws::Point at, const char* text, int32_t width) {
        // A label that is left out does not move row.end, so the next one is measured against the
        // last label really drawn.
        if (at.x < row.end + font.char_width / 2) return;
        ps.set_colour(colour);
        ps.text_at(at, text);
        row.end = at.x + width;
    };
    for (int c = 0; c < copies; ++c) {
        for (int k = 0; k <= 10; ++k) {
            if (!full && k % 2 != 0) continue;
            // Labels are slot numbers counted from 1. With latest slot 300 and 260 days, first is
            // 40: k = 0 gives 42, the first day shown, k = 5 gives 171 and k = 10 gives 301, which
            // is slot 300 again.
            int32_t label = first + k * days / 10 + 1 + (k == 0 ? 1 : 0);
            if (label > kRingDays) label -= kRingDays;
            const SlotDay sd = slot_year_day(store.calendar, label - 1);
            const CalendarDate date = calendar_date(store, false, sd.day, sd.year);
            char day_text[16];
            char date_text[16];
            std::snprintf(day_text, sizeof day_text, "%d", int(label));
            std::snprintf(date_text, sizeof date_text, "%d/%2.2d", int(date.month), int(date.day));

            // Full width runs from 72 to 592 in steps of 52. Each half uses even k only, so it
            // steps by 52 too: 72 to 332, then 332 to 592.
            const int32_t tick = (full ? 72 + 52 * k : 72 + 26 * k) + 260 * c;
            int32_t day_x = f.x(tick - 8);
            int32_t date_x = f.x(tick - 16);
            const int32_t day_width = text_width(ps, day_text);
            const int32_t date_width = text_width(ps, date_text);
            // The last labels are pulled left so that they end by units 615 and 599; in the left
            // half they already lie well short of that.
            if (k == 10) {
                day_x = std::min(day_x, f.x(615) - day_width);
                date_x = std::min(date_x, f.x(599) - date_width);
            }
            draw_label(day_row, paint.element(kDay), {day_x, y0 - font.em_height}, day_text, day_width);
            draw_label(date_row, paint.element(kDate), {date_x, y0}, date_text, date_width);
        }
    }
}

}  // namespace zqt::chart_parts
