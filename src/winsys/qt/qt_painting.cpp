// Drawing with QPainter in device coordinates whose origin is the bottom
// left; fonts chosen by the program's face names.
#include "winsys/qt/qt_painting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

namespace zqt::ws {

namespace {

QColor qcolour(int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString latin1(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Returns the family name as installed, foundry suffix included, trying the names in order of
// preference. The family list is read once per process. When nothing matches, the first name is
// returned and Qt's own font matching picks a substitute.
QString first_installed(std::initializer_list<const char*> names) {
    // Installed families may carry their foundry: "Nimbus Sans [urw]".
    static const QStringList families = QFontDatabase::families();
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        for (const QString& f : families)
            if (f.compare(name, Qt::CaseInsensitive) == 0 ||
                f.startsWith(name + QStringLiteral(" ["), Qt::CaseInsensitive))
                return f;
    }
    return QString::fromLatin1(*names.begin());
}

}  // namespace

namespace {

// Finds the family and style by substring, ignoring case: "Helvetica Bold Italic" matches "helv"
// and sets both bold and italic. A face of no known family is handed to Qt under its full name.
QFont make_font(const std::string& face, int pixel_size) {
    if (face.empty()) return qt_default_font();
    const std::string l = lower(face);
    QString family;
    if (l.find("helv") != std::string::npos) family = first_installed({"Nimbus Sans", "Liberation Sans"});
    else if (l.find("courier") != std::string::npos)
        family = first_installed({"Nimbus Mono PS", "Liberation Mono"});
    else if (l.find("times") != std::string::npos)
        family = first_installed({"Nimbus Roman", "Liberation Serif"});
    else family = QString::fromStdString(face);
    QFont f(family);
    f.setPixelSize(std::max(1, pixel_size));
    f.setBold(l.find("bold") != std::string::npos);
    f.setItalic(l.find("italic") != std::string::npos);
    // Without kerning, a letter pair does not change the advance that measure_text() reports.
    f.setKerning(false);
    return f;
}

// Fonts and their metrics are looked up for every string drawn or measured:
// keep them.
struct CachedFont {
    QFont font;
    QFontMetricsF metrics;
};

// Entries are never erased, so the returned reference stays valid for the callers that keep it
// while measuring.
const CachedFont& cached_font(const std::string& face, int pixel_size) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<CachedFont>> cache;
    // The default font has a fixed size, so requests for it share one entry whatever size they
    // pass.
    auto key = std::make_pair(face, face.empty() ? 0 : pixel_size);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont f = make_font(face, pixel_size);
        it = cache.emplace(key, std::make_unique<CachedFont>(CachedFont{f, QFontMetricsF(f)})).first;
    }
    return *it->second;
}

}  // namespace

QFont qt_font_for(const std::string& face, int pixel_size) { return cached_font(face, pixel_size).font; }

QFont qt_default_font() {
    static const QString family = first_installed({"DejaVu Sans", "Liberation Sans"});
    QFont f(family);
    f.setPixelSize(12);
    f.setKerning(false);
    return f;
}

QtPs::QtPs(QPaintDevice* device, int32_t device_width, int32_t device_height, Point resolution,
           std::function<void()> done)
    : w_(device_width), h_(device_height), res_(resolution), done_(std::move(done)) {
    // With a null device the painter stays inactive: drawing calls return early, while measuring
    // still works because it needs only the cached fonts.
    if (device) painter_.begin(device);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QtPs::~QtPs() { finish(); }

// Ends painting before done_ runs, so the callback finds the device released by the painter. It
// may be called early; the destructor's call then does nothing more.
void QtPs::finish() {
    if (painter_.isActive()) painter_.end();
    if (done_) {
        // Cleared before the call, so the callback runs once even if it leads back into finish().
        auto d = std::move(done_);
        done_ = nullptr;
        d();
    }
}

void QtPs::fit_to(int32_t cx, int32_t cy) {
    if (!painter_.isActive() || cx <= 0 || cy <= 0) return;
    const QRect device = painter_.viewport();
    // The smaller ratio keeps the whole drawing on the device. A 300 x 200 drawing on 600 x 800
    // gets min(2, 4) = 2 and covers 600 x 400.
    const double scale =
        std::min(static_cast<double>(device.width()) / cx, static_cast<double>(device.height()) / cy);
    painter_.setViewport(device.x(), device.y(), static_cast<int>(cx * scale),
                         static_cast<int>(cy * scale));
    painter_.setWindow(0, 0, cx, cy);
    // flip() and the rectangle code subtract from h_, so it must now be in the drawing's units,
    // not the device's.
    w_ = cx;
    h_ = cy;
}

// Rebuilt for each line, polyline or outline, because colour, type and width may change between
// calls. ShortDash and Dash share one Qt style.
void QtPs::apply_pen() {
    QPen pen(qcolour(resolve(colour())));
    pen.setWidth(line_width());
    switch (line_type()) {
    case LineType::Dot: pen.setStyle(Qt::DotLine); break;
    case LineType::ShortDash: pen.setStyle(Qt::DashLine); break;
    case LineType::Dash: pen.setStyle(Qt::DashLine); break;
    case LineType::Invisible: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    painter_.setPen(pen);
    // drawRect() would otherwise fill the box that is meant to be an outline.
    painter_.setBrush(Qt::NoBrush);
}

void QtPs::draw_line(Point from, Point to) {
    if (!painter_.isActive()) return;
    apply_pen();
    painter_.drawLine(flip(from), flip(to));
}

void QtPs::draw_polyline(Point from, std::span<const Point> points) {
    if (!painter_.isActive()) return;
    apply_pen();
    QPolygonF poly;
    poly << flip(from);
    for (const Point& p : points) poly << flip(p);
    painter_.drawPolyline(poly);
}

void QtPs::draw_box(Point a, Point b, BoxStyle style) {
    if (!painter_.isActive()) return;
    const int left = std::min(a.x, b.x);
    const int right = std::max(a.x, b.x);
    // Both corners are inclusive, hence the -1. With h_ 100, corners (10, 20) and (30, 50) give
    // left 10, right 30, top 49 and bottom 79.
    const int top = h_ - 1 - std::max(a.y, b.y);
    const int bottom = h_ - 1 - std::min(a.y, b.y);
    if (style != BoxStyle::Outline)
        painter_.fillRect(QRect(left, top, right - left + 1, bottom - top + 1), qcolour(resolve(colour())));
    if (style != BoxStyle::Fill) {
        apply_pen();
        // No +1 here, unlike the fill: a one-pixel pen draws the right and bottom edges just
        // beyond the given width and height, so outline and fill cover the same pixels.
        painter_.drawRect(QRect(left, top, right - left, bottom - top));
    }
}

void QtPs::draw_fill_rect(const Rect& r, int32_t, int32_t rgb) {
    if (!painter_.isActive()) return;
    // The top is exclusive, so the highest row is y_top - 1, which flips to h_ - y_top. With h_
    // 100, rows 0 to 20 start at 80 and are 20 high.
    painter_.fillRect(QRect(r.x_left, h_ - r.y_top, r.x_right - r.x_left, r.y_top - r.y_bottom),
                      qcolour(rgb));
}

namespace {
// The box height sets the font size and the width becomes a horizontal stretch: a box of 8 x 16
// gives a 16-pixel font scaled by 0.5. The default font ignores the box and is not stretched.
const CachedFont& font_for_choice(const std::string& face, double box_w, double box_h, double* x_scale) {
    *x_scale = 1.0;
    if (face.empty()) return cached_font("", 0);
    const int px = std::max(1, static_cast<int>(std::lround(box_h)));
    if (box_h > 0) *x_scale = box_w / box_h;
    return cached_font(face, px);
}
}  // namespace

QFont QtPs::font_of(const FontChoice& f, double* x_scale) const {
    return font_for_choice(f.face, f.box_w, f.box_h, x_scale).font;
}

void QtPs::draw_text(Point p, std::string_view text, const Rect* clear) {
    if (!painter_.isActive()) return;
    if (clear)
        painter_.fillRect(QRect(clear->x_left, h_ - clear->y_top, clear->x_right - clear->x_left,
                                clear->y_top - clear->y_bottom),
                          qcolour(resolve(back_colour(), true)));
    double sx = 1.0;
    const QFont font = font_of(font_choice(), &sx);
    // Keeps the shift and stretch below from reaching later primitives.
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(qcolour(resolve(colour())));
    // Moves the origin to the start point before scaling, so only the glyphs are stretched.
    // Scaling first by 0.5 would put text meant for x 100 at x 50.
    painter_.translate(flip(p));
    painter_.scale(sx, 1.0);
    painter_.drawText(QPointF(0, 0), latin1(text));
    painter_.restore();
    // Runs after restore(), so the callback meets the painter in its normal state, though still
    // active.
    if (after_text_) after_text_();
}

FontMetrics QtPs::measure_metrics(const FontChoice& f) const {
    double sx = 1.0;
    const CachedFont& cf = font_for_choice(f.face, f.box_w, f.box_h, &sx);
    const QFont& font = cf.font;
    const QFontMetricsF& fm = cf.metrics;
    FontMetrics m;
    // Only horizontal values take the stretch; heights already follow from the pixel size.
    m.ave_char_width = static_cast<int32_t>(std::lround(fm.averageCharWidth() * sx));
    m.max_char_inc = static_cast<int32_t>(std::lround(fm.maxWidth() * sx));
    m.max_ascender = static_cast<int32_t>(std::lround(fm.ascent()));
    m.max_descender = static_cast<int32_t>(std::lround(fm.descent()));
    // Summed from the rounded parts so that line spacing equals ascender plus descender exactly;
    // 12.4 and 3.6 give 12 + 4 = 16.
    m.max_baseline_ext = m.max_ascender + m.max_descender;
    m.em_height = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int32_t>(std::lround(fm.height()));
    // A font whose em is taller than its line would give a negative leading, so it stops at 0.
    m.internal_leading = std::max(0, m.max_baseline_ext - m.em_height);
    m.external_leading = static_cast<int32_t>(std::lround(fm.leading()));
    m.x_height = static_cast<int32_t>(std::lround(fm.xHeight()));
    m.lowercase_ascent = m.max_ascender;
    return m;
}

TextBox QtPs::measure_text(const FontChoice& f, std::string_view text) const {
    double sx = 1.0;
    const QFontMetricsF& fm = font_for_choice(f.face, f.box_w, f.box_h, &sx).metrics;
    // Stretched after measuring, as draw_text() stretches when drawing, so the measured width
    // matches the drawn advance.
    const int32_t w = static_cast<int32_t>(std::lround(fm.horizontalAdvance(latin1(text)) * sx));
    // Rounded as in measure_metrics(), which makes the box as high as max_baseline_ext.
    const int32_t asc = static_cast<int32_t>(std::lround(fm.ascent()));
    const int32_t desc = static_cast<int32_t>(std::lround(fm.descent()));
    TextBox tb;
    tb.top_left = Point{0, asc};
    tb.bottom_left = Point{0, -desc};
    tb.top_right = Point{w, asc};
    tb.bottom_right = Point{w, -desc};
    // The next string starts on the same baseline; text_at() adds this to its start point to move
    // the current position.
    tb.concat = Point{w, 0};
    return tb;
}

}  // namespace zqt::ws
