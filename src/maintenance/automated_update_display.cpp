// The automated update screen's drawing: the Courier font sized to the
// client, the message lines that scroll down the window and the counter
// panel at the bottom.
#include <algorithm>
#include <cstdio>

#include "maintenance/automated_update_parts.h"
#include "shell/title_layout.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int32_t kUpdateFont = 1;
constexpr const char* kMeasureText = "RRRRR22222SSSSS55555KKKKK888884444";
constexpr const char* kMarker =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";

// Scales a box so that text measured at one size comes out at the target size: box 100, target 285
// and measured 300 give 95. The product is formed in 64 bits because a 16.16 box times a width can
// exceed 32. A measurement of 0 leaves the box unchanged.
int32_t scaled(int32_t box, int64_t target, int64_t measured) {
    return measured > 0 ? int32_t(int64_t(box) * target / measured) : box;
}

}  // namespace

UpdateScreenView::UpdateScreenView(AutomatedUpdateState& state, ws::Window client,
                                   ws::PresentationSpace* ps)
    : state_(state), display_(state.display), client_(client), ps_(ps) {}

// Both mixes are Overpaint so that new text covers what stood at the same place; the counters and
// the rewritten message line depend on it.
void UpdateScreenView::select_font() {
    if (!ps_) return;
    ps_->create_logical_font(kUpdateFont, "Courier");
    ps_->set_char_set(kUpdateFont);
    ps_->set_char_box(display_.box_width, display_.box_height);
    ps_->set_colour(CLR_WHITE);
    ps_->set_back_colour(CLR_DARKBLUE);
    ps_->set_mix(ws::Mix::Overpaint);
    ps_->set_back_mix(ws::BackMix::Overpaint);
}

// The font is set at a trial size, measured, and then scaled to the client. Without a presentation
// space only the client size is recorded.
void UpdateScreenView::draw_frame() {
    const ws::Rect r = ws::query_window_rect(client_);
    display_.width = r.x_right;
    display_.height = r.y_top;
    if (!ps_) return;
    ps_->fill_rect(r, CLR_DARKBLUE);

    // The 34-character measuring text spans 285/620 of the width and 17/450
    // of the height.
    ps_->create_logical_font(kUpdateFont, "Courier");
    ps_->set_char_set(kUpdateFont);
    const ws::Point res = ps_->font_resolution();
    ps_->set_char_box(char_box_fixed(res.x, 120), char_box_fixed(res.y, 120));
    const ws::TextBox tb = ps_->text_box(kMeasureText);
    display_.box_width =
        scaled(ps_->char_box_width(), int64_t(display_.width) * 285 / 620, tb.top_right.x - tb.top_left.x);
    display_.box_height = scaled(ps_->char_box_height(), int64_t(display_.height) * 17 / 450,
                                 tb.top_left.y - tb.bottom_left.y);
    select_font();
    const ws::FontMetrics m = ps_->font_metrics();
    display_.cw = m.ave_char_width;
    display_.em = m.em_height;
    display_.line_height = m.max_baseline_ext;
    // One row is held back and the result is at least 1: height 450 with line height 17 gives 26
    // rows and 25 lines.
    const int32_t rows = display_.line_height > 0 ? display_.height / display_.line_height : 0;
    display_.lines = int16_t(rows < 2 ? 1 : std::min<int32_t>(rows - 1, INT16_MAX));
    draw_panel();
}

// The green box lies inside the white one and leaves a white border, 10 wide at the sides and 8 at
// top and bottom. The closing select_font puts the message colours back.
void UpdateScreenView::draw_panel() {
    if (!ps_) return;
    const int32_t w = display_.width;
    const int32_t em = display_.em;
    ps_->set_colour(CLR_WHITE);
    ps_->box({5, 5}, {w - 15, 5 * em + 5}, ws::BoxStyle::Fill);
    ps_->set_colour(CLR_DARKGREEN);
    ps_->box({15, 13}, {w - 25, 5 * em - 3}, ws::BoxStyle::Fill);
    select_font();
}

// The text is stored even when nothing can be drawn, so a later redraw shows the current value.
// Fields 0 and 1 are the left column, 2 and 3 the right, with the even ones on the lower line; for
// em 16 the baselines are 28 and 51.
void UpdateScreenView::draw_counter(CounterField field, std::string_view text) {
    const int index = static_cast<int>(field);
    display_.counter_text[index] = std::string(text);
    if (!ps_) return;
    const int32_t left = display_.width / 2 - 28 * display_.cw;
    const int32_t right = display_.width / 2 + 2 * display_.cw;
    const int32_t low = display_.em + 12;
    const int32_t high = 3 * display_.em + 3;
    static constexpr bool kLeft[4] = {true, true, false, false};
    static constexpr bool kLow[4] = {true, false, true, false};
    ps_->set_back_colour(CLR_DARKGREEN);
    ps_->text_at({kLeft[index] ? left : right, kLow[index] ? low : high}, text);
    ps_->set_back_colour(CLR_DARKBLUE);
}

void UpdateScreenView::redraw_frame() {
    const ws::Rect r = ws::query_window_rect(client_);
    display_.width = r.x_right;
    display_.height = r.y_top;
    if (ps_) ps_->fill_rect(r, CLR_DARKBLUE);
    draw_panel();
    // A copy is passed because draw_counter assigns to the same counter_text element that the text
    // would otherwise point into.
    for (int f = 0; f < 4; ++f)
        if (!display_.counter_text[f].empty())
            draw_counter(static_cast<CounterField>(f), std::string(display_.counter_text[f]));
}

void UpdateScreenView::message_line(std::string_view line) {
    const int32_t x = 3 * display_.cw;
    display_.last_line_y = display_.height - display_.display_line * display_.line_height;
    if (ps_) ps_->text_at({x, display_.last_line_y}, line.substr(0, kUpdateMessageWidth));
    if (display_.display_line < display_.lines - 6) {
        ++display_.display_line;
        if (ps_ && state_.run.kind != UpdateKind::kScript)
            ps_->text_at({x, display_.height - display_.display_line * display_.line_height}, kMarker);
    } else {
        display_.display_line = 1;
    }
}

void UpdateScreenView::redraw_last_message(std::string_view text) {
    if (ps_) ps_->text_at({display_.cw, display_.last_line_y}, text);
}

}  // namespace zqt
