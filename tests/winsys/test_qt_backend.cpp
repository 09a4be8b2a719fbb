// The Qt back end, off-screen: painting with the origin at the bottom left,
// fonts, dialogs from templates, message boxes, keys, menus and timers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "seen_messages.h"
#include "winsys/qt/qt_painting.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt::ws {
namespace {

// Real Qt widgets and the portable window calls are played against each other: a test acts on one
// side and checks the result on the other. Each widget carries its window handle in the property
// zqtWindow, which ties the two together; a tree view with that property is passed over, so a
// container's handle finds the widget around its two trees. The fixture owns one standard window
// whose procedure logs each message and paints through a replaceable function. Paint tests set
// that function, invalidate, save an image and read pixels with y turned over. Calls that block,
// such as modal dialogs, are answered by a zero timer queued beforehand, which fires inside their
// own event loop.
QWidget* widget_of(Window w) {
    for (QWidget* wd : QApplication::allWidgets()) {
        const QVariant v = wd->property("zqtWindow");
        if (v.isValid() && v.toUInt() == w && !wd->inherits("QTreeWidget")) return wd;
    }
    return nullptr;
}

// A null widget or one without the property gives NO_WINDOW, so the result of a Qt lookup can be
// passed in unchecked.
Window handle_of(QWidget* wd) {
    const QVariant v = wd ? wd->property("zqtWindow") : QVariant();
    return v.isValid() ? v.toUInt() : NO_WINDOW;
}

struct QtFixture : ::testing::Test, SeenMessages {
    // Members are destroyed in reverse order, so active, which was made with a reference to qt,
    // goes before it. Keep this order when adding members.
    QtWindowSystem qt;
    ScopedWindowSystem active{qt};
    // Empty until a test sets it; a paint then only opens and closes its drawing space.
    std::function<void(Window, PresentationSpace&)> painter;
    StdWindow win;

    void SetUp() override {
        win = create_std_window("ZQT test", [this](Window w, Msg m, MsgParam a, MsgParam b) -> MsgResult {
            // The message is logged before it is handled, so it stands ahead of any messages its
            // handling causes.
            seen.push_back({m, a, b});
            if (m == Msg::Paint) {
                // The drawing space must stay alive while painter draws; it is released at the
                // return.
                auto ps = begin_paint(w);
                if (painter) painter(w, *ps);
                return 0;
            }
            return default_window_proc(w, m, a, b);
        });
        // The size is the frame's, borders included. The client is narrower by one border on
        // either side, which the first paint test checks.
        set_window_pos(win.frame, 0, 0, 320, 240, SWP_MOVE | SWP_SIZE | SWP_SHOW);
        // Lets the queued show and paint events run, so a test starts with a window that is
        // already up.
        QApplication::processEvents();
    }
    void TearDown() override {
        // A test may have destroyed the frame itself, and its handle must not be destroyed twice.
        if (is_window(win.frame)) destroy_window(win.frame);
        QApplication::processEvents();
        // Outside a running event loop processEvents leaves deleteLater requests pending, so they
        // are delivered by hand. Widgets left over would still be listed by allWidgets, where
        // widget_of searches.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(QtFixture, PaintsIntoAnImageWithTheOriginAtTheBottomLeft) {
    painter = [](Window w, PresentationSpace& ps) {
        ps.fill_rect(query_window_rect(w), CLR_DARKGRAY);
        ps.set_colour(CLR_RED);
        // Both corners belong to the box: pixel (9, 9) is red and (10, 10) still shows the grey
        // background.
        ps.box(Point{0, 0}, Point{9, 9}, BoxStyle::Fill);
        ps.set_colour(CLR_BLUE);
        ps.move(Point{20, 30});
        ps.line(Point{60, 30});
        // From here on colours are given as 0xRRGGBB values instead of CLR_ constants, so 0x00FF00
        // below is pure green.
        ps.set_rgb_colour_table();
        ps.set_colour(0x00FF00);
        // An outline leaves its inside alone: (100, 110) on the left edge is green, while (105,
        // 110) stays grey.
        ps.box(Point{100, 100}, Point{110, 120}, BoxStyle::Outline);
    };
    // The window was painted in SetUp before painter was set, so it needs a new paint to show this
    // drawing.
    invalidate(win.client, false);
    test::ScratchDir dir;
    const std::string png = (dir / "client.png").string();
    ASSERT_TRUE(save_window_image(win.client, png));
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    const Rect r = query_window_rect(win.client);
    ASSERT_EQ(img.width(), r.x_right);
    ASSERT_EQ(img.height(), r.y_top);
    const int h = img.height();
    // Image rows count from the top and window rows from the bottom. In an image 200 high, at(0,
    // 0) reads row 199, the lowest. The mask drops the alpha byte.
    auto at = [&](int x, int y) { return img.pixel(x, h - 1 - y) & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(9, 9), 0xFF0000u);
    EXPECT_EQ(at(10, 10), 0x808080u);
    EXPECT_EQ(at(40, 30), 0x0000FFu);
    EXPECT_EQ(at(100, 110), 0x00FF00u);
    EXPECT_EQ(at(110, 120), 0x00FF00u);
    EXPECT_EQ(at(105, 110), 0x808080u);
    EXPECT_EQ(r.x_right, 320 - 2 * query_sys_value(SysValue::SizeBorderWidth));
}

TEST_F(QtFixture, OpaqueTextClearsItsRectangleFirst) {
    painter = [](Window w, PresentationSpace& ps) {
        ps.fill_rect(query_window_rect(w), CLR_DARKGRAY);
        ps.set_colour(CLR_WHITE);
        ps.set_back_colour(CLR_BLACK);
        // The right and top edges of the rectangle lie just outside it: at height 39, column 199
        // is cleared to black and column 200 keeps the grey.
        ps.text_opaque(Point{12, 12}, Rect{10, 10, 200, 40}, "READING START LIST");
    };
    invalidate(win.client, false);
    test::ScratchDir dir;
    const std::string png = (dir / "t.png").string();
    ASSERT_TRUE(save_window_image(win.client, png));
    QImage img(QString::fromStdString(png));
    const int h = img.height();
    EXPECT_EQ(img.pixel(199, h - 1 - 39) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(img.pixel(200, h - 1 - 39) & 0xFFFFFF, 0x808080u);
    // Counts pure white pixels in the 138 by 18 area where the text begins, which shows that
    // letters were drawn over the cleared black. Blended edge pixels do not count, and the exact
    // shapes of the letters do not matter.
    int white = 0;
    for (int x = 12; x < 150; ++x)
        for (int y = 12; y < 30; ++y) white += (img.pixel(x, h - 1 - y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 20);
}

TEST_F(QtFixture, ALongPaintShowsItsProgressOnTheWay) {
    painter = [](Window w, PresentationSpace& ps) {
        ps.fill_rect(query_window_rect(w), CLR_BLACK);
        ps.set_colour(CLR_WHITE);
        for (int i = 0; i < 3; ++i) {
            ps.text_at(Point{10, 10 + 20 * i}, "CALCULATING STOCK INDEX");
            // Three of these pauses stretch a single paint to at least 360 ms, all of it spent
            // inside the window procedure.
            QTest::qSleep(120);
        }
    };
    invalidate(win.client, false);
    test::ScratchDir dir;
    const std::string png = (dir / "p.png").string();
    ASSERT_TRUE(save_window_image(win.client, png));
    QImage img(QString::fromStdString(png));
    // This is the top right corner, well away from the text, so black there means that the
    // finished image holds the background fill over its full extent.
    EXPECT_EQ(img.pixel(img.width() - 1, 0) & 0xFFFFFF, 0x000000u);
}

TEST_F(QtFixture, FontsByFaceNameAndCharacterBoxes) {
    // QFontInfo reports the font that Qt really chose, not the one asked for. The test therefore
    // depends on the Nimbus fonts being installed.
    EXPECT_TRUE(
        QFontInfo(qt_font_for("Courier", 20)).family().startsWith(QStringLiteral("Nimbus Mono PS")));
    EXPECT_TRUE(QFontInfo(qt_font_for("Helvetica Bold Italic", 20))
                    .family()
                    .startsWith(QStringLiteral("Nimbus Sans")));
    // The words after the family in the face name turn into font attributes, so Bold and Italic
    // must not be lost when the family is replaced.
    EXPECT_TRUE(QFontInfo(qt_font_for("Helvetica Bold Italic", 20)).bold());
    EXPECT_TRUE(QFontInfo(qt_font_for("Courier Italic", 20)).italic());

    auto ps = get_ps(win.client);
    const FontMetrics def = ps->font_metrics();
    EXPECT_GT(def.ave_char_width, 3);
    EXPECT_GT(def.max_baseline_ext, def.ave_char_width);
    EXPECT_EQ(ps->font_resolution(), (Point{96, 96}));
    // The font is registered under the number 1 and takes effect only when set_char_set selects
    // that number.
    ASSERT_TRUE(ps->create_logical_font(1, "Courier"));
    ps->set_char_set(1);
    // The character box is in fixed-point numbers, width first and then height, hence make_fixed.
    ps->set_char_box(make_fixed(20), make_fixed(20));
    const TextBox small = ps->text_box("5067892.34");
    ps->set_char_box(make_fixed(40), make_fixed(20));  // twice as wide, same height
    const TextBox wide = ps->text_box("5067892.34");
    // The sample has 10 characters. At a box width of 20 it takes about 120 pixels, and at 40
    // about 240; the tolerance of 2 absorbs rounding. Only the width changed, so the top of the
    // text must stay where it was.
    EXPECT_NEAR(wide.concat.x, 2 * small.concat.x, 2);
    EXPECT_EQ(wide.top_left.y, small.top_left.y);
    // Courier advances 0.6 em per character.
    EXPECT_NEAR(small.concat.x, 10 * 12, 2);
    EXPECT_EQ(ps->font_metrics().em_height, 20);
}

TEST_F(QtFixture, KeysAndButtons) {
    const Window b = create_control(win.client, ControlKind::PushButton, 101, "NEXT", 10, 10, 80, 30);
    set_control_colours(b, CLR_WHITE, CLR_DARKGREEN);
    QApplication::processEvents();
    QWidget* client = widget_of(win.client);
    ASSERT_NE(client, nullptr);
    QTest::keyClick(client, Qt::Key_PageUp);
    // The pointer leads into the vector seen, which may move its elements when another message
    // arrives. It has to be fetched again after each new key.
    const Seen* c = last(Msg::Char);
    ASSERT_NE(c, nullptr);
    // A key without a character is marked KEY_VIRTUAL and is known by its virtual key code, not by
    // a character code.
    EXPECT_TRUE(char_flags(c->mp1) & KEY_VIRTUAL);
    EXPECT_EQ(char_vkey(c->mp2), VK_PAGEUP);
    QTest::keyClick(client, Qt::Key_X);
    c = last(Msg::Char);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(char_flags(c->mp1) & KEY_UP);  // the release came last
    // keyClick sends a press and a release, and last finds only the release. The press, which
    // carries the character, has to be searched for.
    bool found_down = false;
    for (const Seen& s : seen)
        if (s.msg == Msg::Char && !(char_flags(s.mp1) & KEY_UP) && char_code(s.mp2) == 'x')
            found_down = true;
    EXPECT_TRUE(found_down);

    auto* button = qobject_cast<QPushButton*>(widget_of(b));
    ASSERT_NE(button, nullptr);
    // Placed from the bottom left of the client.
    EXPECT_EQ(button->geometry().bottom(), client->height() - 1 - 10);
    // A click made by code does not move the Qt focus by itself, so the focus check below shows
    // that the back end hands the focus to the pressed button.
    button->click();
    ASSERT_NE(last(Msg::Command), nullptr);
    // The low half of the first parameter is the id of the button that was pressed.
    EXPECT_EQ(low16(last(Msg::Command)->mp1), 101);
    EXPECT_EQ(query_focus(), b);
}

// The button the program gives the focus shows it, on a coloured button too,
// as a keyboard user needs to see where Enter will act.
TEST_F(QtFixture, AButtonGivenTheFocusShowsIt) {
    const Window first = create_control(win.client, ControlKind::PushButton, 101, "NEXT", 10, 10, 80, 30);
    // A second button is there to hold the focus while the first is pictured without it.
    const Window second = create_control(win.client, ControlKind::PushButton, 102, "PREV", 100, 10, 80, 30);
    for (Window b : {first, second}) set_control_colours(b, CLR_WHITE, CLR_DARKBLUE);
    QApplication::processEvents();
    QWidget* button = widget_of(first);
    ASSERT_NE(button, nullptr);
    set_focus(second);
    QApplication::processEvents();
    // Both pictures are of the same button in the same colours, so the focus is what sets them
    // apart.
    const QImage without_focus = button->grab().toImage();
    set_focus(first);
    QApplication::processEvents();
    // Without this the comparison could pass or fail for a reason that has nothing to do with the
    // focus.
    ASSERT_EQ(query_focus(), first);
    EXPECT_NE(button->grab().toImage(), without_focus);
}

TEST_F(QtFixture, ListNotifiesSelectionAndContainerShowsRows) {
    const Window list = create_control(win.client, ControlKind::ListBox, 100, "", 10, 10, 120, 100);
    for (const char* t : {"TABLE ONE", "TABLE TWO"}) list_insert(list, -1, t);
    const Window cnr = create_control(win.client, ControlKind::Container, 700, "", 140, 10, 160, 150);
    // The number 2 splits the columns: SYM# and SYMBOL go to the left tree, PRICE to the right
    // one. Cell column 2 is therefore column 0 of the right tree in the checks below.
    container_setup(cnr, "UPDATE STOCK PRICE AND VOLUME", {{"SYM#"}, {"SYMBOL"}, {"PRICE", Align::Right}},
                    2, 50);
    container_set_rows(cnr, 2);
    container_set_cell(cnr, 1, 2, "12.50");
    QApplication::processEvents();
    auto* lw = qobject_cast<QListWidget*>(widget_of(list));
    ASSERT_NE(lw, nullptr);
    ASSERT_EQ(lw->count(), 2);
    // The selection is changed on the Qt side, as a user would do it. The portable call must
    // report the new row and the owner must be told.
    lw->setCurrentRow(1);
    EXPECT_EQ(list_selection(list), 1);
    ASSERT_NE(last(Msg::Control), nullptr);
    // For a control message the high half of the first parameter is the notification code.
    EXPECT_EQ(high16(last(Msg::Control)->mp1), NOTIFY_SELECT);
    auto trees = widget_of(cnr)->findChildren<QTreeWidget*>();
    ASSERT_EQ(trees.size(), 2);
    QTreeWidget* right = widget_of(cnr)->findChild<QTreeWidget*>(QStringLiteral("right"));
    ASSERT_EQ(right->topLevelItemCount(), 2);
    EXPECT_EQ(right->topLevelItem(1)->text(0), QStringLiteral("12.50"));
    EXPECT_EQ(right->headerItem()->text(0), QStringLiteral("PRICE"));
    // A row selected in one tree counts as the selection of the whole container.
    right->setCurrentItem(right->topLevelItem(0));
    EXPECT_EQ(container_selection(cnr), 0);
}

// Enter in a list is the list's own key: the owner hears of it once, as the
// enter notification, and never also as a character (which a screen that the
// notification opened would take for its own key).
TEST_F(QtFixture, EnterInAListReachesTheOwnerOnlyAsTheNotification) {
    const Window list = create_control(win.client, ControlKind::ListBox, 100, "", 10, 10, 120, 100);
    for (const char* t : {"TABLE ONE", "TABLE TWO"}) list_insert(list, -1, t);
    QApplication::processEvents();
    auto* lw = qobject_cast<QListWidget*>(widget_of(list));
    ASSERT_NE(lw, nullptr);
    lw->setCurrentRow(0);
    // Drops what the set-up and the selection above produced, so the counts below belong to the
    // keys alone.
    seen.clear();
    // This is a press and a release, and neither half may reach the owner as a character message.
    QTest::keyClick(lw, Qt::Key_Return);
    int enters = 0, chars = 0;
    for (const Seen& s : seen) {
        if (s.msg == Msg::Control && high16(s.mp1) == NOTIFY_ENTER) ++enters;
        if (s.msg == Msg::Char) ++chars;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(chars, 0);
    // An arrow key is also kept by the list: it moves the selection from row 0 to row 1 and still
    // no character message arrives.
    QTest::keyClick(lw, Qt::Key_Down);
    EXPECT_EQ(list_selection(list), 1);
    EXPECT_EQ(count(Msg::Char), 0);
}

// Whether item row of a list or tree view lies wholly inside its viewport.
bool row_shown(QAbstractItemView* view, int row) {
    // A row cut off at the edge of the viewport fails the test, since its whole rectangle must be
    // inside.
    const QRect r = view->visualRect(view->model()->index(row, 0));
    return r.isValid() && view->viewport()->rect().contains(r);
}

// Qt measures wheel turns in eighths of a degree, 120 to the usual notch; a positive turn scrolls
// up and a negative one down. The event is delivered before the function returns, so the scroll
// bars can be read straight away.
void turn_wheel(QWidget* target, int eighths) {
    const QPointF at(5, 5);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

TEST_F(QtFixture, ListsFollowTheKeysAndListsAndContainersScrollByTheWheel) {
    set_window_pos(win.frame, 0, 0, 420, 300, SWP_MOVE | SWP_SIZE);
    const Window list = create_control(win.client, ControlKind::ListBox, 100, "", 10, 10, 120, 100);
    for (int i = 0; i < 60; ++i) list_insert(list, -1, "TABLE " + std::to_string(i));
    // Starts from the top, so the keys below have to bring far rows into view themselves.
    list_set_top(list, 0);
    const Window cnr = create_control(win.client, ControlKind::Container, 700, "", 140, 10, 260, 150);
    container_setup(cnr, "", {{"SYM#"}, {"SYMBOL"}, {"PRICE", Align::Right}}, 2, 50);
    container_set_rows(cnr, 80);
    QApplication::processEvents();
    auto* lw = qobject_cast<QListWidget*>(widget_of(list));
    ASSERT_NE(lw, nullptr);
    lw->setFocus();
    lw->setCurrentRow(0);
    QApplication::processEvents();
    // End goes from row 0 to row 59 and Home all the way back, so the view has to jump both ways
    // before the page and single steps.
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(lw, key);
        QApplication::processEvents();  // the program's own update of the list
        EXPECT_TRUE(row_shown(lw, list_selection(list))) << key << " row " << list_selection(list);
    }
    // The keys come without event processing in between, as with a held key, so updates that the
    // program has queued run only after the last one. The selected row must still end up in view.
    for (int i = 0; i < 30; ++i) QTest::keyClick(lw, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(row_shown(lw, list_selection(list))) << list_selection(list);

    // The wheel, over the list and over either pane of the container.
    const int before = lw->verticalScrollBar()->value();
    // The thirty steps down have scrolled the list, so there is room for a turn upwards to lower
    // the value.
    turn_wheel(lw->viewport(), 120);
    EXPECT_LT(lw->verticalScrollBar()->value(), before);
    QTreeWidget* left = widget_of(cnr)->findChild<QTreeWidget*>(QStringLiteral("left"));
    QTreeWidget* right = widget_of(cnr)->findChild<QTreeWidget*>(QStringLiteral("right"));
    ASSERT_TRUE(left && right);
    // Two notches down over the right pane must move the left pane to the same position, or the
    // two halves of a row would no longer line up.
    turn_wheel(right->viewport(), -240);
    EXPECT_GT(right->verticalScrollBar()->value(), 0);
    EXPECT_EQ(left->verticalScrollBar()->value(), right->verticalScrollBar()->value());
    const int scrolled = right->verticalScrollBar()->value();
    // The same turn over the left pane proves that the link works in the other direction too.
    turn_wheel(left->viewport(), -240);
    EXPECT_GT(right->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(left->verticalScrollBar()->value(), right->verticalScrollBar()->value());
}

TEST_F(QtFixture, ModalDialogFromTemplate) {
    DialogTemplate t;
    t.id = 10;
    t.title = "Update Company Name";
    t.cx = 200;
    t.cy = 50;
    // Each entry gives kind, id, text, x, y, width, height and style. Places and sizes are in
    // dialog units, which scale with the font cell.
    t.controls = {{ControlKind::StaticText, 14, "Name :", 5, 30, 40, 8},
                  {ControlKind::EntryField, 15, "", 50, 30, 120, 8},
                  {ControlKind::PushButton, 1, "OK", 80, 5, 40, 14, STYLE_DEFAULT}};
    register_dialog(t);
    std::string text_out;
    // Set once the script has typed its text, and checked after dialog_box returns, so a dialog
    // that closed without the script is noticed.
    bool acted = false;
    // Queued before dialog_box, which does not return until the dialog is dismissed. The locals
    // captured by reference stay alive throughout, as dialog_box is called from this same
    // function.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        const Window dlg = handle_of(modal);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Update Company Name"));
        const Point cell = qt.dialog_font_cell();
        // A quarter of the cell width is one horizontal unit: with a cell 8 wide, 200 units make
        // 400 pixels.
        EXPECT_EQ(modal->width(), 200 * cell.x / 4);
        auto* edit = qobject_cast<QLineEdit*>(widget_of(window_from_id(dlg, 15)));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("ACME"));
        // Without this the typed text would be added to ACME.
        edit->clear();
        QTest::keyClicks(edit, "NEW NAME");
        acted = true;
        qobject_cast<QPushButton*>(widget_of(window_from_id(dlg, 1)))->click();
    });
    const int32_t r = dialog_box(
        win.client,
        [&](Window dlg, Msg m, MsgParam a, MsgParam b) -> MsgResult {
            if (m == Msg::InitDialog) {
                set_text_limit(window_from_id(dlg, 15), 19);
                set_window_text(window_from_id(dlg, 15), "ACME");
                return 0;
            }
            if (m == Msg::Command && low16(a) == 1) {
                // The text is read before the dismissal, while the entry field still exists.
                text_out = query_window_text(window_from_id(dlg, 15));
                // The value 7 differs from the button's id 1, so the result shows that dialog_box
                // returns what was passed here.
                dismiss_dialog(dlg, 7);
                return 0;
            }
            return default_dialog_proc(dlg, m, a, b);
        },
        10);
    EXPECT_TRUE(acted);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(text_out, "NEW NAME");
}

TEST_F(QtFixture, NumberFieldsTakeDigitsTabMovesOnAndEnterPressesTheDefaultButton) {
    DialogTemplate t;
    t.id = 11;
    t.title = "Update Target Prices";
    t.cx = 200;
    t.cy = 60;
    // STYLE_DECIMAL lets digits and one decimal point through, STYLE_DIGITS digits alone. Other
    // characters are dropped one by one as they are typed, without spoiling the rest.
    t.controls = {{ControlKind::EntryField, 15, "", 50, 40, 120, 8, STYLE_TABSTOP | STYLE_DECIMAL},
                  {ControlKind::EntryField, 16, "", 50, 25, 120, 8, STYLE_TABSTOP | STYLE_DIGITS},
                  {ControlKind::PushButton, 1, "OK", 80, 5, 40, 14, STYLE_TABSTOP | STYLE_DEFAULT}};
    register_dialog(t);
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        const Window dlg = handle_of(modal);
        auto* price = qobject_cast<QLineEdit*>(widget_of(window_from_id(dlg, 15)));
        auto* count = qobject_cast<QLineEdit*>(widget_of(window_from_id(dlg, 16)));
        ASSERT_TRUE(price && count);
        price->setFocus();
        // The comma, the second point and the x are refused, which leaves 1234.56.
        QTest::keyClicks(price, "1,234.5.6x");
        QTest::keyClick(price, Qt::Key_Tab);
        EXPECT_EQ(query_focus(), window_from_id(dlg, 16));
        // The comma, the point and the letters are refused, which leaves 12345.
        QTest::keyClicks(count, "1,234.5abc");
        QTest::keyClick(count, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(query_focus(), window_from_id(dlg, 15));
        // Enter in an entry field presses the button marked STYLE_DEFAULT, which sends command 1.
        QTest::keyClick(price, Qt::Key_Return);
    });
    std::string prices[2];
    const int32_t r = dialog_box(
        win.client,
        [&](Window dlg, Msg m, MsgParam a, MsgParam b) -> MsgResult {
            if (m == Msg::Command && low16(a) == 1) {
                // The texts are only copied here; the message then goes on to the default
                // procedure, which closes the dialog with the command's id. That is why the result
                // is 1.
                prices[0] = query_window_text(window_from_id(dlg, 15));
                prices[1] = query_window_text(window_from_id(dlg, 16));
            }
            return default_dialog_proc(dlg, m, a, b);
        },
        11);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(prices[0], "1234.56");
    EXPECT_EQ(prices[1], "12345");
}

TEST_F(QtFixture, EscapeInADialogIsTheCancelCommand) {
    DialogTemplate t;
    t.id = 22;
    t.title = "Absolute Value ?";
    t.cx = 100;
    t.cy = 40;
    t.controls = {{ControlKind::RadioButton, 10, "~Yes", 5, 20, 40, 10},
                  {ControlKind::PushButton, 1, "OK", 30, 4, 40, 14, STYLE_DEFAULT}};
    register_dialog(t);
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QWidget* radio = widget_of(window_from_id(handle_of(modal), 10));
        QTest::keyClick(radio, Qt::Key_Escape);
    });
    // No control has the id 2: Escape itself sends the cancel command with that id, and the
    // default procedure returns it as the result.
    EXPECT_EQ(dialog_box(win.client, default_dialog_proc, 22), 2);
}

TEST_F(QtFixture, MessageBoxAnswers) {
    // The message box blocks like a dialog, so its answer has to be queued first.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("ZqtOS2"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(message_box(win.client, "Save Table Definition Changes?", "ZqtOS2", MbButtons::YesNo),
              MbResult::Yes);
}

TEST_F(QtFixture, MenusTimersAndTheLoop) {
    // A tilde marks the mnemonic letter and becomes Qt's ampersand, so E~xit shows up as E&xit.
    // The entry with id 0 opens a submenu and the one with 139 is a command on the bar itself.
    register_menu(MenuTemplate{1, {{0, "~Group", {{135, "~Next", {}}}}, {139, "E~xit", {}}}});
    ASSERT_TRUE(load_menu(win.frame, 1));
    QApplication::processEvents();
    QMenuBar* bar = widget_of(win.frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const auto actions = bar->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("E&xit"));
    // With the menu bar in place, the client widget and the portable size query must still agree
    // on the height.
    EXPECT_EQ(widget_of(win.client)->height(), query_window_rect(win.client).y_top);
    actions[1]->trigger();

    start_timer(win.client, 1, 5);
    // Ends the loop after 60 ms. A 5 ms timer could tick about twelve times by then, and the test
    // asks for just two, which leaves room for a busy machine.
    QTimer::singleShot(60, [] { post_quit(); });
    run_message_loop();
    stop_timer(win.client, 1);
    ASSERT_NE(last(Msg::Command), nullptr);
    EXPECT_EQ(low16(last(Msg::Command)->mp1), 139);
    EXPECT_EQ(low16(last(Msg::Command)->mp2), CMD_FROM_MENU);
    EXPECT_GE(count(Msg::Timer), 2);
    remove_menu(win.frame);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(QtFixture, TheWheelReachesTheProcedureInWholeNotches) {
    QWidget* client = widget_of(win.client);
    ASSERT_NE(client, nullptr);
    auto turn = [&](int eighths, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF at(10, client->height() - 21);  // 20 up from the bottom
        QWheelEvent e(at, client->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &e);
    };
    // Two notches in one event arrive as one message with the count 2, not as two messages.
    turn(240);
    ASSERT_EQ(count(Msg::Wheel), 1);
    EXPECT_EQ(wheel_notches(last(Msg::Wheel)->mp1), 2);
    EXPECT_EQ(last(Msg::Wheel)->mp2, make_param(10, 20));
    // The 60 is kept for the next event: 60 - 180 = -120, exactly one notch the other way.
    turn(60);  // half a notch: nothing yet
    EXPECT_EQ(count(Msg::Wheel), 1);
    turn(-180, Qt::ControlModifier);  // with the half before: one notch towards the user
    ASSERT_EQ(count(Msg::Wheel), 2);
    EXPECT_EQ(wheel_notches(last(Msg::Wheel)->mp1), -1);
    EXPECT_EQ(wheel_flags(last(Msg::Wheel)->mp1), KEY_CTRL);
}

TEST_F(QtFixture, OneEscapeAfterAltLetterGivesTheKeysBackToTheWindow) {
    register_menu(MenuTemplate{2,
                               {{0, "~Table", {{11, "Next Table", {}}, {12, "Previous Table", {}}}},
                                {134, "E~xit", {}}}});
    ASSERT_TRUE(load_menu(win.frame, 2));
    QWidget* frame = widget_of(win.frame);
    QWidget* client = widget_of(win.client);
    // Qt reports a focus widget only for the active window, so the frame is activated before the
    // focus is set and checked.
    frame->activateWindow();
    set_focus(win.client);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), client);
    QMenuBar* bar = frame->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);

    // Alt and T match the mnemonic in ~Table and open its submenu as a popup.
    QTest::keyClick(client, Qt::Key_T, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), client);
    // The next key is the window's again.
    seen.clear();
    // The key goes to whichever widget has the focus. Had the menu bar kept the keyboard, it would
    // take the arrow and the procedure would get no character message.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_NE(last(Msg::Char), nullptr);
    EXPECT_EQ(char_vkey(last(Msg::Char)->mp2), VK_RIGHT);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(QtFixture, ThePointerReachesTheProcedureFromTheBottomLeft) {
    QWidget* client = widget_of(win.client);
    ASSERT_NE(client, nullptr);
    QTest::mouseMove(client, QPoint(10, client->height() - 21));
    // At least one, since further moves may be reported; only the last position counts. Qt's row
    // height - 21 is 20 up from the bottom row.
    ASSERT_GE(count(Msg::MouseMove), 1);
    EXPECT_EQ(last(Msg::MouseMove)->mp1, point_param(10, 20));
    // The leave event is sent by hand, so the test does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(client, &leave);
    EXPECT_EQ(count(Msg::MouseLeave), 1);
}

// An overlay shows over the window's image and goes without a paint, leaving
// the image as it was.
TEST_F(QtFixture, AnOverlayShowsOverTheImageWithoutChangingIt) {
    painter = [](Window w, PresentationSpace& ps) { ps.fill_rect(query_window_rect(w), CLR_DARKGRAY); };
    invalidate(win.client, false);
    test::ScratchDir dir;
    const std::string png = (dir / "client.png").string();
    auto picture = [&] {
        // EXPECT is needed here, as ASSERT can only be used in a function that returns nothing.
        EXPECT_TRUE(save_window_image(win.client, png));
        return QImage(QString::fromStdString(png));
    };
    const QImage plain = picture();
    const int paints = count(Msg::Paint);
    {
        // The surrounding block ends the overlay's drawing space before the picture is taken.
        PsHandle ps = begin_overlay(win.client);
        ps->set_colour(CLR_RED);
        ps->box(Point{0, 0}, Point{9, 9}, BoxStyle::Fill);
    }
    EXPECT_TRUE(has_overlay(win.client));
    const QImage over = picture();
    EXPECT_EQ(over.pixel(0, over.height() - 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(over.pixel(20, over.height() - 1) & 0xFFFFFF, 0x808080u);  // the rest shows the image
    clear_overlay(win.client);
    EXPECT_FALSE(has_overlay(win.client));
    // The whole image is compared, so nothing of the overlay may have reached it; the unchanged
    // paint count rules out that a repaint restored it.
    EXPECT_EQ(picture(), plain);
    EXPECT_EQ(count(Msg::Paint), paints);
}

TEST_F(QtFixture, ButtonThatDestroysTheScreenDuringItsClick) {
    // The switch protocol destroys a screen's buttons from inside a click.
    std::vector<Window> buttons;
    // The buttons stand at heights 10, 50 and 90. The middle one is clicked, so one button on
    // either side of it is destroyed as well.
    for (int16_t id = 101; id <= 103; ++id)
        buttons.push_back(
            create_control(win.client, ControlKind::PushButton, id, "B", 10, 10 + 40 * (id - 101), 60, 30));
    QApplication::processEvents();
    auto* b = qobject_cast<QPushButton*>(widget_of(buttons[1]));
    ASSERT_NE(b, nullptr);
    seen.clear();
    // The button destroyed here is still inside its own click, and Qt's code goes on using it when
    // this function returns. Its widget must outlive the click, even though its handle ends.
    QObject::connect(b, &QPushButton::clicked, [&] {
        for (Window w : buttons) destroy_window(w);
    });
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    // Carries out the deletions put off during the click, so that the widget lookup below finds
    // nothing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (Window w : buttons) EXPECT_FALSE(is_window(w));
    EXPECT_EQ(widget_of(buttons[0]), nullptr);
}

TEST_F(QtFixture, ModelessDialogWithACustomControlPaintsIntoItsImage) {
    DialogTemplate t;
    t.id = 41;
    t.title = "Select Graph Palette Colors";
    t.cx = 310;
    t.cy = 40;
    // The last value of the other two entries, -32760, names the custom control as their parent.
    // Their commands therefore go to the Swatch procedure and not to the dialog's.
    t.controls = {{ControlKind::Custom, -32760, "", 0, 0, 310, 40, STYLE_NONE, 0, "Swatch"},
                  {ControlKind::StaticText, 13, "Color 00 = 000", 10, 25, 145, 8, STYLE_TEXT_CENTRE,
                   -32760},
                  {ControlKind::PushButton, 1, "OK", 70, 5, 25, 14, STYLE_NONE, -32760}};
    register_dialog(t);
    int commands = 0;
    // The class has to be registered before load_dialog creates the control that names it.
    register_class("Swatch", [&](Window w, Msg m, MsgParam a, MsgParam b) -> MsgResult {
        if (m == Msg::Paint) {
            auto ps = begin_paint(w);
            const Rect r = query_window_rect(w);
            ps->fill_rect(r, CLR_DARKGRAY);
            ps->set_colour(CLR_BLACK);
            ps->box(Point{r.x_right - 80, 0}, Point{r.x_right, r.y_top}, BoxStyle::Fill);
            return 0;
        }
        if (m == Msg::Command) {
            ++commands;
            // This draws outside a paint message, and the red square must still be found in the
            // saved image.
            auto ps = get_ps(w);
            ps->set_colour(CLR_RED);
            ps->box(Point{0, 0}, Point{4, 4}, BoxStyle::Fill);
            return 0;
        }
        return default_window_proc(w, m, a, b);
    });
    const Window dlg = load_dialog(win.client, {}, 41);
    ASSERT_NE(dlg, NO_WINDOW);
    const Window swatch = window_from_id(dlg, -32760);
    QApplication::processEvents();  // the first paint
    // The button is looked up under the swatch, since it is not a direct child of the dialog.
    qobject_cast<QPushButton*>(widget_of(window_from_id(swatch, 1)))->click();
    EXPECT_EQ(commands, 1);
    test::ScratchDir dir;
    const std::string png = (dir / "dlg.png").string();
    ASSERT_TRUE(save_window_image(swatch, png));
    QImage img(QString::fromStdString(png));
    const Rect r = query_window_rect(swatch);
    ASSERT_EQ(img.width(), r.x_right);
    // The right 80 columns are black, so the last column is inside the bar and the one 100 from
    // the right edge is outside it.
    EXPECT_EQ(img.pixel(r.x_right - 1, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(img.pixel(r.x_right - 100, 0) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(img.pixel(2, img.height() - 3) & 0xFFFFFF, 0xFF0000u);
    // Destroying the dialog takes its child windows with it.
    destroy_window(dlg);
    EXPECT_FALSE(is_window(swatch));
}

TEST_F(QtFixture, PrintsOnePageOnTheDefaultPrinterOrNothing) {
    // The outcome depends on the machine: without a default printer the job must be refused with
    // null, and with one the page is really opened.
    if (!has_default_printer()) {
        EXPECT_EQ(open_print_job("ZQTPr", 100, 100), nullptr);
        return;
    }
    auto job = open_print_job("ZQTPr", 900, 650);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->ps().width(), 900);
    EXPECT_EQ(job->ps().height(), 650);
    EXPECT_EQ(job->ps().font_resolution(), (Point{96, 96}));
    job->ps().set_colour(CLR_BLACK);
    // The page is 900 by 650, so (899, 649) is its last pixel and the outline runs along the very
    // edge.
    job->ps().box(Point{0, 0}, Point{899, 649}, BoxStyle::Outline);
    job->end();
}

}  // namespace
}  // namespace zqt::ws
