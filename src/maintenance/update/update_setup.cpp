#include "maintenance/update/update_setup.h"

#include "maintenance/update/capture_log.h"

namespace zqt {

namespace {

// The capture-log layout and volume unit of a daily or historical update.
struct QuoteSource {
    int16_t quote_format = 0;
    int16_t volume_in_shares = 0;
};

QuoteSource quote_source(int16_t type, int16_t service) {
    const bool historical = type == kHistoricalChoice;
    switch (service) {
    case kCompuserveChoice:
        return historical ? QuoteSource{kCompuServeHistorical, 1} : QuoteSource{kCompuServeDaily, 0};
    case kGenieChoice: return historical ? QuoteSource{kCommonHistorical, 0} : QuoteSource{kGenieDaily, 0};
    case kProdigyChoice:
        return historical ? QuoteSource{kCommonHistorical, 0} : QuoteSource{kProdigyDaily, 1};
    case kOtherChoice:
        return historical ? QuoteSource{kCommonHistorical, 1} : QuoteSource{kDowJonesDaily, 1};
    // CSV files give volumes in shares.
    case kCsvChoice: return historical ? QuoteSource{kCsvHistorical, 1} : QuoteSource{kCsvDaily, 1};
    case kDowJonesChoice:
    default: return historical ? QuoteSource{kCommonHistorical, 0} : QuoteSource{kDowJonesDaily, 0};
    }
}

}  // namespace

bool update_asks_for_service(int16_t type) { return type != kHolidayChoice && type != kScriptChoice; }

void set_up_update(Store& store, StartupState& startup, int16_t type, int16_t service) {
    UpdateSettings& update = store.update;
    const int16_t latest = store.calendar.latest_slot;
    if (type == kDailyUpdateChoice || type == kHolidayChoice) {
        // These rewrite the latest day: the start-up only recomputes the index.
        startup.same_slot_update = StartupState::kSameSlotUpdate;
        update.update_start_slot = latest;
    } else {
        startup.same_slot_update = 0;
        // From the oldest slot of the ring, the one after the latest.
        update.update_start_slot = int16_t((latest + 1) % kRingDays);
    }
    update.update_end_slot = latest;
    startup.pending_update = int16_t(type - 9);

    // The unit holds for the update being chosen only.
    update.volume_in_shares = 0;
    if (type == kHolidayChoice) {
        update.quote_format = UpdateSettings::kHolidayFormat;
    } else if (type == kScriptChoice) {
        update.quote_format = UpdateSettings::kScriptFormat;
    } else {
        if (service != kCsvChoice) store.saved.update_choice = int16_t(service - 9);
        const QuoteSource source = quote_source(type, service);
        update.quote_format = source.quote_format;
        update.volume_in_shares = source.volume_in_shares;
    }
}

void step_latest_day(Store& store, int16_t step) {
    Calendar& cal = store.calendar;
    cal.current_day = int16_t(cal.current_day + step);
    cal.latest_slot = int16_t(cal.latest_slot + step);
    store.saved.parameters_changed = 1;
}

}  // namespace zqt
