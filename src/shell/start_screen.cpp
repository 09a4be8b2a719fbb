/*
 * Runs the title screen, whose paint loads the program's data, and the shutdown that saves and
 * releases it. A creation message only shows and invalidates the window; the paint that follows
 * draws the title, runs the loading with its progress text on the same presentation space, and
 * leaves the next screen mode and the start-up outcome in ShellState. The dispatcher reads both
 * once the paint returns. The parameters_loaded flag set during that paint decides later whether
 * the shutdown may write anything.
 */
#include "shell/start_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/startup_loading.h"
#include "shell/screen_switch.h"
#include "shell/title_layout.h"
#include "store/stock_cache.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int32_t kTitleFont = 1;

struct Measured {
    int32_t width = 0;
    int32_t top = 0;     // top-left y
    int32_t bottom = 0;  // bottom-left y
};

Measured measure(const ws::PresentationSpace& ps, const char* text) {
    const ws::TextBox tb = ps.text_box(text);
    return Measured{tb.top_right.x - tb.top_left.x, tb.top_left.y, tb.bottom_left.y};
}

// Sets the character box from a size in tenths of a point, so 120 means 12 points.
void set_size(ws::PresentationSpace& ps, int32_t tenths_w, int32_t tenths_h) {
    const ws::Point res = ps.font_resolution();
    // Device point and origin converted to page units: the differences are the box.
    const ws::Point corner =
        ps.device_to_page({char_box_fixed(res.x, tenths_w), char_box_fixed(res.y, tenths_h)});
    const ws::Point origin = ps.device_to_page({0, 0});
    ps.set_char_box(corner.x - origin.x, corner.y - origin.y);
}

// Sizes a text to fill about (w_numerator / 120) x (h_numerator / 120) pixels
// and draws it centred in the sized width with its box centred on
// band_height above base_y.
void draw_fitted(ws::PresentationSpace& ps, const char* text, int32_t w_numerator, int32_t h_numerator,
                 int32_t sized_width, int32_t band_height, int32_t base_y, int32_t colour) {
    // The text is first measured at 12 points, as a scale. The numerators are 120 times the wanted
    // pixels, so the quotient is already in tenths of a point: 40800 (340 pixels) over a measured
    // width of 68 gives 600, or 60 points.
    set_size(ps, 120, 120);
    Measured m = measure(ps, text);
    const int32_t mh = m.top - m.bottom;
    // A font that measures nothing keeps its first size rather than dividing by 0.
    if (m.width > 0 && mh > 0) set_size(ps, w_numerator / m.width, h_numerator / mh);
    // Centring needs the box at its final size, so the first measurement is no longer good.
    m = measure(ps, text);
    ps.set_colour(colour);
    // (top + bottom) / 2 is the centre of the box relative to the baseline. With a band of 160,
    // top 120 and bottom -30, the baseline goes 35 above base_y and the box spans 5 to 155 of the
    // band.
    ps.text_at({(sized_width - m.width) / 2, (band_height - m.top - m.bottom) / 2 + base_y}, text);
}

void draw_title(Program& program, ws::PresentationSpace& ps, const TitleLayout& layout) {
    const int32_t w = program.store.saved.client_width;
    const int32_t h = program.store.saved.client_height;
    // Later boxes are painted over earlier ones, so the order in the layout matters.
    for (int i = 0; i < layout.box_count; ++i) {
        const TitleBox& b = layout.boxes[i];
        ps.set_colour(b.colour);
        ps.box({b.x0, b.y0}, {b.x1, b.y1}, ws::BoxStyle::Fill);
    }
    ps.create_logical_font(kTitleFont, "Helvetica Bold Italic");
    ps.set_char_set(kTitleFont);
    const int32_t sized = program.shell.sized_width;
    // The wanted widths come to w - 280 and w - 160 pixels. The two bands, 160 and 100 high,
    // together fill the black title box from h - 280 to h - 20.
    draw_fitted(ps, "ZQT/2", w * 120 - 33600, 19200, sized, 160, h - 180, CLR_GREEN);
    draw_fitted(ps, "For OS/2", w * 120 - 19200, 12000, sized, 100, h - 280, CLR_BLUE);
    // Set 0 takes the title font out of use before its id is deleted.
    ps.set_char_set(0);
    ps.delete_set_id(kTitleFont);
    ps.set_colour(CLR_WHITE);
}

// The title's boxes run down from y0 and the lower ones up, so the corners are sorted into the
// order left, bottom, right, top.
ws::Rect progress_rect(const TitleLayout& layout) {
    const TitleBox& b = layout.progress_box;
    return ws::Rect{std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1), std::max(b.y0, b.y1)};
}

// The opaque text covers the whole progress box and so wipes the previous message.
void show_progress(ws::PresentationSpace& ps, const TitleLayout& layout, const std::string& text) {
    ps.text_opaque({layout.progress_x, layout.progress_y}, progress_rect(layout), text);
}

// The failing file's name goes on the line under the notice, where the user
// can read it.
void show_failed_file(Program& program, ws::PresentationSpace& ps, const TitleLayout& layout,
                      int file_index) {
    show_progress(ps, layout, kProgressOpenFailed);
    std::string name = program.store.names.field(file_index) + "     ";
    name.resize(30);
    // y grows upward, so taking off one line height moves down a line.
    ps.text_at({layout.progress_x, layout.progress_y - program.shell.line_height}, name);
}

void start_up_paint(Program& program, ws::Window client) {
    ShellState& shell = program.shell;
    ws::PsHandle ps = ws::begin_paint(client);
    // Without a presentation space nothing is loaded and the mode stays START; the caller still
    // reports a switch, so the creation message that follows invalidates the window again.
    if (!ps) return;
    show_client(client);
    ws::set_pointer(ws::Pointer::Wait);
    const ws::Rect rect = ws::query_window_rect(client);
    shell.raw_client_width = rect.x_right;
    ps->fill_rect(rect, CLR_DARKGRAY);
    ps->set_back_colour(CLR_BLACK);
    ps->set_mix(ws::Mix::Default);
    ps->set_back_mix(ws::BackMix::Default);

    const TitleLayout layout =
        title_layout(program.store.saved.client_width, program.store.saved.client_height,
                     shell.raw_client_width, shell.char_width, shell.em_height);
    // In startup_phase 1 the title is drawn only when same_slot_update is 2; in any other phase it
    // is always drawn.
    const bool loads = !(program.startup.startup_phase == 1 && program.startup.same_slot_update != 2);
    if (loads) draw_title(program, *ps, layout);

    bool reading_parameters = false;
    StartupHooks hooks;
    if (program.group_lock.held()) hooks.group_locked_at = program.group_lock.taken_at();
    hooks.progress = [&](const std::string& text) {
        // The progress text is the only sign here that the loading got as far as the parameter
        // file.
        if (text == kProgressReadingParameters) reading_parameters = true;
        show_progress(*ps, layout, text);
    };
    // The stock cache reports its loading on this screen only.
    program.store.progress = hooks.progress;
    const StartupReport report = run_startup_loading(program.store, program.engine, program.startup, hooks);
    // The callback holds references to this function's locals, so it must not stay in the store
    // after the return.
    program.store.progress = nullptr;
    const bool parameter_file_failed =
        report.result == StartupResult::kOpenFailed && report.file_index == kParmFile;
    // A failure on a later file still counts as parameters read; a failure to open the parameter
    // file itself does not.
    if (reading_parameters && !parameter_file_failed) shell.parameters_loaded = 1;

    bool started = true;
    switch (report.result) {
    // The mode stays as it is, and the run still counts as started.
    case StartupResult::kNothingToDo: break;
    case StartupResult::kDone:
        shell.screen_mode = static_cast<ScreenMode>(report.next_screen);
        hide_client(client);
        break;
    case StartupResult::kDateConfirmation:
        shell.screen_mode = ScreenMode::SYSTEM_DATE;
        hide_client(client);
        break;
    case StartupResult::kOpenFailed:
        // The notice goes up first so that it stands behind the message box.
        show_failed_file(program, *ps, layout, report.file_index);
        ps->show_now();
        ws::message_box(ws::DESKTOP, report.message, kMessageBoxTitle, ws::MbButtons::Ok,
                        ws::MbIcon::Warning);
        started = false;
        break;
    case StartupResult::kMemoryFailed:
        ws::message_box(ws::DESKTOP, report.message, kMessageBoxTitle, ws::MbButtons::Ok,
                        ws::MbIcon::Warning);
        started = false;
        break;
    // No message box is shown here, but the outcome is a failure like the others.
    case StartupResult::kCacheFailed: started = false; break;
    }
    if (started) {
        program.store.cache.current_stock = 1;
        program.store.cache.work_stock = 1;
        shell.startup_outcome = kOutcomeStarted;
    } else {
        // kOutcomeFailed (8) lies above kOutcomeFailedLimit (4), which makes the dispatcher close
        // the window.
        shell.startup_outcome = kOutcomeFailed;
    }
    ws::set_pointer(ws::Pointer::Arrow);
}

}  // namespace

void run_shutdown(Program& program) {
    // A run that never read the parameter file has nothing of the user's to
    // save, and writing would put the defaults over the user's file.
    if (program.shell.parameters_loaded)
        run_shutdown_saves(program.store, program.startup, [] {
            // Only Yes gives true; any other result counts as a refusal.
            return ws::message_box(ws::DESKTOP, kSaveTablesQuestion, kMessageBoxTitle, ws::MbButtons::YesNo,
                                   ws::MbIcon::Warning) == ws::MbResult::Yes;
        });
    // The release comes after the saves, which work from the same store, and runs even when
    // nothing was saved.
    release_cache(program.store);
    program.store.cache.symbol_table.clear();
    program.engine.column_values.clear();
    program.engine.symbol_values.clear();
    program.engine.day_work_table.clear();
}

int16_t start_screen(Program& program, ws::Window client, ws::Msg msg, ws::MsgParam, ws::MsgParam) {
    switch (msg) {
    case ws::Msg::Create:
        show_client(client);
        ws::invalidate(client, false);
        return 0;
    // The switch status is returned after a failed start-up too; the dispatcher tests
    // startup_outcome before it looks at the status.
    case ws::Msg::Paint: start_up_paint(program, client); return kScreenSwitched;
    case ws::Msg::Destroy: run_shutdown(program); return 0;
    default: return 0;
    }
}

}  // namespace zqt
