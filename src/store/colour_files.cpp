// File services 18, 12 and 22: the palette, the colour file and the colour
// table resolved for drawing.
//
// The colour file's first line is "a" and the 32 slots: one character each
// with 16 colours, else two (value div 16, value mod 16); its second line is
// "b" without a line feed.
#include <algorithm>
#include <string>

#include "store/field_code.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/line_reader.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr int kStandardColours = 16;
constexpr int kPaletteLine = 80;
constexpr int kMaxPalette = 256;

// The entries follow the order of Clr, so entry i holds the value i.
constexpr Clr kStandardTable[kStandardColours] = {
    CLR_BLACK,   CLR_BLUE,     CLR_GREEN,    CLR_CYAN,     CLR_RED,       CLR_PINK,
    CLR_YELLOW,  CLR_PALEGRAY, CLR_DARKGRAY, CLR_DARKBLUE, CLR_DARKGREEN, CLR_DARKCYAN,
    CLR_DARKRED, CLR_DARKPINK, CLR_BROWN,    CLR_WHITE,
};

// Gives 0 even when max_colours is 0, which resolve_colours meets with an empty palette.
int bounded(int v, int max_colours) { return std::max(0, std::min(v, max_colours - 1)); }

// The two modes need separate files because a slot takes one character in one and two in the
// other. read_palette_file may change max_colours, so it has to run before this choice is made.
int colour_file_index(const Store& store) {
    return store.settings.max_colours == kStandardColours ? kColour16File : kColour256File;
}

// Accepts a line such as RGB(255,128,000); column 3 is not tested, and the digits are left to
// component.
bool is_palette_line(const Line& line) {
    return line.at(1) == 'R' && line.at(2) == 'G' && line.at(4) == '(' && line.at(8) == ',' &&
           line.at(12) == ',';
}

int component(const Line& line, int col) {
    int v = 0;
    for (int i = 0; i < 3; ++i) v = v * 10 + (static_cast<unsigned char>(line.at(col + i)) - '0');
    // Keeps the value within one byte, so that 999 becomes 255 and cannot spill into the
    // neighbouring colour when the three are packed.
    return std::clamp(v, 0, 255);
}

}  // namespace

void read_palette_file(Store& store) {
    if (store.settings.max_colours == kStandardColours) return;
    std::string bytes;
    if (!read_file(store.names.name(kPaletteFile), bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    auto& palette = store.colours.palette;
    if (palette.size() < kMaxPalette) palette.resize(kMaxPalette, 0);
    int entries = 0;
    LineReader reader(bytes, kPaletteLine);
    Line line;
    while (entries < kMaxPalette && reader.next(line)) {
        if (!is_palette_line(line)) continue;
        // Red is the highest byte: RGB(255,128,000) gives 255 * 65536 + 128 * 256 + 0 = 16744448.
        palette[entries++] = component(line, 5) * 65536 + component(line, 9) * 256 + component(line, 13);
    }
    // With 16 recognised lines or fewer this becomes 16, which moves the store to the standard
    // table and the one-character colour file.
    store.settings.max_colours = static_cast<int16_t>(std::max(entries, kStandardColours));
}

// If the file cannot be read, or has no first line, the slots keep their numbers; only the first
// case sets file_status.
void read_colour_file(Store& store) {
    std::string bytes;
    if (!read_file(store.names.name(colour_file_index(store)), bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    LineReader reader(bytes);
    Line line;
    if (!reader.next(line)) return;
    const int max_colours = store.settings.max_colours;
    auto& slots = store.colours.colour_slots;
    for (int i = 0; i < int(slots.size()); ++i) {
        int v;
        if (max_colours == kStandardColours) {
            v = read_code(line, i + 2);
        } else {
            // Column 1 holds the "a", so slot 0 is read from columns 2 and 3. Codes 3 and 5 give
            // 16 * 3 + 5 = 53.
            const int hi = bounded(read_code(line, 2 * i + 2), max_colours);
            const int lo = bounded(read_code(line, 2 * i + 3), max_colours);
            v = 16 * hi + lo;
        }
        slots[i].number = static_cast<int16_t>(bounded(v, max_colours));
    }
}

void write_colour_file(Store& store) {
    const int max_colours = store.settings.max_colours;
    std::string out = "a";
    for (const ColourSlot& slot : store.colours.colour_slots) {
        // The number is bounded before it is split, so at up to 256 colours both halves stay
        // within 0 to 15 and read back as the same slot.
        const int v = bounded(slot.number, max_colours);
        if (max_colours == kStandardColours) {
            out += code_char(v);
        } else {
            out += code_char(v / 16);
            out += code_char(v % 16);
        }
    }
    out += "\nb";
    if (!write_file_atomic(store.names.name(colour_file_index(store)), out))
        store.file_status = kFileOpenFailed;
}

// Derives resolved from number and leaves number alone, so it must run again after the palette or
// the slots change.
void resolve_colours(Store& store) {
    const int max_colours = store.settings.max_colours;
    const auto& palette = store.colours.palette;
    for (ColourSlot& slot : store.colours.colour_slots) {
        if (max_colours == kStandardColours) {
            slot.resolved = kStandardTable[bounded(slot.number, kStandardColours)];
        } else {
            // max_colours can exceed the palette's size, so the smaller of the two limits the
            // index; a number beyond it takes the last usable entry.
            const int c = bounded(slot.number, std::min<int>(max_colours, int(palette.size())));
            slot.resolved = palette.empty() ? 0 : palette[c];
        }
    }
}

}  // namespace zqt
