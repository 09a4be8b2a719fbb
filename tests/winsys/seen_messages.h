#pragma once
// The messages a test window's procedure received, in order, for the window
// model tests of both back ends.
#include <vector>

#include "winsys/messages.h"

namespace zqt::ws {

struct Seen {
    Msg msg;
    MsgParam mp1;
    MsgParam mp2;
};

struct SeenMessages {
    std::vector<Seen> seen;

    int count(Msg m) const {
        int n = 0;
        for (const Seen& s : seen) n += s.msg == m;
        return n;
    }
    const Seen* last(Msg m) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->msg == m) return &*it;
        return nullptr;
    }
};

}  // namespace zqt::ws
