#pragma once
// The record back end: no real windows. Windows and controls are plain
// objects of the model; every drawing call is appended to a display list;
// message boxes and modal dialogs are answered from scripts the test queues.
//
//   RecordWindowSystem rec;
//   ScopedWindowSystem active(rec);
//   rec.answer_message_box(MbResult::Yes);
//   rec.answer_dialog([&](Window dlg) {
//       set_window_text(window_from_id(dlg, 15), "ACME");
//       rec.press(dlg, 1);                       // the OK button
//   });
//   ... send_msg(client, Msg::Command, 101) ...
//   rec.pump();                                  // posted messages, paints
//   EXPECT_TRUE(rec.has_text("ZQT/2"));
//
// Fonts are measured by simple rules so that results are the same
// everywhere: see RecordFontRules.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "winsys/window_system.h"

namespace zqt::ws {

// One recorded drawing call.
struct DrawOp {
    enum class Kind : uint8_t { Line, Polyline, Box, FillRect, Text };
    Kind kind = Kind::Line;
    Window surface = NO_WINDOW;  // the window drawn on; NO_WINDOW for a printer page
    std::vector<Point> points;   // Line: from, to. Polyline: start, then the points.
                                 // Box: the two corners. FillRect: lower left,
                                 // upper right (exclusive). Text: the start point.
    Rect rect;                   // FillRect: the rectangle; Text: the opaque rectangle
    bool opaque = false;         // Text drawn with text_opaque
    int32_t colour = 0;          // as given (a Clr index or, in RGB mode, 0xRRGGBB)
    int32_t back_colour = 0;
    bool rgb_mode = false;
    Mix mix = Mix::Default;
    BackMix back_mix = BackMix::Default;
    LineType line_type = LineType::Default;
    int32_t line_width = 1;
    BoxStyle box_style = BoxStyle::Outline;
    std::string text;
    std::string font;  // face of the font, "" = default
    Fixed box_w = 0;   // character box when the text was drawn
    Fixed box_h = 0;
};

// How the record back end measures text. Default font: every character is
// default_advance wide, ascender default_ascender, descender
// default_descender. Outline fonts with a character box of w x h device
// units (natural size: 12 points at 96 dpi, 16 x 16): every character is
// w * advance_per_em / 100 wide, the ascender h * 80 / 100, the descender
// h * 20 / 100 (truncated), so the em height is h.
struct RecordFontRules {
    int32_t default_advance = 7;
    int32_t default_ascender = 12;
    int32_t default_descender = 4;
    int32_t advance_per_em = 60;
    int32_t font_resolution = 96;
};

struct ShownMessageBox {
    std::string title;
    std::string text;
    MbButtons buttons = MbButtons::Ok;
    MbIcon icon = MbIcon::None;
    MbResult answer = MbResult::Ok;
};

// A printed page, or a drawing file (document = its path).
struct RecordedPrintJob {
    std::string document;
    std::string title;                          // drawing files
    DrawingFormat format = DrawingFormat::Png;  // drawing files
    int32_t page_cx = 0;
    int32_t page_cy = 0;
    bool ended = false;
    std::vector<DrawOp> ops;
};

class RecordWindowSystem : public WindowSystem {
public:
    RecordWindowSystem();
    ~RecordWindowSystem() override;

    // ---- set-up --------------------------------------------------------
    void set_screen_size(int32_t width, int32_t height);
    void set_printer_available(bool available) { printer_ = available; }
    RecordFontRules& font_rules() { return rules_; }

    // ---- scripted answers ---------------------------------------------
    // Answers for the next message boxes, in order. A box with no queued
    // answer is answered Ok (or No for Yes/No) and counted in unanswered().
    void answer_message_box(MbResult answer);
    // Scripts for the next modal dialogs, in order: called with the open
    // dialog after Msg::InitDialog; it should end the dialog (press a button
    // that dismisses it). A dialog the script leaves open, or one with no
    // script, is dismissed with result 0 and counted in unanswered().
    void answer_dialog(std::function<void(Window dlg)> script);
    int32_t unanswered() const { return unanswered_; }
    const std::vector<ShownMessageBox>& message_boxes() const { return boxes_; }
    // Template ids of the dialogs opened (modal and modeless), in order.
    const std::vector<int16_t>& dialogs_opened() const { return dialogs_opened_; }

    // ---- acting as the user -------------------------------------------
    // Clicks the control with this id in parent (push button, radio button).
    void press(Window parent, int16_t id);
    // Types a key into the window with the focus (or into target):
    // key-down only, as the keyboard would deliver it.
    void type_key(VKey vk, Window target = NO_WINDOW);
    void type_char(char c, Window target = NO_WINDOW);
    // Turns the mouse wheel by notches over window w (positive: away from the user).
    void turn_wheel(Window w, int16_t notches, uint16_t flags = 0) {
        user_wheel(w, notches, flags, Point{});
    }
    // Chooses a menu item of a frame.
    void choose_menu(Window frame, int16_t id) { user_menu(frame, id); }
    // Delivers one tick of a running timer.
    bool fire_timer(Window w, uint16_t id);
    // Delivers posted messages and pending paints until none is left or a
    // quit message arrives (then quit_seen() is true).
    void pump();
    bool quit_seen() const { return quit_seen_; }

    // ---- the display list -----------------------------------------------
    const std::vector<DrawOp>& ops() const { return ops_; }
    void clear_ops() { ops_.clear(); }
    std::vector<std::string> texts() const;
    bool has_text(std::string_view text) const;
    // What the window's overlay holds now (empty when it has none).
    const std::vector<DrawOp>& overlay_ops(Window w) const;
    std::vector<std::string> overlay_texts(Window w) const;
    const std::deque<RecordedPrintJob>& print_jobs() const { return jobs_; }
    // The drawing files opened, in order; nothing is written to disk.
    const std::deque<RecordedPrintJob>& drawing_files() const { return files_; }

    // ---- back end ---------------------------------------------------------
    int32_t sys_value(SysValue v) const override;
    MbResult show_message_box(Window owner, std::string_view text, std::string_view title,
                              MbButtons buttons, MbIcon icon) override;
    PsHandle make_ps(WindowData& w, bool for_paint) override;
    PsHandle make_overlay_ps(WindowData& w) override;
    void overlay_cleared(WindowData& w) override { overlays_.erase(w.handle); }
    bool save_window_image(Window, const std::string&) override { return false; }
    std::unique_ptr<PrintJob> open_print_job(std::string_view doc, int32_t cx, int32_t cy) override;
    bool has_default_printer() override { return printer_; }
    std::unique_ptr<PrintJob> open_drawing_file(DrawingFormat format, const std::string& path, int32_t cx,
                                                int32_t cy, std::string_view title) override;
    Point dialog_font_cell() const override;

    // Used by the record presentation space.
    void append(DrawOp op, RecordedPrintJob* job);
    const RecordFontRules& rules() const { return rules_; }

protected:
    void run_loop() override;
    void run_modal(Window dlg) override;
    void on_quit() override { quit_seen_ = true; }
    void on_created(WindowData& w) override;

private:
    int32_t screen_w_ = 1024;
    int32_t screen_h_ = 768;
    bool printer_ = false;
    bool quit_seen_ = false;
    RecordFontRules rules_;
    std::deque<MbResult> box_answers_;
    std::deque<std::function<void(Window)>> dialog_scripts_;
    int32_t unanswered_ = 0;
    std::vector<ShownMessageBox> boxes_;
    std::vector<int16_t> dialogs_opened_;
    std::vector<DrawOp> ops_;
    std::deque<RecordedPrintJob> jobs_;
    std::deque<RecordedPrintJob> files_;
    std::map<Window, std::vector<DrawOp>> overlays_;
};

}  // namespace zqt::ws
