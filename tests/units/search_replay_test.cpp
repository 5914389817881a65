/*
 * Replays the search on a session and checks the events it records. SearchReplay takes the
 * search's course from the adjacency lists and compares the cycle it finds with the one the
 * session reports, throwing Unreadable where they differ.
 */
#include "walk/search_replay.h"

#include <gtest/gtest.h>

#include <vector>

#include "later_root.h"
#include "reader/session.h"
#include "reader/unreadable.h"

namespace {

using Kind = SearchEvent::Kind;

TEST(SearchReplay, RecordsCoreEvents) {
    const Session s = laterRoot();
    const SearchReplay search(s);
    const std::vector<SearchEvent>& e = search.events();
    ASSERT_EQ(e.size(), 24u);
    EXPECT_EQ(e[0].kind, Kind::rootTaken);
    EXPECT_EQ(e[3].kind, Kind::discovered);
    EXPECT_EQ(e[3].vertex, 1);
    EXPECT_EQ(e[3].from, 0);
    EXPECT_EQ(e[3].to, 1);
    EXPECT_EQ(e[13].kind, Kind::edgeExamined);
    EXPECT_EQ(e[13].from, 4);
    EXPECT_EQ(e[13].to, 0);
    // 0 finished under an earlier root, so the edge 4 to 0 closes no cycle, unlike 3 to 2 below,
    // whose end is still on the path.
    EXPECT_EQ(e[13].end, EdgeEnd::finished);
    EXPECT_EQ(e[16].kind, Kind::cycleStopped);
    EXPECT_EQ(e[16].vertex, 2);
    EXPECT_EQ(e[16].from, 3);
    EXPECT_EQ(e[16].to, 2);
    EXPECT_EQ(e[16].end, EdgeEnd::onPath);
    EXPECT_EQ(e[21].kind, Kind::rootTaken);
    EXPECT_EQ(e[21].vertex, 5);
    EXPECT_EQ(e[22].kind, Kind::discovered);
    // 5's list is not empty: its dfs returns at 5a.
    EXPECT_EQ(e[23].kind, Kind::returnedAtStop);
    EXPECT_EQ(e[23].vertex, 5);
}

TEST(SearchReplay, RefusesAWrongReport) {
    Session s = laterRoot();
    // The same ring started from 3 is refused too: the order has to match, not just the vertices.
    s.cycle = {3, 2, 3};
    try {
        const SearchReplay search(s);
        ADD_FAILURE() << "accepted";
    } catch (const Unreadable& e) {
        EXPECT_EQ(e.why, "the report does not fit the last listing: its search finds the cycle 2, 3, 2, "
                         "where the report has the cycle 3, 2, 3");
    }
}

}  // namespace
