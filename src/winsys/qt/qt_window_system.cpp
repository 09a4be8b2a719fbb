// The Qt back end: the model's windows shown as Qt widgets.
#include "winsys/qt/qt_window_system.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <set>
#include <unistd.h>

#include "winsys/qt/container_pane.h"
#include "winsys/qt/qt_painting.h"
#include "winsys/qt/svg_font_families.h"

namespace zqt::ws {

namespace {

// In pixels. The model's frame rectangle includes title bar and borders while the Qt widget's
// geometry leaves them out, so place() subtracts what frame_resized() adds back: a 400 by 300
// frame gets a 392 by 270 widget.
constexpr int kTitleBar = 22;
constexpr int kBorder = 4;
constexpr int kMenuBar = 20;
// Dynamic property through which watch() hands a window's handle to handle_of().
const char* const kHandleProperty = "zqtWindow";

// One byte becomes one character. The length is passed explicitly, so a zero byte inside the text
// does not cut it short.
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string from_qt(const QString& s) { return s.toLatin1().toStdString(); }

// "E~xit" -> "E&xit" for buttons and menus.
QString with_mnemonic(const std::string& text) {
    QString out;
    for (char c : text) {
        // A real ampersand is doubled because Qt would take a single one as the shortcut mark:
        // "Cut & ~Paste" becomes "Cut && &Paste".
        if (c == '~') out += QLatin1Char('&');
        else if (c == '&') out += QStringLiteral("&&");
        else out += QLatin1Char(c);
    }
    return out;
}

QString without_mnemonic(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != '~') t += c;
    return latin1(t);
}

QString css_colour(int32_t clr) {
    // The number is padded to six hex digits, so 0xff gives "#0000ff"; a bare "#ff" would not be a
    // colour to the style sheet.
    const int32_t rgb = standard_rgb(clr);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// Climbs from the object to the nearest ancestor marked by watch(), so an inner part of a control,
// such as a tree's viewport, resolves to the control's window. Null or an unmarked chain gives
// NO_WINDOW.
Window handle_of(const QObject* o) {
    for (; o; o = o->parent()) {
        const QVariant v = o->property(kHandleProperty);
        if (v.isValid()) return v.toUInt();
    }
    return NO_WINDOW;
}

uint16_t modifier_flags(Qt::KeyboardModifiers m) {
    uint16_t flags = 0;
    if (m & Qt::ShiftModifier) flags |= KEY_SHIFT;
    if (m & Qt::ControlModifier) flags |= KEY_CTRL;
    if (m & Qt::AltModifier) flags |= KEY_ALT;
    return flags;
}

VKey vkey_of(int key) {
    switch (key) {
    case Qt::Key_Backspace: return VK_BACKSPACE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backtab: return VK_BACKTAB;
    case Qt::Key_Return: return VK_NEWLINE;
    case Qt::Key_Enter: return VK_ENTER;
    case Qt::Key_Escape: return VK_ESC;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PAGEUP;
    case Qt::Key_PageDown: return VK_PAGEDOWN;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CTRL;
    case Qt::Key_Alt: return VK_ALT;
    default:
        // Relies on the function keys being numbered in sequence on both sides: F5 becomes VK_F1 +
        // 4.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<VKey>(VK_F1 + (key - Qt::Key_F1));
        return VK_NONE;
    }
}

}  // namespace

// The Qt side of the window system, its maps keyed by the model's window handles. Being a QObject,
// it can serve as event filter, as parent of the timers and as context of the connections, which
// therefore end when it does.
struct QtWindowSystem::Impl : QObject {
    QtWindowSystem& sys;
    std::unique_ptr<QApplication> own_app;
    // Guarded pointers, because Qt deletes a child widget together with its parent; widget() then
    // returns null instead of a dangling pointer.
    std::map<Window, QPointer<QWidget>> widgets;
    std::map<Window, QImage> images;
    std::map<Window, QImage> overlays;  // drawn over the images, never into them
    std::map<Window, QPointer<QMenuBar>> menu_bars;
    // The command items of each frame's menu, by id, for their check marks.
    std::map<Window, std::map<int16_t, QPointer<QAction>>> menu_actions;
    std::map<std::pair<Window, uint16_t>, QTimer*> timers;
    // The loops live on the stack of run_modal(), which takes its entry out again before it
    // returns.
    std::map<Window, QEventLoop*> modal_loops;
    QEventLoop* main_loop = nullptr;
    // Controls whose model contents changed since the last flush().
    std::set<Window> dirty;
    std::map<Window, int32_t> list_tops;  // the top item last shown as the program set it
    // A pump is already queued, so further calls of schedule() have nothing to add.
    bool scheduled = false;
    bool wait_cursor = false;
    // True while flush() writes the model into the widgets. The selection handlers check it, so
    // that a change made by the program does not come back as a choice of the user.
    bool syncing = false;

    explicit Impl(QtWindowSystem& s) : sys(s) {}

    QWidget* widget(Window w) {
        auto it = widgets.find(w);
        return it == widgets.end() ? nullptr : it->second.data();
    }

    // ---- the pump: posted messages, then paints ----------------------
    void schedule() {
        if (scheduled) return;
        scheduled = true;
        // The zero delay runs the pump when control is back in the event loop, so a burst of
        // changes costs a single pump.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the pump runs, so that work arising during it can queue another one.
            scheduled = false;
            pump();
        });
    }
    void pump() {
        flush();
        // On false the pump ends here, with neither paints nor a second flush. Otherwise the flush
        // below shows what the messages and paints changed in the controls.
        if (!sys.dispatch_posted()) return;
        sys.deliver_paints();
        flush();
    }

    // ---- backing images --------------------------------------------------
    QImage& image_for(Window w, int cx, int cy) {
        // A window seen for the first time gets a null image here, whose size never matches, so
        // the branch below creates it. The reference stays good while other windows are added,
        // since std::map does not move its entries; make_ps() paints through it.
        QImage& img = images[w];
        // A QImage with a zero side is null and cannot be painted on, so each side is at least one
        // pixel.
        cx = std::max(cx, 1);
        cy = std::max(cy, 1);
        if (img.width() != cx || img.height() != cy) {
            QImage fresh(cx, cy, QImage::Format_RGB32);
            fresh.fill(Qt::white);
            if (!img.isNull()) {
                // Keep the old contents anchored at the bottom left.
                QPainter p(&fresh);
                // The model counts y from the bottom. Growing from 100 to 130 rows draws the old
                // image at row 30; shrinking to 80 draws it at -20 and cuts off its top 20 rows.
                p.drawImage(0, cy - img.height(), img);
            }
            img = fresh;
        }
        return img;
    }
    // Shows the backing image, or white before there is one. Image and overlay are anchored at the
    // bottom as in image_for(), so they stay in register when their height differs from the
    // widget's.
    void blit(Window w, QWidget* target, QPaintEvent*) {
        QPainter p(target);
        auto it = images.find(w);
        if (it == images.end() || it->second.isNull()) p.fillRect(target->rect(), Qt::white);
        else p.drawImage(0, target->height() - it->second.height(), it->second);
        // The overlay is laid on top at each paint, so removing it brings back the image below
        // without a new drawing.
        if (auto o = overlays.find(w); o != overlays.end())
            p.drawImage(0, target->height() - o->second.height(), o->second);
    }

    // ---- geometry --------------------------------------------------------
    int parent_height(const WindowData& d) {
        // The model's height, not the widget's; zero when the parent is not a known window.
        const WindowData* p = sys.find(d.parent);
        return p ? p->pos.cy : 0;
    }
    // Carries a window's model rectangle over to its widget. The model's origin is at the bottom
    // left with y upward, Qt's at the top left with y downward, so each case turns y round against
    // the height of the screen or the parent.
    void place(const WindowData& d) {
        QWidget* wd = widget(d.handle);
        if (!wd) return;
        switch (d.kind) {
        case WindowKind::Frame: {
            const int sh = sys.sys_value(SysValue::ScreenHeight);
            // With a screen 768 high, a frame at y 100 and 300 high has its outer top at 368, and
            // its inside starts at 394, below border and title bar.
            wd->setGeometry(d.pos.x + kBorder, sh - (d.pos.y + d.pos.cy) + kTitleBar + kBorder,
                            std::max(1, d.pos.cx - 2 * kBorder),
                            std::max(1, d.pos.cy - kTitleBar - 2 * kBorder));
            break;
        }
        case WindowKind::Dialog: {
            const int sh = sys.sys_value(SysValue::ScreenHeight);
            // The fixed size keeps the user from resizing a dialog. Its rectangle is taken as the
            // inside, without the allowance for borders that a frame gets.
            wd->setFixedSize(std::max(1, d.pos.cx), std::max(1, d.pos.cy));
            wd->move(d.pos.x, sh - (d.pos.y + d.pos.cy));
            break;
        }
        case WindowKind::Control:
            // In a parent 200 high, a control at y 10 and 20 high gets its top at row 170.
            wd->setGeometry(d.pos.x, parent_height(d) - d.pos.y - d.pos.cy, d.pos.cx, d.pos.cy);
            break;
        default: break;
        }
        // isVisible() is also false while a parent is hidden, so a visible client inside a hidden
        // frame still gets the call.
        if (d.kind != WindowKind::Client || wd->isVisible() != d.visible) wd->setVisible(d.visible);
    }
    // A control's Qt row depends on its parent's height, so it must be placed again when the
    // parent is resized although its own rectangle is unchanged: a parent growing from 200 to 250
    // moves it from row 170 to 220.
    void place_children(Window parent) {
        const WindowData* p = sys.find(parent);
        if (!p) return;
        for (Window c : p->children)
            if (const WindowData* cd = sys.find(c); cd && cd->kind == WindowKind::Control) place(*cd);
    }
    void surface_resized(Window w, QWidget* wd) {
        WindowData* d = sys.find(w);
        if (!d) return;
        if (d->kind == WindowKind::Client) {
            // The image gets its new size before the model hears of the change, so a drawing made
            // in response already finds the right surface.
            image_for(w, wd->width(), wd->height());
            sys.client_resized(w, wd->width(), wd->height());
        }
        // client_resized() hands control to the model, so the window is looked up afresh instead
        // of using the earlier pointer; if it is gone, nothing more is done.
        d = sys.find(w);
        if (!d) return;
        d->invalid = true;
        place_children(w);
        schedule();
    }
    // Runs on each resize of the frame widget, and from on_menu(), because gaining or losing the
    // menu bar changes the room left for the client.
    void frame_resized(Window frame, QWidget* wd) {
        auto bar = menu_bars[frame];
        WindowData* f = sys.find(frame);
        if (!f) return;
        // The user may size the window: the frame keeps what it really is.
        f->pos.cx = wd->width() + 2 * kBorder;
        // The reverse of place(): a widget 270 high stands for a frame of 300.
        f->pos.cy = wd->height() + kTitleBar + 2 * kBorder;
        const int menu = f->menu_id ? kMenuBar : 0;
        if (bar) {
            bar->setGeometry(0, 0, wd->width(), menu);
            bar->setVisible(menu > 0);
        }
        // The client fills what the menu leaves: in a widget 270 high with a menu it starts at row
        // 20 and gets 250 rows. A changed size then reaches surface_resized() through the client's
        // own resize event.
        if (QWidget* client = widget(f->client))
            client->setGeometry(0, menu, wd->width(), wd->height() - menu);
    }

    // ---- keys --------------------------------------------------------------
    bool eventFilter(QObject* watched, QEvent* ev) override {
        // Offers the keys of watched widgets to the model before Qt acts on them. Returning false
        // leaves the event to Qt; returning true ends it here.
        if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return false;
        const Window h = handle_of(watched);
        if (!h || !sys.find(h)) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        uint16_t flags = 0;
        const VKey vk = vkey_of(ke->key());
        uint16_t ch = 0;
        if (vk != VK_NONE) flags |= KEY_VIRTUAL;
        const QString text = ke->text();
        if (!text.isEmpty()) {
            const QChar c = text.at(0);
            // Just the printable Latin-1 characters count as text. Enter therefore arrives as a
            // virtual key alone, while Space carries both the virtual key and the character.
            if (c.unicode() >= 32 && c.unicode() < 256 && c.unicode() != 127) {
                flags |= KEY_CHAR;
                ch = c.unicode();
            }
        }
        // Tested before the modifiers are added, which would make the flags non-zero. A key with
        // neither a virtual key nor a printable character, such as Caps Lock, stays with Qt.
        if (flags == 0) return false;
        flags |= modifier_flags(ke->modifiers());
        if (ev->type() == QEvent::KeyRelease) flags |= KEY_UP;
        uint8_t scan = 0;
        if (ch) {
            // Looked up from the character, so keys without one carry no scan code; zero means
            // that none is known.
            scan = scan_code_for(static_cast<char>(ch));
            if (scan) flags |= KEY_SCANCODE;
        }
        // A key the control keeps is handled by the control alone: left to
        // Qt, a key the control does not accept (a list's Enter) would travel
        // on to the parent and reach the owner a second time.
        if (sys.user_key(h, flags, scan, ch, vk)) watched->event(ev);
        ev->accept();
        return true;
    }

    // Both parts are needed: the filter catches the keys, the property says whose they are.
    // Several widgets may carry one handle, as a container's box and its two panes do.
    void watch(QWidget* wd, Window h) {
        wd->setProperty(kHandleProperty, static_cast<uint>(h));
        wd->installEventFilter(this);
    }

    // ---- control contents, synchronised lazily -------------------------------
    // Shows what has been drawn so far, also by a paint still in progress
    // (a message box opened during a paint shows the window behind it).
    void show_drawn() {
        for (auto& [h, img] : images)
            if (QWidget* wd = widget(h)) wd->update();
    }
    // Records the change for the next flush(), so a list filled item by item is brought up to date
    // once, not after each item.
    void mark(Window w) {
        dirty.insert(w);
        schedule();
    }
    void flush() {
        if (dirty.empty()) return;
        // The set is taken out first, so that a window marked during the loop lands in the fresh
        // set for the next round instead of changing the one being walked. The clear() is needed
        // because a moved-from set has no promised contents.
        const std::set<Window> todo = std::move(dirty);
        dirty.clear();
        syncing = true;
        for (Window w : todo)
            if (const WindowData* d = sys.find(w)) sync(*d);
        syncing = false;
    }
    void sync(const WindowData& d) {
        QWidget* wd = widget(d.handle);
        if (!wd || d.kind != WindowKind::Control) return;
        if (d.control == ControlKind::ListBox) {
            auto* lw = static_cast<QListWidget*>(wd);
            // clear() and setCurrentRow() would otherwise announce selection changes that the user
            // did not make.
            const QSignalBlocker block(lw);
            // The texts are compared first, because rebuilding an unchanged list would lose its
            // scroll position.
            bool same = lw->count() == static_cast<int>(d.list.items.size());
            for (int i = 0; same && i < lw->count(); ++i)
                same = lw->item(i)->text() == latin1(d.list.items[i]);
            if (!same) {
                lw->clear();
                for (const std::string& s : d.list.items) lw->addItem(latin1(s));
            }
            // A negative selection leaves no row current.
            lw->setCurrentRow(d.list.selection);
            // The top item the program set is shown once; after that the
            // list scrolls as the user moves, keeping the selection in view.
            auto applied = list_tops.find(d.handle);
            if ((!same || applied == list_tops.end() || applied->second != d.list.top) && d.list.top >= 0 &&
                d.list.top < lw->count())
                lw->scrollToItem(lw->item(d.list.top), QAbstractItemView::PositionAtTop);
            // Noted even when it could not be shown: a top of 5 in an empty list is tried again
            // once the items change, because the list then no longer counts as the same.
            list_tops[d.handle] = d.list.top;
            if (QListWidgetItem* current = lw->currentItem())
                lw->scrollToItem(current, QAbstractItemView::EnsureVisible);
        } else if (d.control == ControlKind::EntryField) {
            auto* le = static_cast<QLineEdit*>(wd);
            // Just the limit is brought up to date here; the text itself is written by on_text().
            le->setMaxLength(std::max(0, d.text_limit));
        } else if (d.control == ControlKind::Container) {
            sync_container(d, wd);
        }
    }
    // Fills both panes from the one table in the model. The parts are found by the object names
    // given in make_container(); if a name changes in one place alone, this returns without
    // showing anything.
    void sync_container(const WindowData& d, QWidget* wd) {
        auto* left = wd->findChild<ContainerPane*>(QStringLiteral("left"));
        auto* right = wd->findChild<ContainerPane*>(QStringLiteral("right"));
        auto* title = wd->findChild<QLabel*>(QStringLiteral("title"));
        auto* split = wd->findChild<QSplitter*>();
        if (!left || !right || !title || !split) return;
        const ContainerData& c = d.container;
        title->setText(latin1(c.title));
        title->setVisible(!c.title.empty());
        const int ncols = static_cast<int>(c.columns.size());
        // Clamped so that the two counts below cannot become negative or exceed the table. With
        // five columns and a split after 2, the left pane shows columns 0 and 1 and the right pane
        // 2 to 4.
        const int nleft = std::clamp(c.split_after, 0, ncols);
        ContainerPane* panes[2] = {left, right};
        const int first[2] = {0, nleft};
        const int count[2] = {nleft, ncols - nleft};
        // Without left columns the right pane shows the whole table.
        left->setVisible(nleft > 0);
        for (int p = 0; p < 2; ++p) {
            ContainerPane* t = panes[p];
            const QSignalBlocker block(t);
            t->setColumnCount(std::max(1, count[p]));
            QStringList heads;
            for (int i = 0; i < count[p]; ++i) heads << latin1(c.columns[first[p] + i].title);
            t->setHeaderLabels(heads);
            // Rows are added or removed at the end and the others reused, so a refresh does not
            // throw away the tree's items and with them its scroll position.
            const int rows = static_cast<int>(c.rows.size());
            while (t->topLevelItemCount() > rows) delete t->takeTopLevelItem(t->topLevelItemCount() - 1);
            while (t->topLevelItemCount() < rows) t->addTopLevelItem(new QTreeWidgetItem());
            for (int r = 0; r < rows; ++r) {
                QTreeWidgetItem* item = t->topLevelItem(r);
                for (int i = 0; i < count[p]; ++i) {
                    const int col = first[p] + i;
                    // A row may hold fewer cells than there are columns; the missing ones are
                    // shown empty.
                    const QString text =
                        col < static_cast<int>(c.rows[r].size()) ? latin1(c.rows[r][col]) : QString();
                    if (item->text(i) != text) item->setText(i, text);
                    const Align a = c.columns[col].align;
                    item->setTextAlignment(i, a == Align::Right    ? Qt::AlignRight | Qt::AlignVCenter
                                              : a == Align::Centre ? Qt::AlignHCenter | Qt::AlignVCenter
                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
                }
            }
            // Done for both panes, so the selected row is marked across the whole width. With the
            // signals blocked this does not reach the selection handler.
            if (c.selection >= 0 && c.selection < rows) t->setCurrentItem(t->topLevelItem(c.selection));
            else t->clearSelection();
            t->contents_changed();
        }
        const int w = std::max(1, wd->width());
        // The right pane takes the rounding: 401 pixels at 30 percent split into 120 and 281.
        if (nleft > 0) split->setSizes({w * c.split_percent / 100, w - w * c.split_percent / 100});
    }

    // Builds a title above a splitter with two trees, which together look like one table. The
    // contents come later from sync_container(), which looks the parts up by their names.
    QWidget* make_container(Window h, QWidget* parent) {
        auto* box = new QWidget(parent);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* title = new QLabel(box);
        title->setObjectName(QStringLiteral("title"));
        title->setAlignment(Qt::AlignCenter);
        title->setFrameShape(QFrame::Box);
        layout->addWidget(title);
        auto* split = new QSplitter(Qt::Horizontal, box);
        layout->addWidget(split, 1);
        QTreeWidget* panes[2];
        for (int p = 0; p < 2; ++p) {
            auto* t = new ContainerPane(split);
            t->setObjectName(p == 0 ? QStringLiteral("left") : QStringLiteral("right"));
            t->setRootIsDecorated(false);
            t->setUniformRowHeights(true);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->setAlternatingRowColors(false);
            // Rows are separated by lines, as in a details view.
            t->setStyleSheet(
                QStringLiteral("QTreeView::item { border-bottom: 1px solid #c0c0c0; }"
                               "QTreeView::item:selected { background: #000080; color: white; }"));
            t->header()->setSectionsMovable(false);
            // The two panes share their rows: neither may grow a horizontal
            // scroll bar of its own, or their last rows no longer line up.
            t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The right pane's scroll bar moves both; the left one would only
            // take width from the left pane's columns.
            if (p == 0) t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The keyboard goes to the panes, not to the box around them, so they report keys
            // under the container's handle.
            watch(t, h);
            panes[p] = t;
        }
        for (int p = 0; p < 2; ++p) {
            QTreeWidget* t = panes[p];
            QTreeWidget* other = panes[1 - p];
            // Each bar drives the other. This comes to rest because valueChanged is sent only when
            // the value really changes.
            connect(t->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
                    &QScrollBar::setValue);
            connect(t, &QTreeWidget::currentItemChanged, this, [this, h, t](QTreeWidgetItem* item) {
                // A cleared selection arrives as a null item and is not reported.
                if (syncing || !item) return;
                sys.user_select(h, t->indexOfTopLevelItem(item));
                // The next flush() then selects the same row in the other pane as well.
                mark(h);
            });
            connect(t, &QTreeWidget::itemActivated, this,
                    [this, h](QTreeWidgetItem*) { sys.user_enter(h); });
        }
        return box;
    }

    // A negative colour means that none is set and adds no rule; with both negative the style
    // sheet is empty and the widget returns to its ordinary look.
    void set_colours(const WindowData& d, QWidget* wd) {
        QString css;
        if (d.foreground >= 0) css += QStringLiteral("color: %1;").arg(css_colour(d.foreground));
        if (d.background >= 0) css += QStringLiteral("background-color: %1;").arg(css_colour(d.background));
        // The focus outline of a coloured push button is drawn in the
        // selection colour: in the text colour it stays visible on any
        // background.
        if (d.foreground >= 0 && qobject_cast<QPushButton*>(wd))
            css += QStringLiteral("selection-background-color: %1;").arg(css_colour(d.foreground));
        wd->setStyleSheet(css);
    }

    // A pull-down opened from the keyboard (Alt+letter) and closed with
    // Escape leaves the bar holding the keyboard, waiting for a second
    // Escape; once no other pull-down has opened, the bar lets go at once.
    void give_keys_back_on_close(QMenuBar* bar, QMenu* sub) {
        const QPointer<QMenuBar> b(bar);
        connect(sub, &QMenu::aboutToHide, this, [b] {
            // aboutToHide comes before the pull-down has gone. Not until control is back in the
            // event loop can it be told whether the user merely moved on to a neighbouring one.
            // The guarded pointer covers a bar deleted in the meantime.
            QTimer::singleShot(0, b, [b] {
                if (!b || !b->hasFocus() || QApplication::activePopupWidget()) return;
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(b, &escape);
            });
        });
    }

    // Calls itself for submenus. Either menu or bar is given, not both: the bar for the top level,
    // a menu below it. Hence a separator at the top level is dropped, and just the bar's own
    // pull-downs get give_keys_back_on_close().
    void build_menu(QMenu* menu, QMenuBar* bar, const std::vector<MenuItem>& items, Window frame) {
        for (const MenuItem& it : items) {
            // An entry without text, id and submenu stands for a separator.
            if (it.text.empty() && it.id == 0 && it.submenu.empty()) {
                if (menu) menu->addSeparator();
                continue;
            }
            if (!it.submenu.empty()) {
                QMenu* sub =
                    menu ? menu->addMenu(with_mnemonic(it.text)) : bar->addMenu(with_mnemonic(it.text));
                build_menu(sub, nullptr, it.submenu, frame);
                if (bar) give_keys_back_on_close(bar, sub);
                continue;
            }
            QAction* a =
                menu ? menu->addAction(with_mnemonic(it.text)) : bar->addAction(with_mnemonic(it.text));
            const int16_t id = it.id;
            // Kept for on_menu_check(). Should an id occur twice in one frame's menu, the later
            // item takes the entry.
            menu_actions[frame][id] = a;
            // A rebuilt menu has new actions, so the marks the frame already holds are put on them
            // here.
            if (const WindowData* f = sys.find(frame); f && f->menu_checked.count(id)) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            connect(a, &QAction::triggered, this, [this, frame, id, a] {
                // The program sets the marks itself: undo Qt's own toggle.
                if (const WindowData* f = sys.find(frame); f && a->isCheckable())
                    a->setChecked(f->menu_checked.count(id) > 0);
                sys.user_menu(frame, id);
            });
        }
    }
};

namespace {

// A window that shows the image its procedure paints.
class SurfaceWidget : public QWidget {
public:
    // Used for clients and custom controls. Painting, sizes and mouse events go straight to Impl
    // and the model; keys come through the event filter set by watch().
    SurfaceWidget(QtWindowSystem::Impl& impl, Window h, QWidget* parent)
        : QWidget(parent), impl_(impl), h_(h) {
        setFocusPolicy(Qt::StrongFocus);
        // Tells Qt that the widget paints its own background, so Qt does not erase it before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt would report moves only while a button is held.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* e) override { impl_.blit(h_, this, e); }
    void resizeEvent(QResizeEvent*) override { impl_.surface_resized(h_, this); }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        // Rows run from 0 to height - 1, hence the extra 1: in a widget 100 high, the top row 0
        // becomes y 99 and the bottom row 99 becomes 0.
        impl_.sys.user_mouse_move(h_, Point{p.x(), height() - 1 - p.y()}, modifier_flags(e->modifiers()));
    }
    void leaveEvent(QEvent*) override { impl_.sys.user_mouse_leave(h_); }
    // Whole notches of 120 eighths of a degree; a fine-grained wheel or a
    // touchpad adds up until one is complete.
    void wheelEvent(QWheelEvent* e) override {
        wheel_eighths_ += e->angleDelta().y();
        // Division rounds toward zero and the rest keeps its sign: three turns of 50 give one
        // notch at the third and leave 30; a turn of -150 gives -1 and leaves -30.
        const int notches = wheel_eighths_ / 120;
        wheel_eighths_ -= notches * 120;
        // Accepted even when no notch is complete, so the parent does not get the partial turn.
        e->accept();
        if (notches == 0) return;
        const QPoint at = e->position().toPoint();
        impl_.sys.user_wheel(h_, static_cast<int16_t>(notches), modifier_flags(e->modifiers()),
                             Point{at.x(), height() - 1 - at.y()});
    }

private:
    QtWindowSystem::Impl& impl_;
    Window h_;
    int wheel_eighths_ = 0;
};

// A dialog that does not close by itself: the user's wish to close goes to the model, which
// decides.
class DialogWidget : public QDialog {
public:
    DialogWidget(QtWindowSystem::Impl& impl, Window h, QWidget* parent)
        : QDialog(parent), impl_(impl), h_(h) {}
    // QDialog would hide itself here, for instance on Escape, while the model still took the
    // dialog for open.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* e) override {
        // An image exists once make_ps() was called for this dialog; until then Qt draws its usual
        // background.
        if (impl_.images.count(h_)) impl_.blit(h_, this, e);
        else QDialog::paintEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // Ignoring the event keeps the widget open; it goes away when the model destroys the
        // window.
        e->ignore();
        impl_.sys.user_close(h_);
    }

private:
    QtWindowSystem::Impl& impl_;
    Window h_;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(QtWindowSystem::Impl& impl, Window h) : QWidget(nullptr), impl_(impl), h_(h) {}

protected:
    void resizeEvent(QResizeEvent*) override { impl_.frame_resized(h_, this); }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        impl_.sys.user_close(h_);
    }

private:
    QtWindowSystem::Impl& impl_;
    Window h_;
};

// One print run: start(), then drawing through ps(), then end(). ps() may be used only after
// start() has created the drawing space; open_print_job() hands out just jobs that started.
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(const QPrinterInfo& info) : printer_(info, QPrinter::HighResolution) {}
    // The drawing keeps its size in window pixels (and fonts their screen
    // resolution) and is scaled to fill the printable area.
    bool start(std::string_view doc, int32_t cx, int32_t cy) {
        printer_.setDocName(QString::fromLatin1(doc.data(), static_cast<qsizetype>(doc.size())));
        printer_.setFullPage(false);
        ps_ = std::make_unique<QtPs>(&printer_, cx, cy, Point{96, 96});
        // The painter is not active when the printer could not begin the document.
        if (!ps_->active()) return false;
        ps_->fit_to(cx, cy);
        return true;
    }
    PresentationSpace& ps() override { return *ps_; }
    bool end() override {
        if (ps_) ps_->finish();
        return true;
    }

private:
    QPrinter printer_;
    // Declared after the printer and so destroyed before it: the drawing space must not outlive
    // the device it paints on.
    std::unique_ptr<QtPs> ps_;
};

// A page drawn into a file, which replaces the old file only when the whole
// drawing has been written.
class QtDrawingFile : public PrintJob {
public:
    // A failure to open leaves ps_ null, which opened() reports; ps() may be used only when
    // opened() is true.
    QtDrawingFile(DrawingFormat format, const std::string& path, int32_t cx, int32_t cy,
                  std::string_view title)
        : format_(format), file_(QString::fromStdString(path)) {
        const QString document_title = QString::fromLatin1(title.data(), qsizetype(title.size()));
        // QSaveFile writes to a temporary file, and the file at the path stays as it is until
        // commit().
        if (!file_.open(QIODevice::WriteOnly)) return;
        switch (format) {
        case DrawingFormat::Png:
            // As a window's backing image: the same pixels for the same drawing.
            image_ = QImage(cx, cy, QImage::Format_RGB32);
            image_.fill(Qt::white);
            ps_ = std::make_unique<QtPs>(&image_, cx, cy, Point{96, 96});
            break;
        case DrawingFormat::Pdf:
            // The printer's way: the drawing keeps its pixel size and fonts
            // their screen resolution, mapped onto a page of the same size.
            pdf_ = std::make_unique<QPdfWriter>(&file_);
            // 96 pixels and 72 points both make an inch, so a drawing 960 pixels wide gets a page
            // of 720 points, ten inches.
            pdf_->setPageSize(QPageSize(QSizeF(cx * 72.0 / 96, cy * 72.0 / 96), QPageSize::Point));
            pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf_->setTitle(document_title);
            ps_ = std::make_unique<QtPs>(pdf_.get(), cx, cy, Point{96, 96});
            ps_->fit_to(cx, cy);
            break;
        case DrawingFormat::Svg:
            svg_ = std::make_unique<QSvgGenerator>();
            // The SVG goes to memory first, because end() still changes its text before it is
            // written to the file.
            svg_text_.open(QIODevice::WriteOnly);
            svg_->setOutputDevice(&svg_text_);
            svg_->setSize(QSize(cx, cy));
            svg_->setViewBox(QRect(0, 0, cx, cy));
            svg_->setResolution(96);
            svg_->setTitle(document_title);
            ps_ = std::make_unique<QtPs>(svg_.get(), cx, cy, Point{96, 96});
            break;
        }
    }
    bool opened() const { return ps_ && ps_->active(); }
    PresentationSpace& ps() override { return *ps_; }
    bool end() override {
        if (!opened()) return false;
        // Must come before the output is used: the PDF and SVG devices complete their text only
        // when the painter ends.
        ps_->finish();
        if (format_ == DrawingFormat::Png && !image_.save(&file_, "PNG")) return false;
        if (format_ == DrawingFormat::Svg) {
            const QByteArray text = with_generic_font_families(svg_text_.data());
            if (file_.write(text) != text.size()) return false;
        }
        // Only now is the old file replaced. Each earlier return leaves it untouched, and the
        // temporary file is discarded with the QSaveFile.
        return file_.commit();
    }

private:
    DrawingFormat format_;
    QSaveFile file_;
    QImage image_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QSvgGenerator> svg_;
    QBuffer svg_text_;  // the generator's text, before its font families are mended
    // Last, so it is destroyed first, while the image, writer or generator it paints on still
    // exists.
    std::unique_ptr<QtPs> ps_;
};

}  // namespace

// ---- construction -------------------------------------------------------------

QtWindowSystem::QtWindowSystem(int& argc, char** argv) : impl_(std::make_unique<Impl>(*this)) {
    // Qt allows a single application object, so one that exists already is used. QApplication
    // keeps the reference to argc, which must live as long as it does.
    if (!QApplication::instance()) impl_->own_app = std::make_unique<QApplication>(argc, argv);
    QApplication::setFont(qt_default_font());
    // Keeps the model's focus in step when the user moves it by mouse or Tab. When the focus
    // leaves for a widget without a known window, the last value stays.
    QObject::connect(qApp, &QApplication::focusChanged, impl_.get(), [this](QWidget*, QWidget* now) {
        const Window h = handle_of(now);
        if (h && find(h)) focus_ = h;
    });
}

// For a caller that already has a QApplication; the connection below needs it.
QtWindowSystem::QtWindowSystem() : impl_(std::make_unique<Impl>(*this)) {
    QApplication::setFont(qt_default_font());
    QObject::connect(qApp, &QApplication::focusChanged, impl_.get(), [this](QWidget*, QWidget* now) {
        const Window h = handle_of(now);
        if (h && find(h)) focus_ = h;
    });
}

QtWindowSystem::~QtWindowSystem() {
    // Timers go first, so that none can post to a window during the teardown.
    for (auto& [k, t] : impl_->timers) delete t;
    impl_->timers.clear();
    // The override cursor belongs to the whole application and would otherwise stay after this
    // object.
    if (impl_->wait_cursor) QApplication::restoreOverrideCursor();
    // Top-level widgets first: they take their children with them.
    for (auto& [h, w] : impl_->widgets)
        if (w && !w->parentWidget()) delete w.data();
    impl_->widgets.clear();
    // Widgets that on_destroyed() left to deleteLater() are removed now, while the Impl they refer
    // to still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- services ----------------------------------------------------------------

int32_t QtWindowSystem::sys_value(SysValue v) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a size of 1024 by 768 is assumed, so the y conversions in place() still
    // have a height to work with.
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    switch (v) {
    case SysValue::ScreenWidth: return g.width();
    case SysValue::ScreenHeight: return g.height();
    case SysValue::TitleBarHeight: return kTitleBar;
    case SysValue::SizeBorderHeight: return kBorder;
    case SysValue::SizeBorderWidth: return kBorder;
    case SysValue::MenuHeight: return kMenuBar;
    }
    return 0;
}

MbResult QtWindowSystem::show_message_box(Window owner, std::string_view text, std::string_view title,
                                          MbButtons buttons, MbIcon icon) {
    // Brings the controls and drawn images up to date before the box opens over them.
    impl_->flush();
    impl_->show_drawn();
    QWidget* parent = impl_->widget(owner);
    if (parent) parent = parent->window();
    QMessageBox box(icon == MbIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                    buttons == MbButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    parent);
    // The box's parent chain leads to the owner's top-level widget, so focusChanged sets focus_ to
    // that window while the box is open.
    const Window before = focus_;
    const int r = box.exec();
    // Events keep running during exec(), so the window that had the focus may be gone by now.
    if (find(before)) set_focus(before);
    // Closing the box in any way other than Yes counts as No.
    if (buttons == MbButtons::YesNo) return r == QMessageBox::Yes ? MbResult::Yes : MbResult::No;
    return MbResult::Ok;
}

PsHandle QtWindowSystem::make_ps(WindowData& w, bool) {
    const Window h = w.handle;
    QWidget* wd = impl_->widget(h);
    int cx = w.pos.cx;
    int cy = w.pos.cy;
    // A client is drawn at its widget's real size, other kinds at the size in the model.
    if (wd && w.kind == WindowKind::Client) {
        cx = wd->width();
        cy = wd->height();
    }
    QImage& img = impl_->image_for(h, cx, cy);
    Impl* impl = impl_.get();
    // The callbacks hold the handle and look the widget up at each call, because it may be deleted
    // while the drawing space is still in use.
    auto ps = std::make_unique<QtPs>(&img, img.width(), img.height(), Point{96, 96}, [impl, h] {
        if (QWidget* target = impl->widget(h)) target->update();
    });
    // A paint that runs long (the start-up loads everything in one) shows
    // its progress texts as they are drawn, a few times a second.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    ps->set_after_text([impl, h, clock] {
        // At least 150 ms lie between two showings. repaint() is used because it paints at once;
        // update() would wait until the running paint has returned to the event loop. The clock is
        // shared because it must outlive this function.
        if (clock->elapsed() < 150) return;
        clock->restart();
        if (QWidget* target = impl->widget(h); target && target->isVisible()) target->repaint();
    });
    ps->set_show_now([impl, h] {
        if (QWidget* target = impl->widget(h); target && target->isVisible()) target->repaint();
    });
    return ps;
}

PsHandle QtWindowSystem::make_overlay_ps(WindowData& w) {
    const Window h = w.handle;
    QWidget* wd = impl_->widget(h);
    const int cx = std::max(1, wd ? wd->width() : w.pos.cx);
    const int cy = std::max(1, wd ? wd->height() : w.pos.cy);
    QImage& img = impl_->overlays[h];
    // Each call starts with an empty, transparent overlay; what an earlier one showed is dropped.
    img = QImage(cx, cy, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    Impl* impl = impl_.get();
    return std::make_unique<QtPs>(&img, cx, cy, Point{96, 96}, [impl, h] {
        if (QWidget* target = impl->widget(h)) target->update();
    });
}

void QtWindowSystem::overlay_cleared(WindowData& w) {
    impl_->overlays.erase(w.handle);
    if (QWidget* target = impl_->widget(w.handle)) target->update();
}

bool QtWindowSystem::save_window_image(Window w, const std::string& png_path) {
    // Does the pump's work at once instead of waiting for the event loop, so the picture shows the
    // current contents. The second flush takes in what the paints changed.
    impl_->flush();
    deliver_paints();
    impl_->flush();
    QWidget* wd = impl_->widget(w);
    if (!wd) return false;
    const QPixmap pm = wd->grab();
    return pm.save(QString::fromStdString(png_path), "PNG");
}

std::unique_ptr<PrintJob> QtWindowSystem::open_print_job(std::string_view doc, int32_t cx, int32_t cy) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Null tells the caller that there is no printer or that the drawing is empty; fit_to() has to
    // scale by these sizes.
    if (info.isNull() || cx <= 0 || cy <= 0) return nullptr;
    auto job = std::make_unique<QtPrintJob>(info);
    if (!job->start(doc, cx, cy)) return nullptr;
    return job;
}

bool QtWindowSystem::has_default_printer() { return !QPrinterInfo::defaultPrinter().isNull(); }

std::unique_ptr<PrintJob> QtWindowSystem::open_drawing_file(DrawingFormat format, const std::string& path,
                                                            int32_t cx, int32_t cy,
                                                            std::string_view title) {
    auto file = std::make_unique<QtDrawingFile>(format, path, cx, cy, title);
    // The file that was at the path is still there in this case, since nothing has been committed.
    if (!file->opened()) return nullptr;
    return file;
}

void use_off_screen_platform() {
    // Must run before the QApplication is created, because Qt reads the variable at that moment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime directory Qt warns on standard error, which a console
    // program keeps for its own messages: name the one run.sh uses (Qt makes
    // it, private to the user).
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QByteArray("/tmp/zqt-xdg-") + QByteArray::number(getuid()));
}

Point QtWindowSystem::dialog_font_cell() const {
    const QFontMetrics fm(qt_default_font());
    return Point{fm.averageCharWidth(), fm.height()};
}

// ---- hooks ---------------------------------------------------------------------

void QtWindowSystem::on_created(WindowData& d) {
    Impl& im = *impl_;
    const Window h = d.handle;
    QWidget* parent = im.widget(d.parent);
    QWidget* wd = nullptr;
    switch (d.kind) {
    case WindowKind::Frame: {
        auto* f = new FrameWidget(im, h);
        f->setWindowTitle(without_mnemonic(d.text));
        auto* bar = new QMenuBar(f);
        // Keeps the bar inside the frame on every platform, since frame_resized() reserves its
        // height there.
        bar->setNativeMenuBar(false);
        bar->setFixedHeight(kMenuBar);
        bar->hide();
        im.menu_bars[h] = bar;
        wd = f;
        break;
    }
    case WindowKind::Client: {
        wd = new SurfaceWidget(im, h, parent);
        break;
    }
    case WindowKind::Dialog: {
        QWidget* owner = im.widget(d.owner);
        auto* dlg = new DialogWidget(im, h, owner ? owner->window() : nullptr);
        dlg->setWindowTitle(without_mnemonic(d.text));
        if (d.modal) dlg->setWindowModality(Qt::ApplicationModal);
        wd = dlg;
        break;
    }
    case WindowKind::Control: {
        switch (d.control) {
        case ControlKind::PushButton: {
            auto* b = new QPushButton(with_mnemonic(d.text), parent);
            // In a QDialog, Qt would otherwise make a button the default one and press it on
            // Enter.
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::StrongFocus);
            QObject::connect(b, &QPushButton::clicked, &im, [this, h] { user_click(h); });
            wd = b;
            break;
        }
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: {
            QAbstractButton* b =
                d.control == ControlKind::RadioButton
                    ? static_cast<QAbstractButton*>(new QRadioButton(with_mnemonic(d.text), parent))
                    : new QCheckBox(with_mnemonic(d.text), parent);
            // Qt would clear the other radio buttons of the same parent by itself; here the marks
            // come from the model alone.
            b->setAutoExclusive(false);
            b->setFocusPolicy(Qt::StrongFocus);
            QObject::connect(b, &QAbstractButton::clicked, &im, [this, h, b] {
                // The program sets the marks itself: undo Qt's own toggle.
                if (const WindowData* m = find(h)) {
                    const QSignalBlocker block(b);
                    b->setChecked(m->checked);
                }
                user_click(h);
            });
            wd = b;
            break;
        }
        case ControlKind::GroupBox: wd = new QGroupBox(without_mnemonic(d.text), parent); break;
        case ControlKind::StaticText: {
            auto* l = new QLabel(without_mnemonic(d.text), parent);
            Qt::Alignment a = Qt::AlignVCenter;
            a |= (d.style & STYLE_TEXT_CENTRE)  ? Qt::AlignHCenter
                 : (d.style & STYLE_TEXT_RIGHT) ? Qt::AlignRight
                                                : Qt::AlignLeft;
            l->setAlignment(a);
            wd = l;
            break;
        }
        case ControlKind::EntryField: {
            auto* e = new QLineEdit(latin1(d.text), parent);
            e->setMaxLength(std::max(0, d.text_limit));
            e->setReadOnly(d.style & STYLE_READONLY);
            if (d.style & (STYLE_DIGITS | STYLE_DECIMAL)) {
                // Allows digits with at most one point: "12.5", ".5" and an empty field pass, a
                // second point is refused. When both styles are set, the decimal one wins.
                const QString pattern = (d.style & STYLE_DECIMAL) ? QStringLiteral("[0-9]*\\.?[0-9]*")
                                                                  : QStringLiteral("[0-9]*");
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
            }
            // textEdited is sent for the user's editing but not for setText(), so a text set by
            // the program does not return as input.
            QObject::connect(e, &QLineEdit::textEdited, &im,
                             [this, h](const QString& t) { user_text_changed(h, from_qt(t)); });
            wd = e;
            break;
        }
        case ControlKind::ListBox: {
            auto* l = new QListWidget(parent);
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            QObject::connect(l, &QListWidget::currentRowChanged, &im, [this, h](int row) {
                if (impl_->syncing || row < 0) return;
                user_select(h, row);
            });
            QObject::connect(l, &QListWidget::itemActivated, &im,
                             [this, h](QListWidgetItem*) { user_enter(h); });
            wd = l;
            break;
        }
        case ControlKind::Container: wd = im.make_container(h, parent); break;
        case ControlKind::Custom: wd = new SurfaceWidget(im, h, parent); break;
        }
        break;
    }
    // Other kinds get no widget; widget() then returns null for them, and the hooks below pass
    // over them.
    default: return;
    }
    // Registered before place(), which finds the widget through this map.
    im.widgets[h] = wd;
    im.watch(wd, h);
    if (d.kind == WindowKind::Control) {
        im.place(d);
        if (d.foreground >= 0 || d.background >= 0) im.set_colours(d, wd);
    }
    if (d.kind == WindowKind::Dialog) im.place(d);
}

void QtWindowSystem::on_destroyed(WindowData& d) {
    Impl& im = *impl_;
    QWidget* wd = im.widget(d.handle);
    im.widgets.erase(d.handle);
    im.images.erase(d.handle);
    im.overlays.erase(d.handle);
    im.menu_bars.erase(d.handle);
    im.menu_actions.erase(d.handle);
    im.list_tops.erase(d.handle);
    im.dirty.erase(d.handle);
    // The maps are cleared first, so events caused by hide() no longer find the widget. It is
    // deleted later, not at once, because the window may be destroyed from within a signal of this
    // very widget, such as a button's click.
    if (wd) {
        wd->removeEventFilter(&im);
        wd->hide();
        wd->deleteLater();
    }
}

void QtWindowSystem::on_geometry(WindowData& d) {
    QWidget* wd = impl_->widget(d.handle);
    // Must be asked before place(), which makes the widget visible.
    const bool dialog_appears = d.kind == WindowKind::Dialog && d.visible && wd && !wd->isVisible();
    impl_->place(d);
    // A dialog that appears takes the keyboard, modeless ones too (the
    // colour windows are worked with the arrow keys and Enter).
    if (dialog_appears) {
        wd->raise();
        wd->activateWindow();
        wd->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    if (d.visible) impl_->schedule();
}

void QtWindowSystem::on_enabled(WindowData& d) {
    if (QWidget* wd = impl_->widget(d.handle)) wd->setEnabled(d.enabled);
}

void QtWindowSystem::on_text(WindowData& d) {
    QWidget* wd = impl_->widget(d.handle);
    if (!wd) return;
    if (d.kind != WindowKind::Control) {
        wd->setWindowTitle(without_mnemonic(d.text));
        return;
    }
    switch (d.control) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: static_cast<QAbstractButton*>(wd)->setText(with_mnemonic(d.text)); break;
    case ControlKind::GroupBox: static_cast<QGroupBox*>(wd)->setTitle(without_mnemonic(d.text)); break;
    case ControlKind::StaticText: static_cast<QLabel*>(wd)->setText(without_mnemonic(d.text)); break;
    case ControlKind::EntryField: {
        auto* e = static_cast<QLineEdit*>(wd);
        const QSignalBlocker block(e);
        e->setText(latin1(d.text));
        break;
    }
    default: break;
    }
}

void QtWindowSystem::on_colours(WindowData& d) {
    if (QWidget* wd = impl_->widget(d.handle)) impl_->set_colours(d, wd);
}

void QtWindowSystem::on_check(WindowData& d) {
    if (auto* b = qobject_cast<QAbstractButton*>(impl_->widget(d.handle))) {
        const QSignalBlocker block(b);
        // A push button is not checkable by default and would ignore setChecked(). A handle
        // without a button widget is passed over by the cast above.
        b->setCheckable(true);
        b->setChecked(d.checked);
    }
}

void QtWindowSystem::on_list(WindowData& d) { impl_->mark(d.handle); }
void QtWindowSystem::on_container(WindowData& d) { impl_->mark(d.handle); }

void QtWindowSystem::on_menu(WindowData& frame) {
    Impl& im = *impl_;
    QMenuBar* bar = im.menu_bars[frame.handle];
    if (!bar) return;
    bar->clear();
    // clear() deletes the old actions, so their entries go too before build_menu() enters the new
    // ones.
    im.menu_actions.erase(frame.handle);
    if (const MenuTemplate* m = find_menu(frame.menu_id); m && frame.menu_id)
        im.build_menu(nullptr, bar, m->items, frame.handle);
    // The menu may have appeared or vanished, which changes the bar's height and the client's
    // share of the frame.
    if (QWidget* f = im.widget(frame.handle)) im.frame_resized(frame.handle, f);
}

void QtWindowSystem::on_menu_check(WindowData& frame, int16_t item_id) {
    auto f = impl_->menu_actions.find(frame.handle);
    if (f == impl_->menu_actions.end()) return;
    auto a = f->second.find(item_id);
    if (a == f->second.end() || !a->second) return;
    // Only a checked item is checkable: an unchecked one shows no empty box.
    const bool checked = frame.menu_checked.count(item_id) > 0;
    a->second->setCheckable(checked);
    a->second->setChecked(checked);
}

void QtWindowSystem::on_invalidate(WindowData&) { impl_->schedule(); }

void QtWindowSystem::on_focus(Window w) {
    const WindowData* d = find(w);
    if (!d) return;
    // A frame passes the focus to its client. d still describes the frame, so the container case
    // below does not apply to it.
    if (d->kind == WindowKind::Frame) w = d->client;
    if (QWidget* wd = impl_->widget(w)) {
        if (d->kind == WindowKind::Control && d->control == ControlKind::Container) {
            // The box around the panes does not take the keyboard itself. The right pane is chosen
            // because the left one is hidden when it has no columns.
            if (auto* t = wd->findChild<QTreeWidget*>(QStringLiteral("right"))) wd = t;
        }
        // The program moves the focus as the keyboard does, so the control
        // shows its focus emphasis (Qt draws it only after keyboard moves).
        wd->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        wd->setFocus(Qt::OtherFocusReason);
    }
}

void QtWindowSystem::on_pointer(Pointer p) {
    // Qt stacks override cursors, so each set needs exactly one restore. The flag makes repeated
    // requests for the same pointer harmless.
    if (p == Pointer::Wait && !impl_->wait_cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        impl_->wait_cursor = true;
    } else if (p == Pointer::Arrow && impl_->wait_cursor) {
        QApplication::restoreOverrideCursor();
        impl_->wait_cursor = false;
    }
}

void QtWindowSystem::on_timer(Window w, uint16_t id, uint32_t ms) {
    auto key = std::make_pair(w, id);
    auto it = impl_->timers.find(key);
    // A timer with the same window and id is replaced; an interval of zero just stops it.
    if (it != impl_->timers.end()) {
        delete it->second;
        impl_->timers.erase(it);
    }
    if (ms == 0) return;
    auto* t = new QTimer(impl_.get());
    t->setInterval(static_cast<int>(ms));
    // The tick is posted, not delivered directly, so it reaches the window through the pump in
    // order with the other messages.
    QObject::connect(t, &QTimer::timeout, impl_.get(),
                     [this, w, id] { post(w, Msg::Timer, make_param(id, 0), 0); });
    t->start();
    impl_->timers[key] = t;
}

void QtWindowSystem::on_posted() { impl_->schedule(); }

void QtWindowSystem::run_loop() {
    QEventLoop loop;
    // Loops may nest: on_quit() ends the innermost one, and the outer loop is put back afterwards.
    QEventLoop* outer = impl_->main_loop;
    impl_->main_loop = &loop;
    impl_->schedule();
    // A quit that came before exec() had no running loop to stop, so waiting now could last for
    // ever.
    if (!quit_pending_) loop.exec();
    impl_->main_loop = outer;
}

void QtWindowSystem::run_modal(Window dlg) {
    impl_->flush();
    impl_->show_drawn();
    QEventLoop loop;
    // Entered before the dialog is shown, so that on_dismissed() can find the loop from the first
    // event on.
    impl_->modal_loops[dlg] = &loop;
    if (QWidget* wd = impl_->widget(dlg)) {
        wd->show();
        wd->raise();
        wd->activateWindow();
    }
    impl_->schedule();
    const WindowData* d = find(dlg);
    // A dialog dismissed before this point would not end the loop any more, so the loop is not
    // started for it.
    if (d && !d->dismissed) loop.exec();
    impl_->modal_loops.erase(dlg);
}

void QtWindowSystem::on_dismissed(WindowData& d) {
    auto it = impl_->modal_loops.find(d.handle);
    if (it != impl_->modal_loops.end()) it->second->quit();
}

void QtWindowSystem::on_quit() {
    if (impl_->main_loop) impl_->main_loop->quit();
}

}  // namespace zqt::ws
