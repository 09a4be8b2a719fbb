// Dialogs built from templates and answered by scripts: modal and modeless,
// default dialog keys, custom controls that receive their children's
// commands.
#include <gtest/gtest.h>

#include <vector>

#include "winsys/record/record_window_system.h"

namespace zqt::ws {
namespace {

// Dialogs run here without a screen: a script registered with answer_dialog plays the user while
// dialog_box is running, and the recording back end keeps count of dialogs, draw operations and
// unanswered calls. The template has to be registered and the script queued before the dialog is
// opened. A small radio procedure supplies the behaviour under test and keeps its value and text
// from one dialog to the next, which later steps rely on. The last test does without a script and
// drives a modeless dialog directly, pumping messages by hand.
DialogTemplate radio_template() {
    DialogTemplate t;
    t.id = 19;
    t.title = "Select Moving Average Type";
    t.cx = 160;
    t.cy = 80;
    t.controls = {
        {ControlKind::GroupBox, 9, "Type", 5, 20, 150, 55},
        {ControlKind::RadioButton, 10, "~None", 10, 55, 60, 10, STYLE_GROUP},
        {ControlKind::RadioButton, 11, "~Simple", 10, 45, 60, 10},
        {ControlKind::RadioButton, 12, "~Weighted", 10, 35, 60, 10},
        {ControlKind::EntryField, 15, "", 80, 45, 60, 10},
        {ControlKind::PushButton, 1, "OK", 60, 4, 40, 14, STYLE_DEFAULT},
    };
    return t;
}

// A radio dialog procedure in the manner of the program's: the value is the
// selected button; marks are set by the procedure.
struct RadioDialog {
    // The id of the marked radio button, 10 to 12. It outlives the dialog, so the next one opens
    // with the last choice marked.
    int16_t value = 10;
    std::string text_in = "ABC";
    std::string text_out;
    std::vector<Msg> seen;
    WindowProc proc() {
        // The procedure refers to this object, which must therefore outlive the dialog that uses
        // it.
        return [this](Window dlg, Msg m, MsgParam mp1, MsgParam mp2) -> MsgResult {
            seen.push_back(m);
            switch (m) {
            case Msg::InitDialog:
                set_check(window_from_id(dlg, value), true);
                set_text_limit(window_from_id(dlg, 15), 4);
                set_window_text(window_from_id(dlg, 15), text_in);
                return 0;
            case Msg::Control:
                // The low half of the parameter names the control and the high half the event.
                // Without this test, other notices, such as those of the entry field, would be
                // taken for a new choice.
                if (high16(mp1) != NOTIFY_CLICKED) return 0;
                // The old mark is cleared while value still names the old button; after the next
                // line its id would be lost and two buttons would stay marked.
                set_check(window_from_id(dlg, value), false);
                value = low16s(mp1);
                set_check(window_from_id(dlg, value), true);
                return 0;
            case Msg::Command:
                // OK and cancel are treated alike: either stores the text and closes the dialog
                // with 1.
                if (low16(mp1) == 1 || low16(mp1) == 2) {
                    text_out = query_window_text(window_from_id(dlg, 15));
                    dismiss_dialog(dlg, 1);
                }
                return 0;
            default: return default_dialog_proc(dlg, m, mp1, mp2);
            }
        };
    }
};

TEST(RecordDialogs, ModalDialogFromTemplateWithScriptedAnswer) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    register_dialog(radio_template());
    StdWindow win = create_std_window("T", default_window_proc);
    RadioDialog d;
    Window seen_dlg = NO_WINDOW;
    rec.answer_dialog([&](Window dlg) {
        seen_dlg = dlg;
        EXPECT_EQ(query_window_text(dlg), "Select Moving Average Type");
        EXPECT_EQ(dialog_template_id(dlg), 19);
        EXPECT_EQ(owner_of(dlg), win.client);
        EXPECT_TRUE(query_check(window_from_id(dlg, 10)));
        EXPECT_EQ(query_window_text(window_from_id(dlg, 15)), "ABC");
        // Dialog units: x * cw / 4, y * ch / 8.
        const Point cell = rec.dialog_font_cell();
        const WindowPos p = query_window_pos(window_from_id(dlg, 1));
        EXPECT_EQ(p.x, 60 * cell.x / 4);
        EXPECT_EQ(p.y, 4 * cell.y / 8);
        EXPECT_EQ(p.cx, 40 * cell.x / 4);
        EXPECT_EQ(p.cy, 14 * cell.y / 8);
        EXPECT_EQ(query_window_rect(dlg).x_right, 160 * cell.x / 4);

        // Pressing the button only notifies the procedure; the marks change because the procedure
        // moves them.
        rec.press(dlg, 12);
        EXPECT_FALSE(query_check(window_from_id(dlg, 10)));
        EXPECT_TRUE(query_check(window_from_id(dlg, 12)));
        set_focus(window_from_id(dlg, 15));
        // The field holds ABC and accepts four characters: D makes it ABCD and E is refused.
        rec.type_char('D');
        rec.type_char('E');  // beyond the limit of 4
        rec.press(dlg, 1);
    });
    EXPECT_EQ(dialog_box(win.client, d.proc(), 19), 1);
    EXPECT_EQ(d.value, 12);
    EXPECT_EQ(d.text_out, "ABCD");
    EXPECT_EQ(d.seen.front(), Msg::InitDialog);
    EXPECT_FALSE(is_window(seen_dlg));  // a modal dialog dies with its result
    EXPECT_EQ(rec.unanswered(), 0);
    EXPECT_EQ(rec.dialogs_opened(), std::vector<int16_t>{19});
    // No template has the number 99, so nothing opens and the result is -1, distinct from the 0 of
    // a dialog left unanswered.
    EXPECT_EQ(dialog_box(win.client, d.proc(), 99), -1);
}

TEST(RecordDialogs, DefaultDialogKeysAndMnemonics) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    register_dialog(radio_template());
    RadioDialog d;
    // Escape is the cancel command, which this procedure treats as OK.
    rec.answer_dialog([&](Window dlg) {
        set_focus(window_from_id(dlg, 11));
        rec.type_key(VK_ESC);
    });
    EXPECT_EQ(dialog_box(DESKTOP, d.proc(), 19), 1);
    EXPECT_EQ(d.value, 10);

    // A mnemonic character clicks its radio button; Enter presses the
    // default button.
    rec.answer_dialog([&](Window dlg) {
        // The focus is on a button because an entry field would take the letter as text. The w
        // then matches the mnemonic in ~Weighted.
        set_focus(window_from_id(dlg, 1));
        rec.type_char('w');
        EXPECT_EQ(d.value, 12);
        set_focus(window_from_id(dlg, 10));
        rec.type_key(VK_NEWLINE);
    });
    EXPECT_EQ(dialog_box(DESKTOP, d.proc(), 19), 1);
    EXPECT_EQ(d.value, 12);

    // Tab walks the controls that take the focus.
    rec.answer_dialog([&](Window dlg) {
        // Starting at 12, Tab goes to the field 15, the button 1 and round to the radio button 10;
        // the group box 9 is passed over. Backtab from 10 goes back round to 1.
        set_focus(window_from_id(dlg, 12));
        rec.type_key(VK_TAB);
        EXPECT_EQ(query_focus(), window_from_id(dlg, 15));
        rec.type_key(VK_TAB);
        EXPECT_EQ(query_focus(), window_from_id(dlg, 1));
        rec.type_key(VK_TAB);
        EXPECT_EQ(query_focus(), window_from_id(dlg, 10));
        rec.type_key(VK_BACKTAB);
        EXPECT_EQ(query_focus(), window_from_id(dlg, 1));
        rec.press(dlg, 1);
    });
    dialog_box(DESKTOP, d.proc(), 19);

    // A script that leaves the dialog open: it is closed with 0 and counted.
    rec.answer_dialog([](Window) {});
    EXPECT_EQ(dialog_box(DESKTOP, d.proc(), 19), 0);
    EXPECT_EQ(rec.unanswered(), 1);
    // And so is a dialog without a script.
    EXPECT_EQ(dialog_box(DESKTOP, d.proc(), 19), 0);
    EXPECT_EQ(rec.unanswered(), 2);
}

TEST(RecordDialogs, TimerTicksWaitWhileAModalDialogRuns) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    register_dialog(radio_template());
    int ticks = 0;
    StdWindow win = create_std_window("T", [&](Window w, Msg m, MsgParam a, MsgParam b) -> MsgResult {
        if (m == Msg::Timer) ++ticks;
        return default_window_proc(w, m, a, b);
    });
    RadioDialog d;
    rec.answer_dialog([&](Window dlg) {
        // Ticks that are not yet delivered merge into one, and even pumping does not deliver it
        // while the dialog is open. It arrives with the first pump afterwards, so ticks goes from
        // 0 to 1.
        post_msg(win.client, Msg::Timer, 1);
        post_msg(win.client, Msg::Timer, 1);  // not answered yet: no second tick
        rec.pump();
        EXPECT_EQ(ticks, 0);
        rec.press(dlg, 1);
    });
    dialog_box(win.client, d.proc(), 19);
    EXPECT_EQ(ticks, 0);
    rec.pump();
    EXPECT_EQ(ticks, 1);
}

TEST(RecordDialogs, ModelessDialogWithCustomControlReceivingCommands) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    StdWindow win = create_std_window("T", default_window_proc);
    DialogTemplate t;
    t.id = 6;
    t.title = "Select Graph Color";
    t.cx = 270;
    t.cy = 40;
    t.style = STYLE_NO_BORDER;
    // The text and both buttons name -32760 as their parent, so they become children of the custom
    // control and send their commands to it.
    t.controls = {
        {ControlKind::Custom, -32760, "", 0, 0, 270, 40, STYLE_NONE, 0, "ZqtDlg1"},
        {ControlKind::StaticText, 13, "Color = 000", 10, 25, 145, 8, STYLE_TEXT_CENTRE, -32760},
        {ControlKind::PushButton, 103, ">", 100, 5, 25, 14, STYLE_NONE, -32760},
        {ControlKind::PushButton, 1, "OK", 70, 5, 25, 14, STYLE_NONE, -32760},
    };
    register_dialog(t);
    int value = 0;
    int creates = 0;
    int destroys = 0;
    register_class("ZqtDlg1", [&](Window w, Msg m, MsgParam mp1, MsgParam mp2) -> MsgResult {
        switch (m) {
        case Msg::Create: ++creates; return 0;
        case Msg::Command:
            if (low16(mp1) == 103) {
                ++value;
                // The text is built for values of one digit: the second press gives Color = 002.
                set_window_text(window_from_id(w, 13), "Color = 00" + std::to_string(value));
                auto ps = get_ps(w);
                ps->box(Point{0, 0}, Point{5, 5}, BoxStyle::Fill);
            } else if (low16(mp1) == 1) {
                // The control destroys its own dialog from inside a command, so it receives its
                // Destroy message before this call returns.
                destroy_window(parent_of(w));
            }
            return 0;
        case Msg::Destroy:
            ++destroys;
            // The parents can still be asked for here, though this window is about to go.
            invalidate(parent_of(parent_of(parent_of(w))), true);
            return 0;
        case Msg::Paint: {
            auto ps = begin_paint(w);
            ps->fill_rect(query_window_rect(w), CLR_DARKGRAY);
            return 0;
        }
        default: return default_window_proc(w, m, mp1, mp2);
        }
    });
    const Window dlg = load_dialog(win.client, {}, 6);
    ASSERT_NE(dlg, NO_WINDOW);
    EXPECT_EQ(creates, 1);
    EXPECT_TRUE(is_visible(dlg));
    const Window control = window_from_id(dlg, -32760);
    ASSERT_NE(control, NO_WINDOW);
    EXPECT_EQ(window_from_id(dlg, 103), NO_WINDOW);  // it belongs to the control
    ASSERT_NE(window_from_id(control, 103), NO_WINDOW);
    rec.pump();
    ASSERT_FALSE(rec.ops().empty());
    EXPECT_EQ(rec.ops().back().surface, control);

    // The button is found from the dialog although it lies one level deeper, where window_from_id
    // on the dialog does not see it.
    rec.press(dlg, 103);
    rec.press(dlg, 103);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(query_window_text(window_from_id(control, 13)), "Color = 002");
    EXPECT_EQ(rec.ops().back().kind, DrawOp::Kind::Box);

    // Empties the record, so any drawing found after the dialog closes would stem from the closing
    // itself.
    rec.clear_ops();
    rec.press(dlg, 1);
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(is_window(dlg));
    // The window behind (three parent levels up is the desktop) repaints.
    EXPECT_TRUE(rec.ops().empty());
    bool client_painted = false;
    StdWindow w2 = create_std_window("U", [&](Window w, Msg m, MsgParam a, MsgParam b) -> MsgResult {
        if (m == Msg::Paint) client_painted = true;
        return default_window_proc(w, m, a, b);
    });
    rec.pump();
    // The new window's first paint has set the flag, so it is reset to catch only the repaint
    // caused by invalidating the desktop, whose children are included.
    client_painted = false;
    invalidate(DESKTOP, true);
    rec.pump();
    EXPECT_TRUE(client_painted);
    (void)w2;
}

}  // namespace
}  // namespace zqt::ws
