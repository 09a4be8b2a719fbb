// The column editor through WndProc on the sample distribution: its
// controls and paint, every item's dialogs and parameter arithmetic, the
// chain started with "A", the keys and EXIT.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/function_table.h"
#include "screens/common/button_screen_layout.h"
#include "shell/dialog_state.h"
#include "table_menu_fixture.h"
#include "tables/column_editor_parts.h"
#include "tables/column_editor_screen.h"
#include "tables/column_parameters.h"

namespace zqt {
namespace {

using ws::DrawOp;
using ws::Window;
using Templates = std::vector<int16_t>;

class ColumnEditorTest : public test::TableMenuTest {
protected:
    // Shared with the screen procedure, so a test can look at the editor's state between presses.
    std::shared_ptr<ColumnEditorState> editor = std::make_shared<ColumnEditorState>();

    void SetUp() override {
        TableMenuTest::SetUp();
        program->screens[ScreenMode::COLUMN_EDITOR] = column_editor_screen_proc(editor);
    }

    // Starts the program and goes to the editor with table `table` current.
    void enter(int16_t table = 0) {
        // The current table is set after start() and before the press, because the editor works on
        // whichever table is current.
        start();
        program->store.tables.current_table = table;
        press(kModifyTable);
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::COLUMN_EDITOR);
        ASSERT_EQ(editor->created, 1);
    }

    int16_t columns() const { return program->store.settings.columns_per_table; }
    // Looks up the current table at each call. A reference kept by a test refers to the stored
    // record itself, so it shows what the dialogs have written without another lookup.
    ColumnDef& column(int c) {
        const Tables& t = program->store.tables;
        return program->store.tables.columns[size_t(t.current_table * columns() + c)];
    }
    void select_column(int c) { rec.user_select(control(kColumnListId), c); }

    // The dialogs opened from now on.
    size_t mark_ = 0;
    // The record of opened dialogs keeps growing through a test, so opened() reports the template
    // numbers added since this mark. Set it again before each press whose dialogs are to be
    // compared.
    void mark_dialogs() { mark_ = rec.dialogs_opened().size(); }
    Templates opened() const {
        return Templates(rec.dialogs_opened().begin() + long(mark_), rec.dialogs_opened().end());
    }

    // Scripts for the coming dialogs: press these buttons, then OK.
    void answer(std::vector<int16_t> presses) {
        // The script runs after answer() has returned, so it holds its own copy of the presses.
        // Button 1 is OK.
        rec.answer_dialog([this, presses](Window dlg) {
            for (const int16_t id : presses) rec.press(dlg, id);
            rec.press(dlg, 1);
        });
    }
    void answer_ok(int times = 1) {
        for (int i = 0; i < times; ++i) answer({});
    }
    // Notes the display text of the coming dialog, then presses and OK.
    void answer_noting(std::string& shown, std::vector<int16_t> presses, int16_t display = 13) {
        // The text is read before any press and so shows the value the dialog started with, not
        // the one it stores. It is written through a reference, so the string must outlive the
        // dialog.
        rec.answer_dialog([this, &shown, presses, display](Window dlg) {
            shown = ws::query_window_text(ws::window_from_id(dlg, display));
            for (const int16_t id : presses) rec.press(dlg, id);
            rec.press(dlg, 1);
        });
    }
};

// Also fixes the state on entry: column 0 is current and the focus is on the first button, not on
// the list.
TEST_F(ColumnEditorTest, CreatesTheColumnListAndTheTenButtons) {
    enter();
    const Window list = control(kColumnListId);
    ASSERT_NE(list, ws::NO_WINDOW);
    ASSERT_EQ(ws::list_count(list), columns());
    EXPECT_EQ(ws::list_item_text(list, 0), "[01] CLOSING PRICE              ");
    EXPECT_EQ(ws::list_item_text(list, 11), "[12] " + std::string(27, ' '));
    EXPECT_EQ(data(kColumnListId).foreground, CLR_WHITE);
    EXPECT_EQ(data(kColumnListId).background, CLR_DARKRED);
    EXPECT_TRUE(ws::is_visible(list));
    EXPECT_TRUE(ws::is_visible(client()));

    const char* texts[] = {"TABLE NAME", "COLUMN TYPE", "COLUMN NAME", "MOV AVG TYPE", "MOV AVG TIME",
                           "GRAPH TYPE", "GRAPH COLOR", "GRAPH SCALE", "OTHER",        "EXIT"};
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    // The ten buttons stand in two columns of five: index / 5 picks the column and index % 5 the
    // row.
    for (int16_t id = 201; id <= 210; ++id) {
        const int index = id - 201;
        ASSERT_NE(control(id), ws::NO_WINDOW) << id;
        EXPECT_EQ(data(id).text, texts[index]);
        EXPECT_EQ(data(id).foreground, CLR_WHITE) << id;
        // The colour alternates by row, so both columns begin with dark red: id 206 has index 5,
        // which is row 0, and is dark red although 5 is odd.
        EXPECT_EQ(data(id).background, index % 5 % 2 == 0 ? CLR_DARKRED : CLR_BROWN) << id;
        const ws::WindowPos pos = ws::query_window_pos(control(id));
        EXPECT_EQ((ControlRect{pos.x, pos.y, pos.cx, pos.cy}), button_rect(f, index / 5, index % 5)) << id;
    }
    const ws::WindowPos lp = ws::query_window_pos(list);
    const ControlRect expected = list_rect(f, program->shell.char_width, 52);
    EXPECT_EQ((ControlRect{lp.x, lp.y, lp.cx, lp.cy}), expected);
    // With a narrow frame both width limits could give the same rectangle, and the check above
    // would then not tell 52 from 46.
    EXPECT_NE(expected, list_rect(f, program->shell.char_width, 46)) << "the limit must show";
    EXPECT_EQ(rec.focus(), control(201));
    EXPECT_EQ(editor->current_column, 0);
    EXPECT_EQ(editor->current_definition, 0);
}

TEST_F(ColumnEditorTest, PaintDrawsTheTitleBoxes) {
    enter();
    // Drops what was drawn on entry, so that operation 0 is the background fill of this repaint
    // and the two boxes are counted once.
    rec.clear_ops();
    ws::invalidate(client(), false);
    rec.pump();
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    ASSERT_FALSE(rec.ops().empty());
    EXPECT_EQ(rec.ops()[0].kind, DrawOp::Kind::FillRect);
    EXPECT_EQ(rec.ops()[0].colour, CLR_DARKGRAY);
    std::vector<const DrawOp*> boxes;
    for (const auto& op : rec.ops())
        if (op.kind == DrawOp::Kind::Box) boxes.push_back(&op);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->colour, CLR_BLACK);
    EXPECT_EQ(boxes[0]->points[0], f.at(10, 385));
    EXPECT_EQ(boxes[0]->points[1], f.at(610, 440));
    EXPECT_EQ(boxes[1]->colour, CLR_BROWN);
    EXPECT_EQ(boxes[1]->points[0], f.at(15, 390));
    EXPECT_EQ(boxes[1]->points[1], f.at(605, 435));

    const int32_t cw = program->shell.char_width;
    const BoxTextLines lines = box_text_lines(f.y(390), f.y(435), program->shell.line_height);
    const int32_t centre = (f.x(15) + f.x(605)) / 2;
    const DrawOp* lower = text_op("MODIFY TABLE COLUMNS");
    const DrawOp* upper = text_op("TECHNICAL ANALYSIS FUNCTION");
    ASSERT_TRUE(lower && upper);
    // The offsets of 12 and 16 characters are fixed amounts, not half the text lengths, which
    // would be 10 and 13.5. Changing a title therefore does not move its start.
    EXPECT_EQ(lower->points[0], (ws::Point{centre - 12 * cw, lines.lower}));
    EXPECT_EQ(upper->points[0], (ws::Point{centre - 16 * cw, lines.upper}));
    EXPECT_EQ(lower->colour, CLR_WHITE);
}

TEST_F(ColumnEditorTest, NullToStockPriceStartsWithoutAWindowAndTheStepsSetIt) {
    enter();
    select_column(5);
    ASSERT_EQ(column(5).p0, 0);
    // Leftover values that the change away from code 0 must overwrite; 260 and 260 stand for a
    // period of one day with offset 0.
    column(5).p6 = 17;
    column(5).p7 = 99;
    program->store.tables.tables_changed = 0;
    mark_dialogs();
    answer({11});  // "Price"
    press(kColumnTypeItem);
    EXPECT_EQ(opened(), Templates{17});
    EXPECT_EQ(column(5).p0, 20);
    EXPECT_EQ(column(5).p6, 260);
    EXPECT_EQ(column(5).p7, 260);
    EXPECT_EQ(program->store.tables.tables_changed, 1);
    EXPECT_EQ(program->dialog.dialog_kind, 0);

    // Period 10 (>> steps by 9 from 1), offset 0.
    std::string period_text, offset_text;
    // Each button stores its number less 10, so 12 gives p5 = 2. The period dialog goes from 1 to
    // 10, and the window start becomes 260 - 10 + 1 = 251.
    answer({12});  // "Average Value"
    answer_noting(period_text, {104});
    answer_noting(offset_text, {});
    answer({10});  // "Use Current Symbol"
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(opened(), (Templates{28, 29, 30, 31}));
    EXPECT_EQ(period_text, "Time = 001 Days");
    EXPECT_EQ(offset_text, "Time = 000 Days");
    EXPECT_EQ(column(5).p5, 2);
    EXPECT_EQ(column(5).p6, 251);
    EXPECT_EQ(column(5).p7, 260);

    // The offset moved to 20 keeps the period.
    answer_ok();
    answer_noting(period_text, {});
    // Two steps of 9 and two of 1 make 20. The end moves to 260 - 20 = 240 and the start to 240 -
    // 10 + 1 = 231, so the window slides without changing its length.
    answer_noting(offset_text, {104, 104, 103, 103});
    answer_ok();
    press(kOtherItem);
    EXPECT_EQ(period_text, "Time = 010 Days");
    EXPECT_EQ(column(5).p6, 231);
    EXPECT_EQ(column(5).p7, 240);
    EXPECT_EQ(rec.unanswered(), 0);

    // A column that had a function keeps its window when the function changes.
    answer({12});  // "Volume"
    press(kColumnTypeItem);
    EXPECT_EQ(column(5).p0, 21);
    EXPECT_EQ(column(5).p6, 231);
}

TEST_F(ColumnEditorTest, TheFunctionDialogStartsOnTheCodesButton) {
    enter();
    struct Case {
        int16_t code;
        int16_t button;
        // What OK alone stores. It differs from the code when the code has no button of its own
        // and the dialog falls back to the first one.
        int16_t stored_if_kept;
    };
    // Code 0 has no button: OK without a choice keeps the code 0.
    const Case cases[] = {{20, 11, 20}, {51, 35, 51}, {31, 51, 31},
                          {0, 9, 0},    {170, 10, 1}, {183, 48, 183}};
    for (const Case& c : cases) {
        column(0).p0 = c.code;
        // Stays -1 if the dialog never opens, so a script that did not run cannot pass for a start
        // value.
        int16_t seen = -1;
        rec.answer_dialog([&](Window dlg) {
            seen = program->dialog.request.value;
            EXPECT_EQ(program->dialog.dialog_kind, 2);
            // The start value 9 of code 0 names no button, so there is no check mark to ask for.
            if (seen >= 10) {
                EXPECT_TRUE(ws::query_check(ws::window_from_id(dlg, seen)));
            }
            rec.press(dlg, 1);
        });
        press(kColumnTypeItem);
        EXPECT_EQ(seen, c.button) << c.code;
        EXPECT_EQ(column(0).p0, c.stored_if_kept) << c.code;
    }
}

// The record and the list item are separate copies of the name, so the edit has to reach both. The
// selection and the current column must survive the change of the item.
TEST_F(ColumnEditorTest, ColumnNameSetsTheRecordAndTheListItem) {
    enter();
    select_column(2);
    EXPECT_EQ(editor->current_column, 2);
    EXPECT_EQ(editor->focus.area, kFocusList);
    std::string field_before;
    int32_t limit = 0;
    rec.answer_dialog([&](Window dlg) {
        const Window field = ws::window_from_id(dlg, 15);
        field_before = ws::query_window_text(field);
        limit = rec.find(field)->text_limit;
        ws::set_window_text(field, "VOLUME");
        rec.press(dlg, 1);
    });
    press(kColumnNameItem);
    EXPECT_EQ(field_before, "DAILY VOLUME" + std::string(15, ' '));
    EXPECT_EQ(limit, 27);
    // Compares 28 characters: the short name is padded to 27 with blanks, which removes the rest
    // of the old one, and the terminating zero stays in place.
    EXPECT_EQ(std::string(column(2).name, 28), "VOLUME" + std::string(21, ' ') + '\0');
    const Window list = control(kColumnListId);
    EXPECT_EQ(ws::list_item_text(list, 2), "[03] VOLUME" + std::string(21, ' '));
    EXPECT_EQ(ws::list_item_text(list, 1), "[02] PRICE 50 DAY AVERAGE       ");
    // The item is replaced, not added: the count stays the same and the neighbour keeps its text.
    EXPECT_EQ(ws::list_count(list), columns());
    EXPECT_EQ(ws::list_selection(list), 2);
    EXPECT_EQ(editor->current_column, 2);

    // The table name: the edited text, the rest blank.
    rec.answer_dialog([&](Window dlg) {
        ws::set_window_text(ws::window_from_id(dlg, 15), "MY TABLE");
        rec.press(dlg, 1);
    });
    press(kTableNameItem);
    EXPECT_EQ(rec.dialogs_opened().back(), 16);
    EXPECT_EQ(std::string(program->store.tables.tables[0].name, 27), "MY TABLE" + std::string(19, ' '));
}

// A name as long as the field allows keeps its last character.
TEST_F(ColumnEditorTest, NamesKeepAllTwentySevenCharacters) {
    enter();
    select_column(1);
    const std::string full = "RELATIVE STRENGTH VS INDEX7";
    ASSERT_EQ(full.size(), 27u);
    // Both name dialogs use entry field 15, so one script serves the column name and the table
    // name.
    for (int16_t item : {kColumnNameItem, kTableNameItem}) {
        rec.answer_dialog([&](Window dlg) {
            ws::set_window_text(ws::window_from_id(dlg, 15), full);
            rec.press(dlg, 1);
        });
        press(item);
    }
    EXPECT_EQ(std::string(column(1).name, 27), full);
    EXPECT_EQ(ws::list_item_text(control(kColumnListId), 1), "[02] " + full);
    EXPECT_EQ(std::string(program->store.tables.tables[0].name, 27), full);
}

// Two settings share p1 and three share p2. Each item must change its own part and carry the
// others over, which is why all parts start at values other than 0.
TEST_F(ColumnEditorTest, MovingAverageAndGraphItemsChangeOnlyTheirPart) {
    enter();
    ColumnDef& c = column(1);
    select_column(1);
    c.p1 = 300 + 50;  // weighted, 50 days
    c.p2 = 517;       // colour 5, left half (1 * 16), full screen (1)
    c.p8 = 2;

    int16_t start = -1;
    rec.answer_dialog([&](Window dlg) {
        start = program->dialog.request.value;
        rec.press(dlg, 12);
        rec.press(dlg, 1);
    });
    press(kAverageTypeItem);
    // 350 / 300 = 1 selects button 11. Button 12 then stores type 2, and the 50 days stay: 2 * 300
    // + 50.
    EXPECT_EQ(start, 11);
    EXPECT_EQ(c.p1, 600 + 50);

    std::string shown;
    answer_noting(shown, {101});  // << steps by 10
    press(kAverageTimeItem);
    EXPECT_EQ(shown, "Time = 050 Days");
    EXPECT_EQ(c.p1, 600 + 40);

    int16_t vertical = 0, horizontal = 0;
    rec.answer_dialog([&](Window dlg) {
        vertical = program->dialog.request.value;
        // The graph dialog has two groups of buttons, and the start of the second one travels in
        // big_step. 517 leaves 17 after the colour, which is 1 * 16 + 1: buttons 10 + 1 and 26 +
        // 1.
        horizontal = program->dialog.request.big_step;
        rec.press(dlg, 13);
        rec.press(dlg, 28);
        rec.press(dlg, 1);
    });
    press(kGraphTypeItem);
    EXPECT_EQ(vertical, 11);
    EXPECT_EQ(horizontal, 27);
    // Button 13 gives 3 and button 28 gives 2, while colour 5 is kept, so p2 becomes 535.
    EXPECT_EQ(c.p2, 500 + 2 * 16 + 3);

    rec.answer_dialog([&](Window dlg) {
        start = program->dialog.request.value;
        rec.press(dlg, 10);
        rec.press(dlg, 1);
    });
    press(kGraphScaleItem);
    // The scale counts from 1 and the buttons from 10, so a p8 of 2 starts on button 11 and button
    // 10 stores 1.
    EXPECT_EQ(start, 11);
    EXPECT_EQ(c.p8, 1);
    EXPECT_EQ(rec.unanswered(), 0);
}

// The colour window is not scripted like the others: the press returns while it is still open, and
// the test works its buttons directly.
TEST_F(ColumnEditorTest, GraphColourIsStoredWhenTheColourWindowCloses) {
    enter();
    ColumnDef& c = column(0);
    // Colour 3 with placement 17. The placement must still be there at the end, when colour 7
    // makes it 717.
    c.p2 = 317;
    press(kGraphColourItem);
    ASSERT_EQ(rec.dialogs_opened().back(), 7);
    EXPECT_EQ(program->dialog.dialog_kind, 127);
    const DialogRequest& r = program->dialog.request;
    EXPECT_EQ(r.value, 3);
    EXPECT_EQ(r.minimum, 0);
    EXPECT_EQ(r.maximum, 15);
    EXPECT_EQ(r.big_step, 3);
    // The keys belong to the colour window while it is open.
    const Window dlg = ws::parent_of(ws::parent_of(ws::query_focus()));
    ASSERT_EQ(ws::dialog_template_id(dlg), 7);

    // Commands and keys of the screen wait for the window.
    press(kColumnTypeItem);
    EXPECT_EQ(rec.dialogs_opened().back(), 7);

    rec.press(dlg, 104);  // >> by 3: 6
    rec.press(dlg, 103);  // 7
    EXPECT_EQ(c.p2, 317) << "stored only when the window has closed";
    rec.press(dlg, 1);
    // Lets the queued messages run before the stored colour and the cleared dialog kind are
    // checked.
    rec.pump();
    EXPECT_EQ(program->dialog.dialog_kind, 0);
    EXPECT_EQ(c.p2, 717);
    EXPECT_EQ(editor->colour_pending, 0);

    // A colour above 15 starts at 0.
    c.p2 = 1642;
    press(kGraphColourItem);
    EXPECT_EQ(program->dialog.request.value, 0);
}

// For code 180 these five items open nothing and leave p1, p2 and p8 alone. The changed flag is
// set all the same.
TEST_F(ColumnEditorTest, ComparisonColumnsHaveNoAverageOrGraphSettings) {
    enter();
    ColumnDef& c = column(0);
    c.p0 = 180;
    c.p1 = 345;
    c.p2 = 1;
    c.p8 = 2;
    const ColumnDef before = c;
    // Cleared so that the 1 found at the end comes from these presses.
    program->store.tables.tables_changed = 0;
    mark_dialogs();
    for (const int16_t item :
         {kAverageTypeItem, kAverageTimeItem, kGraphTypeItem, kGraphColourItem, kGraphScaleItem})
        press(item);
    EXPECT_EQ(opened(), Templates{});
    EXPECT_EQ(c.p1, before.p1);
    EXPECT_EQ(c.p2, before.p2);
    EXPECT_EQ(c.p8, before.p8);
    EXPECT_EQ(program->dialog.dialog_kind, 0);
    EXPECT_EQ(program->store.tables.tables_changed, 1);
}

// The chain runs function, name, average type and average time, then the two dialogs OTHER asks
// for code 51. The graph items do not follow, and last_command back at 0 shows that the chain is
// over.
TEST_F(ColumnEditorTest, ChainOnMomentumStopsAfterThePeriod) {
    enter();
    ColumnDef& c = column(3);
    c.p0 = 51;
    c.p6 = 1;
    c.p3 = 10;
    select_column(3);
    // One answer for each expected dialog. unanswered() at 0 then shows that all six were used.
    answer_ok(6);
    mark_dialogs();
    type('a');
    EXPECT_EQ(opened(), (Templates{17, 18, 19, 20, 39, 29}));
    EXPECT_EQ(rec.unanswered(), 0);
    EXPECT_EQ(c.p0, 51);
    EXPECT_EQ(editor->last_command, 0);
}

// Code 180 has no average or graph settings, so the chain has nothing to ask after the function
// and the name. The capital letter starts it just like the small one.
TEST_F(ColumnEditorTest, ChainOnPriceComparisonStopsAfterTheName) {
    enter();
    column(0).p0 = 180;
    answer_ok(2);
    mark_dialogs();
    type('A');
    EXPECT_EQ(opened(), (Templates{17, 18}));
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(ColumnEditorTest, AChainRunsEveryItemAndFollowsTheChosenFunction) {
    enter();
    select_column(6);
    ASSERT_EQ(column(6).p0, 0);
    // NULL becomes OSCILLATOR in the chain's first dialog: the rest asks
    // what an oscillator needs and ends on the graph colour window.
    answer({24});
    // With the answer above this makes nine for ten dialogs. The last one, colour window 7, gets
    // none and is still open at the end, hence dialog kind 127.
    answer_ok(8);
    mark_dialogs();
    type('a');
    EXPECT_EQ(opened(), (Templates{17, 18, 19, 20, 39, 29, 37, 21, 23, 7}));
    EXPECT_EQ(column(6).p0, 53);
    EXPECT_EQ(program->dialog.dialog_kind, 127);
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(ColumnEditorTest, SymbolChoiceStoresZeroOrTheStockPlusOne) {
    enter();
    ColumnDef& c = column(0);
    c.p0 = 20;
    // p3 holds the stock number plus one, which leaves 0 free for the current symbol. A value of 5
    // therefore starts the dialog on button 11, "Other Symbol".
    c.p3 = 5;
    int16_t start = 0;
    // Accepts dialogs 28, 29 and 30 unchanged, so the script that follows meets the symbol choice,
    // dialog 31.
    answer_ok(3);
    rec.answer_dialog([&](Window dlg) {
        start = program->dialog.request.value;
        rec.press(dlg, 10);  // "Use Current Symbol"
        rec.press(dlg, 1);
    });
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(start, 11);
    EXPECT_EQ(c.p3, 0);
    EXPECT_EQ(opened(), (Templates{28, 29, 30, 31}));

    // "Other Symbol": dialog 4 from stock 0; three >> of 4 reach stock 12.
    answer_ok(3);
    answer({11});
    std::string upper;
    rec.answer_dialog([&](Window dlg) {
        // The first part left p3 at 0, so the stock dialog has no stored stock to start from.
        EXPECT_EQ(program->dialog.request.value, 0);
        EXPECT_EQ(program->dialog.request.maximum, cache().stock_count + 1);
        for (int i = 0; i < 3; ++i) rec.press(dlg, 104);
        upper = ws::query_window_text(ws::window_from_id(dlg, 10));
        rec.press(dlg, 1);
    });
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(opened(), (Templates{28, 29, 30, 31, 4}));
    EXPECT_EQ(c.p3, 13);
    EXPECT_EQ(upper.substr(0, 12), "Symbol 0012 ");
    // Stock 12 is stored as 13. The choice also moves the cache's current stock, so it is visible
    // outside the column.
    EXPECT_EQ(cache().current_stock, 12);

    // Earnings, PE and target prices never ask for a stock.
    c.p0 = 22;
    // p3 still holds 13 from the step before, and code 22 asks for no symbol even so.
    answer_ok(3);
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(opened(), (Templates{28, 29, 30}));
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(ColumnEditorTest, OtherAsksTheDialogsOfEachCode) {
    enter();
    struct Case {
        int16_t code;
        Templates dialogs;
    };
    // An empty list means that OTHER opens nothing for that code. Template 29 appears after
    // different first dialogs, so the order matters as much as the set.
    const Case cases[] = {
        {30, {39, 29}},
        {51, {39, 29}},
        {53, {39, 29, 37}},
        {121, {29, 37}},
        {151, {29, 37}},
        {54, {29}},
        {161, {29}},
        {41, {39, 40, 22}},
        {50, {39, 40, 29}},
        {31, {}},
        {85, {}},
        {103, {}},
        {182, {33, 34, 35, 36, 37, 38}},
        {26, {28, 29, 30, 31}},
        {1, {28, 29, 30, 31}},
    };
    for (const Case& k : cases) {
        column(0).p0 = k.code;
        column(0).p3 = 0;  // the stock series ask for no other stock
        // Queues as many answers as dialogs are expected. A dialog that fails to open leaves its
        // answer over, which shows in the final unanswered() check.
        answer_ok(int(k.dialogs.size()));
        mark_dialogs();
        press(kOtherItem);
        EXPECT_EQ(opened(), k.dialogs) << k.code;
        EXPECT_EQ(program->dialog.dialog_kind, 0) << k.code;
    }
    EXPECT_EQ(rec.unanswered(), 0);
}

// OTHER asks, for every code, the dialogs of the parameters its function
// row lists, in the row's order: the table is what the editor follows.
TEST_F(ColumnEditorTest, OtherAsksExactlyTheParametersOfTheFunctionRow) {
    enter();
    struct Column {
        int16_t code;
        int16_t math_type;
    };
    std::vector<Column> columns_tried;
    // The upper bound is included, and codes that OTHER asks nothing for are tried too; they must
    // open no dialog.
    for (int16_t code = 0; code <= kFunctionCodes; ++code) columns_tried.push_back({code, 0});
    columns_tried.push_back({code_number(FunctionCode::kColumnMath), 5});  // operand B a constant
    for (const Column& k : columns_tried) {
        ColumnDef& def = column(0);
        def.p0 = k.code;
        def.p3 = 0;  // the current stock: no second symbol dialog
        def.p5 = k.math_type;
        // The expected list is built before the press, from the column as it stands, because
        // parameter_asked() depends on the values in it as well as on the code.
        Templates expected;
        for (const Parameter& p : function_info(k.code).parameters) {
            if (!parameter_asked(p, def)) continue;
            expected.push_back(template_number(p.dialog));
            // A window takes two dialogs, one for the period and one for the offset, from a single
            // entry of the function row.
            if (p.meaning == ParameterMeaning::kWindow)
                expected.push_back(template_number(p.second_dialog));
        }
        answer_ok(int(expected.size()));
        mark_dialogs();
        press(kOtherItem);
        EXPECT_EQ(opened(), expected) << k.code << " math type " << k.math_type;
    }
    EXPECT_EQ(rec.unanswered(), 0);
}

// The math type chosen in the first dialog decides what the last one asks. Both forms of operand B
// share p7: it is the whole part of a constant or the number of a column.
TEST_F(ColumnEditorTest, ColumnMathAsksAColumnOrAConstantForOperandB) {
    enter();
    ColumnDef& c = column(0);
    c.p0 = 40;
    c.p5 = 0;
    c.p6 = 99;  // above the columns: starts at 0
    c.p7 = 12;
    c.p4 = 50;
    std::string operand_a, constant;
    answer({14});  // "Column A + Constant"
    answer_noting(operand_a, {103, 103});
    // The constant is shown from p7 and p4 as 12 and 50 hundredths. One press of 104 adds 1 to the
    // whole part, giving p7 = 13 with p4 still 50. This dialog shows its value in control 15, not
    // 13.
    answer_noting(constant, {104}, 15);
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(opened(), (Templates{24, 25, 27}));
    EXPECT_EQ(operand_a, "Column = 00");
    EXPECT_EQ(constant, "Constant = 012.50");
    EXPECT_EQ(c.p5, 4);
    EXPECT_EQ(c.p6, 2);
    EXPECT_EQ(c.p7, 13);
    EXPECT_EQ(c.p4, 50);

    // Button 11 stores type 1, which takes a column as operand B, so the 13 left by the constant
    // is now read as a column number.
    answer({11});  // "Column A - Column B"
    answer_ok();
    std::string operand_b;
    answer_noting(operand_b, {102});
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(opened(), (Templates{24, 25, 26}));
    EXPECT_EQ(operand_b, "Column = 00");  // 13 is above the columns
    EXPECT_EQ(c.p5, 1);
    EXPECT_EQ(c.p7, columns());  // < from 0 wraps to the highest column
}

// The dialogs must not write straight into the stored record: an Escape in a later one also has to
// undo what an earlier one accepted with OK.
TEST_F(ColumnEditorTest, EscapeEndsTheItemOrChainAndLeavesTheColumnAsItWas) {
    enter();
    // Presses the given buttons first and then Escape in place of OK, so there is a changed value
    // for the dialog to discard.
    auto escape = [this](std::vector<int16_t> presses) {
        rec.answer_dialog([this, presses](Window dlg) {
            for (const int16_t id : presses) rec.press(dlg, id);
            rec.type_key(ws::VK_ESC);
        });
    };
    ColumnDef& c = column(0);
    c.p0 = 40;
    c.p5 = 0;
    c.p6 = 99;  // a value the operand dialog would start at 0
    c.p7 = 12;
    c.p4 = 50;
    const ColumnDef before = c;
    // OTHER: the math type taken, Escape in the operand dialog: nothing is
    // kept and no further dialog opens.
    answer({14});
    escape({103});
    mark_dialogs();
    press(kOtherItem);
    EXPECT_EQ(opened(), (Templates{24, 25}));
    // Compares the whole record: neither math type 4 from the accepted dialog nor the start value
    // 0 shown in place of 99 may have been stored.
    EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0);

    // A chain ends at its first escaped dialog, the function unchanged.
    escape({24});
    mark_dialogs();
    type('a');
    EXPECT_EQ(opened(), (Templates{17}));
    EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0);
    EXPECT_EQ(rec.unanswered(), 0);
}

// Code 41 stores its column one lower than it shows it: 2 appears as 03, and after one step down
// 02 is stored as 1. Column math differs, storing the number as shown.
TEST_F(ColumnEditorTest, ColumnChangeCountsItsColumnFromZero) {
    enter();
    ColumnDef& c = column(4);
    select_column(4);
    c.p0 = 41;
    c.p5 = 2;
    c.p6 = 9;  // clamped to the last button, 15
    c.p7 = 1;
    std::string shown;
    int16_t change_start = 0, absolute_start = 0;
    answer_noting(shown, {102});
    // The start is limited to the last button, 15, and button 12 replaces the 9 with 2.
    rec.answer_dialog([&](Window dlg) {
        change_start = program->dialog.request.value;
        rec.press(dlg, 12);
        rec.press(dlg, 1);
    });
    // The p7 of 1 starts on button 11, and button 10 stores 0, again the button number less 10.
    rec.answer_dialog([&](Window dlg) {
        absolute_start = program->dialog.request.value;
        rec.press(dlg, 10);
        rec.press(dlg, 1);
    });
    press(kOtherItem);
    EXPECT_EQ(shown, "Column = 03");
    EXPECT_EQ(c.p5, 1);
    EXPECT_EQ(change_start, 15);
    EXPECT_EQ(c.p6, 2);
    EXPECT_EQ(absolute_start, 11);
    EXPECT_EQ(c.p7, 0);
}

TEST_F(ColumnEditorTest, KeysWalkTheButtonsAndXLeavesForTheMenu) {
    enter();
    // The focus starts on button 201. Up from there wraps to 205, the last of the left column, so
    // the walk below also tests the wrap.
    key(ws::VK_DOWN);
    EXPECT_EQ(rec.focus(), control(202));
    key(ws::VK_UP);
    key(ws::VK_UP);
    EXPECT_EQ(rec.focus(), control(205));
    key(ws::VK_TAB);
    EXPECT_EQ(rec.focus(), control(kColumnListId));
    // Right from the list enters the right column at the position last used, 4, which is button
    // 210. Another Right wraps to the left column at the same position.
    key(ws::VK_RIGHT);
    EXPECT_EQ(rec.focus(), control(210));
    key(ws::VK_RIGHT);
    EXPECT_EQ(rec.focus(), control(205));
    key(ws::VK_LEFT);
    key(ws::VK_UP);  // right column, position 3: OTHER
    EXPECT_EQ(rec.focus(), control(209));

    // Enter presses the focused button.
    column(0).p0 = 54;
    answer_ok();
    mark_dialogs();
    key(ws::VK_ENTER);
    EXPECT_EQ(opened(), Templates{29});
    EXPECT_EQ(rec.focus(), control(209));

    // Cleared just before leaving, so the 1 checked below comes from the exit itself, even when
    // nothing is edited in between.
    program->store.tables.tables_changed = 0;
    type('x');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(editor->created, 0);
    // The focus record outlives the windows and ends on the EXIT button, position 4 of the right
    // column, although X was typed with OTHER focused.
    EXPECT_EQ(editor->focus.area, kFocusRightButtons);
    EXPECT_EQ(editor->focus.position, 4);
    EXPECT_EQ(ws::window_from_id(client(), kColumnListId), ws::NO_WINDOW);
    EXPECT_EQ(ws::window_from_id(client(), 201), ws::NO_WINDOW);
    EXPECT_NE(control(kTableListId), ws::NO_WINDOW);
    EXPECT_EQ(program->store.tables.tables_changed, 1);

    // Back in the editor, the first column is current again.
    press(kModifyTable);
    // The state object is the one from the first visit, so entering again has to reset the current
    // column.
    EXPECT_EQ(editor->current_column, 0);
    press(kEditorExit);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

TEST_F(ColumnEditorTest, EditedDefinitionsAreSavedWhenTheUserAgreesAtTheEnd) {
    enter();
    select_column(1);
    rec.answer_dialog([&](Window dlg) {
        ws::set_window_text(ws::window_from_id(dlg, 15), "PRICE 30 DAY AVERAGE");
        rec.press(dlg, 1);
    });
    press(kColumnNameItem);
    press(kEditorExit);
    // The question is asked while the exit command runs, so its answer has to be queued first.
    rec.answer_message_box(ws::MbResult::Yes);
    press(kExitCommand);
    ASSERT_FALSE(rec.message_boxes().empty());
    EXPECT_EQ(rec.message_boxes().back().text, "Save Table Definition Changes?");
    const std::string saved = test::read_file(dir / "ZQT2O/TABLE.ZQT");
    // The 20-character name is followed by 7 blanks and the line end, so this also checks that the
    // name fills its 27 characters and closes the line.
    EXPECT_NE(saved.find("PRICE 30 DAY AVERAGE       \n"), std::string::npos);
    EXPECT_EQ(saved.find("PRICE 50 DAY AVERAGE"), std::string::npos);
    close_main_window(*program);
}

// Windows run from s to e, both included, with 260 as the latest day. The period is e - s + 1 and
// the offset is 260 - e, each limited to what the dialogs can show.
TEST(ColumnParameters, WindowSteps) {
    struct Case {
        int16_t s, e, period, after_s, after_e;
    };
    // A new period keeps the end and moves the start. The start is worked out before the end is
    // limited: for 300 and 50 it is 300 - 50 + 1 = 251, and only then does the end become 260. For
    // 20 and 30 the start would be -9 and is raised to 1.
    const Case periods[] = {
        {260, 260, 10, 251, 260}, {251, 260, 1, 260, 260},  {240, 200, 5, 196, 200},
        {1, 260, 260, 1, 260},    {100, 300, 50, 251, 260}, {10, 20, 30, 1, 20},
    };
    for (const Case& c : periods) {
        int16_t s = c.s, e = c.e;
        set_window_period(s, e, c.period);
        EXPECT_EQ(s, c.after_s) << c.s << "/" << c.e;
        EXPECT_EQ(e, c.after_e) << c.s << "/" << c.e;
    }
    EXPECT_EQ(window_period_value(260, 260), 1);
    EXPECT_EQ(window_period_value(251, 260), 10);
    // A start after the end counts as one day, and a start far below the range is limited to a
    // period of 260.
    EXPECT_EQ(window_period_value(200, 100), 1);
    EXPECT_EQ(window_period_value(100, 101), 2);
    EXPECT_EQ(window_period_value(-400, 260), 260);

    // The third number is the offset here. The window keeps its length while moving: 10 to 20 with
    // offset 250 ends at 10 and would start at 0, so it is raised to 1. Offset 260 gives end 0 and
    // start 1, a window without days.
    const Case offsets[] = {
        {251, 260, 20, 231, 240}, {231, 240, 0, 251, 260}, {10, 20, 250, 1, 10},
        {1, 10, 0, 251, 260},     {100, 200, 260, 1, 0},
    };
    for (const Case& c : offsets) {
        int16_t s = c.s, e = c.e;
        set_window_offset(s, e, c.period);
        EXPECT_EQ(s, c.after_s) << c.s << "/" << c.e << " offset " << c.period;
        EXPECT_EQ(e, c.after_e) << c.s << "/" << c.e << " offset " << c.period;
    }
    EXPECT_EQ(window_offset_value(240), 20);
    EXPECT_EQ(window_offset_value(-5), 260);
}

// A column holding only the packed moving average (p1) and graph (p2).
ColumnDef packed(int16_t p1, int16_t p2) {
    // Clears the other fields, so the results depend on p1 and p2 alone.
    ColumnDef c{};
    c.p1 = p1;
    c.p2 = p2;
    return c;
}

TEST(ColumnParameters, StartingValuesAreClampedToTheButtons) {
    // 950 / 300 = 3 lies above the last type and is limited to button 12; -300 gives -1 and is
    // raised to button 10. A remainder of 299 days is limited to 260.
    EXPECT_EQ(average_type_value(packed(950, 0)), 12);
    EXPECT_EQ(average_type_value(packed(-300, 0)), 10);
    EXPECT_EQ(average_time_value(packed(299, 0)), 260);
    // 650 is type 2 with 50 days. Choosing button 10 leaves the 50 days, and setting 7 days leaves
    // the type: 2 * 300 + 7 = 607.
    ColumnDef c = packed(650, 0);
    set_average_type_button(c, 10);
    EXPECT_EQ(c.p1, 50);
    c = packed(650, 0);
    c.set_average_time(7);
    EXPECT_EQ(c.p1, 607);
    EXPECT_EQ(graph_scale_value(0), 10);
    EXPECT_EQ(graph_scale_value(7), 12);
    EXPECT_EQ(graph_scale_value(2), 11);
    // The horizontal part, 6, is limited to the last button of its group, 28, while the vertical
    // part 3 gives button 13.
    const GraphTypeButtons far = graph_type_buttons(packed(0, 99));  // 6 * 16 + 3
    EXPECT_EQ(far.vertical, 13);
    EXPECT_EQ(far.horizontal, 28);
    // The vertical part is not limited to its buttons: 15 gives 10 + 15 = 25.
    EXPECT_EQ(graph_type_buttons(packed(0, 15)).vertical, 25);
    EXPECT_EQ(graph_colour_value(packed(0, 1542)), 15);
    EXPECT_EQ(graph_colour_value(packed(0, 1642)), 0);
    // Reading the placement takes what is left after the hundreds, so a colour beyond the range
    // does not disturb it.
    EXPECT_EQ(packed(0, 1642).graph_placement(), 42);
    // Button numbers are the value plus 10, kept between 10 and the given last button: 17 comes
    // down to 12 and 6 goes up to 10.
    EXPECT_EQ(radio_value(7, 12), 12);
    EXPECT_EQ(radio_value(-4, 12), 10);
    // This flag fits the chains above: code 53 goes on from OTHER to the graph items, where a code
    // with the flag set would stop.
    EXPECT_TRUE(function_info(85).chain_ends_after_other);
    EXPECT_FALSE(function_info(53).chain_ends_after_other);
}

}  // namespace
}  // namespace zqt
