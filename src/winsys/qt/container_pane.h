#pragma once
// One pane of a container's details view: its columns share the pane's width
// without cutting any text that would fit.
#include <QTreeWidget>
#include <vector>

namespace zqt::ws {

// Widths for columns needing needed[i] pixels in total pixels: equal shares,
// except that a column whose text is wider than its share gets its width and
// the others share what is left. When even that does not fit, the widths
// follow the needs.
std::vector<int> share_widths(int total, const std::vector<int>& needed);

class ContainerPane : public QTreeWidget {
public:
    explicit ContainerPane(QWidget* parent);
    // Measures the columns again after their texts changed.
    void contents_changed();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place_sections();
    std::vector<int> needed_;
};

}  // namespace zqt::ws
