#pragma once
// The automated update without windows: the header, the holiday update, the
// passes over the quote file, the writing of the collected quotes into the
// stocks, the script generation and the end of the run. The update screen
// draws what a run shows and paces it on its timer; zqt-update prints it and
// runs it to its end. Both go through UpdateRun, so they write the same files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/startup_loading.h"
#include "maintenance/update/capture_log.h"
#include "maintenance/update/csv_quotes.h"
#include "maintenance/update/update_messages.h"
#include "store/store.h"

namespace zqt {

// Message lines are padded with blanks to this width, and drawn as wide.
inline constexpr size_t kUpdateMessageWidth = 89;

enum class UpdateKind : int16_t { kDaily, kHoliday, kHistorical, kScript };

// How the run ended; kRunning while it waits for the next step.
enum class UpdateOutcome : int16_t {
    kRunning,
    kFinished,
    kLogFailed,        // the log file that logging needs did not open
    kStockListFailed,  // the first window could not be loaded
    kQuoteFileFailed,  // the quote file did not open
    kQuoteFileBlank,   // the quote file holds no non-blank character
};

// What a run shows: the screen draws it, zqt-update prints it.
class UpdateView {
public:
    virtual ~UpdateView() = default;
    // A message line as show_message makes it: padded with blanks to 89
    // characters (a longer text stays whole), already copied to the log.
    virtual void message_line(std::string_view line) = 0;
    // A text drawn over the message line just written.
    virtual void redraw_last_message(std::string_view text) = 0;
    virtual void draw_counter(CounterField field, std::string_view text) = 0;
};

// What a run keeps from one step to the next, and from run to run.
struct UpdateRunData {
    int16_t runs_in_program = 0;  // the first run appends to the log, later ones start it anew
    UpdateKind kind = UpdateKind::kDaily;
    UpdateOutcome outcome = UpdateOutcome::kRunning;
    UpdateCounters counters;
    CaptureState capture;
    CsvQuoteState csv;
    std::unique_ptr<UpdateTable> table = std::make_unique<UpdateTable>();
    // A file of this system read in place of the capture log that the start
    // list names; empty: that capture log.
    std::string quote_file;
    // The stock files this run wrote or tried to write, and those the store
    // could not write.
    int16_t stock_writes = 0;
    int16_t failed_writes = 0;
};

class UpdateRun final : public CaptureEvents, public UpdateMessages {
public:
    // out_of_time is asked after each line of a paced run (timed_update 1):
    // true ends the step. Without it every line is a step.
    UpdateRun(Store& store, StartupState& startup, UpdateRunData& state, UpdateView& view,
              std::function<bool()> out_of_time = {});

    // The run's first step: the header and, unpaced, the whole run. True
    // while the run waits for its next step.
    bool start();
    // The next step of a paced run; true while the run waits for another.
    bool resume();

    // ---- what the capture reader and the script generation call ----
    void show_message(std::string_view text) override;
    void redraw_last_message(std::string_view text) override;
    void draw_counter(CounterField field, std::string_view text) override;
    void end_of_stock(int16_t stock) override;
    bool out_of_time() override;

private:
    bool open_log();
    void show_header();
    std::string quote_file_field() const;
    void run_holiday();
    bool load_first_window();
    bool open_quote_file();
    bool begin_daily_pass();
    void end_of_window();
    bool begin_historical_pass();
    void end_of_historical_file();
    void draw_counters_of_pass();
    // Handles quote lines until the run waits for its next step or ends.
    bool import();
    void end_run(UpdateOutcome outcome);
    // Writes the current stock's file and counts whether the store wrote it.
    void write_stock();

    Store& store_;
    StartupState& startup_;
    UpdateRunData& state_;
    UpdateView& view_;
    std::function<bool()> out_of_time_;
};

// The quote file that a run reads (quote_file, a file of this system, or else
// the capture log that the start list names): kRunning with its bytes in
// text, or the outcome that stops the run at it.
UpdateOutcome read_quote_file(const Store& store, const std::string& quote_file, std::string& text);

// The data source text of the header for a quote format.
const char* update_source_text(int16_t quote_format);

// A counter text of the update's counter panel or message lines.
std::string counter_text(const char* format, int value);

}  // namespace zqt
