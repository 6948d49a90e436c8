#pragma once

#include "core/base/geometry.h"

#include <algorithm>
#include <vector>

// Whether two boxes are near enough to be one: the box around both covers at most `waste`
// pixels more than the two hold together (their overlap counted twice). That box goes to
// `joined`. The one rule for every face's joining of changed areas.
inline bool JoinsNear(const Rect &a, const Rect &b, long long waste, Rect &joined)
{
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    const long long both = (long long)(r - l) * (bottom - t);
    if (both > (long long)(a.w) * a.h + (long long)(b.w) * b.h + waste)
        return false;
    joined = Rect(l, t, r - l, bottom - t);
    return true;
}

// Changed areas as few boxes: each box given joins, in one look along those kept so far, every
// one where the box around both covers at most `waste` pixels that neither holds. Every pixel
// of the boxes given stays covered. A face that pays for each box (a copy, a clip) wants fewer,
// at the price of a few pixels more.
std::vector<Rect> JoinNearBoxes(const std::vector<Rect> &boxes, long long waste);
