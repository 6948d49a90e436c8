#include "core/scene/linerepaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

const RectF View = RectF(0, 0, 846, 630).adjusted(-1, -1, 1, 1);

using Boxes = std::vector<std::pair<RectF, RectF>>;

Boxes repaintOf(const LinePlace &before, const LinePlace &after, bool restyled = false)
{
    Boxes boxes;
    ForEachLineRepaint(before, after, restyled, View,
                       [&](const RectF &a, const RectF &b) { boxes.emplace_back(a, b); });
    return boxes;
}

bool inside(const RectF &r, double x, double y)
{
    return !r.isEmpty() && x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom();
}

// Every pixel the line at this place paints (its width across, within the view) lies in one
// of the boxes on its side of the pairs.
void expectCovered(const Boxes &boxes, bool old, const LinePlace &p, const char *what)
{
    const double dx = p.x2 - p.x1, dy = p.y2 - p.y1, length = std::hypot(dx, dy);
    const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
    for (int i = 0; i <= 400; ++i) {
        for (double across : {-p.width / 2.0, 0.0, p.width / 2.0}) {
            const double x = p.x1 + dx * i / 400 + nx * across;
            const double y = p.y1 + dy * i / 400 + ny * across;
            if (!inside(View, x, y))
                continue;
            bool covered = false;
            for (const auto &pair : boxes)
                covered = covered || inside(old ? pair.first : pair.second, x, y);
            ASSERT_TRUE(covered) << what << ": (" << x << ", " << y << ")";
        }
    }
}

double area(const Boxes &boxes)
{
    double sum = 0;
    for (const auto &pair : boxes)
        for (const RectF &r : {pair.first, pair.second})
            if (!r.isEmpty())
                sum += r.width() * r.height();
    return sum;
}

} // namespace

// A side pivoting on one end, or sliding along: small boxes along both places cover every
// pixel the line painted and paints, at a small part of the box around both.
TEST(LineRepaint, AMovedLineRepaintsAChainOfSmallBoxes)
{
    struct Move
    {
        const char *what;
        LinePlace before, after;
        bool acrossTheCanvas; // where the box around both is far larger than the line
    };
    const Move moves[] = {
        {"pivot on one end", {150, 225, 600, 100, 4, true}, {150, 225, 603, 104, 4, true}, false},
        {"steep pivot", {150, 225, 200, 500, 4, true}, {150, 225, 197, 503, 4, true}, false},
        {"slide", {100, 600, 800, 40, 1, true}, {102, 601, 802, 41, 1, true}, true},
        {"corner to corner", {0, 0, 846, 630, 4, true}, {0, 0, 840, 636, 4, true}, true},
        {"end far off",
         {400, 300, 1e6f, 2e5f, 4, true},
         {400, 300, 1e6f + 3e4f, 2e5f, 4, true},
         true},
    };
    for (const Move &m : moves) {
        const Boxes boxes = repaintOf(m.before, m.after);
        ASSERT_FALSE(boxes.empty()) << m.what;
        expectCovered(boxes, true, m.before, m.what);
        expectCovered(boxes, false, m.after, m.what);
        for (const auto &pair : boxes)
            for (const RectF &r : {pair.first, pair.second})
                EXPECT_LE(std::max(r.width(), r.height()), 64 + 2 * (m.after.width / 2.0 + 2) + 1)
                    << m.what;
        if (!m.acrossTheCanvas)
            continue;
        const RectF around = LineBounds(m.before).united(LineBounds(m.after));
        const double whole
            = std::min(around.width(), View.width()) * std::min(around.height(), View.height());
        EXPECT_LT(area(boxes), whole / 4) << m.what; // both sides' boxes counted
    }
}

// Where the painter would get the same line nothing is repainted; a colour change repaints
// the place it stays at; showing, hiding or a new width repaints both boxes whole.
TEST(LineRepaint, WhatNeedsNoChainAndWhatNeedsTheWholeBox)
{
    const LinePlace side {150, 225, 600, 100, 4, true};
    EXPECT_TRUE(repaintOf(side, side).empty());
    const Boxes restyled = repaintOf(side, side, true);
    ASSERT_FALSE(restyled.empty());
    expectCovered(restyled, false, side, "restyled");

    const LinePlace offView {2000, 2000, 3000, 2500, 4, true};
    EXPECT_TRUE(repaintOf(offView, LinePlace {2000, 2100, 3000, 2600, 4, true}).empty());

    LinePlace hidden = side;
    hidden.visible = false;
    const Boxes shown = repaintOf(hidden, side);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].first.isEmpty());
    EXPECT_EQ(shown[0].second, LineBounds(side));

    LinePlace wider = side;
    wider.width = 6;
    const Boxes widened = repaintOf(side, wider);
    ASSERT_EQ(widened.size(), 1u);
    EXPECT_EQ(widened[0].first, LineBounds(side));
    EXPECT_EQ(widened[0].second, LineBounds(wider));
}

TEST(LineRepaint, BoundsHaveRoomForTheWidthAndAreEmptyWhenHidden)
{
    const LinePlace p {10, 50, 90, 20, 4, true};
    EXPECT_EQ(LineBounds(p), RectF(6, 16, 88, 38)); // 4 / 2 + 2 each side
    LinePlace hidden = p;
    hidden.visible = false;
    EXPECT_TRUE(LineBounds(hidden).isEmpty());
    EXPECT_FALSE(LineReaches(hidden, View, RectF(0, 0, 100, 100)));
}

// A line within reach is handed over as it is; one with an end far off is cut to the view on
// a sixteenth-pixel grid, on the exact line, and a far end moving by a pixel leaves it alone.
TEST(LineRepaint, FarOffLinesAreCutToTheView)
{
    LineF line;
    ASSERT_TRUE(DrawnLine({10.5f, 20.25f, 800, 600, 1, true}, View, line));
    EXPECT_EQ(line, (LineF {10.5, 20.25, 800, 600}));

    const LinePlace far {50, 20, 50 + 3e5f, 1e6f, 1, true};
    ASSERT_TRUE(DrawnLine(far, View, line));
    for (double v : {line.x1, line.y1, line.x2, line.y2}) {
        EXPECT_EQ(v * 16, std::round(v * 16));
        EXPECT_LT(std::abs(v), 700);
    }
    const double cross
        = (line.x2 - far.x1) * (far.y2 - far.y1) - (line.y2 - far.y1) * (far.x2 - far.x1);
    EXPECT_LT(std::abs(cross) / std::hypot(far.x2 - far.x1, far.y2 - far.y1), 0.1);
    EXPECT_FALSE(DrawnLine({-1e6f, -1e6f, -1e6f + 10, 1e6f, 1, true}, View, line));

    LinePlace nudged = far;
    nudged.x2 += 1;
    EXPECT_TRUE(repaintOf(far, nudged).empty());

    EXPECT_TRUE(LineReaches(far, View, RectF(40, 0, 30, 60)));
    EXPECT_FALSE(LineReaches(far, View, RectF(400, 0, 30, 60)));
}
