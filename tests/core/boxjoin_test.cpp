#include "core/base/boxjoin.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct JoinCase
{
    const char *name;
    std::vector<Rect> given, joined;
};

const JoinCase JoinCases[] = {
    {"overlapping boxes become one", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
    {"neighbours a little apart become one", {{0, 0, 10, 10}, {12, 0, 10, 10}}, {{0, 0, 22, 10}}},
    {"boxes far apart stay apart",
     {{0, 0, 10, 10}, {100, 100, 10, 10}},
     {{0, 0, 10, 10}, {100, 100, 10, 10}}},
    {"a slanted chain stays a chain",
     {{0, 0, 4, 20}, {20, 20, 4, 20}},
     {{0, 0, 4, 20}, {20, 20, 4, 20}}},
    {"a join that reaches a third box takes it too",
     {{0, 0, 10, 10}, {30, 0, 10, 10}, {10, 0, 20, 10}},
     {{0, 0, 40, 10}}},
    {"empty boxes go", {{0, 0, 0, 5}, {3, 3, 2, 2}}, {{3, 3, 2, 2}}},
};

} // namespace

TEST(JoinNearBoxes, JoinsWhatCostsLittle)
{
    for (const JoinCase &c : JoinCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JoinNearBoxes(c.given, 64), c.joined);
    }
}

TEST(JoinNearBoxes, EveryPixelStaysCovered)
{
    std::mt19937 rng(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 50; ++round) {
        std::vector<Rect> given;
        for (int i = 0, n = 1 + pick(40); i < n; ++i)
            given.emplace_back(pick(200), pick(200), 1 + pick(30), 1 + pick(30));
        const std::vector<Rect> joined = JoinNearBoxes(given, 256);
        EXPECT_LE(joined.size(), given.size());
        for (const Rect &g : given) {
            bool covered = true;
            for (int y = g.top(); y <= g.bottom(); ++y)
                for (int x = g.left(); x <= g.right(); ++x) {
                    bool in = false;
                    for (const Rect &j : joined)
                        in = in || j.contains(x, y);
                    covered = covered && in;
                }
            EXPECT_TRUE(covered) << "round " << round;
        }
    }
}
