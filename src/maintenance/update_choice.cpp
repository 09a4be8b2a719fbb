#include "maintenance/system_date_parts.h"
#include "shell/zqt_dlg.h"

namespace zqt {

namespace {

constexpr int16_t kUpdateTypeDialog = 8;
constexpr int16_t kUpdateTypeKind = 11;
constexpr int16_t kServiceDialog = 9;
constexpr int16_t kServiceKind = 12;

// Radio button ids of the update type dialog.
constexpr int16_t kDailyUpdate = 10;
constexpr int16_t kHoliday = 11;
constexpr int16_t kHistoricalData = 12;
constexpr int16_t kGenerateScript = 13;

// Radio button ids of the information service dialog.
constexpr int16_t kDowJones = 10;
constexpr int16_t kCompuserve = 11;
constexpr int16_t kGenie = 12;
constexpr int16_t kProdigy = 13;
constexpr int16_t kOther = 14;

constexpr int16_t kHolidayFormat = 9;
constexpr int16_t kScriptFormat = 10;

// Runs a radio dialog with its first button selected and returns the id of
// the button chosen. However the dialog ended, it is over.
int16_t ask_radio(Program& program, int16_t template_id, int16_t kind) {
    DialogState& d = program.dialog;
    d.dialog_kind = kind;
    d.request.value = 10;
    run_modal_dialog(program, template_id);
    return d.request.value;
}

// The capture-log layout and volume unit of a daily (10) or historical (12)
// update from an information service (10..14).
struct QuoteSource {
    int16_t quote_format = 0;
    int16_t volume_in_shares = 0;
};

QuoteSource quote_source(int16_t update_type, int16_t service) {
    const bool historical = update_type == kHistoricalData;
    switch (service) {
    case kCompuserve: return historical ? QuoteSource{5, 1} : QuoteSource{4, 0};
    case kGenie: return historical ? QuoteSource{2, 0} : QuoteSource{3, 0};
    case kProdigy: return historical ? QuoteSource{2, 0} : QuoteSource{6, 1};
    case kOther: return historical ? QuoteSource{2, 1} : QuoteSource{0, 1};
    case kDowJones:
    default: return historical ? QuoteSource{2, 0} : QuoteSource{0, 0};
    }
}

}  // namespace

void choose_update(Program& program) {
    Store& store = program.store;
    UpdateSettings& update = store.update;
    const int16_t latest = store.calendar.latest_slot;
    const int16_t type = ask_radio(program, kUpdateTypeDialog, kUpdateTypeKind);

    if (type == kDailyUpdate || type == kHoliday) {
        // These rewrite the latest day: the start-up only recomputes the index.
        program.startup.same_slot_update = 2;
        update.update_start_slot = latest;
    } else {
        program.startup.same_slot_update = 0;
        // From the oldest slot of the ring, the one after the latest.
        update.update_start_slot = int16_t((latest + 1) % kRingDays);
    }
    update.update_end_slot = latest;
    program.startup.pending_update = int16_t(type - 9);

    // The unit holds for the update being chosen only.
    update.volume_in_shares = 0;
    if (type == kHoliday) {
        update.quote_format = kHolidayFormat;
    } else if (type == kGenerateScript) {
        update.quote_format = kScriptFormat;
    } else {
        const int16_t service = ask_radio(program, kServiceDialog, kServiceKind);
        store.saved.update_choice = int16_t(service - 9);
        const QuoteSource source = quote_source(type, service);
        update.quote_format = source.quote_format;
        update.volume_in_shares = source.volume_in_shares;
    }
}

}  // namespace zqt
