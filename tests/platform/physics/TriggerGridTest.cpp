// The static-trigger broadphase against a brute-force check.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/physics/detail/TriggerGrid.hpp"

using namespace vt;

namespace {
struct Box {
    Vec3 min, max;
    bool live = true;
};
// The comparisons include equality, so boxes that merely share a face count as touching. The grid
// has to agree on that edge case.
bool touch(const Box& a, Vec3 mn, Vec3 mx) {
    return a.min.x <= mx.x && a.max.x >= mn.x && a.min.y <= mx.y && a.max.y >= mn.y && a.min.z <= mx.z &&
           a.max.z >= mn.z;
}
Box randomBox(Random& r) {
    Vec3 c{r.range(-60.0f, 60.0f), r.range(-5.0f, 5.0f), r.range(-60.0f, 60.0f)};
    // Mostly small, now and then one that spans many cells.
    float s = r.value() < 0.05f ? r.range(20.0f, 80.0f) : r.range(0.1f, 6.0f);
    Vec3 h{s * r.range(0.2f, 1.0f), s * r.range(0.2f, 1.0f), s * r.range(0.2f, 1.0f)};
    return {c - h, c + h};
}
}  // namespace

TEST(TriggerGrid, findsExactlyTheBoxesABruteForceCheckFindsThroughInsertsMovesAndRemovals) {
    // A fixed seed makes a failing round come up again on the next run.
    Random r(7);
    TriggerGrid grid(4.0f);
    std::vector<Box> boxes;
    for (int i = 0; i < 400; ++i) {
        boxes.push_back(randomBox(r));
        // The id is the index into boxes, which lets query results be compared with indices
        // directly.
        grid.insert(i, boxes[i].min, boxes[i].max);
    }
    for (int round = 0; round < 300; ++round) {
        // The same index can come up again, so remove may meet an id already removed, and update
        // may have to bring a removed one back.
        int i = r.range(0, 400);
        if (r.value() < 0.3f) {
            boxes[i].live = false;
            grid.remove(i);
        } else {
            // A fresh box has live set to true, so the brute-force side revives the id as well.
            boxes[i] = randomBox(r);
            grid.update(i, boxes[i].min, boxes[i].max);
        }
        Box q = randomBox(r);
        std::vector<int> got, want;
        grid.query(q.min, q.max, got);
        for (int k = 0; k < 400; ++k)
            if (boxes[k].live && touch(boxes[k], q.min, q.max)) want.push_back(k);
        // want is in rising order without repeats, so the grid must return its ids the same way,
        // even for a box found through several cells.
        ASSERT_EQ(got, want) << "round " << round;
    }
    std::size_t live = std::count_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.live; });
    EXPECT_EQ(grid.size(), live);
}
