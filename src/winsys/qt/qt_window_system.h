#pragma once
// The Qt back end: real windows (Qt Widgets), off-screen images and the
// default printer. This header is plain C++ so that main() needs no Qt.
//
// Windows paint into a backing image of their own: a Msg::Paint draws on it
// through begin_paint, get_ps draws on it at once, and the widget shows it.
// The y axis is flipped so that the origin is the bottom left.
//
// Dialog units: x * cw / 4 and y * ch / 8 pixels, with cw the average
// character width and ch the line height of the dialog font.
// Fonts: "Helvetica..." faces map to Nimbus Sans (else Liberation Sans),
// "Courier..." to Nimbus Mono PS (else Liberation Mono), "Times..." to
// Nimbus Roman (else Liberation Serif); "Bold" and "Italic" in the face name
// select the style. The default font is DejaVu Sans, 12 pixels.
#include <memory>

#include "winsys/window_system.h"

namespace zqt::ws {

// Console programs draw without a display: the QApplication made after this
// call uses the off-screen platform, whatever the environment says.
void use_off_screen_platform();

class QtWindowSystem : public WindowSystem {
public:
    // Uses the running QApplication, or creates one from argc/argv.
    QtWindowSystem(int& argc, char** argv);
    QtWindowSystem();  // needs a running QApplication
    ~QtWindowSystem() override;

    int32_t sys_value(SysValue v) const override;
    MbResult show_message_box(Window owner, std::string_view text, std::string_view title,
                              MbButtons buttons, MbIcon icon) override;
    PsHandle make_ps(WindowData& w, bool for_paint) override;
    PsHandle make_overlay_ps(WindowData& w) override;
    void overlay_cleared(WindowData& w) override;
    bool save_window_image(Window w, const std::string& png_path) override;
    std::unique_ptr<PrintJob> open_print_job(std::string_view doc, int32_t cx, int32_t cy) override;
    bool has_default_printer() override;
    std::unique_ptr<PrintJob> open_drawing_file(DrawingFormat format, const std::string& path, int32_t cx,
                                                int32_t cy, std::string_view title) override;
    Point dialog_font_cell() const override;

    struct Impl;

protected:
    void on_created(WindowData&) override;
    void on_destroyed(WindowData&) override;
    void on_geometry(WindowData&) override;
    void on_enabled(WindowData&) override;
    void on_text(WindowData&) override;
    void on_colours(WindowData&) override;
    void on_check(WindowData&) override;
    void on_list(WindowData&) override;
    void on_container(WindowData&) override;
    void on_menu(WindowData& frame) override;
    void on_menu_check(WindowData& frame, int16_t item_id) override;
    void on_invalidate(WindowData&) override;
    void on_focus(Window) override;
    void on_pointer(Pointer) override;
    void on_timer(Window, uint16_t id, uint32_t ms) override;
    void on_posted() override;
    void run_loop() override;
    void run_modal(Window dlg) override;
    void on_quit() override;
    void on_dismissed(WindowData&) override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zqt::ws
