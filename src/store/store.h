#pragma once
// All program-wide state of the data store. One Store lives in the Program;
// tests build a fresh one. Nothing here knows about windows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/colour_index.h"
#include "store/constants.h"
#include "store/stock_record.h"

namespace zqt {

// Indices into the file-name table; the start-up failure path shows entry f.
enum FileIndex : int {
    kParmFile = 0,        // start list #03
    kTableFile = 1,       // #04
    kStockList = 2,       // #01
    kDataDir = 3,         // #02
    kLogFile = 4,         // #05
    kEpsFile = 5,         // #06
    kNotesDir = 6,        // #07
    kCaptureLog = 7,      // #14
    kStartList = 9,       // command line
    kColour16File = 10,   // #11
    kColour256File = 11,  // #12
    kScript1 = 12,        // #15
    kScript2 = 13,        // #16
    kScript3 = 14,        // #17
    kDailyScript = 15,    // #18
    kPaletteFile = 16,    // #19
    kFileNameCount = 17,
};

// 30-character blank-padded fields followed by a NUL; a name ends at its first blank.
struct FileNames {
    std::array<std::array<char, kNameField + 1>, kFileNameCount> entry{};
    FileNames();
    void set(int index, std::string_view text);  // fills blanks, copies up to first blank, max 30
    std::string name(int index) const;           // up to the first blank
    std::string field(int index) const;          // the whole 30-character field
};

// Settings of the start list.
struct Settings {
    int16_t data_format = 0;  // 0 native, 4 P, 6 TC2000, 7 MetaStock, 8 CSV
    int16_t max_colours = 16;
    int16_t timed_update = 1;
    int16_t table_count = 60;
    int16_t columns_per_table = 10;
    int16_t index_stock_limit = 260;
    int16_t market_stocks = 520;
    int16_t date_confirmation = 0;
    int16_t group_size = 0;
    int16_t line_width = 1;
};

enum DataFormat : int16_t { kNative = 0, kFormatP = 4, kTc2000 = 6, kMetaStock = 7, kCsv = 8 };

// The MetaStock and CSV stock lists hold more than the symbols (a file
// number, a company name): they are read one cache window at a time and
// prepare the records of that window.
inline bool stock_list_prepares_records(int16_t data_format) {
    return data_format == kMetaStock || data_format == kCsv;
}

// Values of the parameter file that are not the calendar.
struct SavedSettings {
    int32_t client_width = 620;
    int32_t frame_height = 460;
    int32_t client_height = 460;
    int16_t timer_interval = 3000;
    int16_t chart_range = 2;
    int16_t update_choice = 1;
    int16_t parameters_changed = 0;
    int16_t reserved_bits[3] = {0, 0, 0};
    int16_t reserved_counter = 0;
    int16_t reserved_value = 0;
};

// The trading calendar; index 0..3 of the arrays are the years current_year-2 .. +1.
struct Calendar {
    int16_t current_year = 92;
    int16_t current_day = 0;
    int16_t latest_slot = 0;
    int16_t year_start_day[4] = {0, 0, 0, 0};
    int16_t leap_year_flags[4] = {0, 0, 0, 0};
    int16_t week_shifted = 0;
    bool operator==(const Calendar&) const = default;
};

struct StockCache {
    int16_t cache_size = 52;
    int16_t cache_first_stock = 1;
    int16_t stock_count = 0;
    int16_t symtab_size = 520;
    int16_t symtab_first_stock = 1;
    int16_t current_stock = 0;
    int16_t work_stock = 0;
    int16_t loaded_stock = kNoStockLoaded;
    int16_t stock_count_known = 0;
    char symbol_key[9] = {0};
    std::vector<std::array<char, 7>> symbol_table;
    // Where the line of each stock begins in the stock list file, as the last
    // reading of the whole list found them, and which file that was: a later
    // window of the same unchanged file reads only its own lines.
    struct StockListIndex {
        std::string file;
        int16_t format = -1;
        uint64_t size = 0;
        int64_t changed = 0;
        std::vector<uint64_t> line_start;  // of stock k at k - 1
    } stock_list_index;
    std::vector<std::unique_ptr<StockRecord[]>> blocks;  // 10 records each
    StockRecord working_record{};
    StockRecord index_record{};
    StockRecord* current_record = &working_record;
    // Counts up whenever the quotes of a stock may have changed, in a cache
    // slot or in a stock data file (store/quotes_version.h): what is derived
    // from the whole market is kept while it stays the same.
    uint64_t quotes_version = 0;
    // By stock number: a fingerprint of the quotes its slot held last, 0 unknown.
    std::vector<uint64_t> quote_fingerprints;
    bool loading_window = false;

    StockRecord& slot_record(int slot) { return blocks[slot / 10][slot % 10]; }
    // Tests replace this to make block b fail; true means the block was allocated.
    std::function<bool(int block)> allocate_block_hook;
};

struct TableDef {
    char name[28];    // 27 characters + NUL
    char options[4];  // scale choice, sort column, mark, kept
};

struct ColumnDef {
    char name[28];
    int16_t p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12;
    int16_t& param(int i);
    int16_t param(int i) const;

    // p1 packs the moving average: type x 300 + time.
    int16_t average_type() const { return int16_t(p1 / kAverageTypeUnit); }
    int16_t average_time() const { return int16_t(p1 % kAverageTypeUnit); }
    void set_average_type(int16_t type) { p1 = int16_t(type * kAverageTypeUnit + average_time()); }
    void set_average_time(int16_t time) { p1 = int16_t(average_type() * kAverageTypeUnit + time); }

    // p2 packs the graph: colour x 100 + placement, the placement being
    // horizontal x 16 + vertical (see chart/chart_layout.h for their values).
    int16_t graph_colour() const { return int16_t(p2 / kGraphColourUnit); }
    int16_t graph_placement() const { return int16_t(p2 % kGraphColourUnit); }
    int16_t horizontal() const { return int16_t(graph_placement() / kHorizontalUnit); }
    int16_t vertical() const { return int16_t(graph_placement() % kHorizontalUnit); }
    void set_graph(int16_t colour, int16_t placement) {
        p2 = int16_t(colour * kGraphColourUnit + placement);
    }
    void set_graph_colour(int16_t colour) { set_graph(colour, graph_placement()); }
    void set_placement(int16_t horizontal, int16_t vertical) {
        set_graph(graph_colour(), int16_t(horizontal * kHorizontalUnit + vertical));
    }
    void set_horizontal(int16_t horizontal) { set_placement(horizontal, vertical()); }
    void set_vertical(int16_t vertical) { set_placement(horizontal(), vertical); }

    static constexpr int kAverageTypeUnit = 300;
    static constexpr int kGraphColourUnit = 100;
    static constexpr int kHorizontalUnit = 16;
};

struct Tables {
    std::vector<TableDef> tables;
    std::vector<ColumnDef> columns;  // table t column c at t * columns_per_table + c
    int16_t current_table = 0;
    int16_t tables_changed = 0;
};

struct ColourSlot {
    int16_t number = 0;
    int32_t resolved = 0;  // a Clr with 16 colours, else 0xRRGGBB
};

struct Colours {
    std::array<ColourSlot, 32> colour_slots{};
    std::vector<int32_t> palette = std::vector<int32_t>(256, 0);
    int16_t colours_changed = 0;
};

// The automated update chosen on the system date screen.
struct UpdateSettings {
    int16_t quote_format = 0;                     // layout of the capture log, or one of the two below
    static constexpr int16_t kHolidayFormat = 9;  // the run marks a holiday
    static constexpr int16_t kScriptFormat = 10;  // the run writes a script
    int16_t volume_in_shares = 0;                 // the source reports volumes in shares
    int16_t update_start_slot = 0;
    int16_t update_end_slot = 0;
};

struct Store {
    FileNames names;
    Settings settings;
    SavedSettings saved;
    Calendar calendar;
    StockCache cache;
    Tables tables;
    Colours colours;
    int16_t earnings_window_stamp = 0;
    int16_t log_enabled = 1;
    int16_t file_status = 0;
    int16_t data_changed = 0;
    // Whether the data file of each stock (by number) opened at its latest
    // window load: the console tools name the stocks left without data.
    std::map<int16_t, bool> stock_file_opened;
    UpdateSettings update;
    // Set by the start-up screen while it loads; receives each progress text.
    std::function<void(const std::string&)> progress;
};

}  // namespace zqt
