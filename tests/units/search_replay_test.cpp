#include "walk/search_replay.h"

#include <gtest/gtest.h>

#include <cstddef>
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
    ASSERT_EQ(e.size(), 23u);
    EXPECT_EQ(e[0].kind, Kind::rootTaken);
    EXPECT_EQ(e[3].kind, Kind::discovered);
    EXPECT_EQ(e[3].vertex, 1);
    EXPECT_EQ(e[3].from, 0);
    EXPECT_EQ(e[3].to, 1);
    EXPECT_EQ(e[13].kind, Kind::edgeExamined);
    EXPECT_EQ(e[13].from, 4);
    EXPECT_EQ(e[13].to, 0);
    EXPECT_EQ(e[13].end, EdgeEnd::finished);
    ASSERT_EQ(search.stopIndex(), 16u);
    EXPECT_EQ(e[16].kind, Kind::cycleStopped);
    EXPECT_EQ(e[16].vertex, 2);
    EXPECT_EQ(e[16].from, 3);
    EXPECT_EQ(e[16].to, 2);
    EXPECT_EQ(e[16].end, EdgeEnd::onPath);
    EXPECT_EQ(e[21].kind, Kind::rootTaken);
    EXPECT_EQ(e[21].vertex, 5);
    EXPECT_EQ(e[22].kind, Kind::discovered);
}

TEST(SearchReplay, ReadsNumbersAndRoles) {
    const Session s = laterRoot();
    const SearchReplay search(s);
    const int discovery[] = {1, 2, 3, 4, 5, 0};
    for (int v = 0; v < 6; ++v) {
        EXPECT_EQ(search.discovery(v), discovery[v]) << "vertex " << v;
    }
    using Role = SearchReplay::EdgeRole;
    EXPECT_EQ(search.role(0, 0), Role::tree);
    EXPECT_EQ(search.role(3, 0), Role::tree);
    EXPECT_EQ(search.role(3, 1), Role::back);
    EXPECT_EQ(search.role(4, 0), Role::examined);
    EXPECT_EQ(search.role(5, 0), Role::unexamined);
    EXPECT_EQ(search.finishingOrder(), (std::vector<int>{1, 0, 4, 3, 2}));
    // Before the first root, down to 4, back at 3 once 4 finished, at the
    // stop, and at the root after it.
    const std::vector<std::vector<int>> paths = {{}, {2, 3, 4}, {2, 3}, {2, 3}, {5}};
    const std::size_t steps[] = {0, 12, 14, 16, 22};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(search.pathAfter(steps[i]), paths[i]) << "step " << steps[i];
    }
    EXPECT_EQ(search.depth(4), 3);
    EXPECT_EQ(search.root(4), 2);
    EXPECT_EQ(search.parent(2), -1);
}

TEST(SearchReplay, FinishesADag) {
    Session s;
    s.vertexCount = 5;
    s.lists = {{2}, {0, 3}, {}, {2}, {1}};
    const SearchReplay search(s);
    EXPECT_EQ(search.finishingOrder(), (std::vector<int>{2, 0, 3, 1, 4}));
    EXPECT_EQ(search.stopIndex(), search.events().size());
}

TEST(SearchReplay, RefusesAWrongReport) {
    Session s = laterRoot();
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
