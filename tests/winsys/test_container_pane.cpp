// How the columns of a container pane share its width.
#include <gtest/gtest.h>

#include <vector>

#include "winsys/qt/container_pane.h"

namespace zqt::ws {
namespace {

TEST(ContainerPane, ColumnsShareTheWidthWithoutCuttingTextThatFits) {
    struct Case {
        int total;
        std::vector<int> needed;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {132, {29, 60}, {66, 66}},  // both fit in equal shares
        {111, {29, 60}, {51, 60}},  // the date takes its width, the day the rest
        {133, {29, 60}, {67, 66}},  // the odd pixel to the first column
        {200, {10, 120, 10, 10}, {27, 120, 27, 26}},
        {80, {29, 60}, {27, 53}},  // no room for both: by their needs
        {0, {29, 60}, {0, 0}},
        {100, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> w = share_widths(c.total, c.needed);
        EXPECT_EQ(w, c.widths) << c.total;
        if (c.total > 0 && !w.empty()) {
            int sum = 0;
            for (int x : w) sum += x;
            EXPECT_EQ(sum, c.total);
        }
    }
}

}  // namespace
}  // namespace zqt::ws
