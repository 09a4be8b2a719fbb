// The system date update screen through WndProc on the sample distribution:
// stepping the date, the week realignment, choosing an update, the keys, and
// the detour of a start-up that asks for the date to be confirmed.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "maintenance/system_date_parts.h"
#include "maintenance/system_date_screen.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "tables/table_menu_fixture.h"

namespace zqt {
namespace {

using ws::DrawOp;

// Drives the date screen through button presses, keys and messages, then compares the calendar,
// the recorded drawing operations and the dialogs with fixed expectations. The calendar in the
// program's store and the screen state are shared by test and screen, so a test can set a date
// before opening the screen and read the result after a press. The program must be started before
// the screen is opened, and dialog answers are queued before the press that opens the dialogs. The
// derived fixture at the end lets the start-up itself stop on this screen and checks that loading
// goes on from there.
class SystemDateTest : public test::TableMenuTest {
protected:
    // The screen procedure is handed this same pointer, so a test can read focus_index and
    // buttons_exist even after the screen has been left.
    std::shared_ptr<SystemDateState> date = std::make_shared<SystemDateState>();

    void SetUp() override {
        TableMenuTest::SetUp();
        // Registered before a test calls start(), so that the later switch to SYSTEM_DATE runs the
        // procedure bound to the state above.
        program->screens[ScreenMode::SYSTEM_DATE] = system_date_screen_proc(date);
    }

    // From the menu to the date screen.
    void open_date_screen() {
        press(kAdjustDate);
        // A failed ASSERT leaves only this helper and not the calling test, so the checks after
        // the call still run and may fail as well.
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
    }

    Calendar& cal() { return program->store.calendar; }
    // Built from the saved client size at the moment of the call. A test that resizes the window
    // has to ask again afterwards, since an older frame keeps the old scale.
    ScreenFrame frame() const {
        return ScreenFrame{program->store.saved.client_width, program->store.saved.client_height};
    }

    // The one "LAST UPDATE" line drawn since the display list was cleared.
    std::string date_line() const {
        std::string line;
        // rfind with start position 0 can match only at index 0, so this is a prefix test. Later
        // matches overwrite earlier ones: after several paints the newest date is returned, and
        // without a match the string stays empty.
        for (const auto& op : rec.ops())
            if (op.kind == DrawOp::Kind::Text && op.text.rfind("LAST UPDATE", 0) == 0) line = op.text;
        return line;
    }

    // Answers the next radio dialog by clicking button id, then OK.
    void answer_radio(int16_t template_id, int16_t id) {
        // The answer runs later, when a press opens the dialog, so both ids are captured by value.
        // Two dialogs in a row need two calls in the order in which they open, type first and
        // service second.
        rec.answer_dialog([this, template_id, id](ws::Window dlg) {
            EXPECT_EQ(ws::dialog_template_id(dlg), template_id);
            // Button 10 is left unclicked and OK alone is pressed, so the cases with 10 also check
            // that the dialog starts with that button chosen.
            if (id != 10) rec.press(dlg, id);
            rec.press(dlg, 1);
        });
    }
};

// The screen's own arithmetic for a line centred in a box of this bottom and
// top (device units).
int32_t centred(int32_t bottom, int32_t top, int32_t em) { return top + (bottom - top - em) / 2; }

TEST_F(SystemDateTest, ShowsTheFrameTheLatestDayAndTheFourButtons) {
    start();
    // Drops what the start-up and the menu drew, so the boxes, texts and fills examined below
    // belong to the date screen.
    rec.clear_ops();
    open_date_screen();
    const ScreenFrame f = frame();
    const int32_t cw = program->shell.char_width;
    const int32_t ch = program->shell.em_height;

    const char* const texts[] = {"CONTINUE", "INCREASE", "DECREASE", "UPDATE"};
    for (int i = 0; i < 4; ++i) {
        const int16_t id = int16_t(120 + i);
        ASSERT_NE(control(id), ws::NO_WINDOW) << id;
        EXPECT_EQ(data(id).control, ws::ControlKind::PushButton);
        EXPECT_EQ(data(id).text, texts[i]);
        EXPECT_EQ(data(id).foreground, CLR_WHITE);
        EXPECT_EQ(data(id).background, CLR_DARKGREEN);
        const ws::WindowPos pos = ws::query_window_pos(control(id));
        // In unscaled units the left edges are 60, 190, 320 and 450. With a width of 120 the gaps
        // are 10 and the row ends at 570, the right edge of the outer box below.
        EXPECT_EQ((ControlRect{pos.x, pos.y, pos.cx, pos.cy}),
                  (ControlRect{f.x(60 + 130 * i), f.y(40), f.x(120), f.y(70)}))
            << id;
    }
    EXPECT_EQ(rec.focus(), control(120));
    EXPECT_TRUE(ws::is_visible(client()));

    // The sample's parameter file: trading day 249 of 2026, Friday 18 December.
    EXPECT_EQ(cal().current_year, 26);
    // Days count from zero while the line shows the day plus one in brackets, so 249 is drawn as
    // (250).
    EXPECT_EQ(cal().current_day, 249);
    EXPECT_EQ(date_line(), "LAST UPDATE : 12/18/26  (250)");

    // The filled boxes in order, the title and the date at their places.
    struct Box {
        int32_t x0, y0, x1, y1, colour;
    };
    // The order matters because a later fill covers an earlier one. Each black box reaches 10
    // units further on all sides than the coloured box after it, and that rim is what stays
    // visible as a border.
    const Box boxes[] = {{60, 150, 570, 410, CLR_BLACK},  {70, 160, 560, 400, CLR_DARKBLUE},
                         {100, 300, 530, 370, CLR_BLACK}, {110, 310, 520, 360, CLR_DARKGREEN},
                         {100, 190, 530, 260, CLR_BLACK}, {110, 200, 520, 250, CLR_DARKGREEN}};
    // The pointers refer into the recorder's own list, so nothing may draw or clear the list while
    // they are in use.
    std::vector<const DrawOp*> filled;
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::Box && op.surface == client()) filled.push_back(&op);
    // An ASSERT, because the loop below indexes the expected boxes by the number of boxes found.
    ASSERT_EQ(filled.size(), std::size(boxes));
    for (size_t i = 0; i < filled.size(); ++i) {
        EXPECT_EQ(filled[i]->box_style, ws::BoxStyle::Fill) << i;
        EXPECT_EQ(filled[i]->colour, boxes[i].colour) << i;
        EXPECT_EQ(filled[i]->points[0], f.at(boxes[i].x0, boxes[i].y0)) << i;
        EXPECT_EQ(filled[i]->points[1], f.at(boxes[i].x1, boxes[i].y1)) << i;
    }
    const DrawOp* title = text_op("UPDATE SYSTEM DATE");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->colour, CLR_WHITE);
    // The vertical place comes from centred: unscaled and with an em height of 20 it is 310 + (360
    // - 310 - 20) / 2 = 325, which leaves 15 units below and 15 above the text.
    EXPECT_EQ(title->points[0],
              (ws::Point{(f.x(110) + f.x(520)) / 2 - 14 * cw, centred(f.y(310), f.y(360), ch)}));
    const DrawOp* line = text_op("LAST UPDATE : 12/18/26  (250)");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, CLR_WHITE);
    EXPECT_EQ(line->points[0],
              (ws::Point{f.x(430) / 2 + f.x(110) - 19 * cw, centred(f.y(200), f.y(250), ch)}));
    // The client is filled dark grey first.
    const DrawOp* ground = nullptr;
    // The search stops at the first FillRect on the client, so a later fill in another colour
    // would not matter. The order relative to the boxes and texts is not checked here.
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::FillRect && op.surface == client()) {
            ground = &op;
            break;
        }
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->colour, CLR_DARKGRAY);
    EXPECT_EQ(ground->rect, ws::query_window_rect(client()));
}

TEST_F(SystemDateTest, IncreaseAndDecreaseStepOneTradingDayAndRedrawOnlyTheDate) {
    start();
    open_date_screen();
    // Remembered so that the steps can be checked relative to it: day and slot have to move
    // together, or the date shown would no longer belong to the newest data slot.
    const int16_t slot = cal().latest_slot;
    ASSERT_EQ(program->store.saved.parameters_changed, 0);

    rec.clear_ops();
    press(kDateIncrease);
    EXPECT_EQ(cal().current_day, 250);
    EXPECT_EQ(cal().latest_slot, slot + 1);
    EXPECT_EQ(program->store.saved.parameters_changed, 1);
    // Friday 18 December is followed by Monday 21 December.
    EXPECT_EQ(date_line(), "LAST UPDATE : 12/21/26  (251)");
    // The title is missing because a step repaints the date panel only. The box count below
    // confirms it: a full paint would record six filled boxes.
    EXPECT_FALSE(drew("UPDATE SYSTEM DATE"));
    size_t boxes = 0;
    for (const auto& op : rec.ops()) boxes += op.kind == DrawOp::Kind::Box;
    EXPECT_EQ(boxes, 1u);  // the date panel alone
    EXPECT_EQ(rec.focus(), control(kDateIncrease));
    // The index counts from CONTINUE, control 120, so 1 stands for control 121.
    EXPECT_EQ(date->focus_index, 1);

    rec.clear_ops();
    press(kDateDecrease);
    EXPECT_EQ(cal().current_day, 249);
    EXPECT_EQ(cal().latest_slot, slot);
    EXPECT_EQ(cal().current_year, 26);
    EXPECT_EQ(date_line(), "LAST UPDATE : 12/18/26  (250)");
    EXPECT_EQ(rec.focus(), control(kDateDecrease));

    // A paint for another reason draws the whole screen again.
    rec.clear_ops();
    // Comes right after a step on purpose. The date-only redraw may hold for one paint; if it
    // stuck, a window uncovered later would get back nothing but its date panel.
    ws::invalidate(client(), false);
    rec.pump();
    EXPECT_TRUE(drew("UPDATE SYSTEM DATE"));
}

TEST_F(SystemDateTest, SteppingAcrossTheYearEndMovesTheYearAndWrapsTheRing) {
    start();
    // Set before the screen opens, so that its first paint shows this date. A year has 260 trading
    // days and the ring 520 slots; 259 and 519 are the last of each, and the next step takes both
    // to 0 and the year to 27.
    cal().current_day = 259;
    cal().latest_slot = 519;
    open_date_screen();
    // Trading day 259 of 2026 falls on Friday 1 January 2027.
    EXPECT_EQ(date_line(), "LAST UPDATE : 01/01/27  (260)");

    rec.clear_ops();
    press(kDateIncrease);
    EXPECT_EQ(cal().current_year, 27);
    EXPECT_EQ(cal().current_day, 0);
    EXPECT_EQ(cal().latest_slot, 0);
    EXPECT_EQ(cal().week_shifted, 0);  // 2027 starts a day earlier, not a week later
    EXPECT_EQ(date_line(), "LAST UPDATE : 01/04/27  (001)");

    press(kDateDecrease);
    // The step back has to undo each part of the wrap: year 27 to 26, day 0 to 259, slot 0 to 519.
    EXPECT_EQ(cal().current_year, 26);
    EXPECT_EQ(cal().current_day, 259);
    EXPECT_EQ(cal().latest_slot, 519);
}

// The calendar of 1995 with the ring in the lower half: the day after
// Friday 29 December 1995 moves the year one week later.
void set_end_of_1995(Calendar& c) {
    c.current_year = 95;
    c.current_day = 259;
    c.latest_slot = 259;
    // A one-week shift adds seven to each entry, so the realignment test expects 11, 10, 9 and 8
    // from these.
    const int16_t starts[4] = {4, 3, 2, 1};
    const int16_t leaps[4] = {0, 0, 0, 1};
    // Copies exactly four 16-bit entries, so the calendar's arrays must hold at least four
    // elements of that type.
    std::memcpy(c.year_start_day, starts, sizeof starts);
    std::memcpy(c.leap_year_flags, leaps, sizeof leaps);
}

using Rings = std::vector<std::array<int32_t, 520>>;

// The close in cents of every slot of stocks 1..n, through the cache.
Rings closes(Store& store) {
    Rings out;
    // Stock numbers start at 1 and the result at 0, so out[0] belongs to stock 1. The walk leaves
    // the last stock selected, which matters to code that relies on the current stock afterwards.
    for (int16_t n = 1; n <= store.cache.stock_count; ++n) {
        EXPECT_EQ(select_stock(store, n), n);
        std::array<int32_t, 520> ring{};
        // The closes are copied out because current_record follows the selection and will refer to
        // another stock on the next round.
        for (int s = 0; s < 520; ++s) ring[size_t(s)] = store.cache.current_record->close_cents(s);
        out.push_back(ring);
    }
    return out;
}

TEST_F(SystemDateTest, AWeekLaterYearRealignsEveryStockWhenTheScreenIsLeft) {
    start();
    Store& store = program->store;
    set_end_of_1995(cal());
    const Rings before = closes(store);
    // Without this guard an empty stock list would let the comparison loops below pass without
    // comparing anything.
    ASSERT_GT(before.size(), 10u);
    const int16_t index_day_0 = store.cache.index_record.price_dollars[0];
    // Cleared so that the 1 found after CONTINUE can only come from the realignment.
    store.data_changed = 0;

    open_date_screen();
    press(kDateIncrease);
    // Monday 1 January 1996 is day 255 of 1995; the ring follows five slots back.
    EXPECT_EQ(date_line(), "LAST UPDATE : 01/01/96  (256)");
    EXPECT_EQ(cal().current_year, 95);
    // The plain step would give 259 + 1 = 260. Moving the year a week later takes off five trading
    // days, 260 - 5 = 255, for the day and the slot alike, and the year number stays 95.
    EXPECT_EQ(cal().current_day, 255);
    EXPECT_EQ(cal().latest_slot, 255);
    // INCREASE only notes that five slots are due. The stock data moves when CONTINUE leaves the
    // screen, after which the count is 0 again.
    EXPECT_EQ(cal().week_shifted, 5);
    EXPECT_EQ((std::vector<int16_t>(cal().year_start_day, cal().year_start_day + 4)),
              (std::vector<int16_t>{11, 10, 9, 8}));
    press(kDateContinue);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(cal().week_shifted, 0);
    EXPECT_EQ(store.data_changed, 1);
    EXPECT_EQ(store.cache.index_record.price_dollars[0], index_day_0);  // the index is not moved

    const Rings after = closes(store);
    ASSERT_EQ(after.size(), before.size());
    // The closes move five slots down and the first five wrap to the end: new slot 255 holds old
    // slot 260, and new slot 515 holds old slot 0.
    for (size_t n = 0; n < after.size(); ++n)
        for (size_t s = 0; s < 520; ++s)
            ASSERT_EQ(after[n][s], before[n][(s + 5) % 520]) << "stock " << n + 1 << " slot " << s;

    // Each stock's data file holds the moved ring: loading the window again
    // from the files gives the same closes.
    store.cache.cache_first_stock = 1;
    // The walk in closes ended on the last stock, so first, current and work stock are all put
    // back to 1 before the window is loaded.
    store.cache.current_stock = 1;
    store.cache.work_stock = 1;
    file_service(store, FileService::kLoadWindow);
    ASSERT_EQ(store.file_status, 0);
    EXPECT_EQ(closes(store), after);
    // The year of the date shown stamps the records.
    ASSERT_EQ(select_stock(store, 3), 3);
    // The date shown is 01/01/96, so the stamp is 96 although current_year still says 95.
    EXPECT_EQ(store.cache.current_record->info[kIndexStamp], 96);

    // The parameter file already holds the date the files were moved to, so
    // a crash before shutdown leaves data and date in step.
    Store reread;
    // The second store is given nothing but the file names, so the calendar it holds after the
    // read comes from the disk and not from the running program.
    reread.names = store.names;
    file_service(reread, FileService::kParameterFile);
    ASSERT_EQ(reread.file_status, 0);
    EXPECT_EQ(reread.calendar.current_year, 95);
    EXPECT_EQ(reread.calendar.current_day, 255);
    EXPECT_EQ(reread.calendar.latest_slot, 255);
}

TEST_F(SystemDateTest, ARealignmentDueAtCreationIsDoneBeforeTheScreenShows) {
    start();
    Store& store = program->store;
    const Rings before = closes(store);
    // Sets the count by hand without touching the date, which is why the screen still shows
    // 12/18/26 while the closes move.
    cal().week_shifted = 5;
    open_date_screen();
    EXPECT_EQ(cal().week_shifted, 0);
    EXPECT_EQ(ws::query_window_text(control(kDateContinue)), "CONTINUE");
    EXPECT_EQ(date_line(), "LAST UPDATE : 12/18/26  (250)");
    const Rings after = closes(store);
    for (size_t n = 0; n < after.size(); ++n) EXPECT_EQ(after[n][0], before[n][5]) << n + 1;
    // Only one set of buttons exists.
    ws::destroy_window(control(kDateContinue));
    // Had creation made the buttons twice, a second one with the same id would still be found
    // after the first is destroyed.
    EXPECT_EQ(control(kDateContinue), ws::NO_WINDOW);
}

TEST_F(SystemDateTest, ContinueReturnsToTheMenuAndClearsThePendingUpdate) {
    start();
    // 3 is what button 12 of the type dialog leaves behind. CONTINUE has to drop such a choice, or
    // it would still be pending on return to the menu.
    program->startup.pending_update = 3;
    open_date_screen();
    press(kDateContinue);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(program->startup.pending_update, 0);
    for (int16_t id = kDateContinue; id <= kDateUpdate; ++id) EXPECT_EQ(control(id), ws::NO_WINDOW) << id;
    // This state outlives the visit, so the flag has to fall together with the windows.
    EXPECT_EQ(date->buttons_exist, 0);
    EXPECT_EQ(program->store.saved.parameters_changed, 0);  // nothing moved
}

TEST_F(SystemDateTest, KeysWalkTheButtonsPressTheFocusedOneAndLetterKeysContinue) {
    start();
    open_date_screen();
    struct Step {
        ws::VKey key;
        int16_t focused;
    };
    // Each step starts from the focus the one before it left. TAB, UP, RIGHT and PAGEUP go
    // forward, DOWN, LEFT and PAGEDOWN back; PAGEUP wraps from 123 to 120 and the DOWN after it
    // from 120 to 123.
    const Step steps[] = {
        {ws::VK_TAB, 121},  {ws::VK_UP, 122},   {ws::VK_RIGHT, 123},    {ws::VK_PAGEUP, 120},
        {ws::VK_DOWN, 123}, {ws::VK_LEFT, 122}, {ws::VK_PAGEDOWN, 121}, {ws::VK_PAGEDOWN, 120},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(rec.focus(), control(s.focused)) << "key " << s.key << " to " << s.focused;
    }
    key(ws::VK_TAB);
    key(ws::VK_NEWLINE);  // INCREASE
    EXPECT_EQ(cal().current_day, 250);
    // The press left the focus on INCREASE, so a single TAB reaches DECREASE.
    key(ws::VK_TAB);
    key(ws::VK_ENTER);  // DECREASE
    EXPECT_EQ(cal().current_day, 249);
    EXPECT_EQ(rec.focus(), control(kDateDecrease));
    // A key release does nothing.
    ws::send_msg(client(), ws::Msg::Char, ws::char_mp1(ws::KEY_VIRTUAL | ws::KEY_UP, 0),
                 ws::char_mp2(0, ws::VK_NEWLINE));
    // The focus is on DECREASE here, so a release that counted as a press would have made the day
    // 248.
    EXPECT_EQ(cal().current_day, 249);

    for (const char c : {'C', 'c', 'X', 'x'}) {
        type(c);
        EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU) << c;
        open_date_screen();
        // The focus index is kept between visits.
        EXPECT_EQ(rec.focus(), control(120)) << c;
    }
    // Takes the focus from 120 round to 123 first. The final check on 120 then shows that the
    // letter key reset the index, not that it had never moved.
    key(ws::VK_DOWN);
    press(kAdjustDate);  // not a button of this screen: nothing happens
    type('x');
    open_date_screen();
    EXPECT_EQ(rec.focus(), control(120));  // the letter keys act as CONTINUE, focus 0
}

// One path through the type and service dialogs together with the values it must leave in the
// start-up state and the update settings.
struct UpdateCase {
    int16_t type;     // dialog 8 button
    int16_t service;  // dialog 9 button, 0 when it is not asked
    // Follows the type alone: 10 gives 1, 11 gives 2, 12 gives 3 and 13 gives 4.
    int16_t pending;
    // With 2 the update starts at the latest slot itself, with 0 at the slot after it. The test
    // derives the expected start slot from this field.
    int16_t same_slot;
    // Depends on both buttons: service 13 gives 6 under type 10 but 2 under type 12.
    int16_t quote_format;
    int16_t in_shares;
};

TEST_F(SystemDateTest, UpdateChoosesTheTypeAndServiceAndGoesToTheAutomatedUpdate) {
    start();
    const UpdateCase cases[] = {
        {10, 10, 1, 2, 0, 0}, {10, 11, 1, 2, 4, 0}, {10, 12, 1, 2, 3, 0}, {10, 13, 1, 2, 6, 1},
        {10, 14, 1, 2, 0, 1}, {12, 10, 3, 0, 2, 0}, {12, 11, 3, 0, 5, 1}, {12, 12, 3, 0, 2, 0},
        {12, 13, 3, 0, 2, 0}, {12, 14, 3, 0, 2, 1}, {11, 0, 2, 2, 9, 0},  {13, 0, 4, 0, 10, 0},
    };
    Store& store = program->store;
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " service " << c.service);
        // A marker the dialogs cannot produce, since services 10 to 14 are stored as 1 to 5. It
        // must survive the types that do not ask for a service.
        store.saved.update_choice = 7;
        // The previous case's unit must not carry over.
        store.update.volume_in_shares = 1;
        open_date_screen();
        // The recorder's list grows over all cases, so only the difference tells how many dialogs
        // this press opened.
        const size_t opened = rec.dialogs_opened().size();
        answer_radio(8, c.type);
        if (c.service) answer_radio(9, c.service);
        press(kDateUpdate);
        EXPECT_EQ(rec.unanswered(), 0);
        EXPECT_EQ(rec.dialogs_opened().size() - opened, c.service ? 2u : 1u);
        EXPECT_EQ(program->dialog.dialog_kind, 0);
        EXPECT_EQ(program->startup.pending_update, c.pending);
        EXPECT_EQ(program->startup.same_slot_update, c.same_slot);
        EXPECT_EQ(store.update.quote_format, c.quote_format);
        EXPECT_EQ(store.update.volume_in_shares, c.in_shares);
        EXPECT_EQ(store.saved.update_choice, c.service ? c.service - 9 : 7);
        const int16_t latest = cal().latest_slot;
        EXPECT_EQ(store.update.update_end_slot, latest);
        // Adding one without a wrap is enough here because the sample's latest slot is not the
        // last of the ring; the wrap has its own test below.
        EXPECT_EQ(store.update.update_start_slot, c.same_slot == 2 ? latest : latest + 1);
        ASSERT_EQ(reached.back(), 9);
        EXPECT_EQ(date->focus_index, 3);
        return_to_menu();
    }
}

TEST_F(SystemDateTest, AnUpdateChoiceEscapedStaysOnTheScreenAndChoosesNothing) {
    start();
    Store& store = program->store;
    store.saved.update_choice = 7;
    // A copy, taken so that a partly applied choice would show as a difference.
    const UpdateSettings before = store.update;
    open_date_screen();
    const size_t reached_before = reached.size();
    // Escape in the type dialog, then Escape in the service dialog after a daily update.
    for (const bool at_service : {false, true}) {
        // Capturing by reference works because the answer runs inside the press below, while
        // at_service is still in scope. The first round escapes at once; the second confirms
        // button 12, so that the service dialog opens.
        rec.answer_dialog([&](ws::Window dlg) {
            if (!at_service) return rec.type_key(ws::VK_ESC, ws::window_from_id(dlg, 10));
            rec.press(dlg, 12);
            rec.press(dlg, 1);
        });
        if (at_service)
            rec.answer_dialog(
                [&](ws::Window dlg) { rec.type_key(ws::VK_ESC, ws::window_from_id(dlg, 11)); });
        press(kDateUpdate);
        EXPECT_EQ(rec.unanswered(), 0) << at_service;
        EXPECT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE) << at_service;
        EXPECT_EQ(reached.size(), reached_before) << at_service;
        // In the second round a type was already confirmed, yet nothing is pending: the choice
        // takes effect only once both dialogs have been answered.
        EXPECT_EQ(program->startup.pending_update, 0) << at_service;
        EXPECT_EQ(store.update.quote_format, before.quote_format) << at_service;
        EXPECT_EQ(store.update.update_start_slot, before.update_start_slot) << at_service;
        EXPECT_EQ(store.saved.update_choice, 7) << at_service;
    }
}

TEST_F(SystemDateTest, AHistoricalUpdateAtTheRingsLastSlotStartsAtSlotZero) {
    start();
    cal().current_day = 259;
    cal().latest_slot = 519;
    open_date_screen();
    answer_radio(8, 12);
    answer_radio(9, 10);
    press(kDateUpdate);
    // 519 + 1 = 520 lies outside the ring and becomes 0, so the start slot may be smaller than the
    // end slot.
    EXPECT_EQ(program->store.update.update_start_slot, 0);
    EXPECT_EQ(program->store.update.update_end_slot, 519);
}

TEST_F(SystemDateTest, ForeignDataReadsFileInputAndAsksTheStartUpToReload) {
    start();
    // Set before the screen opens, because the text of the last button is already expected to
    // differ when the screen appears.
    program->store.settings.data_format = kMetaStock;
    std::vector<ws::Msg> start_screen_saw;
    // Stands in for the start screen and only notes its messages, so no reload runs and the values
    // set by the press can still be read.
    program->screens[ScreenMode::START] = [&](Program&, ws::Window, ws::Msg msg, ws::MsgParam,
                                              ws::MsgParam) -> int16_t {
        start_screen_saw.push_back(msg);
        return 0;
    };
    open_date_screen();
    EXPECT_EQ(data(kDateUpdate).text, "FILE INPUT");
    const size_t opened = rec.dialogs_opened().size();
    press(kDateUpdate);
    EXPECT_EQ(rec.dialogs_opened().size(), opened);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::START);
    // Differs from the values 1 to 4 that the type dialog gives; here no dialog is asked at all.
    EXPECT_EQ(program->startup.pending_update, 9);
    EXPECT_EQ(program->startup.same_slot_update, 2);
    ASSERT_FALSE(start_screen_saw.empty());
    EXPECT_EQ(start_screen_saw.front(), ws::Msg::Create);
    EXPECT_EQ(date->focus_index, 3);
}

TEST_F(SystemDateTest, ANewSizeMovesTheButtonsAndRepaintsEverything) {
    start();
    open_date_screen();
    // The size comes before the paint of an INCREASE.
    ws::send_msg(client(), ws::Msg::Command, kDateIncrease, ws::CMD_FROM_BUTTON);
    // The command was sent without a pump, so its date-only paint is still waiting when the size
    // changes. The paint that follows must be a full one all the same.
    ws::set_window_pos(program->shell.frame, 0, 0, 1000, 740, ws::SWP_SIZE);
    rec.clear_ops();
    rec.pump();
    const ScreenFrame f = frame();
    ASSERT_NE(f.width, 0);
    for (int i = 0; i < 4; ++i) {
        const ws::WindowPos pos = ws::query_window_pos(control(int16_t(120 + i)));
        EXPECT_EQ((ControlRect{pos.x, pos.y, pos.cx, pos.cy}), date_button_rect(f, i)) << i;
    }
    EXPECT_TRUE(drew("UPDATE SYSTEM DATE"));
    EXPECT_EQ(date_line(), "LAST UPDATE : 12/21/26  (251)");
}

// A start-up that asks for the date to be confirmed stops on this screen
// before the stocks and comes back to the loading.
class DateConfirmationTest : public SystemDateTest {
protected:
    std::vector<std::string> progress_after_detour;

    void start_with_confirmation() {
        ASSERT_TRUE(test::lay_out_sample(dir));
        // The line is added to the laid-out start list before the command line is applied and the
        // window opened, since the start-up reads the file from there on.
        dir.write("ZQT2O/START.ZQT", dir.read("ZQT2O/START.ZQT") + "#30=Y\n");
        apply_command_line(program->store.names, test::kSampleStartList);
        open_main_window(*program);
        rec.pump();
        ASSERT_TRUE(rec.message_boxes().empty());
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
        // The phase is 2 while the start-up waits on this screen and 1 once the loading has
        // finished.
        ASSERT_EQ(program->startup.startup_phase, 2);
        ASSERT_TRUE(program->store.cache.blocks.empty());
        ASSERT_EQ(date_line(), "LAST UPDATE : 12/18/26  (250)");
        // Cleared last, so that the progress texts a test looks for later can only come from the
        // continued loading.
        rec.clear_ops();
    }
};

TEST_F(DateConfirmationTest, ContinueGoesOnWithTheLoadingWithoutReadingTheFilesAgain) {
    start_with_confirmation();
    EXPECT_EQ(data(kDateUpdate).text, "UPDATE");
    // Leaves a trace in memory only: day 250 at the end proves that the parameter file, which
    // still says 249, was not read again.
    press(kDateIncrease);
    press(kDateContinue);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(program->startup.startup_phase, 1);
    EXPECT_EQ(program->startup.pending_update, 0);
    EXPECT_EQ(program->shell.startup_outcome, 1);
    EXPECT_FALSE(program->store.cache.blocks.empty());
    EXPECT_EQ(program->store.cache.stock_count, 20);
    EXPECT_TRUE(drew("ZQT/2"));
    for (const char* text : {kProgressReadingStartList, kProgressReadingParameters, kProgressReadingPalette,
                             kProgressReadingColours, kProgressReadingTables})
        EXPECT_FALSE(drew(text)) << text;
    // The parameter file was not read again over the moved date.
    EXPECT_EQ(cal().current_day, 250);
    EXPECT_EQ(program->store.saved.parameters_changed, 1);
    EXPECT_TRUE(reached.empty());
}

TEST_F(DateConfirmationTest, AnUpdateChosenDuringStartUpRunsAfterTheLoading) {
    start_with_confirmation();
    answer_radio(8, 10);
    answer_radio(9, 13);
    press(kDateUpdate);
    EXPECT_EQ(program->startup.startup_phase, 1);
    EXPECT_FALSE(program->store.cache.blocks.empty());
    EXPECT_EQ(reached, std::vector<int>{9});
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::AUTOMATED_UPDATE);
    // The outcome matches the row {10, 13, 1, 2, 6, 1} of the update cases, so the choice survives
    // the loading of the stocks that runs in between.
    EXPECT_EQ(program->startup.pending_update, 1);
    EXPECT_EQ(program->startup.same_slot_update, 2);
    EXPECT_EQ(program->store.update.quote_format, 6);
    EXPECT_EQ(program->store.update.volume_in_shares, 1);
}

}  // namespace
}  // namespace zqt
