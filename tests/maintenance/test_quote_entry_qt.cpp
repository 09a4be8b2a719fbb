// The two quote entry screens on real (off-screen) windows: their pictures.
// Both draw the same panels; only the way in and out differs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <ostream>
#include <string>

#include "common/qt_screen_shot.h"
#include "maintenance/daily_entry_screen.h"
#include "maintenance/historical_data_screen.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

// Photographs both entry screens and checks the DATE column at several window sizes. One
// parameterized test runs once for each EntryScreenCase: it opens the screen by its command,
// selects a row, samples pixels of the shared panels and leaves by the cancel command, which must
// return to the table menu. A second fixture looks into the list widget itself to compare column
// and text widths.
struct EntryScreenCase {
    const char* name;  // also the picture's file name
    int16_t open_command;
    ScreenMode mode;
    int16_t list_id;
    int32_t selected_row;
    int16_t cancel_command;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case is printed as raw bytes.
void PrintTo(const EntryScreenCase& c, std::ostream* os) { *os << c.name; }

class QuoteEntryQt : public test::QtScreenShotTest,
                     public ::testing::WithParamInterface<EntryScreenCase> {};

TEST_P(QuoteEntryQt, RendersTheScreen) {
    const EntryScreenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start_on_sample(c.name));
    command(c.open_command);
    ASSERT_EQ(program->shell.screen_mode, c.mode);
    ws::container_select(ws::window_from_id(client(), c.list_id), c.selected_row);
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));

    // Scales the layout coordinates to the client size in use, so the sampled points follow the
    // panels and not fixed pixels.
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    EXPECT_EQ(test::rgb_at(image, {2, 2}), 0x808080u);          // the dark grey ground
    EXPECT_EQ(test::rgb_at(image, f.at(12, 387)), 0x000000u);   // the black frame of the left panel
    EXPECT_EQ(test::rgb_at(image, f.at(20, 395)), 0x008000u);   // its green inside
    EXPECT_EQ(test::rgb_at(image, f.at(185, 395)), 0x000080u);  // the blue centre panel
    // Counts pure white only, leaving out smoothed edges; the limit proves that text was drawn,
    // not which text.
    EXPECT_GT(test::count_pixels(image, [](QRgb p) { return p == 0xFFFFFF; }), 300);
    command(c.cancel_command);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

// The last argument names each case after its picture. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    , QuoteEntryQt,
    ::testing::Values(EntryScreenCase{"daily_entry", kDailyData, ScreenMode::DAILY_DATA, kDailyListId, 2,
                                      kDailyCancel},
                      EntryScreenCase{"historical_data", kHistoricalData, ScreenMode::HISTORICAL_DATA,
                                      kHistoryListId, 519, kHistoryCancel}),
    [](const ::testing::TestParamInfo<EntryScreenCase>& info) { return std::string(info.param.name); });

// The pane of the shown container holding the DAY and DATE columns.
QTreeWidget* left_pane() {
    // allWidgets also returns hidden widgets, hence the visibility test besides the object name.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("left") && w->isVisible())
            return qobject_cast<QTreeWidget*>(w);
    return nullptr;
}

class HistoryDatesQt : public test::QtScreenShotTest {};

TEST_F(HistoryDatesQt, TheDateColumnShowsWholeDatesAtEveryWindowSize) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("historical_data_dates"));
    command(kHistoricalData);
    for (int width : {520, 620, 780, 1000, 1400}) {
        // Each size keeps the proportion 4 to 3, for example 520 x 390.
        ws::set_window_pos(ws::parent_of(client()), 0, 0, width, width * 3 / 4, ws::SWP_SIZE);
        QImage image;
        ASSERT_NO_FATAL_FAILURE(take_picture(image, "historical_data_" + std::to_string(width) + ".png"));
        QTreeWidget* pane = left_pane();
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->columnCount(), 2);
        const QHeaderView* head = pane->header();
        // The right edge of the DATE column must lie inside the visible area, or the dates would
        // be cut off.
        EXPECT_LE(head->sectionViewportPosition(1) + head->sectionSize(1), pane->viewport()->width())
            << width;
        int widest = 0;
        // Every 37th row is enough of a sample: 15 rows from 0 to 518.
        for (int row = 0; row < pane->topLevelItemCount(); row += 37)
            widest = std::max(widest, pane->sizeHintForIndex(pane->model()->index(row, 1)).width());
        EXPECT_EQ(pane->topLevelItem(519)->text(1).size(), 8);
        EXPECT_GE(head->sectionSize(1), widest) << width;
    }
    command(kHistoryCancel);
}

}  // namespace
}  // namespace zqt
