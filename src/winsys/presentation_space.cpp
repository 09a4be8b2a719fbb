// The state of a presentation space, shared by every back end.
#include "winsys/presentation_space.h"

#include <algorithm>

namespace zqt::ws {

// An index outside 0 to 15 comes out black instead of reading past the table.
int32_t standard_rgb(int32_t clr) {
    static constexpr int32_t table[16] = {
        0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xCCCCCC,
        0x808080, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xFFFFFF,
    };
    return clr >= 0 && clr < 16 ? table[clr] : 0x000000;
}

PresentationSpace::~PresentationSpace() = default;

int32_t PresentationSpace::resolve(int32_t colour, bool background) const {
    // Tested before the RGB branch because the default index holds in both modes: masking -3 with
    // 0xFFFFFF would give 0xFFFFFD, almost white even for a foreground.
    if (colour == CLR_DEFAULT_COLOUR) return background ? 0xFFFFFF : 0x000000;
    if (rgb_mode_) return colour & 0xFFFFFF;
    return standard_rgb(colour);
}

void PresentationSpace::line(Point p) {
    draw_line(position_, p);
    position_ = p;
}

void PresentationSpace::polyline(std::span<const Point> points) {
    // Without points the position stays put; back() on an empty span is undefined.
    if (points.empty()) return;
    draw_polyline(position_, points);
    position_ = points.back();
}

void PresentationSpace::box(Point corner, BoxStyle style) {
    draw_box(position_, corner, style);
    position_ = corner;
}

void PresentationSpace::fill_rect(const Rect& r, int32_t colour) {
    draw_fill_rect(r, colour, resolve(colour, false));
}

void PresentationSpace::text_at(Point p, std::string_view text) {
    const TextBox tb = text_box(text);
    if (back_mix_ == BackMix::Overpaint) {
        // The box is relative to p, with bottom_left.y negative below the baseline. For p (10,
        // 20), width 40, ascent 9 and descent 3, the cleared area is (10, 17) to (50, 29).
        const Rect clear{p.x + std::min(tb.bottom_left.x, tb.top_left.x), p.y + tb.bottom_left.y,
                         p.x + std::max(tb.bottom_right.x, tb.top_right.x), p.y + tb.top_left.y};
        draw_text(p, text, &clear);
    } else {
        draw_text(p, text, nullptr);
    }
    position_ = Point{p.x + tb.concat.x, p.y + tb.concat.y};
}

// Fills clear whatever the background mix; the measured box only serves to advance the position.
void PresentationSpace::text_opaque(Point p, const Rect& clear, std::string_view text) {
    const TextBox tb = text_box(text);
    draw_text(p, text, &clear);
    position_ = Point{p.x + tb.concat.x, p.y + tb.concat.y};
}

bool PresentationSpace::create_logical_font(int32_t lcid, std::string_view face_name) {
    // Id 0 must stay undefined, since current_face() reports the default font by not finding it.
    if (lcid < 1 || lcid > 254) return false;
    fonts_[lcid] = std::string(face_name);
    return true;
}

void PresentationSpace::set_char_set(int32_t lcid) { char_set_ = fonts_.count(lcid) ? lcid : 0; }

void PresentationSpace::delete_set_id(int32_t lcid) {
    fonts_.erase(lcid);
    // Without this, defining the same id again later would silently select it.
    if (char_set_ == lcid) char_set_ = 0;
}

std::string PresentationSpace::current_face() const {
    auto it = fonts_.find(char_set_);
    return it == fonts_.end() ? std::string() : it->second;
}

PresentationSpace::FontChoice PresentationSpace::font_choice() const {
    FontChoice f;
    f.face = current_face();
    if (!f.face.empty()) {
        // From 16.16 to device units: 10 * 65536 becomes 10.0. A negative size counts by its
        // magnitude, and each zero side gets its natural size separately, 12 * 96 / 72 = 16 pixels
        // at 96 dpi.
        f.box_w = box_w_ / 65536.0;
        f.box_h = box_h_ / 65536.0;
        if (f.box_w < 0) f.box_w = -f.box_w;
        if (f.box_h < 0) f.box_h = -f.box_h;
        if (f.box_w == 0 || f.box_h == 0) {
            // Natural size: 12 points at the device's font resolution.
            const Point res = font_resolution();
            if (f.box_w == 0) f.box_w = 12.0 * res.x / 72.0;
            if (f.box_h == 0) f.box_h = 12.0 * res.y / 72.0;
        }
    }
    return f;
}

FontMetrics PresentationSpace::font_metrics() const { return measure_metrics(font_choice()); }

TextBox PresentationSpace::text_box(std::string_view text) const {
    return measure_text(font_choice(), text);
}

}  // namespace zqt::ws
