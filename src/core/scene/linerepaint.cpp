#include "core/scene/linerepaint.h"

#include "core/base/clipline.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a painter's own cutting of a line is no longer exact.
constexpr float Far = 8192;

// Longest stretch of a moved line one repaint box covers.
constexpr double PieceLength = 64;

double padOf(const LinePlace &p)
{
    return p.width / 2.0 + 2;
}

// The box from one corner to the other, whichever way round they come.
RectF between(double x1, double y1, double x2, double y2)
{
    RectF r(x1, y1, x2 - x1, y2 - y1);
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

} // namespace

RectF LineBounds(const LinePlace &p)
{
    if (!p.visible)
        return {};
    const double pad = padOf(p);
    const double left = std::min(p.x1, p.x2), top = std::min(p.y1, p.y2);
    return RectF(left, top, std::max(p.x1, p.x2) - left, std::max(p.y1, p.y2) - top)
        .adjusted(-pad, -pad, pad, pad);
}

bool DrawnLine(const LinePlace &p, const RectF &view, LineF &line)
{
    line = {p.x1, p.y1, p.x2, p.y2};
    if (std::max({std::abs(p.x1), std::abs(p.y1), std::abs(p.x2), std::abs(p.y2)}) <= Far)
        return true;
    const double pad = padOf(p);
    if (!ClipLine(line, view.adjusted(-pad, -pad, pad, pad)))
        return false;
    // On a grid of a sixteenth of a pixel, so that a far end moving by a pixel (which turns
    // the line by a millionth) mostly gives the very same line, and nothing to repaint.
    auto snap = [](double v) { return std::round(v * 16) / 16; };
    line = {snap(line.x1), snap(line.y1), snap(line.x2), snap(line.y2)};
    return true;
}

bool LineReaches(const LinePlace &p, const RectF &view, const RectF &area)
{
    LineF line;
    if (!p.visible || !DrawnLine(p, view, line))
        return false;
    const double pad = padOf(p);
    return ClipLine(line, area.adjusted(-pad, -pad, pad, pad));
}

void ForEachLineRepaint(const LinePlace &before, const LinePlace &now, bool restyled,
                        const RectF &view,
                        const std::function<void(const RectF &, const RectF &)> &repaint)
{
    if (!before.visible || !now.visible || before.width != now.width) {
        repaint(LineBounds(before), LineBounds(now));
        return;
    }
    LineF drawnBefore, drawnNow;
    const bool drawnA = DrawnLine(before, view, drawnBefore);
    const bool drawnB = DrawnLine(now, view, drawnNow);
    if (!restyled && drawnA == drawnB && (!drawnA || drawnBefore == drawnNow))
        return; // the painter gets the same line as before
    // Piece i of the old line and piece i of the new one cover the same stretch of a small
    // move; only the part inside the view is cut up, so far-off ends cost nothing.
    const double pad = padOf(now);
    const RectF area = view.adjusted(-pad, -pad, pad, pad);
    LineF a = drawnBefore, b = drawnNow;
    const bool seenA = drawnA && ClipLine(a, area), seenB = drawnB && ClipLine(b, area);
    if (!seenA && !seenB)
        return;
    auto major
        = [](const LineF &l) { return std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)); };
    const int pieces = std::max(
        1, int(std::ceil(std::max(seenA ? major(a) : 0.0, seenB ? major(b) : 0.0) / PieceLength)));
    auto pointAt = [](const LineF &l, double t, double &x, double &y) {
        x = l.x1 + (l.x2 - l.x1) * t;
        y = l.y1 + (l.y2 - l.y1) * t;
    };
    auto piece = [&](const LineF &l, int i) {
        double px, py, qx, qy;
        pointAt(l, double(i) / pieces, px, py);
        pointAt(l, double(i + 1) / pieces, qx, qy);
        return between(px, py, qx, qy).adjusted(-pad, -pad, pad, pad);
    };
    for (int i = 0; i < pieces; ++i)
        repaint(seenA ? piece(a, i) : RectF(), seenB ? piece(b, i) : RectF());
}
