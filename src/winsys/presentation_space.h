#pragma once
// A presentation space: the drawing surface of a window, an off-screen image
// or a printer page.
//
// Coordinates are device units (pixels, printer dots) with the origin at the
// BOTTOM LEFT of the surface and y growing upward. Page units equal device
// units (a pel-based page), so the conversions are identities kept for the
// callers that convert character boxes the classic way.
//
// State (colours, mixes, line type and width, current position, logical
// fonts and the character box) is kept here, identically for every back end;
// a back end only supplies the primitives below and the font measurements.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "store/colour_index.h"

namespace zqt::ws {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle: left and bottom inclusive, right and top exclusive, so a
// window's rectangle is (0, 0, width, height).
struct Rect {
    int32_t x_left = 0;
    int32_t y_bottom = 0;
    int32_t x_right = 0;
    int32_t y_top = 0;
    bool operator==(const Rect&) const = default;
};

// Foreground mix for lines, boxes and text.
enum class Mix : uint8_t { Default, Overpaint, LeaveAlone };
// Background mix: whether text first fills its box with the background colour.
// The default is LeaveAlone.
enum class BackMix : uint8_t { Default, Overpaint, LeaveAlone };
enum class LineType : uint8_t { Default, Solid, Dot, ShortDash, Dash, Invisible };
// What a box draws.
enum class BoxStyle : uint8_t { Outline, Fill, OutlineAndFill };

// Fixed-point 16.16 values (character boxes).
using Fixed = int32_t;
constexpr Fixed make_fixed(int32_t whole) { return whole * 65536; }

// Font metrics in device units.
struct FontMetrics {
    int32_t ave_char_width = 0;    // average character width
    int32_t max_char_inc = 0;      // widest character advance
    int32_t max_baseline_ext = 0;  // line spacing: max ascender + max descender
    int32_t em_height = 0;         // height of the em square
    int32_t max_ascender = 0;
    int32_t max_descender = 0;
    int32_t internal_leading = 0;  // max_baseline_ext - em_height
    int32_t external_leading = 0;
    int32_t x_height = 0;
    int32_t lowercase_ascent = 0;
};

// The corners of a string's box relative to the start point on the baseline,
// and where the next string would start (concat).
struct TextBox {
    Point top_left;
    Point bottom_left;
    Point top_right;
    Point bottom_right;
    Point concat;
};

// The colour used when a colour is set to the index CLR_DEFAULT_COLOUR: the
// surface's default foreground (black) or background (white).
constexpr int32_t CLR_DEFAULT_COLOUR = -3;

// The 0xRRGGBB value of a standard colour index (Clr).
int32_t standard_rgb(int32_t clr);

class PresentationSpace {
public:
    virtual ~PresentationSpace();
    // Shows what has been drawn so far at once, in the middle of a paint
    // (a window back end repaints; the others have nothing to show).
    virtual void show_now() {}

    // ---- colours -----------------------------------------------------
    // In index mode (the default) colours are Clr values; after
    // set_rgb_colour_table() they are 0xRRGGBB values until
    // reset_colour_table().
    void set_colour(int32_t colour) { colour_ = colour; }
    void set_back_colour(int32_t colour) { back_colour_ = colour; }
    int32_t colour() const { return colour_; }
    int32_t back_colour() const { return back_colour_; }
    void set_rgb_colour_table() { rgb_mode_ = true; }
    void reset_colour_table() { rgb_mode_ = false; }
    bool rgb_mode() const { return rgb_mode_; }
    void set_mix(Mix m) { mix_ = m; }
    void set_back_mix(BackMix m) { back_mix_ = m; }
    Mix mix() const { return mix_; }
    BackMix back_mix() const { return back_mix_; }
    // The 0xRRGGBB value a colour stands for in the current mode.
    int32_t resolve(int32_t colour, bool background = false) const;

    // ---- lines -------------------------------------------------------
    void set_line_type(LineType t) { line_type_ = t; }
    void set_line_width(int32_t w) { line_width_ = w < 1 ? 1 : w; }
    LineType line_type() const { return line_type_; }
    int32_t line_width() const { return line_width_; }

    // ---- drawing -----------------------------------------------------
    void move(Point p) { position_ = p; }
    Point position() const { return position_; }
    // A line from the current position to p, which becomes current.
    void line(Point p);
    // Lines from the current position through every point; the last is current.
    void polyline(std::span<const Point> points);
    // A box with corners at the current position and at corner (both
    // inclusive), outlined in the line style, filled in the colour.
    void box(Point corner, BoxStyle style);
    // Convenience: move to a, box to b.
    void box(Point a, Point b, BoxStyle style) {
        move(a);
        box(b, style);
    }
    // Fills a rectangle (right and top exclusive) with a colour, whatever the
    // mixes (the window fill of a paint).
    void fill_rect(const Rect& r, int32_t colour);
    // Text with its start point on the baseline; the current position moves
    // to the end of the text. With BackMix::Overpaint the text's box is
    // filled with the background colour first.
    void text_at(Point p, std::string_view text);
    // Text at the current position.
    void text(std::string_view text) { text_at(position_, text); }
    // Opaque text: the rectangle is filled with the background colour, then
    // the text is drawn at p.
    void text_opaque(Point p, const Rect& clear, std::string_view text);

    // ---- fonts -------------------------------------------------------
    // Defines logical font lcid (1..254) by face name: "Helvetica",
    // "Helvetica Bold Italic", "Courier", "Courier Italic", "Times Roman"...
    // Returns false for an unusable id. Id 0 is the default font.
    bool create_logical_font(int32_t lcid, std::string_view face_name);
    // Selects a logical font (0 = default font). An undefined id selects 0.
    void set_char_set(int32_t lcid);
    void delete_set_id(int32_t lcid);
    int32_t char_set() const { return char_set_; }
    // The character box of outline fonts, in page units, 16.16 fixed:
    // width is the em width, height the em height. 0 keeps the font's
    // natural size (12 points at the font resolution).
    void set_char_box(Fixed width, Fixed height) {
        box_w_ = width;
        box_h_ = height;
    }
    Fixed char_box_width() const { return box_w_; }
    Fixed char_box_height() const { return box_h_; }
    // Face of the current font ("" for the default font).
    std::string current_face() const;
    FontMetrics font_metrics() const;
    TextBox text_box(std::string_view text) const;
    // Font resolution of the device in dots per inch (horizontal, vertical).
    virtual Point font_resolution() const = 0;

    // ---- units -------------------------------------------------------
    Point device_to_page(Point p) const { return p; }
    Point page_to_device(Point p) const { return p; }

    // Size of the drawing surface in device units.
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;

protected:
    // The font a primitive should use: face ("" = default) and the character
    // box in device units (0 = natural size).
    struct FontChoice {
        std::string face;
        double box_w = 0;
        double box_h = 0;
    };
    FontChoice font_choice() const;

    // Primitives. Colours arrive resolved to 0xRRGGBB; ps_colour is the
    // value as the caller gave it (an index or an RGB value).
    virtual void draw_line(Point from, Point to) = 0;
    virtual void draw_polyline(Point from, std::span<const Point> points) = 0;
    virtual void draw_box(Point a, Point b, BoxStyle style) = 0;
    virtual void draw_fill_rect(const Rect& r, int32_t ps_colour, int32_t rgb) = 0;
    // clear: the rectangle to fill with the background first, or nullptr.
    virtual void draw_text(Point p, std::string_view text, const Rect* clear) = 0;
    virtual FontMetrics measure_metrics(const FontChoice& f) const = 0;
    // Advance width of the text and the ascender/descender of the font.
    virtual TextBox measure_text(const FontChoice& f, std::string_view text) const = 0;

private:
    int32_t colour_ = CLR_DEFAULT_COLOUR;
    int32_t back_colour_ = CLR_DEFAULT_COLOUR;
    bool rgb_mode_ = false;
    Mix mix_ = Mix::Default;
    BackMix back_mix_ = BackMix::Default;
    LineType line_type_ = LineType::Default;
    int32_t line_width_ = 1;
    Point position_;
    std::map<int32_t, std::string> fonts_;
    int32_t char_set_ = 0;
    Fixed box_w_ = 0;
    Fixed box_h_ = 0;
};

}  // namespace zqt::ws
