/*
 * Draws the system date screen from layout boxes that ScreenFrame maps to the client's size.
 * paint_system_date either draws the frame and title first and the date panel over them, or, after
 * a step, the panel alone. Drawing the panel also commits the date, so a paint can change the
 * program's calendar and the year kept in the screen's state. The flags that chose the extent of
 * the paint are cleared once everything is drawn.
 */
#include <cstdio>
#include <string>

#include "maintenance/system_date_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr FrameBox kOuterFrame{60, 150, 570, 410};
constexpr FrameBox kInnerFrame{70, 160, 560, 400};
constexpr FrameBox kTitleFrame{100, 300, 530, 370};
constexpr FrameBox kTitleBox{110, 310, 520, 360};
constexpr FrameBox kDateFrame{100, 190, 530, 260};
constexpr FrameBox kDatePanel{110, 200, 520, 250};

// Character widths left of the centre where the lines start.
constexpr int32_t kTitleIndent = 14;
constexpr int32_t kDateIndent = 19;

// The baseline of one line centred in a box of this bottom and top edge
// (device units): y1 + (y0 - y1 - ch) / 2, toward zero.
int32_t centred_baseline(int32_t y0, int32_t y1, int32_t em_height) {
    // With y0 = 200, y1 = 250 and a height of 16 this gives 250 + (-66 / 2) = 217.
    return y1 + (y0 - y1 - em_height) / 2;
}

void draw_frame(ws::PresentationSpace& ps, const Program& program, const ScreenFrame& f,
                ws::Window client) {
    ps.fill_rect(ws::query_window_rect(client), CLR_DARKGRAY);
    ps.set_back_colour(CLR_DARKGRAY);
    // The boxes are painted from the outside in; a larger box filled later would hide the smaller
    // one within it.
    fill_frame_box(ps, f, kOuterFrame, CLR_BLACK);
    fill_frame_box(ps, f, kInnerFrame, CLR_DARKBLUE);
    fill_frame_box(ps, f, kTitleFrame, CLR_BLACK);
    fill_frame_box(ps, f, kTitleBox, CLR_DARKGREEN);
    const int32_t centre = (f.x(kTitleBox.x0) + f.x(kTitleBox.x1)) / 2;
    ps.set_colour(CLR_WHITE);
    ps.text_at({centre - kTitleIndent * program.shell.char_width,
                centred_baseline(f.y(kTitleBox.y0), f.y(kTitleBox.y1), program.shell.em_height)},
               "UPDATE SYSTEM DATE");
    fill_frame_box(ps, f, kDateFrame, CLR_BLACK);
}

void draw_date_panel(ws::PresentationSpace& ps, Program& program, SystemDateState& state,
                     const ScreenFrame& f) {
    fill_frame_box(ps, f, kDatePanel, CLR_DARKGREEN);
    // The commit must precede the text, which reads current_day again after the commit may have
    // moved it into range.
    const CalendarDate date = commit_latest_day(program, state);
    // The panel's centre as the screen has always placed it: half the
    // panel's scaled width from its scaled left edge.
    const int32_t x = f.x(430) / 2 + f.x(kDatePanel.x0) - kDateIndent * program.shell.char_width;
    ps.set_colour(CLR_WHITE);
    ps.text_at({x, centred_baseline(f.y(kDatePanel.y0), f.y(kDatePanel.y1), program.shell.em_height)},
               last_update_text(date, program.store.calendar.current_day));
}

}  // namespace

ScreenFrame system_date_frame(const Program& program) {
    return ScreenFrame{program.store.saved.client_width, program.store.saved.client_height};
}

ControlRect date_button_rect(const ScreenFrame& frame, int index) {
    return ControlRect{frame.x(60 + 130 * index), frame.y(40), frame.x(120), frame.y(70)};
}

CalendarDate commit_latest_day(Program& program, SystemDateState& state) {
    const Calendar& cal = program.store.calendar;
    const CalendarDate date = calendar_date(program.store, true, cal.current_day, cal.current_year);
    state.committed_year = date.year;
    return date;
}

std::string last_update_text(const CalendarDate& date, int16_t current_day) {
    char buf[64];
    // current_day counts from 0 but is shown from 1: day 47 on March 7 of year 94 gives "LAST
    // UPDATE : 03/07/94  (048)".
    std::snprintf(buf, sizeof buf, "LAST UPDATE : %2.2d/%2.2d/%2.2d  (%3.3d)", date.month, date.day,
                  date.year, current_day + 1);
    return buf;
}

void paint_system_date(Program& program, SystemDateState& state, ws::Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    // Without a presentation space both flags stay set, so the next paint still knows what it
    // owes.
    if (!ps) return;
    const ScreenFrame f = system_date_frame(program);
    const bool stepped = state.last_command == kDateIncrease || state.last_command == kDateDecrease;
    if (!stepped || state.whole_paint_due) draw_frame(*ps, program, f, client);
    draw_date_panel(*ps, program, state, f);
    // The button ids run on from kDateContinue, so focus_index 2 finds id 122.
    if (const ws::Window button = ws::window_from_id(client, int16_t(kDateContinue + state.focus_index)))
        ws::set_focus(button);
    state.last_command = 0;
    state.whole_paint_due = 0;
}

}  // namespace zqt
