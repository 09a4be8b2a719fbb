/*
 * Runs one automated update from the command line and turns its result into an exit status. The
 * arguments are parsed first, then the group is locked and its data loaded, and the date is
 * stepped if asked for and if the quotes can be read. The settings made from the options then
 * drive a single unpaced UpdateRun, whose message lines go to standard output while errors go to
 * standard error. The order matters: the lock covers loading and writing, and the date must move
 * before the update takes its slot from the calendar.
 */
#include "maintenance/update/update_tool.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "console/tool_options.h"
#include "engine/console_selection.h"
#include "engine/engine_state.h"
#include "engine/startup_loading.h"
#include "maintenance/update/update_run.h"
#include "maintenance/update/update_setup.h"
#include "maintenance/update/week_realignment.h"
#include "store/calendar.h"
#include "store/group_lock.h"
#include "store/store.h"

namespace zqt {

namespace {

// Script generation is not among the types, and kTypes has no word for it either.
constexpr const char* kUsage =
    "usage: zqt-update [--type daily|holiday|historical] "
    "[--source dowjones|compuserve|genie|prodigy|other|csv] [--quotes FILE] [--next-day] [START_LIST]\n";
// The defaults and exit statuses stated here are set elsewhere in the code, in Arguments,
// run_status and the main function, and have to be changed together with them.
constexpr const char* kDetails =
    "Runs the automated update of the update screen in a group directory and prints\n"
    "its message lines.\n"
    "  --type TYPE     daily quotes (default), a holiday, or historical quotes\n"
    "  --source NAME   the information service whose capture log is read (default\n"
    "                  dowjones), or csv for a CSV quote file; a holiday reads none\n"
    "  --quotes FILE   read FILE in place of the capture log that the start list names\n"
    "  --next-day      first step the date one trading day forward\n"
    "  START_LIST      the start list (default START.ZQT)\n"
    "  --help, --version\n"
    "Exit status: 0 done, 1 the log file or the stock list did not open, 2 bad\n"
    "arguments or foreign data, 3 the quote file did not open or is empty, 4 a file\n"
    "of the start-up did not open or a stock file was not written, 5 another\n"
    "program kept the group for 10 s.\n";

// Every run that left a stock file unwritten, as the console tools count files that failed.
constexpr int kUnwrittenStatus = 4;

struct Choice {
    const char* word;
    int16_t id;
};
constexpr Choice kTypes[] = {{"daily", kDailyUpdateChoice},
                             {"holiday", kHolidayChoice},
                             {"historical", kHistoricalChoice}};
constexpr Choice kSources[] = {{"dowjones", kDowJonesChoice}, {"compuserve", kCompuserveChoice},
                               {"genie", kGenieChoice},       {"prodigy", kProdigyChoice},
                               {"other", kOtherChoice},       {"csv", kCsvChoice}};

// These defaults stand when an option is absent. An empty quotes means the capture log that the
// start list names.
struct Arguments {
    int16_t type = kDailyUpdateChoice;
    int16_t source = kDowJonesChoice;
    std::string quotes;
    bool next_day = false;
    std::string start_list = "START.ZQT";
};

// Returns the exit status so that parse can report and leave in one statement.
int usage_error(const std::string& why) {
    std::fprintf(stderr, "zqt-update: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// Words must match exactly, including case. An unknown word leaves id as it was.
template <size_t N>
bool choose(const Choice (&choices)[N], std::string_view word, int16_t& id) {
    for (const Choice& c : choices)
        if (word == c.word) {
            id = c.id;
            return true;
        }
    return false;
}

// The arguments, or the exit status of a usage error.
int parse(int argc, char** argv, Arguments& args) {
    bool have_start_list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        const size_t equals = a.find('=');
        // Splits --type=daily into --type and daily. Only arguments that begin with two dashes are
        // split, so a start list with an equals sign in its name stays whole.
        const bool inline_value = a.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inline_value) {
            value = a.substr(equals + 1);
            a.resize(equals);
        }
        if (a == "--type" || a == "--source" || a == "--quotes") {
            if (!inline_value) {
                if (i + 1 >= argc) return usage_error("missing value after " + a);
                // The next argument is taken as the value whatever it looks like, even if it
                // begins with a dash.
                value = argv[++i];
            }
            if (a == "--quotes") {
                // An empty name would later read as no name at all, and the run would silently use
                // the capture log.
                if (value.empty()) return usage_error("empty FILE after --quotes");
                args.quotes = value;
            } else if (a == "--type") {
                if (!choose(kTypes, value, args.type)) return usage_error("unknown update type " + value);
            } else if (!choose(kSources, value, args.source)) {
                return usage_error("unknown source " + value);
            }
        } else if (a == "--next-day" && !inline_value) {
            args.next_day = true;
        } else if (!a.empty() && a[0] == '-') {
            // Prints the argument as typed, because a has lost its inline value by now. A value
            // given to --next-day ends here as well.
            return usage_error("unknown option " + std::string(argv[i]));
        } else if (!have_start_list) {
            args.start_list = a;
            have_start_list = true;
        } else {
            return usage_error("more than one start list");
        }
    }
    return 0;
}

// INCREASE and then CONTINUE on the system date screen: the step, the
// calendar commit and the week realignment when the calendar moved the year.
RealignedFiles step_to_next_day(Store& store) {
    step_latest_day(store, 1);
    // A reference, not a copy: week_shifted is read below after calendar_date has committed the
    // step, and a copy taken here would miss that change.
    const Calendar& cal = store.calendar;
    const CalendarDate date = calendar_date(store, true, cal.current_day, cal.current_year);
    return cal.week_shifted > 0 ? realign_week(store, date.year) : RealignedFiles{};
}

// Standard output gets each message line without the blanks that pad it.
class PrintedMessages final : public UpdateView {
public:
    // A line of blanks alone prints as an empty line.
    void message_line(std::string_view line) override {
        const size_t end = line.find_last_not_of(' ');
        const std::string_view text =
            end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    // Printed output cannot be drawn over, so rising counts are dropped. A holiday run therefore
    // prints its progress text for symbol 1 only.
    void redraw_last_message(std::string_view) override {}
    void draw_counter(CounterField, std::string_view) override {}
};

// The status and standard error line of how the run ended.
int run_status(const Store& store, const UpdateRunData& run, const std::string& quotes) {
    // Names the same file that the run read. Stock files that were not written do not show in the
    // outcome; the main function adds them.
    const std::string quote_file = quotes.empty() ? store.names.name(kCaptureLog) : quotes;
    switch (run.outcome) {
    case UpdateOutcome::kQuoteFileFailed:
        std::fprintf(stderr, "zqt-update: Open Failed For Quote File : %s\n", quote_file.c_str());
        return 3;
    case UpdateOutcome::kQuoteFileBlank:
        std::fprintf(stderr, "zqt-update: Quote File Is Empty : %s\n", quote_file.c_str());
        return 3;
    case UpdateOutcome::kLogFailed:
        std::fprintf(stderr, "zqt-update: Open Failed For Log File : %s\n",
                     store.names.name(kLogFile).c_str());
        return 1;
    case UpdateOutcome::kStockListFailed:
        std::fprintf(stderr, "zqt-update: Open Failed For Stock List : %s\n",
                     store.names.name(kStockList).c_str());
        return 1;
    default: return 0;
    }
}

}  // namespace

int zqt_update_main(int argc, char** argv) {
    if (answered_help_or_version(argc, argv, "zqt-update", kUsage, kDetails)) return 0;
    Arguments args;
    if (const int status = parse(argc, argv, args)) return status;

    // Held until the function returns, so the group stays locked from loading to the last write.
    const GroupLock lock = lock_group_for_console();
    if (lock.busy()) return kGroupBusyStatus;
    Store store;
    EngineState engine;
    StartupState startup;
    if (const int status = load_for_console(store, engine, startup, args.start_list, lock)) return status;
    // Only the native format is ever written.
    if (store.settings.data_format != kNative) {
        std::fprintf(stderr, "Data Modification Not Available\n");
        return 2;
    }

    // Quotes that did not arrive leave the date where it was: the run then
    // stops at the quote file, and the run that follows steps only once.
    std::string quotes;
    // Stays at zero counts when no week is realigned, so the checks after the run need no special
    // case. A holiday reads no quotes and steps the date without the trial read; for other types
    // the text read here serves only as a test, and the run reads the file again.
    RealignedFiles realigned;
    if (args.next_day && (!update_asks_for_service(args.type) ||
                          read_quote_file(store, args.quotes, quotes) == UpdateOutcome::kRunning))
        realigned = step_to_next_day(store);
    // Has to follow the date step, because the slot to be written is taken from the calendar's
    // latest slot. Before the step it would be the previous day's, and that day's quotes would be
    // overwritten.
    set_up_update(store, startup, args.type, update_asks_for_service(args.type) ? args.source : 0);
    // Without pacing, start carries the run to its end, so resume is not needed and no out_of_time
    // function is passed.
    store.settings.timed_update = 0;
    UpdateRunData run;
    run.quote_file = args.quotes;
    PrintedMessages printed;
    UpdateRun(store, startup, run, printed).start();
    // Puts the message lines out before the errors that follow on standard error, which keeps
    // their order when both go to one place.
    std::fflush(stdout);

    // A nightly job must not lose updates silently: a file left in the old
    // week alignment holds its quotes five days off their dates.
    if (realigned.failed > 0)
        std::fprintf(stderr, "%d Of %d Stock Files Were Not Written After The Week Shift\n",
                     realigned.failed, realigned.written);
    if (run.failed_writes > 0)
        std::fprintf(stderr, "%d Of %d Stock Files Were Not Written\n", run.failed_writes,
                     run.stock_writes);
    const int status = run_status(store, run, args.quotes);
    // A status from the run itself comes first: a blank quote file gives 3 even if realigned files
    // failed. A finished run with two unwritten files gives 4 instead of 0.
    return status == 0 && run.failed_writes + realigned.failed > 0 ? kUnwrittenStatus : status;
}

}  // namespace zqt
