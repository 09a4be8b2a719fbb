#pragma once
// The pieces of the automated update screen that live in files of their own:
// one UpdateRun is made for each message that does work (the first paint, a
// timer tick) and draws on that message's presentation space.
#include <string>
#include <string_view>

#include "maintenance/automated_update.h"
#include "maintenance/capture_log.h"
#include "maintenance/update_messages.h"
#include "winsys/presentation_space.h"

namespace zqt {

class UpdateRun final : public CaptureEvents, public UpdateMessages {
public:
    UpdateRun(Program& program, AutomatedUpdateState& state, ws::Window client,
              ws::PresentationSpace* ps);

    // The first paint of a visit: the frame, the header and the run.
    void start();
    // A tick of timer 1 while the run waits.
    void tick();

    // ---- drawing (automated_update_display.cpp) ----
    void show_message(std::string_view text) override;
    void redraw_last_message(std::string_view text) override;
    void draw_counter(CounterField field, std::string_view text) override;
    // Fills the client, measures the Courier font and draws the counter panel.
    void draw_frame();
    // Selects the measured font and the text colours on the presentation space.
    void select_font();
    void draw_panel();
    void draw_counters_of_pass();

    // ---- the run (automated_update_run.cpp) ----
    void end_of_stock(int16_t stock) override;

private:
    bool open_log();
    void show_header();
    void run_holiday();
    bool begin_daily_pass();
    void end_of_window();
    bool begin_historical_pass();
    void end_of_historical_file();
    bool load_first_window();
    bool open_capture_log();
    // Handles capture lines until the run waits for the timer or ends.
    void import();
    void end_run();

    Program& program_;
    Store& store_;
    AutomatedUpdateState& state_;
    UpdateDisplay& display_;
    ws::Window client_;
    ws::PresentationSpace* ps_;
};

// The automated update's counter texts.
std::string counter_text(const char* format, int value);

}  // namespace zqt
