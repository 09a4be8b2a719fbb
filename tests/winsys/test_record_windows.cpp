// The window model through the record back end: windows, sizes, paints,
// keys, controls, menus, timers and message boxes.
#include <gtest/gtest.h>

#include <vector>

#include "seen_messages.h"
#include "winsys/record/record_window_system.h"

namespace zqt::ws {
namespace {

// A standard window whose client records every message it receives.
struct Fixture : SeenMessages {
    // Member order matters: the recorder is built before the scope that activates it and destroyed
    // after it, and both are ready before the constructor body creates the window.
    RecordWindowSystem rec;
    ScopedWindowSystem active{rec};
    StdWindow win;

    Fixture() {
        // The handler captures this, so a Fixture must stay where it was built. Messages already
        // arrive during this call, before win is assigned, so the handler relies on its own w
        // instead.
        win = create_std_window("Test", [this](Window w, Msg m, MsgParam a, MsgParam b) -> MsgResult {
            // Recorded before the default handling, so a message sent from within that handling
            // lands after the one that caused it.
            seen.push_back({m, a, b});
            return default_window_proc(w, m, a, b);
        });
    }
};

TEST(RecordWindows, FrameSizeGivesClientSizeAndSizeMessage) {
    Fixture f;
    EXPECT_EQ(f.count(Msg::Create), 1);
    EXPECT_EQ(parent_of(f.win.client), f.win.frame);
    EXPECT_EQ(client_of(f.win.frame), f.win.client);
    EXPECT_EQ(parent_of(f.win.frame), DESKTOP);
    // Client to frame, frame to desktop, and the desktop is its own parent, so walking upwards
    // never leaves the tree.
    EXPECT_EQ(parent_of(parent_of(parent_of(f.win.client))), DESKTOP);

    set_window_pos(f.win.frame, 10, 20, 780, 580, SWP_MOVE | SWP_SIZE);
    const int32_t tb = query_sys_value(SysValue::TitleBarHeight);
    const int32_t bh = query_sys_value(SysValue::SizeBorderHeight);
    const int32_t bw = query_sys_value(SysValue::SizeBorderWidth);
    const Seen* s = f.last(Msg::Size);
    ASSERT_NE(s, nullptr);
    // Size packs the new client width in the low half of mp2 and the height in the high half. The
    // frame loses a border on both sides, and the title bar once from the height.
    EXPECT_EQ(low16(s->mp2), 780 - 2 * bw);
    EXPECT_EQ(high16(s->mp2), 580 - tb - 2 * bh);
    const Rect r = query_window_rect(f.win.client);
    EXPECT_EQ(r.x_right, 780 - 2 * bw);
    EXPECT_EQ(r.y_top, 580 - tb - 2 * bh);
    EXPECT_EQ(query_window_pos(f.win.frame).x, 10);

    // A menu bar takes its height from the client; removing it gives it back.
    register_menu(MenuTemplate{3, {{131, "~Next", {}}, {0, "~Table", {{11, "Next Table", {}}}}}});
    ASSERT_TRUE(load_menu(f.win.frame, 3));
    EXPECT_EQ(frame_menu(f.win.frame), 3);
    EXPECT_EQ(query_window_rect(f.win.client).y_top,
              580 - tb - 2 * bh - query_sys_value(SysValue::MenuHeight));
    remove_menu(f.win.frame);
    EXPECT_EQ(frame_menu(f.win.frame), 0);
    EXPECT_EQ(query_window_rect(f.win.client).y_top, 580 - tb - 2 * bh);
    // No menu was registered under 77, so loading reports failure.
    EXPECT_FALSE(load_menu(f.win.frame, 77));
}

TEST(RecordWindows, MenuCommandReachesTheClient) {
    Fixture f;
    register_menu(MenuTemplate{1, {{139, "E~xit", {}}}});
    load_menu(f.win.frame, 1);
    f.rec.choose_menu(f.win.frame, 139);
    // The queue is pumped before looking, so the command may be posted rather than sent.
    f.rec.pump();
    const Seen* s = f.last(Msg::Command);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(low16(s->mp1), 139);
    EXPECT_EQ(low16(s->mp2), CMD_FROM_MENU);
}

TEST(RecordWindows, PaintsOnlyVisibleInvalidWindowsOnce) {
    Fixture f;
    f.rec.pump();
    const int after_show = f.count(Msg::Paint);
    EXPECT_EQ(after_show, 1);  // showing the frame asks for the first paint
    invalidate(f.win.client, false);
    // Two requests before a pump merge into one paint, taking the count from 1 to 2.
    invalidate(f.win.client, false);
    f.rec.pump();
    EXPECT_EQ(f.count(Msg::Paint), after_show + 1);

    show_window(f.win.client, false);
    // A hidden window is not painted, however often it is invalidated; the paint comes once it is
    // shown again, which makes 3.
    invalidate(f.win.client, false);
    f.rec.pump();
    EXPECT_EQ(f.count(Msg::Paint), after_show + 1);
    show_window(f.win.client, true);
    f.rec.pump();
    EXPECT_EQ(f.count(Msg::Paint), after_show + 2);
}

TEST(RecordWindows, CloseEndsTheLoopAndDestroyReachesClientFirstThenChildren) {
    Fixture f;
    std::vector<Window> destroyed;
    // The class must be registered before a Custom control can be created by its name.
    register_class("Probe", [&](Window w, Msg m, MsgParam, MsgParam) -> MsgResult {
        if (m == Msg::Destroy) destroyed.push_back(w);
        return 0;
    });
    const Window probe = create_control(f.win.client, ControlKind::Custom, 5, "", 0, 0, 10, 10, 0, "Probe");
    f.rec.user_close(f.win.frame);
    EXPECT_EQ(f.count(Msg::Close), 1);
    run_message_loop();
    // Confirms that the loop ended because of a quit request, which the default handling of Close
    // brought about, since the fixture's handler does nothing else with it.
    EXPECT_TRUE(f.rec.quit_seen());

    // Destroying the frame takes the whole tree below it: client and probe each see Destroy once,
    // and their handles stop being windows.
    destroy_window(f.win.frame);
    EXPECT_EQ(f.count(Msg::Destroy), 1);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], probe);
    EXPECT_FALSE(is_window(f.win.client));
    EXPECT_FALSE(is_window(probe));
}

TEST(RecordWindows, KeysGoToTheOwnerUnlessTheControlKeepsThem) {
    Fixture f;
    const Window b = create_control(f.win.client, ControlKind::PushButton, 101, "NEXT", 0, 0, 50, 20);
    const Window list = create_control(f.win.client, ControlKind::ListBox, 100, "", 0, 30, 50, 80);
    // Index -1 appends, so the order stays A, B, C.
    for (const char* t : {"A", "B", "C"}) list_insert(list, -1, t);

    set_focus(b);
    // The button has no use for a letter, so its owner, the client, receives the Char message.
    f.rec.type_char('x');
    const Seen* c = f.last(Msg::Char);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(char_flags(c->mp1) & KEY_CHAR);
    EXPECT_FALSE(char_flags(c->mp1) & KEY_VIRTUAL);
    EXPECT_TRUE(char_flags(c->mp1) & KEY_SCANCODE);
    EXPECT_EQ(char_code(c->mp2), 'x');
    f.rec.type_key(VK_PAGEUP);
    // Fetched again, because the earlier pointer still names the message for 'x'. For a virtual
    // key the code is read with char_vkey instead of char_code.
    c = f.last(Msg::Char);
    EXPECT_TRUE(char_flags(c->mp1) & KEY_VIRTUAL);
    EXPECT_EQ(char_vkey(c->mp2), VK_PAGEUP);

    // The space bar presses the focused button instead.
    const int chars = f.count(Msg::Char);
    f.rec.type_key(VK_SPACE);
    EXPECT_EQ(f.count(Msg::Char), chars);
    ASSERT_NE(f.last(Msg::Command), nullptr);
    EXPECT_EQ(low16(f.last(Msg::Command)->mp1), 101);
    EXPECT_EQ(low16(f.last(Msg::Command)->mp2), CMD_FROM_BUTTON);

    // A list keeps its cursor keys and Enter and reports them.
    set_focus(list);
    f.rec.type_key(VK_DOWN);
    f.rec.type_key(VK_DOWN);
    // Nothing was selected at first: one Down goes from -1 to 0, the second to 1.
    EXPECT_EQ(list_selection(list), 1);
    const Seen* n = f.last(Msg::Control);
    ASSERT_NE(n, nullptr);
    // Control carries the control's id in the low half of mp1 and the kind of notification in the
    // high half.
    EXPECT_EQ(low16(n->mp1), 100);
    EXPECT_EQ(high16(n->mp1), NOTIFY_SELECT);
    f.rec.type_key(VK_NEWLINE);
    EXPECT_EQ(high16(f.last(Msg::Control)->mp1), NOTIFY_ENTER);
    // None of the keys the list used was passed on to the client as Char.
    EXPECT_EQ(f.count(Msg::Char), chars);
    // Tab is not the list's: it goes to the client.
    f.rec.type_key(VK_TAB);
    EXPECT_EQ(f.count(Msg::Char), chars + 1);
}

TEST(RecordWindows, ListAndContainerContents) {
    Fixture f;
    const Window list = create_control(f.win.client, ControlKind::ListBox, 100, "", 0, 0, 50, 80);
    EXPECT_EQ(list_selection(list), -1);
    list_insert(list, -1, "one");
    list_insert(list, -1, "three");
    // Inserting at 1 moves "three" to 2.
    list_insert(list, 1, "two");
    ASSERT_EQ(list_count(list), 3);
    EXPECT_EQ(list_item_text(list, 1), "two");
    list_select(list, 2);
    EXPECT_EQ(list_selection(list), 2);
    // Selecting from code notifies the owner just as the cursor keys do.
    EXPECT_EQ(high16(f.last(Msg::Control)->mp1), NOTIFY_SELECT);
    list_insert(list, 0, "zero");  // the selection follows its item
    EXPECT_EQ(list_selection(list), 3);
    list_delete_all(list);
    EXPECT_EQ(list_count(list), 0);
    EXPECT_EQ(list_selection(list), -1);

    const Window c = create_control(f.win.client, ControlKind::Container, 700, "", 0, 0, 100, 100);
    container_setup(
        c, "UPDATE STOCK PRICE AND VOLUME",
        {{"SYM#", Align::Left}, {"SYMBOL", Align::Left}, {"PRICE", Align::Right}, {"VOLUME", Align::Right}},
        2, 50);
    container_set_rows(c, 3);
    // Rows and columns count from 0, so this is the last cell of three rows by four columns.
    container_set_cell(c, 2, 3, "1200");
    EXPECT_EQ(container_rows(c), 3);
    EXPECT_EQ(container_cell(c, 2, 3), "1200");
    EXPECT_EQ(container_cell(c, 0, 0), "");
    // Row 5 does not exist; reading it gives an empty text, as an unset cell does.
    EXPECT_EQ(container_cell(c, 5, 0), "");
    container_select(c, 1);
    EXPECT_EQ(container_selection(c), 1);
    EXPECT_EQ(low16(f.last(Msg::Control)->mp1), 700);

    const Window e = create_control(f.win.client, ControlKind::EntryField, 15, "", 0, 0, 50, 10);
    set_text_limit(e, 5);
    // The limit also holds for text set by the program: seven letters are cut to five.
    set_window_text(e, "ABCDEFG");
    EXPECT_EQ(query_window_text(e), "ABCDE");
    set_focus(e);
    // Backspace leaves "ABCD", 'z' fills the fifth place, and 'q' no longer fits.
    f.rec.type_key(VK_BACKSPACE);
    f.rec.type_char('z');
    f.rec.type_char('q');  // over the limit: refused
    EXPECT_EQ(query_window_text(e), "ABCDz");
}

TEST(RecordWindows, TimersTickUntilStoppedOrDestroyed) {
    Fixture f;
    // fire_timer reports whether such a timer is running, so it is false before the start and
    // after the stop.
    EXPECT_FALSE(f.rec.fire_timer(f.win.client, 1));
    start_timer(f.win.client, 1, 100);
    start_timer(f.win.client, 1, 300);  // restarts: still one timer
    ASSERT_EQ(f.rec.timers().size(), 1u);
    EXPECT_EQ(f.rec.timers().begin()->second, 300u);
    // The tick is triggered by hand and reaches the window without waiting for the interval or
    // pumping.
    EXPECT_TRUE(f.rec.fire_timer(f.win.client, 1));
    ASSERT_NE(f.last(Msg::Timer), nullptr);
    EXPECT_EQ(low16(f.last(Msg::Timer)->mp1), 1);
    stop_timer(f.win.client, 1);
    EXPECT_FALSE(f.rec.fire_timer(f.win.client, 1));
    start_timer(f.win.client, 2, 50);
    destroy_window(f.win.frame);
    // Timer 2 was never stopped; it goes with its window when the frame is destroyed.
    EXPECT_TRUE(f.rec.timers().empty());
}

TEST(RecordWindows, MessageBoxesAnsweredInOrder) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    // Answers are queued ahead of the boxes, since message_box returns at once with the next one.
    rec.answer_message_box(MbResult::Yes);
    EXPECT_EQ(message_box(DESKTOP, "Save Table Definition Changes?", "ZqtOS2", MbButtons::YesNo),
              MbResult::Yes);
    EXPECT_EQ(rec.unanswered(), 0);
    // Without a queued answer a question is answered No and counted.
    EXPECT_EQ(message_box(DESKTOP, "Again?", "ZqtOS2", MbButtons::YesNo), MbResult::No);
    EXPECT_EQ(message_box(DESKTOP, "Data Modification Not Available", "ZqtOS2", MbButtons::Ok),
              MbResult::Ok);
    // The Ok box had no queued answer either, so it counts along with the second question.
    EXPECT_EQ(rec.unanswered(), 2);
    ASSERT_EQ(rec.message_boxes().size(), 3u);
    EXPECT_EQ(rec.message_boxes()[0].text, "Save Table Definition Changes?");
    EXPECT_EQ(rec.message_boxes()[2].title, "ZqtOS2");
    // No icon was passed, so this is the default.
    EXPECT_EQ(rec.message_boxes()[2].icon, MbIcon::Warning);
}

TEST(RecordWindows, PointerAndPrinter) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    set_pointer(Pointer::Wait);
    EXPECT_EQ(rec.pointer(), Pointer::Wait);
    EXPECT_FALSE(has_default_printer());
    // A new recorder has no printer, and opening a job then yields null.
    EXPECT_EQ(open_print_job("ZQTPr", 100, 50), nullptr);
    rec.set_printer_available(true);
    auto job = open_print_job("ZQTPr", 900, 600);
    ASSERT_NE(job, nullptr);
    job->ps().set_colour(CLR_BLACK);
    job->ps().box(Point{0, 0}, Point{10, 10}, BoxStyle::Outline);
    job->end();
    ASSERT_EQ(rec.print_jobs().size(), 1u);
    EXPECT_EQ(rec.print_jobs()[0].document, "ZQTPr");
    EXPECT_EQ(rec.print_jobs()[0].page_cx, 900);
    EXPECT_TRUE(rec.print_jobs()[0].ended);
    // Only the box is an operation; setting the colour is not.
    EXPECT_EQ(rec.print_jobs()[0].ops.size(), 1u);
    // Drawing on a job's space goes to that job's own list and leaves the screen's operations
    // empty.
    EXPECT_TRUE(rec.ops().empty());
}

}  // namespace
}  // namespace zqt::ws
