#include "core/base/boxjoin.h"

#include <algorithm>

namespace {

// A box by its edges, the right and bottom ones just past it, with its area.
struct Box
{
    int left, top, right, bottom;
    long long area;
};

} // namespace

std::vector<Rect> JoinNearBoxes(const std::vector<Rect> &boxes, long long waste)
{
    std::vector<Box> joined;
    joined.reserve(boxes.size());
    for (const Rect &given : boxes) {
        if (given.isEmpty())
            continue;
        Box box {given.x, given.y, given.x + given.w, given.y + given.h,
                 (long long)(given.w) * given.h};
        // One look along the boxes so far: a join can make the box reach one already passed,
        // which is left as it is (looking again costs more than the few pixels it saves).
        for (std::size_t i = 0; i < joined.size();) {
            const Box &e = joined[i];
            const int l = std::min(box.left, e.left), t = std::min(box.top, e.top);
            const int r = std::max(box.right, e.right), b = std::max(box.bottom, e.bottom);
            const long long both = (long long)(r - l) * (b - t);
            if (both > box.area + e.area + waste) {
                ++i;
                continue;
            }
            box = {l, t, r, b, both};
            joined[i] = joined.back();
            joined.pop_back();
        }
        joined.push_back(box);
    }
    std::vector<Rect> out;
    out.reserve(joined.size());
    for (const Box &b : joined)
        out.emplace_back(b.left, b.top, b.right - b.left, b.bottom - b.top);
    return out;
}
