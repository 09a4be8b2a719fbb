// Placeholder until implemented.
#include "winsys/qt/qt_window_system.h"

namespace zqt::ws {

struct QtWindowSystem::Impl {};

QtWindowSystem::QtWindowSystem(int&, char**) : impl_(std::make_unique<Impl>()) {}
QtWindowSystem::QtWindowSystem() : impl_(std::make_unique<Impl>()) {}
QtWindowSystem::~QtWindowSystem() = default;
int32_t QtWindowSystem::sys_value(SysValue) const { return 0; }
MbResult QtWindowSystem::show_message_box(Window, std::string_view, std::string_view, MbButtons, MbIcon) {
    return MbResult::Ok;
}
PsHandle QtWindowSystem::make_ps(WindowData&, bool) { return nullptr; }
bool QtWindowSystem::save_window_image(Window, const std::string&) { return false; }
std::unique_ptr<PrintJob> QtWindowSystem::open_print_job(std::string_view, int32_t, int32_t) { return nullptr; }
bool QtWindowSystem::has_default_printer() { return false; }
Point QtWindowSystem::dialog_font_cell() const { return Point{7, 16}; }
void QtWindowSystem::on_created(WindowData&) {}
void QtWindowSystem::on_destroyed(WindowData&) {}
void QtWindowSystem::on_geometry(WindowData&) {}
void QtWindowSystem::on_enabled(WindowData&) {}
void QtWindowSystem::on_text(WindowData&) {}
void QtWindowSystem::on_colours(WindowData&) {}
void QtWindowSystem::on_check(WindowData&) {}
void QtWindowSystem::on_list(WindowData&) {}
void QtWindowSystem::on_container(WindowData&) {}
void QtWindowSystem::on_menu(WindowData&) {}
void QtWindowSystem::on_invalidate(WindowData&) {}
void QtWindowSystem::on_focus(Window) {}
void QtWindowSystem::on_pointer(Pointer) {}
void QtWindowSystem::on_timer(Window, uint16_t, uint32_t) {}
void QtWindowSystem::on_posted() {}
void QtWindowSystem::run_loop() {}
void QtWindowSystem::run_modal(Window) {}
void QtWindowSystem::on_quit() {}

}  // namespace zqt::ws
