#include "core/base/clipline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ClipCase
{
    const char *what;
    LineF line;
    bool seen;
    LineF cut; // when seen
};

} // namespace

// Cutting a segment to a rectangle: what is inside stays exactly, what crosses is cut at the
// edges, what misses (also alongside an edge, or a single point outside) is gone.
TEST(ClipLine, CutsToTheRectangle)
{
    const RectF box(0, 0, 100, 50);
    const ClipCase cases[] = {
        {"inside", {10, 10, 90, 40}, true, {10, 10, 90, 40}},
        {"across", {-50, 25, 150, 25}, true, {0, 25, 100, 25}},
        {"down through", {30, -10, 30, 60}, true, {30, 0, 30, 50}},
        {"one end out", {50, 25, 250, 25}, true, {50, 25, 100, 25}},
        {"diagonal corner to corner", {-10, -5, 110, 55}, true, {0, 0, 100, 50}},
        {"on the edge", {0, -10, 0, 60}, true, {0, 0, 0, 50}},
        {"beside, parallel", {-10, 60, 110, 60}, false, {}},
        {"left of it, upright", {-1, 0, -1, 50}, false, {}},
        {"misses the corner", {90, -20, 120, 10}, false, {}},
        {"a point inside", {5, 5, 5, 5}, true, {5, 5, 5, 5}},
        {"a point outside", {-5, 5, -5, 5}, false, {}},
        {"far off ends", {-1e9, 25, 1e9, 25}, true, {0, 25, 100, 25}},
    };
    for (const ClipCase &c : cases) {
        LineF line = c.line;
        EXPECT_EQ(ClipLine(line, box), c.seen) << c.what;
        if (!c.seen)
            continue;
        EXPECT_NEAR(line.x1, c.cut.x1, 1e-6) << c.what;
        EXPECT_NEAR(line.y1, c.cut.y1, 1e-6) << c.what;
        EXPECT_NEAR(line.x2, c.cut.x2, 1e-6) << c.what;
        EXPECT_NEAR(line.y2, c.cut.y2, 1e-6) << c.what;
    }
}

// A cut line keeps its direction: the exact line through far-off ends, not a nearby one.
TEST(ClipLine, FarOffEndsKeepTheExactLine)
{
    const RectF box(-10, -10, 220, 220);
    for (int i = 0; i < 64; ++i) {
        const double angle = i * 6.283185307179586 / 64 + 0.01;
        const LineF full {100, 100, 100 + 1e7 * std::cos(angle), 100 + 1e7 * std::sin(angle)};
        LineF line = full;
        ASSERT_TRUE(ClipLine(line, box)) << i;
        EXPECT_DOUBLE_EQ(line.x1, 100);
        EXPECT_DOUBLE_EQ(line.y1, 100);
        // The cut end lies on the exact line and on the box's edge.
        const double cross
            = (line.x2 - full.x1) * (full.y2 - full.y1) - (line.y2 - full.y1) * (full.x2 - full.x1);
        EXPECT_NEAR(cross / 1e7, 0, 1e-6) << i;
        const bool onEdge = std::abs(line.x2 - box.left()) < 1e-6
            || std::abs(line.x2 - box.right()) < 1e-6 || std::abs(line.y2 - box.top()) < 1e-6
            || std::abs(line.y2 - box.bottom()) < 1e-6;
        EXPECT_TRUE(onEdge) << i;
    }
}
