// ZqtDlg through real dialogs of the record window system, answered by
// scripts that press buttons and keys.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/dialog_templates.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "shell/zqt_dlg.h"

namespace zqt {
namespace {

using ws::Window;

// Opens real dialogs over a chart window and lets a script answer them. A test fills
// program->dialog, hands a script to answer_dialog() and then calls open_dialog(), which runs the
// script while the dialog is up and returns after it has closed. So whatever a test wants from the
// dialog's controls is copied into locals inside the script, while the results in the request and
// text buffers are checked afterwards. dialog_kind picks the behaviour and the template number
// picks the controls, so the two have to match; the kind is back at 0 after an ordinary dialog and
// must be set again before the next. The later tests check the template table itself.
class DialogTest : public test::ShellTest {
protected:
    // The mode and its test screen come before the window, because creating the window already
    // sends messages to the screen of the current mode.
    void SetUp() override {
        register_dialog_templates();
        program->shell.screen_mode = ScreenMode::CHART;
        install_test_screen(3);
        program->shell.client = open_window().client;
    }
    void stepping(int16_t kind, int16_t value, int16_t min, int16_t max, int16_t big) {
        // Sets what a stepping dialog needs and leaves the other request fields as they are; a
        // test that shows its text elsewhere changes the ids after this call.
        program->dialog.dialog_kind = kind;
        DialogRequest& r = program->dialog.request;
        r.value = value;
        r.minimum = min;
        r.maximum = max;
        r.big_step = big;
        r.display_id = kDisplayText;
    }
    // A fresh request with both entry fields of ten characters and the stock
    // values' caption line.
    DialogRequest& entry(int16_t kind) {
        program->dialog.dialog_kind = kind;
        DialogRequest& r = program->dialog.request;
        // Clears what an earlier case left behind, such as bounds or text ids, since several tests
        // run their cases on the same Program.
        r = DialogRequest{};
        // 2 is the neutral direction: OK leaves it, while the stock values dialog turns it into 1
        // for < and 3 for >.
        r.value = 2;
        r.first_field_id = kFirstEntry;
        r.first_field_size = 10;
        r.second_field_id = kSecondEntry;
        r.second_field_size = 10;
        r.display_id = kDisplayText;
        return r;
    }
    std::string text_of(Window dlg, int16_t id) {
        return ws::query_window_text(ws::window_from_id(dlg, id));
    }
};

// Buttons 101 and 104 (<< and >>) move by the big step, 102 and 103 (< and >) by one. A step past
// a bound lands on the opposite bound and the excess is dropped: 8 + 5 = 13 is above 10 and gives
// 1, and 3 - 5 = -2 is below 1 and gives 10.
TEST_F(DialogTest, SteppingWrapsToTheOppositeBoundAndShowsTheText) {
    struct Case {
        int16_t value, button, expected;
        const char* text;
    };
    const Case cases[] = {
        {8, 104, 1, "Time = 001 Days"},  {3, 101, 10, "Time = 010 Days"}, {10, 103, 1, "Time = 001 Days"},
        {1, 102, 10, "Time = 010 Days"}, {4, 103, 5, "Time = 005 Days"},
    };
    for (const Case& c : cases) {
        stepping(105, c.value, 1, 10, 5);
        std::string shown;
        rec.answer_dialog([&](Window dlg) {
            rec.press(dlg, c.button);
            // Read before OK is pressed, while the dialog still has its controls.
            shown = text_of(dlg, kDisplayText);
            rec.press(dlg, 1);
        });
        EXPECT_EQ(open_dialog(*program, 20), 1);
        EXPECT_EQ(program->dialog.request.value, c.expected) << c.value << " " << c.button;
        EXPECT_EQ(shown, c.text);
        // Closing clears the kind, which is why stepping() sets it anew in each round.
        EXPECT_EQ(program->dialog.dialog_kind, 0);
    }
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(DialogTest, ConstantShowsThreeDigitsPointTwo) {
    // The value counts hundredths: 1250 is shown as 012.50.
    stepping(129, 1250, 0, 30000, 100);
    // Replaces the control that stepping() chose, since this template shows its text in another
    // one.
    program->dialog.request.display_id = kFirstEntry;
    std::string shown;
    rec.answer_dialog([&](Window dlg) {
        shown = text_of(dlg, kFirstEntry);
        rec.press(dlg, 1);
    });
    open_dialog(*program, 27);
    EXPECT_EQ(shown, "Constant = 012.50");
    // The display text is formatted in text_buffer and stays there after the dialog has closed.
    EXPECT_EQ(program->dialog.text_buffer, "Constant = 012.50");
}

TEST_F(DialogTest, FiveUpArrowsReturnToTheFirstButtonAndEnterStepsDown) {
    stepping(105, 8, 1, 10, 5);
    Window focused_after = ws::NO_WINDOW, first = ws::NO_WINDOW;
    rec.answer_dialog([&](Window dlg) {
        first = ws::window_from_id(dlg, 101);
        EXPECT_EQ(ws::query_focus(), first);
        // Up moves to the right through << < OK > >> and wraps, so five of them make one full
        // round.
        for (int i = 0; i < 5; ++i) rec.type_key(ws::VK_UP);
        focused_after = ws::query_focus();
        // Enter presses the button with the focus, here <<, and does not close the dialog: 8 - 5 =
        // 3.
        rec.type_key(ws::VK_NEWLINE);
        EXPECT_EQ(program->dialog.request.value, 3);
        rec.type_key(ws::VK_DOWN);  // to >>, wrapping below 1
        rec.type_key(ws::VK_DOWN);  // to >
        rec.type_key(ws::VK_DOWN);  // to OK
        // The focus is now on OK, so the same kind of key ends the dialog.
        rec.type_key(ws::VK_ENTER);
    });
    EXPECT_EQ(open_dialog(*program, 20), 1);
    EXPECT_EQ(focused_after, first);
    EXPECT_EQ(program->dialog.request.value, 3);
    // Positions count from 1 at <<, so 3 is OK.
    EXPECT_EQ(program->dialog.focus_position, 3);
}

TEST_F(DialogTest, StockValuesEndWithTheDirectionAndBothTexts) {
    struct Case {
        int16_t button, value;
    };
    // In this dialog < and > close it just as OK does, and the value tells the caller which way to
    // go on.
    for (const Case c : {Case{103, 3}, Case{1, 2}, Case{102, 1}}) {
        entry(254);
        program->dialog.text_buffer = "12.50";
        program->dialog.second_text = "1000";
        program->dialog.caption = "Symbol 0001 = IBM";
        std::string caption, first;
        rec.answer_dialog([&](Window dlg) {
            caption = text_of(dlg, kDisplayText);
            first = text_of(dlg, kFirstEntry);
            ws::set_window_text(ws::window_from_id(dlg, kFirstEntry), "13.25");
            // Nine characters are the most a field of size 10 gives back, as one place is kept for
            // the terminator.
            ws::set_window_text(ws::window_from_id(dlg, kSecondEntry), "123456789");
            rec.press(dlg, c.button);
        });
        // All three buttons return 1, so a caller has to look at the value to tell them apart.
        EXPECT_EQ(open_dialog(*program, 42), 1);
        EXPECT_EQ(caption, "Symbol 0001 = IBM");
        EXPECT_EQ(first, "12.50");
        EXPECT_EQ(program->dialog.request.value, c.value) << c.button;
        EXPECT_EQ(program->dialog.text_buffer, "13.25");
        EXPECT_EQ(program->dialog.second_text, "123456789");
        EXPECT_EQ(program->dialog.dialog_kind, 0);
    }
}

TEST_F(DialogTest, TabWalksTheFieldsEnterPressesOkAndFieldsTakeOnlyWhatTheyHold) {
    // The reference stays bound to the program's own request, so it shows what the dialog wrote
    // once it has closed.
    DialogRequest& r = entry(254);
    program->dialog.text_buffer = "";
    program->dialog.second_text = "";
    Window price = ws::NO_WINDOW, volume = ws::NO_WINDOW, after_tab = ws::NO_WINDOW,
           after_back = ws::NO_WINDOW;
    rec.answer_dialog([&](Window dlg) {
        price = ws::window_from_id(dlg, kFirstEntry);
        volume = ws::window_from_id(dlg, kSecondEntry);
        EXPECT_EQ(ws::query_focus(), price);
        // The price takes digits and one point: the comma, the second point and the x are refused,
        // which leaves 1234.56.
        for (const char c : std::string("1,234.5.6x")) rec.type_char(c);
        rec.type_key(ws::VK_TAB);
        after_tab = ws::query_focus();
        // The volume takes digits alone, so the point is dropped as well and 12345 remains.
        for (const char c : std::string("1,234.5abc")) rec.type_char(c);
        rec.type_key(ws::VK_BACKTAB);
        after_back = ws::query_focus();
        // Pressed in an entry field, Enter works as OK.
        rec.type_key(ws::VK_NEWLINE);
    });
    EXPECT_EQ(open_dialog(*program, 42), 1);
    EXPECT_EQ(after_tab, volume);
    EXPECT_EQ(after_back, price);
    EXPECT_EQ(r.value, 2);  // closed by OK
    EXPECT_EQ(program->dialog.text_buffer, "1234.56");
    EXPECT_EQ(program->dialog.second_text, "12345");

    // A name takes any character.
    program->dialog.dialog_kind = 203;
    // A size of 33 leaves room for 32 characters and the terminator. The same control is used as
    // before; the kind alone turns the number filter off.
    r.first_field_size = 33;
    program->dialog.text_buffer = "";
    rec.answer_dialog([&](Window) {
        for (const char c : std::string("A,b 1.2.")) rec.type_char(c);
        rec.type_key(ws::VK_ENTER);
    });
    EXPECT_EQ(open_dialog(*program, 10), 1);
    EXPECT_EQ(program->dialog.text_buffer, "A,b 1.2.");
}

TEST_F(DialogTest, ArrowsInAnEntryDialogMoveOnlyAmongItsButtons) {
    struct Step {
        ws::VKey key;
        int16_t focused;
    };
    struct Case {
        // After each key, the id of the control that must have the focus is listed beside it.
        int16_t kind, template_id;
        std::vector<Step> steps;
        int16_t value;  // after Enter on the last button
    };
    const Case cases[] = {
        // < OK >: the row's << and >> are passed over both ways.
        {254,
         42,
         {{ws::VK_UP, 102}, {ws::VK_UP, 1}, {ws::VK_UP, 103}, {ws::VK_UP, 102}, {ws::VK_DOWN, 103}},
         3},
        // OK alone keeps the focus whichever way.
        {203, 10, {{ws::VK_UP, 1}, {ws::VK_PAGEDOWN, 1}, {ws::VK_DOWN, 1}}, 2},
    };
    for (const Case& c : cases) {
        DialogRequest& r = entry(c.kind);
        // Position 1 is the place of <<, which these dialogs do not have. The first Up goes on to
        // place 2, the < button; in a dialog with OK alone it goes on to place 3.
        program->dialog.focus_position = 1;
        program->dialog.text_buffer = "";
        program->dialog.second_text = "";
        rec.answer_dialog([&](Window) {
            // Typed while the focus is still in the entry field. The check for "7" at the end
            // proves that the arrows did not touch the text.
            rec.type_char('7');
            for (const Step& s : c.steps) {
                rec.type_key(s.key);
                EXPECT_EQ(ws::window_id(ws::query_focus()), s.focused) << c.kind;
            }
            // Once the arrows have moved the focus to a button, Enter presses that button: > gives
            // 3, OK leaves 2.
            rec.type_key(ws::VK_NEWLINE);
        });
        EXPECT_EQ(open_dialog(*program, c.template_id), 1) << c.kind;
        EXPECT_EQ(r.value, c.value) << c.kind;
        EXPECT_EQ(program->dialog.text_buffer, "7") << c.kind;
        EXPECT_EQ(rec.unanswered(), 0);
    }
}

TEST_F(DialogTest, TabInTheButtonRowMovesWhatEnterPresses) {
    stepping(105, 8, 1, 10, 5);
    rec.answer_dialog([&](Window dlg) {
        rec.type_key(ws::VK_TAB);  // from << to <
        // Tab has to move the dialog's own position along with the focus, or the next Enter would
        // press the button left behind.
        EXPECT_EQ(ws::query_focus(), ws::window_from_id(dlg, 102));
        rec.type_key(ws::VK_NEWLINE);  // 7
        rec.type_key(ws::VK_BACKTAB);  // back to <<
        rec.type_key(ws::VK_BACKTAB);  // wraps to >>
        EXPECT_EQ(ws::query_focus(), ws::window_from_id(dlg, 104));
        rec.type_key(ws::VK_NEWLINE);  // 12 is above 10: 1
        rec.press(dlg, 1);
    });
    EXPECT_EQ(open_dialog(*program, 20), 1);
    EXPECT_EQ(program->dialog.request.value, 1);
    // Still the place of >>: pressing OK directly ends the dialog without moving the position.
    EXPECT_EQ(program->dialog.focus_position, 5);
}

TEST_F(DialogTest, EntryTextComesBackInABufferOfTheGivenSize) {
    // Split values: limit 3, read back with size 3, so at most two characters.
    program->dialog.dialog_kind = 251;
    DialogRequest& r = program->dialog.request;
    r.first_field_id = kFirstEntry;
    r.first_field_size = 3;
    r.second_field_id = kSecondEntry;
    r.second_field_size = 3;
    program->dialog.text_buffer = "02";
    program->dialog.second_text = "01";
    rec.answer_dialog([&](Window dlg) {
        // Set directly and not typed, so the cut to two characters is seen at the read-back.
        ws::set_window_text(ws::window_from_id(dlg, kFirstEntry), "345");
        rec.press(dlg, 1);
    });
    open_dialog(*program, 13);
    EXPECT_EQ(program->dialog.text_buffer, "34");
    // The second field was not touched and comes back as it went in.
    EXPECT_EQ(program->dialog.second_text, "01");
}

TEST_F(DialogTest, EscapeInARadioDialogGivesBackTheOpeningSelection) {
    program->dialog.dialog_kind = 4;
    // In a radio dialog the value is the id of the selected button, so button 10 opens marked.
    program->dialog.request.value = 10;
    // The last flag starts as true so that the check for false proves the script has run and read
    // it.
    bool first_marked = false, third_marked = false, first_after = true;
    rec.answer_dialog([&](Window dlg) {
        first_marked = ws::query_check(ws::window_from_id(dlg, 10));
        // A radio button changes the marks but leaves the dialog open.
        rec.press(dlg, 12);
        third_marked = ws::query_check(ws::window_from_id(dlg, 12));
        first_after = ws::query_check(ws::window_from_id(dlg, 10));
        rec.type_key(ws::VK_ESC);
    });
    // False stands for a dialog that was cancelled.
    EXPECT_FALSE(run_modal_dialog(*program, 19));
    EXPECT_TRUE(first_marked);
    EXPECT_TRUE(third_marked);
    EXPECT_FALSE(first_after);
    // The opening value is back although button 12 had been selected.
    EXPECT_EQ(program->dialog.request.value, 10);
    EXPECT_EQ(program->dialog.dialog_kind, 0);
    EXPECT_EQ(rec.unanswered(), 0);
}

// Every way out that is not OK leaves the request and the texts as the
// dialog found them, in each family.
TEST_F(DialogTest, CancelEscapeAndCloseLeaveEverythingAsItWas) {
    enum class Way { kEscape, kCancelCommand, kClose };
    struct Case {
        int16_t template_id, kind;
        Way way;
    };
    const Case cases[] = {
        {20, 105, Way::kEscape}, {20, 105, Way::kClose}, {21, kGraphTypeKind, Way::kEscape},
        {10, 203, Way::kEscape}, {10, 203, Way::kClose}, {11, 253, Way::kCancelCommand},
        {42, 254, Way::kEscape}, {13, 251, Way::kClose},
    };
    for (const Case& c : cases) {
        DialogState& d = program->dialog;
        DialogRequest& r = entry(c.kind);
        // The opening value has to suit the family: a radio button id for the graph type, a number
        // between the bounds for stepping, the neutral direction for entry dialogs.
        r.value = c.kind == kGraphTypeKind ? 12 : c.kind == 105 ? 8 : 2;
        r.big_step = c.kind == kGraphTypeKind ? 26 : 5;
        r.minimum = 1;
        r.maximum = 10;
        // A copy, because r refers to the live request that the dialog works on.
        const DialogRequest before = r;
        d.text_buffer = "ACME";
        d.second_text = "01";
        rec.answer_dialog([&](Window dlg) {
            // Changes something first, so that the cancel has something to undo: 8 + 5 passes 10
            // and gives 1.
            if (c.kind == 105) rec.press(dlg, 104);
            if (c.kind == kGraphTypeKind) {
                // One press in each of the two radio groups, so value and big_step both differ
                // from their opening state.
                rec.press(dlg, 14);
                rec.press(dlg, 27);
            }
            if (c.kind >= 200) {
                ws::set_window_text(ws::window_from_id(dlg, kFirstEntry), "XYZ");
                ws::set_window_text(ws::window_from_id(dlg, kSecondEntry), "99");
                rec.press(dlg, 103);  // the stock values dialog's ">" only: the others lack it
            }
            // The > of the stock values dialog has already closed it, and no more input may go to
            // it.
            if (!ws::is_window(dlg) || !ws::is_visible(dlg)) return;
            switch (c.way) {
            // The key goes to the control with the focus, as from a keyboard, and the dialog has
            // to get it from there.
            case Way::kEscape: rec.type_key(ws::VK_ESC, ws::query_focus()); break;
            // Command 2 is the cancel command.
            case Way::kCancelCommand: ws::send_msg(dlg, ws::Msg::Command, 2); break;
            case Way::kClose: rec.user_close(dlg); break;
            }
        });
        const int32_t result = open_dialog(*program, c.template_id);
        const std::string which = std::to_string(c.template_id) + " way " + std::to_string(int(c.way));
        if (c.kind == 254) {
            // Its ">" ends it like OK: the direction and the texts come back.
            EXPECT_EQ(result, 1) << which;
            EXPECT_EQ(r.value, 3) << which;
            continue;
        }
        // open_dialog() returns 2 for a cancel and 1 for OK.
        EXPECT_EQ(result, 2) << which;
        EXPECT_TRUE(d.cancelled) << which;
        EXPECT_EQ(r.value, before.value) << which;
        EXPECT_EQ(r.big_step, before.big_step) << which;
        if (c.kind >= 200) {  // a stepping dialog formats its display text there
            EXPECT_EQ(d.text_buffer, "ACME") << which;
            EXPECT_EQ(d.second_text, "01") << which;
        }
        EXPECT_EQ(d.dialog_kind, 0) << which;
    }
    EXPECT_EQ(rec.unanswered(), 0);
}

TEST_F(DialogTest, GraphTypeKeepsTwoGroupsApart) {
    program->dialog.dialog_kind = kGraphTypeKind;
    program->dialog.request.value = 12;
    // For the graph type big_step is no step: it holds the id selected in the second radio group,
    // while value holds the one in the first.
    program->dialog.request.big_step = 26;
    bool marks[3] = {};
    rec.answer_dialog([&](Window dlg) {
        // Button 27 replaces 26 in its own group; 12 in the other group must stay marked and
        // selected.
        rec.press(dlg, 27);
        marks[0] = ws::query_check(ws::window_from_id(dlg, 12));
        marks[1] = ws::query_check(ws::window_from_id(dlg, 26));
        marks[2] = ws::query_check(ws::window_from_id(dlg, 27));
        EXPECT_EQ(program->dialog.request.value, 12);
        rec.press(dlg, 14);
        // Read inside the script: the request follows each press at once and does not wait for OK.
        EXPECT_EQ(program->dialog.request.big_step, 27);
        EXPECT_FALSE(ws::query_check(ws::window_from_id(dlg, 12)));
        EXPECT_TRUE(ws::query_check(ws::window_from_id(dlg, 27)));
        rec.press(dlg, 1);
    });
    open_dialog(*program, 21);
    EXPECT_TRUE(marks[0]);
    EXPECT_FALSE(marks[1]);
    EXPECT_TRUE(marks[2]);
    EXPECT_EQ(program->dialog.request.value, 14);
    EXPECT_EQ(program->dialog.request.big_step, 27);
}

TEST_F(DialogTest, TableChoiceShowsNumberAndName) {
    TableDef t{};
    std::memset(&t, 0, sizeof t);
    // Five tables, numbered 0 to 4, which is why the bounds given to stepping() are 0 and 4.
    program->store.tables.tables.assign(5, t);
    std::strcpy(program->store.tables.tables[3].name, "MOVING AVERAGES");
    stepping(196, 2, 0, 4, 5);
    program->dialog.request.upper_text_id = kUpperText;
    std::string upper, name;
    rec.answer_dialog([&](Window dlg) {
        // From 2 to 3, the one table that has a name.
        rec.press(dlg, 103);
        upper = text_of(dlg, kUpperText);
        name = text_of(dlg, kDisplayText);
        rec.press(dlg, 1);
    });
    open_dialog(*program, 5);
    EXPECT_EQ(upper, "Table = 003");
    EXPECT_EQ(name, "MOVING AVERAGES");
    EXPECT_EQ(program->dialog.request.value, 3);
}

using SymbolDialogTest = test::ShellTest;

// Uses the plain shell fixture: the dialog walks through loaded stocks, so the whole start-up has
// to run on the installed files first.
TEST_F(SymbolDialogTest, SymbolChoiceSelectsEachStockItShows) {
    install_distribution();
    open_main_window(*program);
    rec.pump();
    ASSERT_EQ(program->shell.startup_outcome, 1);
    ASSERT_GE(program->store.cache.stock_count, 3);
    program->dialog.dialog_kind = 197;
    DialogRequest& r = program->dialog.request;
    r.value = 1;
    r.minimum = 0;
    r.maximum = program->store.cache.stock_count;
    r.upper_text_id = kUpperText;
    r.display_id = kDisplayText;
    r.big_step = 5;
    std::string first, second, company;
    rec.answer_dialog([&](Window dlg) {
        first = ws::query_window_text(ws::window_from_id(dlg, kUpperText));
        rec.press(dlg, 103);
        second = ws::query_window_text(ws::window_from_id(dlg, kUpperText));
        company = ws::query_window_text(ws::window_from_id(dlg, kDisplayText));
        rec.press(dlg, 1);
    });
    open_dialog(*program, 4);
    // The symbol is shown in a field of 7 characters: ALD and 4 blanks, ANDW and 3.
    EXPECT_EQ(first, "Symbol 0001 = ALD    ");
    EXPECT_EQ(second, "Symbol 0002 = ANDW   ");
    // Takes exactly 19 characters of the record's name, blanks included, as the dialog shows them.
    EXPECT_EQ(company, std::string(program->store.cache.current_record->name, 19));
    // Stepping does more than show a stock: it makes it the current one, and OK leaves it so.
    EXPECT_EQ(program->store.cache.current_stock, 2);
    EXPECT_EQ(program->dialog.request.value, 2);

    // Escape after a few steps: the stock current before the dialog again.
    program->dialog.dialog_kind = 197;
    r.value = 2;
    rec.answer_dialog([&](Window dlg) {
        rec.press(dlg, 103);
        rec.press(dlg, 103);
        // Two steps from 2. The current stock has moved with the dialog, so Escape has to select
        // the old one again and not just reset the value.
        EXPECT_EQ(program->store.cache.current_stock, 4);
        rec.type_key(ws::VK_ESC);
    });
    EXPECT_FALSE(run_modal_dialog(*program, 4));
    EXPECT_EQ(program->store.cache.current_stock, 2);
    // The work stock follows the current one back; if the two differed, later code would work on
    // another stock than the one shown.
    EXPECT_EQ(program->store.cache.work_stock, 2);
    EXPECT_EQ(program->dialog.request.value, 2);
}

TEST_F(DialogTest, ColourKindsGoToTheColourProcedure) {
    std::vector<ws::Msg> got;
    // Stands in for the colour procedure and notes each message it is given.
    program->dialog.colour_proc = [&](Program&, Window w, ws::Msg msg, ws::MsgParam mp1,
                                      ws::MsgParam mp2) -> ws::MsgResult {
        got.push_back(msg);
        // The stub closes the dialog itself on a button press; otherwise the modal dialog would
        // stay open.
        if (msg == ws::Msg::Command) ws::dismiss_dialog(w, 1);
        return ws::default_window_proc(w, msg, mp1, mp2);
    };
    program->dialog.dialog_kind = 127;
    rec.answer_dialog([&](Window dlg) { rec.press(dlg, 1); });
    // Template 20 belongs to a stepping dialog and serves here for its OK button; the kind 127
    // decides where the messages go.
    open_dialog(*program, 20);
    ASSERT_FALSE(got.empty());
    // The procedure has the dialog from its first message on, so it can set up its controls.
    EXPECT_EQ(got.front(), ws::Msg::InitDialog);
    EXPECT_NE(std::find(got.begin(), got.end(), ws::Msg::Command), got.end());
    EXPECT_EQ(program->dialog.dialog_kind, 127);  // the colour procedure decides
}

TEST(DialogTemplates, EveryTemplateOfTheTableWithItsTitle) {
    // The order counts, as the loop compares entry by entry. The ids run from 4 to 42 without 32,
    // which makes 38.
    const std::pair<int16_t, const char*> expected[] = {{4, "Select Symbol"},
                                                        {5, "Select Table"},
                                                        {6, "Select Graph Color"},
                                                        {7, "Select Chart Color"},
                                                        {8, "Select Update Type"},
                                                        {9, "Select Update Type"},
                                                        {10, "Update Company Name"},
                                                        {11, "Update Target Prices"},
                                                        {12, "Set Timer Value (msec)"},
                                                        {13, "Enter Split Values"},
                                                        {14, "Enter Distribution Value"},
                                                        {15, "Enter Stock Values"},
                                                        {16, "Enter Table Function Name"},
                                                        {17, "Select Function Type"},
                                                        {18, "Enter Table Column Name"},
                                                        {19, "Select Moving Average Type"},
                                                        {20, "Moving Average Time"},
                                                        {21, "Select Graph Type"},
                                                        {22, "Absolute Value ?"},
                                                        {23, "Select Graph Scale"},
                                                        {24, "Select Column Math Type"},
                                                        {25, "Select Operand A Column #"},
                                                        {26, "Select Operand B Column #"},
                                                        {27, "Select Operand B Constant"},
                                                        {28, "Select Value Type"},
                                                        {29, "Select Time Period"},
                                                        {30, "Select Time Offset"},
                                                        {31, "Select Symbol #"},
                                                        {33, "Select Value Type 1"},
                                                        {34, "Select Time Period 1"},
                                                        {35, "Select Time Offset 1"},
                                                        {36, "Select Value Type 2"},
                                                        {37, "Select Time Period 2"},
                                                        {38, "Select Time Offset 2"},
                                                        {39, "Select Column #"},
                                                        {40, "Select Column Change Type"},
                                                        {41, "Select Graph Palette Colors"},
                                                        {42, "Enter Stock Values"}};
    const auto all = dialog_templates();
    // Stops here on a different count, because the loop below uses the same index in both lists.
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, expected[i].first);
        EXPECT_EQ(all[i].title, expected[i].second);
    }
    // An id that is not found gives the first template, so the checks after it fail on wrong
    // values without reading outside the list.
    auto find = [&](int16_t id) -> const ws::DialogTemplate& {
        for (const auto& d : all)
            if (d.id == id) return d;
        return all.front();
    };
    // Gives a null pointer for an id the template lacks; hence the ASSERT_NE before a control's
    // fields are read.
    auto control = [](const ws::DialogTemplate& d, int16_t id) -> const ws::ControlTemplate* {
        for (const auto& c : d.controls)
            if (c.id == id) return &c;
        return nullptr;
    };
    // The stepping layout.
    const auto& period = find(29);
    EXPECT_EQ(period.cx, 164);
    EXPECT_EQ(period.cy, 40);
    // Buttons 25 wide at a distance of 30 leave gaps of 5; the last one ends at 155, inside the
    // width of 164.
    const int16_t xs[] = {10, 40, 70, 100, 130};
    // The ids in their order from left to right: << < OK > >>.
    const int16_t ids[] = {101, 102, 1, 103, 104};
    for (int i = 0; i < 5; ++i) {
        const auto* b = control(period, ids[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, xs[i]);
        EXPECT_EQ(b->y, 5);
        EXPECT_EQ(b->cx, 25);
        EXPECT_EQ(b->cy, 14);
    }
    const auto* display = control(period, 13);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ((std::array<int16_t, 4>{display->x, display->y, display->cx, display->cy}),
              (std::array<int16_t, 4>{10, 25, 145, 8}));
    // 12 higher than the stepping layout, which makes room for a second text line at y = 36 above
    // the one at 25.
    EXPECT_EQ(find(4).cy, 52);
    ASSERT_NE(control(find(4), 10), nullptr);
    EXPECT_EQ(control(find(4), 10)->y, 36);
    // Radio buttons from 10 upward: 42 function types, 10 to 51.
    ASSERT_NE(control(find(17), 51), nullptr);
    EXPECT_EQ(control(find(17), 51)->text, "Notes");
    EXPECT_EQ(control(find(17), 10)->text, "Null");
    EXPECT_EQ(control(find(21), 28)->kind, ws::ControlKind::RadioButton);
    // Colour windows: no border, the swatch control and NEXT on the palette.
    EXPECT_TRUE(find(41).style & ws::STYLE_NO_BORDER);
    EXPECT_EQ(find(41).cx, 310);
    EXPECT_EQ(find(6).cx, 270);
    ASSERT_NE(control(find(41), 100), nullptr);
    // The palette's control 100 belongs to the swatch control and not directly to the dialog.
    EXPECT_EQ(control(find(41), 100)->parent_id, kSwatchControl);
    EXPECT_EQ(control(find(6), 13)->text, "Color = 000");
    EXPECT_EQ(control(find(41), 13)->text, "Color 00 = 000");
}

// The stock values by date name their date line as the fields are named; by
// symbol the line names itself ("Symbol 0001 = ...").
TEST(DialogTemplates, TheDateLineOfTheStockValuesIsLabelled) {
    for (const ws::DialogTemplate& d : dialog_templates()) {
        if (d.id != 15 && d.id != 42) continue;
        const ws::ControlTemplate* line = nullptr;
        const ws::ControlTemplate* label = nullptr;
        for (const ws::ControlTemplate& c : d.controls) {
            if (c.id == 13) line = &c;
            if (c.kind == ws::ControlKind::StaticText && c.text == "Date :") label = &c;
        }
        ASSERT_NE(line, nullptr) << d.id;
        EXPECT_LE(line->x + line->cx, d.cx) << d.id;
        // Template 42 is the one by symbol, whose line carries its own name, so a "Date :" label
        // would be wrong there.
        if (d.id == 42) {
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->y, line->y);
        // The label has to end before the line begins, or one would be drawn over the other.
        EXPECT_LE(label->x + label->cx, line->x);
        // A dialog unit is a quarter of the average character width, so 20 characters need 80
        // units. The sample text has 19.
        EXPECT_GE(line->cx, 4 * 20);  // "12/24/26  (Day 250)" in dialog units
    }
}

// Every radio button lies inside its group box, below the box's title line,
// and inside the dialog: no label is drawn over the title or cut off.
TEST(DialogTemplates, RadioButtonsLieBelowTheirGroupTitleAndInsideTheDialog) {
    constexpr int16_t kTitleLine = 12;
    for (const ws::DialogTemplate& d : dialog_templates()) {
        const ws::ControlTemplate* group = nullptr;
        for (const ws::ControlTemplate& c : d.controls) {
            // Relies on the order of the controls: a group box stands before its radio buttons,
            // and a second box takes over for the buttons after it. Buttons with no box before
            // them are passed over.
            if (c.kind == ws::ControlKind::GroupBox) group = &c;
            if (c.kind != ws::ControlKind::RadioButton || !group) continue;
            SCOPED_TRACE(testing::Message() << "template " << d.id << ", button " << c.id);
            // y counts upward, so the title is at the top edge, y + cy. For a box at y = 5 with a
            // height of 60, the top of a button may reach 65 - 12 = 53.
            EXPECT_LE(c.y + c.cy, group->y + group->cy - kTitleLine);
            EXPECT_GE(c.y, group->y);
            EXPECT_LE(c.x + c.cx, group->x + group->cx);
            // The box itself must fit as well, since the checks above measure the buttons against
            // the box and not against the dialog.
            EXPECT_LE(group->x + group->cx, d.cx);
            EXPECT_LE(group->y + group->cy, d.cy);
        }
    }
}

}  // namespace
}  // namespace zqt
