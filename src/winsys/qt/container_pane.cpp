/*
 * Divides a tree widget's width among its columns according to what their contents need.
 * contents_changed() measures and stores the needs, and place_sections() turns them into section
 * widths through share_widths(). A resize reuses the stored needs without measuring again, so
 * contents_changed() has to run after the texts or the column count change.
 */
#include "winsys/qt/container_pane.h"

#include <QHeaderView>
#include <algorithm>
#include <numeric>

namespace zqt::ws {

std::vector<int> share_widths(int total, const std::vector<int>& needed) {
    const size_t n = needed.size();
    std::vector<int> widths(n, 0);
    if (n == 0 || total <= 0) return widths;
    std::vector<bool> own(n, false);
    int left = total;
    size_t open = n;
    // Taking out a wide column shrinks the share of the rest, so passes repeat until none is
    // added. For 300 pixels and needs 50, 200, 40 the share is 100, then 50, giving 50, 200, 50.
    for (bool grew = true; grew && open > 0;) {
        grew = false;
        const int share = left / int(open);
        for (size_t i = 0; i < n; ++i) {
            if (own[i] || needed[i] <= share) continue;
            own[i] = true;
            widths[i] = needed[i];
            left -= needed[i];
            --open;
            grew = true;
        }
    }
    if (left < 0) {
        const long long sum = std::accumulate(needed.begin(), needed.end(), 0LL);
        int given = 0;
        for (size_t i = 0; i < n; ++i) given += widths[i] = int(total * (long long)needed[i] / sum);
        // Rounding down loses pixels; three needs of 100 in 100 pixels give 33 each, and the first
        // becomes 34.
        widths[0] += total - given;
        return widths;
    }
    // The first columns take the pixels an equal division leaves over.
    int extra = open > 0 ? left % int(open) : 0;
    for (size_t i = 0; i < n; ++i) {
        if (own[i]) continue;
        widths[i] = left / int(open) + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
    }
    return widths;
}

ContainerPane::ContainerPane(QWidget* parent) : QTreeWidget(parent) {
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(8);
}

void ContainerPane::contents_changed() {
    header()->setSectionResizeMode(QHeaderView::Fixed);
    needed_.assign(size_t(columnCount()), 0);
    for (int c = 0; c < columnCount(); ++c)
        needed_[size_t(c)] = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
    place_sections();
}

void ContainerPane::resizeEvent(QResizeEvent* e) {
    QTreeWidget::resizeEvent(e);
    place_sections();
}

void ContainerPane::place_sections() {
    // A resize can arrive before the current columns were measured.
    if (needed_.size() != size_t(columnCount())) return;
    const std::vector<int> widths = share_widths(viewport()->width(), needed_);
    for (size_t c = 0; c < widths.size(); ++c) header()->resizeSection(int(c), widths[c]);
}

}  // namespace zqt::ws
