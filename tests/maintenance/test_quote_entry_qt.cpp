// The two quote entry screens on real (off-screen) windows: their pictures.
// Both draw the same panels; only the way in and out differs.
#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>

#include "common/qt_screen_shot.h"
#include "maintenance/daily_entry_screen.h"
#include "maintenance/historical_data_screen.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

struct EntryScreenCase {
    const char* name;   // also the picture's file name
    int16_t open_command;
    ScreenMode mode;
    int16_t list_id;
    int32_t selected_row;
    int16_t cancel_command;
};

void PrintTo(const EntryScreenCase& c, std::ostream* os) { *os << c.name; }

class QuoteEntryQt : public test::QtScreenShotTest, public ::testing::WithParamInterface<EntryScreenCase> {};

TEST_P(QuoteEntryQt, RendersTheScreen) {
    const EntryScreenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start_on_sample(c.name));
    command(c.open_command);
    ASSERT_EQ(program->shell.screen_mode, c.mode);
    ws::container_select(ws::window_from_id(client(), c.list_id), c.selected_row);
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));

    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    EXPECT_EQ(test::rgb_at(image, {2, 2}), 0x808080u);              // the dark grey ground
    EXPECT_EQ(test::rgb_at(image, f.at(12, 387)), 0x000000u);       // the black frame of the left panel
    EXPECT_EQ(test::rgb_at(image, f.at(20, 395)), 0x008000u);       // its green inside
    EXPECT_EQ(test::rgb_at(image, f.at(185, 395)), 0x000080u);      // the blue centre panel
    EXPECT_GT(test::count_pixels(image, [](QRgb p) { return p == 0xFFFFFF; }), 300);
    command(c.cancel_command);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

INSTANTIATE_TEST_SUITE_P(
    , QuoteEntryQt,
    ::testing::Values(
        EntryScreenCase{"daily_entry", kDailyData, ScreenMode::DAILY_DATA, kDailyListId, 2, kDailyCancel},
        EntryScreenCase{"historical_data", kHistoricalData, ScreenMode::HISTORICAL_DATA, kHistoryListId, 519,
                        kHistoryCancel}),
    [](const ::testing::TestParamInfo<EntryScreenCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace zqt
