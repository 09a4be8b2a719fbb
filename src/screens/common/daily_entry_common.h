#pragma once
// What the two quote entry screens share: the daily quote entry screen
// (mode 7) and the historical data screen (mode 6) have the same frame, the
// same focus model, the same entry parsing and the same bounds on the values
// they keep in a stock record.
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/common/button_screen_layout.h"
#include "shell/program.h"
#include "store/stock_record.h"
#include "winsys/winsys.h"

namespace zqt {

inline constexpr int kEntryRows = 520;

inline constexpr const char* kEntryListTitle = "UPDATE STOCK PRICE AND VOLUME";
inline constexpr const char* kLoggedText = "Stock Data Logged to Disk Log File";

// The entry dialogs' fields and what is read back of them.
inline constexpr int16_t kEntryFirstField = 15;
inline constexpr int16_t kEntrySecondField = 16;
inline constexpr int16_t kEntryCaption = 13;
inline constexpr int16_t kEntryFieldSize = 10;
// How the stock values dialogs ended (DialogRequest value).
inline constexpr int16_t kClosedBack = 1;
inline constexpr int16_t kClosedOk = 2;
inline constexpr int16_t kClosedForward = 3;

// ---- entry parsing -------------------------------------------------------
// The first nine characters of a text, left to right, each multiplying the
// value by ten and adding its digit; a blank counts as 0, and so does any
// other character, so that no text gives a negative value. A price is in
// hundredths, whole dollars before its point and cents after it ("12.5" and
// "000012.50" are 1250, "12" is 1200); in a volume the point counts as 0.
int32_t parse_entered_price(std::string_view text);
int32_t parse_entered_volume(std::string_view text);

// ---- texts -----------------------------------------------------------------
std::string price_cell_text(int32_t hundredths);   // "%ld.%2.2ld"
std::string volume_cell_text(int32_t volume);      // "%ld"
std::string price_entry_text(int32_t hundredths);  // "%6.6ld.%2.2ld": 000012.50
std::string volume_entry_text(int32_t volume);     // "%9.9ld": 000150000

// An entered price and volume kept in day slot slot of a record, bounded to
// the stored limits.
void keep_entered_day(StockRecord& record, int slot, int32_t price, int32_t volume);

// ---- layout ----------------------------------------------------------------
// The client area in frame units, from the client size kept by the shell.
ScreenFrame entry_screen_frame(const Program& program);
// Button i: 0..3 down the left column, 4..7 down the right one; 120 x 55.
ControlRect entry_button_rect(const ScreenFrame& frame, int index);
// Dark blue for even i, dark green for odd i.
int32_t entry_button_background(int index);
// The list at (145, 10), list_width units wide and 355 high.
ControlRect entry_list_rect(const ScreenFrame& frame, int32_t list_width);

// Creates the buttons first_id .. first_id + count - 1 with these texts, or
// moves and sizes them to the current client size.
void create_entry_buttons(ws::Window client, int16_t first_id, const char* const texts[], int count,
                          const ScreenFrame& frame);
void place_entry_controls(ws::Window client, int16_t list_id, int32_t list_width, int16_t first_id,
                          int count, const ScreenFrame& frame);
void destroy_entry_controls(ws::Window client, int16_t list_id, int16_t first_id, int count);

// ---- painting --------------------------------------------------------------
// Where the panel texts go, in device units.
struct EntryPanelPlaces {
    int32_t upper = 0;  // baselines
    int32_t lower = 0;
    int32_t left_centre = 0;    // centre of the left inner box
    int32_t right_centre = 0;   // centre of the right outer box
    int32_t centre_centre = 0;  // centre of the centre inner box
};
// Fills the client dark grey and draws the three panels; the centre panel's
// outer box ends at centre_outer_right units and its inner box at
// centre_inner_right. Leaves the colour white for the texts.
EntryPanelPlaces paint_entry_panels(ws::PresentationSpace& ps, const Program& program, ws::Window client,
                                    int32_t centre_outer_right, int32_t centre_inner_right);

// ---- focus -----------------------------------------------------------------
enum EntryFocusArea : int16_t { kEntryLeftButtons = 1, kEntryList = 2, kEntryRightButtons = 3 };

struct EntryFocus {
    int16_t area = kEntryList;
    int16_t index = 0;  // the button within its column
};

enum class EntryKey : uint8_t { kNone, kNextArea, kPreviousArea, kPreviousIndex, kNextIndex, kActivate };

// Tab and Right the next area, Left the previous one, Up and Page Up the
// previous button, Down and Page Down the next one, Newline and Enter
// activate the focused button.
EntryKey entry_key_for(ws::VKey vk);
void move_entry_focus(EntryFocus& focus, EntryKey key);
// Brings area and index back into range; right_buttons is the size of the
// right-hand column (2 or 4).
void normalise_entry_focus(EntryFocus& focus, int right_buttons);
// The id of the focused control: the left buttons from first_id, the right
// ones from first_id + 4, the list list_id. Normalises first.
int16_t focused_entry_control(EntryFocus& focus, int right_buttons, int16_t list_id, int16_t first_id);

// The keys every entry screen knows besides the focus keys.
enum class EntryLetter : uint8_t { kNone, kNext, kPrevious, kExit };
EntryLetter entry_letter_for(uint16_t character);

// The refusal of a foreign data format; true when the data may be changed.
bool data_modification_allowed(Program& program, ws::Window client);

}  // namespace zqt
