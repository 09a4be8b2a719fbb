// The palette, the colour files and the resolved colour table.
#include <gtest/gtest.h>

#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/store.h"
#include "store/store_services.h"

namespace zqt {
namespace {

using test::ScratchDir;

// These tests write palette and colour files into a scratch directory, run file services on a
// Store and compare the slot numbers, resolved colours or written bytes. The palette service runs
// first where both are used, because it may replace max_colours. That count then chooses between
// the one-character C01.ZQT and the two-character C02.ZQT, and bounds the slot numbers.
// resolve_colours comes last and turns slot numbers into colour values, from a fixed table at 16
// colours or from the palette above that. The helpers here supply a Store with its file names set
// and palette text whose values follow from the entry index.
Store local_store(int max_colours) {
    Store store;
    store.settings.max_colours = static_cast<int16_t>(max_colours);
    store.names.set(kPaletteFile, "PALETTE.ZQT");
    store.names.set(kColour16File, "C01.ZQT");
    store.names.set(kColour256File, "C02.ZQT");
    return store;
}

// Entry i holds red i, green 3i modulo 256 and blue 255 - i, so a test can compute any colour from
// its index. The heading line is no entry and must not be counted: palette_lines(64) has 65 lines
// and gives 64 colours.
std::string palette_lines(int n) {
    std::string text = "Palette made by hand\n";
    for (int i = 0; i < n; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "RGB(%03d,%03d,%03d) entry\n", i, (i * 3) % 256, 255 - i);
        text += line;
    }
    return text;
}

TEST(Palette, EntryCountSetsMaxColours) {
    // The count of entries is bounded to 16..256: 10 entries and an empty palette both give 16, 17
    // stays 17, and 300 gives 256.
    struct Case {
        int lines;
        int max_colours;
    } cases[] = {{64, 64}, {10, 16}, {16, 16}, {17, 17}, {256, 256}, {300, 256}, {0, 16}};
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.write("PALETTE.ZQT", palette_lines(c.lines));
        Store store = local_store(256);
        file_service(store, FileService::kPaletteFile);
        EXPECT_EQ(store.file_status, kFileOk);
        EXPECT_EQ(store.settings.max_colours, c.max_colours) << c.lines;
        // Entry 5 exists only when at least six entries were written. It reads RGB(005,015,250),
        // and a palette value packs red * 65536 + green * 256 + blue.
        if (c.lines > 5) {
            EXPECT_EQ(store.colours.palette[5], 5 * 65536 + 15 * 256 + 250);
        }
    }
}

TEST(Palette, OnlyEntryLinesCountAndComponentsAreBounded) {
    ScratchDir dir;
    // Rejected lines take no palette index, so the accepted ones become entries 0 to 3 in file
    // order. In the short line the blue digits are "0", ")" and a blank: 0 * 100 - 7 * 10 - 16 =
    // -86, bounded to 0. The part cut off after 80 characters is read as a line of its own, which
    // makes its RGB text entry 3.
    dir.write("PALETTE.ZQT",
              "RGB(300,000,010)\n"
              "RG(001,002,003)\n"  // 4th character not "("
              "rgb(001,002,003)\n"
              "RGB(001;002,003)\n"
              "RGX(0A1,002,003)\n"  // 3rd character is not looked at; digits are not checked
              "RGB(001,002,0)\n"    // blanks beyond the line read as digits: ' ' - '0' is negative
                  + std::string(80, 'x') + "RGB(001,001,001)\n");  // a line is cut after 80 characters
    Store store = local_store(256);
    file_service(store, FileService::kPaletteFile);
    EXPECT_EQ(store.colours.palette[0], 255 * 65536 + 0 * 256 + 10);
    // The digits are weighted without a check: 0 * 100 + 17 * 10 + 1 = 171, which is within 0..255
    // and so stays as it is.
    EXPECT_EQ(store.colours.palette[1], 171 * 65536 + 2 * 256 + 3);  // 0, 'A' - '0' = 17, 1
    EXPECT_EQ(store.colours.palette[2], 1 * 65536 + 2 * 256 + 0);
    EXPECT_EQ(store.colours.palette[3], 1 * 65536 + 1 * 256 + 1);
    // Four accepted entries are fewer than the minimum, so the count is raised to 16.
    EXPECT_EQ(store.settings.max_colours, 16);
}

TEST(Palette, SixteenColoursReadsNothingAndMissingFileKeepsCount) {
    ScratchDir dir;
    Store store = local_store(16);
    // The named file does not exist, so an OK status at 16 colours shows that the service never
    // tried to open it. The same name fails once max_colours is 256, and the count must then
    // survive the failure.
    store.names.set(kPaletteFile, "NONE.ZQT");
    file_service(store, FileService::kPaletteFile);
    EXPECT_EQ(store.file_status, kFileOk);
    store.settings.max_colours = 256;
    file_service(store, FileService::kPaletteFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.settings.max_colours, 256);
}

TEST(ColourFile, SixteenColourSlotsAreOneCharacterBounded) {
    ScratchDir dir;
    std::string line = "a";
    // Character 0 is the line's leading "a", so slot i is stored at character i + 1 as 32 plus its
    // number. The edits below therefore change slots 0 to 3.
    for (int i = 0; i < 32; ++i) line += static_cast<char>(32 + i % 16);
    line[1] = '/';     // 15
    line[2] = '0';     // 16, bounded to 15
    line[3] = '\x1f';  // -1, bounded to 0
    line[4] = '\xff';  // as a signed 8-bit value -33: 0
    dir.write("C01.ZQT", line + "\nb");
    Store store = local_store(16);
    file_service(store, FileService::kColourFile);
    EXPECT_EQ(store.file_status, kFileOk);
    const auto& s = store.colours.colour_slots;
    EXPECT_EQ(s[0].number, 15);
    EXPECT_EQ(s[1].number, 15);
    EXPECT_EQ(s[2].number, 0);
    EXPECT_EQ(s[3].number, 0);
    // Slots 0 to 3 were overwritten above, so the regular pattern starts at slot 4.
    for (int i = 4; i < 32; ++i) EXPECT_EQ(s[i].number, i % 16) << i;
}

TEST(ColourFile, ShortLineReadsZeroAndMissingFileKeepsSlots) {
    ScratchDir dir;
    Store store = local_store(16);
    // A non-zero start value tells slots left alone by the failed open from slots set to 0 by the
    // short line later.
    for (auto& s : store.colours.colour_slots) s.number = 7;
    file_service(store, FileService::kColourFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.colours.colour_slots[31].number, 7);
    dir.write("C01.ZQT", "a%%%\nb");
    file_service(store, FileService::kColourFile);
    // "%" is character 37, and 37 - 32 = 5. Three of them fill slots 0 to 2; the slots past the
    // end of the line become 0 rather than keeping their 7.
    EXPECT_EQ(store.colours.colour_slots[0].number, 5);
    EXPECT_EQ(store.colours.colour_slots[2].number, 5);
    EXPECT_EQ(store.colours.colour_slots[3].number, 0);
    EXPECT_EQ(store.colours.colour_slots[31].number, 0);
}

TEST(ColourFile, MoreColoursUseTwoCharactersEachBounded) {
    ScratchDir dir;
    Store store = local_store(64);
    for (int i = 0; i < 32; ++i) store.colours.colour_slots[i].number = static_cast<int16_t>(i * 2);
    store.colours.colour_slots[31].number = 200;  // beyond 63: written as 63
    file_service(store, FileService::kWriteColourFile);
    EXPECT_EQ(store.file_status, kFileOk);
    // A number is written as a high and a low base-16 digit, both offset by 32. Slot 20 holds 40,
    // giving digits 2 and 8, so the characters are 34 and 40. Slot 31 is bounded from 200 to 63,
    // giving digits 3 and 15.
    std::string expected = "a";
    for (int i = 0; i < 31; ++i)
        expected += {static_cast<char>(32 + (i * 2) / 16), static_cast<char>(32 + (i * 2) % 16)};
    expected += {static_cast<char>(32 + 3), static_cast<char>(32 + 15)};
    expected += "\nb";
    EXPECT_EQ(dir.read("C02.ZQT"), expected);
    // Above 16 colours the two-character file is the one written; the 16-colour file must not
    // appear.
    EXPECT_FALSE(dir.exists("C01.ZQT"));

    Store back = local_store(64);
    file_service(back, FileService::kColourFile);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(back.colours.colour_slots[i].number, i * 2) << i;
    EXPECT_EQ(back.colours.colour_slots[31].number, 63);

    // Digits beyond the range are bounded one by one, then the value.
    dir.write("C02.ZQT", std::string("a") + "\x7f\x22" + "\x23\x7f" + "\x24\x21\nb");
    // With 20 colours the largest number is 19, and that limit applies to a single digit as well
    // as to the combined value. The line holds three pairs, so slot 3 is past its end and reads 0.
    Store odd = local_store(20);
    file_service(odd, FileService::kColourFile);
    EXPECT_EQ(odd.colours.colour_slots[0].number, 19);  // hi 95 -> 19, 16 * 19 + 2 -> 19
    EXPECT_EQ(odd.colours.colour_slots[1].number, 19);  // 16 * 3 + 19 -> 19
    EXPECT_EQ(odd.colours.colour_slots[2].number, 19);  // 16 * 4 + 1 -> 19
    EXPECT_EQ(odd.colours.colour_slots[3].number, 0);
}

TEST(ColourFile, SixteenColourRoundTripAndExactBytes) {
    ScratchDir dir;
    Store store = local_store(16);
    for (int i = 0; i < 32; ++i) store.colours.colour_slots[i].number = static_cast<int16_t>((i * 5) % 16);
    store.colours.colour_slots[0].number = -4;  // bounded to 0
    file_service(store, FileService::kWriteColourFile);
    // The blank after "a" is slot 0: -4 is bounded to 0 and written as character 32.
    std::string expected = "a ";
    for (int i = 1; i < 32; ++i) expected += static_cast<char>(32 + (i * 5) % 16);
    expected += "\nb";
    EXPECT_EQ(dir.read("C01.ZQT"), expected);
    Store back = local_store(16);
    file_service(back, FileService::kColourFile);
    for (int i = 1; i < 32; ++i) EXPECT_EQ(back.colours.colour_slots[i].number, (i * 5) % 16);
}

TEST(ColourFile, WriteFailureReportsStatus4) {
    ScratchDir dir;
    Store store = local_store(16);
    // The path names a directory that the test does not create, so the file cannot be opened for
    // writing.
    store.names.set(kColour16File, "\\NO\\C01.ZQT");
    file_service(store, FileService::kWriteColourFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
}

TEST(ResolveColours, SixteenColoursUseTheStandardTable) {
    Store store = local_store(16);
    const Clr table[16] = {CLR_BLACK,    CLR_BLUE,     CLR_GREEN,     CLR_CYAN,
                           CLR_RED,      CLR_PINK,     CLR_YELLOW,    CLR_PALEGRAY,
                           CLR_DARKGRAY, CLR_DARKBLUE, CLR_DARKGREEN, CLR_DARKCYAN,
                           CLR_DARKRED,  CLR_DARKPINK, CLR_BROWN,     CLR_WHITE};
    // 32 slots over 16 numbers use every table entry twice, so an entry out of order shows up.
    for (int i = 0; i < 32; ++i) store.colours.colour_slots[i].number = static_cast<int16_t>(i % 16);
    resolve_colours(store);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(store.colours.colour_slots[i].resolved, table[i % 16]) << i;
}

TEST(ResolveColours, MoreColoursUseThePalette) {
    ScratchDir dir;
    dir.write("PALETTE.ZQT", palette_lines(64));
    Store store = local_store(256);
    file_service(store, FileService::kPaletteFile);
    // The highest number is 62, inside the 64 entries written, so every slot refers to a palette
    // entry that was read.
    for (int i = 0; i < 32; ++i) store.colours.colour_slots[i].number = static_cast<int16_t>(i * 2);
    resolve_colours(store);
    for (int i = 0; i < 32; ++i) {
        const int e = i * 2;
        EXPECT_EQ(store.colours.colour_slots[i].resolved, e * 65536 + ((e * 3) % 256) * 256 + (255 - e))
            << i;
    }
}

TEST(ColourFiles, BadInputNeverCrashes) {
    ScratchDir dir;
    std::string garbage;
    test::ByteSequence random(3);
    for (int i = 0; i < 20000; ++i) {
        garbage += random.next();
        // Random bytes alone would seldom form an entry start. Inserting one every 50 bytes, 400
        // in all, makes the reader go on to parse garbage as colour components.
        if (i % 50 == 0) garbage += "\nRGB(";
    }
    for (const std::string& bytes :
         {std::string(), garbage, std::string(100000, 'R') + "\n", std::string(100000, '\xff')}) {
        // 16 skips the palette and reads C01.ZQT, while 256 reads the palette first and then
        // C02.ZQT. The same bytes go into all three files, so both paths meet them.
        for (int colours : {16, 256}) {
            dir.write("PALETTE.ZQT", bytes);
            dir.write("C01.ZQT", bytes);
            dir.write("C02.ZQT", bytes);
            Store store = local_store(colours);
            file_service(store, FileService::kPaletteFile);
            file_service(store, FileService::kColourFile);
            resolve_colours(store);
            EXPECT_GE(store.settings.max_colours, 16);
            EXPECT_LE(store.settings.max_colours, 256);
            for (const auto& s : store.colours.colour_slots) {
                EXPECT_GE(s.number, 0);
                // The bound is the count left by the palette service, not the one the store
                // started with, since a garbage palette can lower it.
                EXPECT_LT(s.number, store.settings.max_colours);
            }
        }
    }
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

// Reading and rewriting must reproduce the bytes, which holds only if no stored number is altered
// by the bounds. The palette is read first so that the 256 case is bounded by the count from the
// distribution's own palette.
TEST(ColourFile, DistributionFilesSurviveReadAndWrite) {
    const std::string dist = std::string(ZQT_SOURCE_DIR) + "/dist/";
    struct Case {
        int max_colours;
        const char* file;
    } cases[] = {{16, "C01.ZQT"}, {256, "C02.ZQT"}};
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string original = test::read_file(dist + c.file);
        dir.write(c.file, original);
        dir.write("PALETTE.ZQT", test::read_file(dist + "PALETTE.ZQT"));
        Store store = local_store(c.max_colours);
        file_service(store, FileService::kPaletteFile);
        EXPECT_EQ(store.settings.max_colours, c.max_colours);
        file_service(store, FileService::kColourFile);
        EXPECT_EQ(store.file_status, kFileOk);
        file_service(store, FileService::kWriteColourFile);
        // The service wrote over the copy made above, so this reads the rewritten file and not the
        // input.
        EXPECT_EQ(dir.read(c.file), original) << c.file;
    }
}

}  // namespace
}  // namespace zqt
