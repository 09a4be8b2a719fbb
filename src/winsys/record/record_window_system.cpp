// The record back end: a display list, scripted answers, no real windows.
#include "winsys/record/record_window_system.h"

#include <algorithm>

namespace zqt::ws {

namespace {

// Turns each drawing call into a DrawOp and files it in one of three lists: the overlay's, the
// print job's or the window system's own. It owns none of them, so the system, the job and the
// overlay list must outlive it.
class RecordPs : public PresentationSpace {
public:
    RecordPs(RecordWindowSystem& sys, Window surface, int32_t cx, int32_t cy, RecordedPrintJob* job,
             int32_t resolution, std::vector<DrawOp>* overlay = nullptr)
        : sys_(sys), surface_(surface), cx_(cx), cy_(cy), job_(job), res_(resolution), overlay_(overlay) {}

    Point font_resolution() const override { return Point{res_, res_}; }
    int32_t width() const override { return cx_; }
    int32_t height() const override { return cy_; }

protected:
    // Copies the attributes in force now, so a later change of colour or font leaves the recorded
    // calls as they were. With a job the surface is NO_WINDOW, whatever window was passed in.
    DrawOp base(DrawOp::Kind k) const {
        DrawOp op;
        op.kind = k;
        op.surface = job_ ? NO_WINDOW : surface_;
        op.colour = colour();
        op.back_colour = back_colour();
        op.rgb_mode = rgb_mode();
        op.mix = mix();
        op.back_mix = back_mix();
        op.line_type = line_type();
        op.line_width = line_width();
        op.font = current_face();
        op.box_w = char_box_width();
        op.box_h = char_box_height();
        return op;
    }
    // An overlay list takes precedence. Without one, append chooses between the job's list and the
    // window list.
    void put(DrawOp op) {
        if (overlay_) overlay_->push_back(std::move(op));
        else sys_.append(std::move(op), job_);
    }
    void draw_line(Point from, Point to) override {
        DrawOp op = base(DrawOp::Kind::Line);
        op.points = {from, to};
        put(std::move(op));
    }
    void draw_polyline(Point from, std::span<const Point> points) override {
        DrawOp op = base(DrawOp::Kind::Polyline);
        op.points.push_back(from);
        op.points.insert(op.points.end(), points.begin(), points.end());
        put(std::move(op));
    }
    void draw_box(Point a, Point b, BoxStyle style) override {
        DrawOp op = base(DrawOp::Kind::Box);
        op.points = {a, b};
        op.box_style = style;
        put(std::move(op));
    }
    // The colour passed in replaces the current one that base stored. The corners go into points
    // as well as rect, so a reader can treat the call like the other shapes.
    void draw_fill_rect(const Rect& r, int32_t ps_colour, int32_t) override {
        DrawOp op = base(DrawOp::Kind::FillRect);
        op.colour = ps_colour;
        op.rect = r;
        op.points = {Point{r.x_left, r.y_bottom}, Point{r.x_right, r.y_top}};
        put(std::move(op));
    }
    // A null clear means transparent text: rect keeps its default and opaque stays false.
    void draw_text(Point p, std::string_view text, const Rect* clear) override {
        DrawOp op = base(DrawOp::Kind::Text);
        op.points = {p};
        op.text = std::string(text);
        if (clear) {
            op.rect = *clear;
            op.opaque = true;
        }
        put(std::move(op));
    }
    // An empty face means the default font, whose size comes from the rules and ignores the
    // character box. Any other face scales with the box in whole numbers: 16 x 16 with 60 per em
    // gives an advance of 9 (960 / 100), an ascender of 12 and a descender of 3.
    FontMetrics measure_metrics(const FontChoice& f) const override {
        const RecordFontRules& r = sys_.rules();
        FontMetrics m;
        if (f.face.empty()) {
            m.ave_char_width = r.default_advance;
            m.max_char_inc = r.default_advance;
            m.max_ascender = r.default_ascender;
            m.max_descender = r.default_descender;
            m.em_height = r.default_ascender;
        } else {
            const int32_t w = static_cast<int32_t>(f.box_w);
            const int32_t h = static_cast<int32_t>(f.box_h);
            m.ave_char_width = w * r.advance_per_em / 100;
            m.max_char_inc = m.ave_char_width;
            m.max_ascender = h * 80 / 100;
            m.max_descender = h * 20 / 100;
            m.em_height = h;
        }
        m.max_baseline_ext = m.max_ascender + m.max_descender;
        m.internal_leading = m.max_baseline_ext - m.em_height;
        m.x_height = m.max_ascender / 2;
        m.lowercase_ascent = m.max_ascender;
        return m;
    }
    // Each byte counts as one character of average width, so "ACME" in the default font is 4 * 7 =
    // 28 wide, and empty text is 0 wide. The y values are relative to the baseline: 12 at the top,
    // -4 at the bottom.
    TextBox measure_text(const FontChoice& f, std::string_view text) const override {
        const FontMetrics m = measure_metrics(f);
        const int32_t w = m.ave_char_width * static_cast<int32_t>(text.size());
        TextBox tb;
        tb.top_left = Point{0, m.max_ascender};
        tb.bottom_left = Point{0, -m.max_descender};
        tb.top_right = Point{w, m.max_ascender};
        tb.bottom_right = Point{w, -m.max_descender};
        tb.concat = Point{w, 0};
        return tb;
    }

private:
    RecordWindowSystem& sys_;
    Window surface_;
    int32_t cx_;
    int32_t cy_;
    RecordedPrintJob* job_;
    int32_t res_;
    std::vector<DrawOp>* overlay_;
};

// The presentation space keeps the address of its job's element. That works because push_back on a
// deque leaves existing elements where they are; a vector could move them when a second job is
// opened.
class RecordPrintJob : public PrintJob {
public:
    RecordPrintJob(RecordWindowSystem& sys, std::deque<RecordedPrintJob>& jobs, size_t index,
                   int32_t resolution)
        : jobs_(jobs),
          index_(index),
          ps_(sys, NO_WINDOW, jobs[index].page_cx, jobs[index].page_cy, &jobs[index], resolution) {}
    PresentationSpace& ps() override { return ps_; }
    // Only sets the mark: the calls were stored as they were drawn and stay readable afterwards.
    bool end() override {
        jobs_[index_].ended = true;
        return true;
    }

private:
    std::deque<RecordedPrintJob>& jobs_;
    size_t index_;
    RecordPs ps_;
};

}  // namespace

RecordWindowSystem::RecordWindowSystem() = default;

void RecordWindowSystem::on_created(WindowData& w) {
    if (w.kind == WindowKind::Dialog) dialogs_opened_.push_back(w.template_id);
}
RecordWindowSystem::~RecordWindowSystem() = default;

void RecordWindowSystem::set_screen_size(int32_t width, int32_t height) {
    screen_w_ = width;
    screen_h_ = height;
}

void RecordWindowSystem::answer_message_box(MbResult answer) { box_answers_.push_back(answer); }

void RecordWindowSystem::answer_dialog(std::function<void(Window)> script) {
    dialog_scripts_.push_back(std::move(script));
}

// A control directly in the parent is found before one nested deeper with the same id. If nothing
// matches, nothing happens.
void RecordWindowSystem::press(Window parent, int16_t id) {
    // Search the parent's whole tree: buttons may sit inside a custom control.
    std::vector<Window> stack{parent};
    while (!stack.empty()) {
        const WindowData* d = find(stack.back());
        stack.pop_back();
        if (!d) continue;
        for (Window c : d->children) {
            const WindowData* cd = find(c);
            if (!cd) continue;
            if (cd->id == id && cd->kind == WindowKind::Control) {
                user_click(c);
                // Leave at once: the click may have destroyed the dialog, and with it the child
                // list this loop walks.
                return;
            }
            stack.push_back(c);
        }
    }
}

// Without a target the focus window gets the key, and without a focus the call does nothing. Space
// is sent as a virtual key and a character together, as type_char also does.
void RecordWindowSystem::type_key(VKey vk, Window target) {
    if (!target) target = focus_;
    if (!target) return;
    uint16_t flags = KEY_VIRTUAL;
    uint16_t ch = 0;
    if (vk == VK_SPACE) {
        flags |= KEY_CHAR;
        ch = ' ';
    }
    if (!user_key(target, flags, 0, ch, vk)) return;
    // The control keeps the key: do what it would do.
    WindowData* d = find(target);
    // Looked up after user_key, because handling the key may have destroyed the window.
    if (!d) return;
    switch (d->control) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        if (vk == VK_SPACE) user_click(target);
        break;
    case ControlKind::EntryField:
        // Backspace on empty text and a space at the text limit change nothing, and no change is
        // reported.
        if (vk == VK_BACKSPACE && !d->text.empty())
            user_text_changed(target, d->text.substr(0, d->text.size() - 1));
        else if (vk == VK_SPACE && static_cast<int32_t>(d->text.size()) < d->text_limit)
            user_text_changed(target, d->text + " ");
        break;
    case ControlKind::ListBox:
    case ControlKind::Container: {
        const bool list = d->control == ControlKind::ListBox;
        const int32_t count = list ? static_cast<int32_t>(d->list.items.size())
                                   : static_cast<int32_t>(d->container.rows.size());
        int32_t sel = list ? d->list.selection : d->container.selection;
        // Tested before the count, so Enter is reported even for an empty list.
        if (vk == VK_NEWLINE || vk == VK_ENTER) {
            user_enter(target);
            break;
        }
        // With no rows the clamp below would have an upper bound of -1, under its lower bound,
        // which std::clamp does not allow.
        if (count == 0) break;
        // A negative sel means no selection: Up and Down both then go to row 0.
        if (vk == VK_UP) sel = sel < 0 ? 0 : sel - 1;
        else if (vk == VK_DOWN) sel = sel + 1;
        else if (vk == VK_PAGEUP) sel = sel - 10;
        else if (vk == VK_PAGEDOWN) sel = sel + 10;
        else if (vk == VK_HOME) sel = 0;
        else if (vk == VK_END) sel = count - 1;
        // The clamp keeps moves inside the list: with 25 rows, Page Down from row 20 gives 30,
        // which becomes 24.
        user_select(target, std::clamp(sel, 0, count - 1));
        break;
    }
    default: break;
    }
}

void RecordWindowSystem::type_char(char c, Window target) {
    if (!target) target = focus_;
    if (!target) return;
    uint16_t flags = KEY_CHAR;
    VKey vk = VK_NONE;
    if (c == ' ') {
        flags |= KEY_VIRTUAL;
        vk = VK_SPACE;
    }
    const uint8_t scan = scan_code_for(c);
    if (scan) flags |= KEY_SCANCODE;
    // Through unsigned char, so that a byte above 127 is not sign-extended where char is signed:
    // 0xE4 stays 0x00E4 and does not become 0xFFE4.
    const uint16_t code = static_cast<unsigned char>(c);
    if (!user_key(target, flags, scan, code, vk)) return;
    WindowData* d = find(target);
    if (!d) return;
    if (d->control == ControlKind::EntryField) {
        if (static_cast<int32_t>(d->text.size()) < d->text_limit && entry_takes(d->style, d->text, c))
            user_text_changed(target, d->text + c);
    } else if (c == ' ') {
        user_click(target);
    }
}

// Sends nothing and returns false unless this window has a timer with this id. The timer is not
// removed here, so it can be fired again.
bool RecordWindowSystem::fire_timer(Window w, uint16_t id) {
    if (!timers_.count({w, id})) return false;
    send(w, Msg::Timer, make_param(id, 0), 0);
    return true;
}

void RecordWindowSystem::pump() { run_loop(); }

void RecordWindowSystem::run_loop() { WindowSystem::run_loop(); }

// Stands in for a modal loop: the script acts as the user, and the dialog must be closed when this
// returns.
void RecordWindowSystem::run_modal(Window dlg) {
    if (!dialog_scripts_.empty()) {
        auto script = std::move(dialog_scripts_.front());
        // Taken off the queue before it runs, so a script that opens another modal dialog hands it
        // the next script and not itself.
        dialog_scripts_.pop_front();
        script(dlg);
        // Messages the script caused to be posted may be what dismisses the dialog, so they are
        // delivered before the check below.
        dispatch_posted();
    }
    // Looked up afresh, since the script may have destroyed the dialog; a missing one counts as
    // answered.
    WindowData* d = find(dlg);
    if (d && !d->dismissed) {
        ++unanswered_;
        dismiss_dialog(dlg, 0);
    }
}

// Reads ops_ only: text drawn on a printer page, a drawing file or an overlay is kept elsewhere
// and does not appear here.
std::vector<std::string> RecordWindowSystem::texts() const {
    std::vector<std::string> out;
    for (const DrawOp& op : ops_)
        if (op.kind == DrawOp::Kind::Text) out.push_back(op.text);
    return out;
}

// Compares whole strings: "ZQT" does not match a recorded "ZQT/2".
bool RecordWindowSystem::has_text(std::string_view text) const {
    return std::any_of(ops_.begin(), ops_.end(),
                       [&](const DrawOp& op) { return op.kind == DrawOp::Kind::Text && op.text == text; });
}

void RecordWindowSystem::append(DrawOp op, RecordedPrintJob* job) {
    if (job) job->ops.push_back(std::move(op));
    else ops_.push_back(std::move(op));
}

int32_t RecordWindowSystem::sys_value(SysValue v) const {
    switch (v) {
    case SysValue::ScreenWidth: return screen_w_;
    case SysValue::ScreenHeight: return screen_h_;
    case SysValue::TitleBarHeight: return 22;
    case SysValue::SizeBorderHeight: return 4;
    case SysValue::SizeBorderWidth: return 4;
    case SysValue::MenuHeight: return 20;
    }
    return 0;
}

// A queued answer is returned as it stands, without a check against the buttons shown. The box is
// recorded with its answer in either case.
MbResult RecordWindowSystem::show_message_box(Window, std::string_view text, std::string_view title,
                                              MbButtons buttons, MbIcon icon) {
    MbResult answer = buttons == MbButtons::YesNo ? MbResult::No : MbResult::Ok;
    if (!box_answers_.empty()) {
        answer = box_answers_.front();
        box_answers_.pop_front();
    } else {
        ++unanswered_;
    }
    boxes_.push_back(ShownMessageBox{std::string(title), std::string(text), buttons, icon, answer});
    return answer;
}

// The size is copied now, so a presentation space made before a resize keeps the old width and
// height.
PsHandle RecordWindowSystem::make_ps(WindowData& w, bool) {
    return std::make_unique<RecordPs>(*this, w.handle, w.pos.cx, w.pos.cy, nullptr, rules_.font_resolution);
}

// Returns null when no printer is set, so callers must check. The job is stored first because
// RecordPrintJob refers to it by its index.
std::unique_ptr<PrintJob> RecordWindowSystem::open_print_job(std::string_view doc, int32_t cx, int32_t cy) {
    if (!printer_) return nullptr;
    RecordedPrintJob job;
    job.document = std::string(doc);
    job.page_cx = cx;
    job.page_cy = cy;
    jobs_.push_back(std::move(job));
    return std::make_unique<RecordPrintJob>(*this, jobs_, jobs_.size() - 1, 300);
}

std::unique_ptr<PrintJob> RecordWindowSystem::open_drawing_file(DrawingFormat format,
                                                                const std::string& path, int32_t cx,
                                                                int32_t cy, std::string_view title) {
    RecordedPrintJob file;
    file.document = path;
    file.title = title;
    file.format = format;
    file.page_cx = cx;
    file.page_cy = cy;
    files_.push_back(std::move(file));
    // A drawing file measures its fonts as the windows do.
    return std::make_unique<RecordPrintJob>(*this, files_, files_.size() - 1, rules_.font_resolution);
}

// Clears what the overlay held, so each new presentation space starts it afresh. The pointer to
// the map entry stays valid while other overlays are added, until overlay_cleared erases this one.
PsHandle RecordWindowSystem::make_overlay_ps(WindowData& w) {
    std::vector<DrawOp>& ops = overlays_[w.handle];
    ops.clear();
    return std::make_unique<RecordPs>(*this, w.handle, w.pos.cx, w.pos.cy, nullptr, rules_.font_resolution,
                                      &ops);
}

// Uses find, as operator[] would add an entry and is not available on a const map. The static
// empty list gives the returned reference something lasting to refer to.
const std::vector<DrawOp>& RecordWindowSystem::overlay_ops(Window w) const {
    static const std::vector<DrawOp> none;
    auto it = overlays_.find(w);
    return it == overlays_.end() ? none : it->second;
}

std::vector<std::string> RecordWindowSystem::overlay_texts(Window w) const {
    std::vector<std::string> out;
    for (const DrawOp& op : overlay_ops(w))
        if (op.kind == DrawOp::Kind::Text) out.push_back(op.text);
    return out;
}

// With the default rules the cell is 7 wide and 12 + 4 = 16 high; changes made through font_rules
// show at the next call.
Point RecordWindowSystem::dialog_font_cell() const {
    return Point{rules_.default_advance, rules_.default_ascender + rules_.default_descender};
}

}  // namespace zqt::ws
