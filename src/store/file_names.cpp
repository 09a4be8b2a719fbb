/*
 * Keeps file and directory names as fixed-width, blank-padded fields, filled with defaults at
 * construction, and returns them either trimmed or at full width. Storing and trimming follow one
 * rule: the first blank or NUL ends a name. It also gives indexed access to the separately named
 * parameters of a column.
 */
#include <cstring>

#include "store/store.h"

namespace zqt {

FileNames::FileNames() {
    for (auto& e : entry) {
        std::memset(e.data(), ' ', kNameField);
        e[kNameField] = '\0';
    }
    set(kStartList, "START.ZQT");
    set(kStockList, "BASENAME");
    set(kDataDir, "\\ZQT2O\\DATA\\");
    set(kParmFile, "\\ZQT2O\\PARMS.ZQT");
    set(kTableFile, "\\ZQT2O\\TABLE.ZQT");
    set(kLogFile, "LOG.ZQT");
    set(kEpsFile, "\\ZQT2O\\EPS.ZQT");
    set(kNotesDir, "\\ZQT2O\\NOTES\\");
    set(kColour16File, "\\ZQT2O\\C01.ZQT");
    set(kColour256File, "\\ZQT2O\\C02.ZQT");
    set(kCaptureLog, "\\PCPLUS\\PCPLUS.LOG");
    set(kScript1, "\\ZQT2O\\ASP\\DJNR1.ASP");
    set(kScript2, "\\ZQT2O\\ASP\\DJNR2.ASP");
    set(kScript3, "\\ZQT2O\\ASP\\DJNR3.ASP");
    set(kDailyScript, "\\ZQT2O\\ASP\\DJDAY.ASP");
    set(kPaletteFile, "\\ZQT2O\\PALETTE.ZQT");
}

void FileNames::set(int index, std::string_view text) {
    auto& e = entry[index];
    std::memset(e.data(), ' ', kNameField);
    e[kNameField] = '\0';
    // The field was blanked first, so nothing of a longer old name remains; text beyond kNameField
    // characters is cut.
    for (int i = 0; i < kNameField && i < int(text.size()); ++i) {
        if (text[i] == ' ' || text[i] == '\0') break;
        e[i] = text[i];
    }
}

std::string FileNames::name(int index) const {
    const auto& e = entry[index];
    int n = 0;
    while (n < kNameField && e[n] != ' ' && e[n] != '\0') ++n;
    return std::string(e.data(), n);
}

std::string FileNames::field(int index) const { return std::string(entry[index].data(), kNameField); }

// i must lie in 0 to 12; it is not checked.
int16_t& ColumnDef::param(int i) {
    int16_t* p[] = {&p0, &p1, &p2, &p3, &p4, &p5, &p6, &p7, &p8, &p9, &p10, &p11, &p12};
    return *p[i];
}

// The cast only reuses the lookup above: the value is returned as a copy, so the const object is
// not changed.
int16_t ColumnDef::param(int i) const { return const_cast<ColumnDef*>(this)->param(i); }

}  // namespace zqt
