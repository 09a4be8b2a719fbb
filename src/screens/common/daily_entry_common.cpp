/*
 * Gives the daily entry screens their shared parts: converting typed text to numbers and back,
 * storing a day's quote, placing the controls, painting the title panels and moving the focus by
 * keyboard. Prices travel as whole hundredths until keep_entered_day splits them over two record
 * fields. Controls are found again by id, so creating, placing and destroying need the same first
 * id and count. A key becomes a move, the move may push the focus out of range, and
 * focused_entry_control brings it back before naming a control.
 */
#include "screens/common/daily_entry_common.h"

#include <cstdio>

#include "screens/common/data_modification.h"
#include "shell/entered_digits.h"
#include "shell/start_screen.h"
#include "shell/zqt_dlg.h"
#include "store/stock_record.h"

namespace zqt {

namespace {

// An entered price or volume counts every character that is not a digit
// as 0, so that no text gives a negative value; nine digits stay below 2^31.
int entry_digit(unsigned char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

// One-number patterns simply leave b unused, which snprintf permits.
std::string format(const char* pattern, int32_t a, int32_t b = 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, pattern, int(a), int(b));
    return buf;
}

constexpr FrameBox kLeftOuter{10, 385, 160, 440};
constexpr FrameBox kLeftInner{15, 390, 155, 435};
constexpr FrameBox kRightOuter{460, 385, 610, 440};
constexpr FrameBox kRightInner{465, 390, 605, 435};

int32_t centre_x(const ScreenFrame& f, const FrameBox& b) { return (f.x(b.x0) + f.x(b.x1)) / 2; }

}  // namespace

int32_t parse_entered_price(std::string_view text) { return read_entered_price(text, entry_digit); }
int32_t parse_entered_volume(std::string_view text) { return read_entered_digits(text, entry_digit); }

// 1205 gives "12.05"; the two-digit remainder keeps the zero. The value must not be negative, or
// the remainder would carry a sign of its own.
std::string price_cell_text(int32_t hundredths) {
    return format("%d.%2.2d", hundredths / 100, hundredths % 100);
}
std::string volume_cell_text(int32_t volume) { return format("%d", volume); }
// The entry texts have a fixed width of nine characters: a price of 1205 gives "000012.05" and a
// volume of 350 gives "000000350".
std::string price_entry_text(int32_t hundredths) {
    return format("%6.6d.%2.2d", hundredths / 100, hundredths % 100);
}
std::string volume_entry_text(int32_t volume) { return format("%9.9d", volume); }

void keep_entered_day(StockRecord& record, int slot, int32_t price, int32_t volume) {
    // Both limits are applied before packing, because the dollars are narrowed to 16 bits and
    // volume * 100 is computed in 32.
    if (price > kMostUpdatedPrice) price = kMostUpdatedPrice;
    if (volume > kMostStoredVolume) volume = kMostStoredVolume;
    record.price_dollars[slot] = int16_t(price / 100);
    // The cents share a field with the volume: price 1234 and volume 500 store 12 dollars and 500
    // * 100 + 34 = 50034. Dividing by 100 gives the volume back, and the remainder is the cents.
    record.volume_cents[slot] = volume * 100 + price % 100;
}

ScreenFrame entry_screen_frame(const Program& program) {
    // The size comes from the saved values, not from a window, so these must be up to date before
    // anything is placed or painted.
    return ScreenFrame{program.store.saved.client_width, program.store.saved.client_height};
}

ControlRect entry_button_rect(const ScreenFrame& frame, int index) {
    const int32_t x = index < 4 ? 10 : 490;
    // Indexes 0 to 3 run down the left column at 310, 210, 110 and 10. Indexes 4 to 7 repeat those
    // heights on the right, as 710 - 400 = 310.
    const int32_t y = index < 4 ? 310 - 100 * index : 710 - 100 * index;
    return ControlRect{frame.x(x), frame.y(y), frame.x(120), frame.y(55)};
}

// With four buttons to a column, index 4 is even like index 0, so both columns start with dark
// blue.
int32_t entry_button_background(int index) { return index % 2 == 0 ? CLR_DARKBLUE : CLR_DARKGREEN; }

ControlRect entry_list_rect(const ScreenFrame& frame, int32_t list_width) {
    // The left buttons end at 130 and the right ones start at 490, so a list_width above 345 would
    // run under the right column.
    return ControlRect{frame.x(145), frame.y(10), frame.x(list_width), frame.y(355)};
}

void create_entry_buttons(ws::Window client, int16_t first_id, const char* const texts[], int count,
                          const ScreenFrame& frame) {
    for (int i = 0; i < count; ++i) {
        const ControlRect r = entry_button_rect(frame, i);
        const ws::Window b = ws::create_control(client, ws::ControlKind::PushButton, int16_t(first_id + i),
                                                texts[i], r.x, r.y, r.cx, r.cy);
        ws::set_control_colours(b, CLR_WHITE, entry_button_background(i));
    }
}

void place_entry_controls(ws::Window client, int16_t list_id, int32_t list_width, int16_t first_id,
                          int count, const ScreenFrame& frame) {
    // The list is only looked up here; the screen creates it itself, under list_id.
    const ControlRect l = entry_list_rect(frame, list_width);
    ws::set_window_pos(ws::window_from_id(client, list_id), l.x, l.y, l.cx, l.cy,
                       ws::SWP_MOVE | ws::SWP_SIZE);
    for (int i = 0; i < count; ++i) {
        const ControlRect r = entry_button_rect(frame, i);
        ws::set_window_pos(ws::window_from_id(client, int16_t(first_id + i)), r.x, r.y, r.cx, r.cy,
                           ws::SWP_MOVE | ws::SWP_SIZE);
    }
}

void destroy_entry_controls(ws::Window client, int16_t list_id, int16_t first_id, int count) {
    // Children that do not exist are passed over, so a partly built screen can be taken down too.
    if (const ws::Window l = ws::window_from_id(client, list_id)) ws::destroy_window(l);
    for (int i = 0; i < count; ++i)
        if (const ws::Window b = ws::window_from_id(client, int16_t(first_id + i))) ws::destroy_window(b);
}

EntryPanelPlaces paint_entry_panels(ws::PresentationSpace& ps, const Program& program, ws::Window client,
                                    int32_t centre_outer_right, int32_t centre_inner_right) {
    const ScreenFrame f = entry_screen_frame(program);
    ps.set_back_colour(CLR_DARKGRAY);
    // The whole client is filled first, since the panels are drawn over it.
    ps.fill_rect(ws::query_window_rect(client), CLR_DARKGRAY);
    fill_frame_box(ps, f, kLeftOuter, CLR_BLACK);
    // Each inner box lies 5 units inside its black outer box, which leaves a black rim. For an
    // even rim in the centre, centre_inner_right should be 5 less than centre_outer_right.
    fill_frame_box(ps, f, kLeftInner, CLR_DARKGREEN);
    fill_frame_box(ps, f, kRightOuter, CLR_BLACK);
    fill_frame_box(ps, f, kRightInner, CLR_DARKGREEN);
    const FrameBox centre_outer{175, 385, centre_outer_right, 440};
    const FrameBox centre_inner{180, 390, centre_inner_right, 435};
    fill_frame_box(ps, f, centre_outer, CLR_BLACK);
    fill_frame_box(ps, f, centre_inner, CLR_DARKBLUE);
    // White stays the current colour, ready for text the caller draws at the returned places.
    ps.set_colour(CLR_WHITE);

    // All three panels have the same bottom and top, so one pair of baselines serves them all.
    const BoxTextLines lines =
        box_text_lines(f.y(kLeftInner.y0), f.y(kLeftInner.y1), program.shell.em_height);
    // The right panel's outer and inner boxes share the centre 535 in frame units.
    return EntryPanelPlaces{lines.upper, lines.lower, centre_x(f, kLeftInner), centre_x(f, kRightOuter),
                            centre_x(f, centre_inner)};
}

EntryKey entry_key_for(ws::VKey vk) {
    switch (vk) {
    case ws::VK_TAB:
    case ws::VK_RIGHT: return EntryKey::kNextArea;
    case ws::VK_LEFT: return EntryKey::kPreviousArea;
    case ws::VK_UP:
    case ws::VK_PAGEUP: return EntryKey::kPreviousIndex;
    case ws::VK_DOWN:
    case ws::VK_PAGEDOWN: return EntryKey::kNextIndex;
    case ws::VK_NEWLINE:
    case ws::VK_ENTER: return EntryKey::kActivate;
    default: return EntryKey::kNone;
    }
}

// No limits are applied here, so area or index may be one step out of range until
// normalise_entry_focus runs.
void move_entry_focus(EntryFocus& focus, EntryKey key) {
    switch (key) {
    case EntryKey::kNextArea: ++focus.area; break;
    case EntryKey::kPreviousArea: --focus.area; break;
    case EntryKey::kPreviousIndex: --focus.index; break;
    case EntryKey::kNextIndex: ++focus.index; break;
    default: break;
    }
}

void normalise_entry_focus(EntryFocus& focus, int right_buttons) {
    if (focus.index < 0) focus.index = 3;
    if (focus.index > 3) focus.index = 0;
    if (focus.area < kEntryLeftButtons) focus.area = kEntryRightButtons;
    if (focus.area > kEntryRightButtons) focus.area = kEntryLeftButtons;
    // This check follows the area wrap because the right column may hold fewer than four buttons:
    // with right_buttons 2, arriving there with index 3 selects index 0.
    if (focus.area == kEntryRightButtons && focus.index >= right_buttons) focus.index = 0;
}

int16_t focused_entry_control(EntryFocus& focus, int right_buttons, int16_t list_id, int16_t first_id) {
    // The caller's focus is corrected as well, so the next move starts from a valid position.
    normalise_entry_focus(focus, right_buttons);
    switch (focus.area) {
    case kEntryLeftButtons: return int16_t(first_id + focus.index);
    // The right column's ids follow the four left ones, matching the order in entry_button_rect.
    case kEntryRightButtons: return int16_t(first_id + 4 + focus.index);
    default: return list_id;
    }
}

EntryLetter entry_letter_for(uint16_t character) {
    switch (character) {
    case 'N':
    case 'n': return EntryLetter::kNext;
    case 'P':
    case 'p': return EntryLetter::kPrevious;
    case 'X':
    case 'x': return EntryLetter::kExit;
    default: return EntryLetter::kNone;
    }
}

bool data_modification_allowed(Program& program, ws::Window client) {
    // Formats up to kNative may be modified. For the others the user is told here, so a caller
    // only has to stop on false.
    if (program.store.settings.data_format <= kNative) return true;
    ws::message_box(client, kDataModificationRefused, kMessageBoxTitle, ws::MbButtons::Ok,
                    ws::MbIcon::Warning);
    return false;
}

}  // namespace zqt
