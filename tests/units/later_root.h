// A session the replay's and the walkthrough's tests share: 0 -> 1; root 2
// reaches 3 and 4; 4 -> 0 meets a finished vertex; 3 -> 2 closes 2, 3, 2
// with 3's list done; 5 -> 0 is a root after the stop, returning at 5a.
#ifndef DIRECTED_CYCLES_LATER_ROOT_H
#define DIRECTED_CYCLES_LATER_ROOT_H

#include "reader/session.h"

inline Session laterRoot() {
    Session s;
    s.vertexCount = 6;
    s.lists = {{1}, {}, {3}, {4, 2}, {0}, {0}};
    s.hasCycle = true;
    s.cycle = {2, 3, 2};
    return s;
}

#endif
