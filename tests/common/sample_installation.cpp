/*
 * Writes a small installation into a scratch directory: the start list, the parameter, colour and
 * table files, a directory listing, and a data file for each of three stocks. The start list names
 * the paths of the others, so a file moved here must be moved there too. Each stock is encoded and
 * listed in the same pass of one loop, which keeps the listing and the data files in step.
 */
#include "common/sample_installation.h"

#include "common/native_writer.h"
#include "store/stock_record.h"

namespace zqt::test {

namespace {
// Two base-100 digits, each 32 above its value: 260 becomes 2 and 60, the characters 34 and 92.
std::string two(int v) { return {char(v / 100 + 32), char(v % 100 + 32)}; }
}  // namespace

std::string blank_padded(const std::string& s, size_t n) {
    std::string out = s;
    // Also cuts a text longer than n, so the field always has its exact width.
    out.resize(n, ' ');
    return out;
}

std::string table_column_line(std::array<int, 9> p, const std::string& name) {
    std::string out = "c";
    for (int v : p) out += two(v);
    return out + blank_padded(name, 27) + "\n";
}

// Three stocks with a quote on every slot; the newest quote is Friday
// 18 December 2026 (year 26, trading day 249, slot 249).
void lay_out_installation(const ScratchDir& dir) {
    dir.write("START.ZQT",
              "#01=BASENAME\n#02=\\ZQT2O\\DATA\\\n#03=\\ZQT2O\\PARMS.ZQT\n#04=\\ZQT2O\\TABLE.ZQT\n"
              "#06=\\ZQT2O\\EPS.ZQT\n#11=\\ZQT2O\\C01.ZQT\n#20=R\n#24=52\n");
    dir.write("ZQT2O/PARMS.ZQT", std::string("x:     ( \n") + "y\"Q !!\"& \"R\n");
    dir.write("ZQT2O/C01.ZQT", "a" + std::string(32, '!') + "\nb");
    std::string tables = "t$$2000" + blank_padded("PRICE AND VOLUME", 27) + "\n";
    tables += table_column_line({20, 0, 0, 0, 0, 0, 260, 260, 1}, "CLOSING PRICE");
    tables += table_column_line({21, 0, 0, 0, 0, 0, 260, 260, 1}, "DAILY VOLUME");
    tables += "t$$2000" + blank_padded("LAST PRICES", 27) + "\n";
    tables += table_column_line({180, 0, 2, 260, 260, 2, 260, 260, 1}, "LAST PRICE");
    dir.write("ZQT2O/TABLE.ZQT", tables);
    std::string listing = " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n";
    struct {
        const char* symbol;
        int base;
    } stocks[] = {{"AAA", 1000}, {"BBB", 3000}, {"CCC", 500}};
    for (auto& s : stocks) {
        NativeStock n;
        n.symbol = s.symbol;
        n.name = std::string(s.symbol) + " CORP";
        n.info[16] = 1225;
        n.stamp_year = 26;
        n.stamp_start_day = 5;
        int base = s.base;
        // Each slot gets its own price, so a test can tell which day it sees: AAA closes at 1000 +
        // 249 = 1249 cents on the newest day.
        n.close = [base](int slot) { return base + slot; };
        n.volume = [](int slot) { return 1000 + slot; };
        dir.write(std::string("ZQT2O/DATA/") + s.symbol + ".DAT", encode_native(n));
        listing += listing_line(s.symbol);
    }
    listing += "        3 file(s)      37035 bytes\n";
    dir.write("BASENAME", listing);
}

// An index record without quotes, since close and volume keep their default of 0. Its year and
// start day equal those of the three stocks, and its info stamp is 249, their newest trading day.
NativeStock index_stamped_on_newest_day() {
    NativeStock index;
    index.symbol = "INDEX";
    index.name = "ZQT/2 INDEX AVG";
    index.info[kIndexStamp] = 249;
    index.stamp_year = 26;
    index.stamp_start_day = 5;
    return index;
}

}  // namespace zqt::test
