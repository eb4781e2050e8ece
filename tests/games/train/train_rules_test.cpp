// The rules on their own, at their edges: a step never leaves the two lanes.
#include "games/train/train_rules.h"

#include <gtest/gtest.h>

namespace games::train {
namespace {

TEST(TrainRules, NoSequenceOfPressesAndTicksLeavesTheLanes)
{
    // Every position reachable from lane 1 by presses and ticks stays within
    // 0 to 1200 on the 200 grid, and a move ends only in a lane.
    const Press presses[] = {Press::Left, Press::Right, Press::Other};
    std::vector<PetPosition> frontier{{kLane1Top, Glide::None}};
    int visited = 0;
    for (int depth = 0; depth < 8; ++depth) {
        std::vector<PetPosition> next;
        for (const PetPosition& p : frontier) {
            for (const PetPosition& q :
                 {glide(p), press(p, presses[0]), press(p, presses[1]), press(p, presses[2])}) {
                ++visited;
                EXPECT_GE(q.top, kLane1Top);
                EXPECT_LE(q.top, kLane2Top);
                EXPECT_EQ(q.top % kStep, 0);
                if (q.glide == Glide::None) {
                    EXPECT_TRUE(inLane(q.top)) << q.top;
                }
                next.push_back(q);
            }
        }
        frontier = std::move(next);
        if (frontier.size() > 4000)
            frontier.resize(4000);
    }
    EXPECT_GT(visited, 1000);
}

} // namespace
} // namespace games::train
