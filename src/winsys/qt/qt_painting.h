#pragma once
// Presentation spaces on Qt paint devices (window images, printer pages),
// and the mapping of the program's face names to installed fonts.
#include <QFont>
#include <QPainter>
#include <functional>

#include "winsys/presentation_space.h"

namespace zqt::ws {

// The real font for a face name ("" = the default font) at a pixel size.
QFont qt_font_for(const std::string& face, int pixel_size);
// The default font of windows and dialogs.
QFont qt_default_font();

class QtPs : public PresentationSpace {
public:
    // Draws on device, whose height in device units is device_height (the y
    // axis is flipped against it). done runs when the space is released.
    QtPs(QPaintDevice* device, int32_t device_width, int32_t device_height, Point resolution,
         std::function<void()> done = {});
    ~QtPs() override;

    Point font_resolution() const override { return res_; }
    int32_t width() const override { return w_; }
    int32_t height() const override { return h_; }
    bool active() const { return painter_.isActive(); }
    // Maps a drawing of cx x cy units onto the whole device, as large as it
    // fits with its proportions kept, anchored at the top left (printing).
    void fit_to(int32_t cx, int32_t cy);
    void finish();
    // Called after every text drawn (a window shows long paints as they go).
    void set_after_text(std::function<void()> f) { after_text_ = std::move(f); }
    void set_show_now(std::function<void()> f) { show_now_ = std::move(f); }
    void show_now() override {
        if (show_now_) show_now_();
    }

protected:
    void draw_line(Point from, Point to) override;
    void draw_polyline(Point from, std::span<const Point> points) override;
    void draw_box(Point a, Point b, BoxStyle style) override;
    void draw_fill_rect(const Rect& r, int32_t ps_colour, int32_t rgb) override;
    void draw_text(Point p, std::string_view text, const Rect* clear) override;
    FontMetrics measure_metrics(const FontChoice& f) const override;
    TextBox measure_text(const FontChoice& f, std::string_view text) const override;

private:
    QPointF flip(Point p) const { return QPointF(p.x, h_ - 1 - p.y); }
    void apply_pen();
    QFont font_of(const FontChoice& f, double* x_scale) const;

    QPainter painter_;
    int32_t w_;
    int32_t h_;
    Point res_;
    std::function<void()> done_;
    std::function<void()> after_text_;
    std::function<void()> show_now_;
};

}  // namespace zqt::ws
