#pragma once
// The update that UPDATE on the system date screen sets up, and the date step
// of INCREASE and DECREASE: shared by the screen and zqt-update.
#include <cstdint>

#include "engine/startup_loading.h"
#include "store/store.h"

namespace zqt {

// Radio button ids of the update type dialog.
enum UpdateTypeChoice : int16_t {
    kDailyUpdateChoice = 10,
    kHolidayChoice = 11,
    kHistoricalChoice = 12,
    kScriptChoice = 13,
};

// Radio button ids of the information service dialog; CSV is offered by
// zqt-update only.
enum QuoteServiceChoice : int16_t {
    kDowJonesChoice = 10,
    kCompuserveChoice = 11,
    kGenieChoice = 12,
    kProdigyChoice = 13,
    kOtherChoice = 14,
    kCsvChoice = 15,
};

// Daily and historical updates read quotes from an information service.
bool update_asks_for_service(int16_t type);

// Sets the update settings, the same-slot update flag and the pending update
// for the update type and, when it asks for one, the service.
void set_up_update(Store& store, StartupState& startup, int16_t type, int16_t service);

// Moves the latest day one trading day forward (1) or back (-1); the calendar
// commit brings it into range afterwards.
void step_latest_day(Store& store, int16_t step);

}  // namespace zqt
