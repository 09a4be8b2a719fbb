// The palette and the colour file: any bytes for either, with 16 colours or
// more, then resolving and writing the colour table. Input: one flag byte
// (bit 0: 256 colours), the palette, "\n=====\n", the colour file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "store/file_service.h"
#include "store/store.h"
#include "store/store_services.h"

// Puts arbitrary palette and colour files through the file service and checks what the store makes
// of them. The palette is read first, as the colour limit it leaves bounds the slot numbers read
// next; the colours are then resolved, written out and read into a second store for comparison.
// File names are relative, so the scratch directory is entered before any input runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zqt::fuzz::enter_scratch_dir("colour");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    if (size < 1) return 0;
    // Flags, the palette, a separator line, the colour file.
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view separator = "\n=====\n";
    const size_t split = rest.find(separator);
    const std::string_view palette = rest.substr(0, split);
    // With no separator the whole input serves as both files.
    const std::string_view colours =
        split == std::string_view::npos ? rest : rest.substr(split + separator.size());
    fuzz::put_file("PALETTE.ZQT", palette);
    fuzz::put_file("C01.ZQT", colours);
    // Both names get the same bytes, so the colour file has this content whichever name the colour
    // limit selects.
    fuzz::put_file("C02.ZQT", colours);
    Store store;
    store.names.set(kPaletteFile, "PALETTE.ZQT");
    store.names.set(kColour16File, "C01.ZQT");
    store.names.set(kColour256File, "C02.ZQT");
    store.settings.max_colours = (data[0] & 1) ? 256 : 16;
    file_service(store, FileService::kPaletteFile);
    fuzz::check(store.settings.max_colours >= 16 && store.settings.max_colours <= 256,
                "max_colours 16..256");
    file_service(store, FileService::kColourFile);
    for (const ColourSlot& s : store.colours.colour_slots)
        fuzz::check(s.number >= 0 && s.number < store.settings.max_colours, "slot within the colours");
    resolve_colours(store);
    for (const ColourSlot& s : store.colours.colour_slots)
        fuzz::check(s.resolved >= 0 && s.resolved <= 0xFFFFFF, "resolved colour is a colour");
    file_service(store, FileService::kWriteColourFile);
    fuzz::check(store.file_status == kFileOk, "colour file written");
    Store again;
    again.names = store.names;
    // The second store reads no palette, so it is given the limit directly and reads the numbers
    // under the same bound.
    again.settings.max_colours = store.settings.max_colours;
    file_service(again, FileService::kColourFile);
    for (int i = 0; i < 32; ++i)
        fuzz::check(again.colours.colour_slots[i].number == store.colours.colour_slots[i].number,
                    "colour file round trip");
    return 0;
}
