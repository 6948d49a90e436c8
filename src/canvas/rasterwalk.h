#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The pixel walks behind the one-pixel outlines, apart from where the pixels go: the image
// rasteriser writes them, the incremental frame records them as masks and spans. Sharing the
// walk is what makes both give exactly the same pixels.

namespace RasterWalk {

// Floor division for a positive divisor.
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Calls plot(x, y) for every pixel of the line inside w x h, walking the major axis from its
// smaller end so both directions give the same pixels. Returns false when no part of the
// walked range lies on the image; otherwise sets the box of the walked part (cut to the image).
template<typename Plot>
bool line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t w,
          std::int64_t h, Plot &&plot, std::int64_t box[4])
{
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    if (a0 > a1) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const std::int64_t da = a1 - a0, db = b1 - b0;
    const std::int64_t aLimit = xMajor ? w : h, bLimit = xMajor ? h : w;
    const std::int64_t from = std::max<std::int64_t>(a0, 0);
    const std::int64_t to = std::min<std::int64_t>(a1, aLimit - 1);
    if (from > to)
        return false;

    // The minor coordinate at a is b0 + floor((2 (a - a0) db + da) / (2 da)): exact rounding of
    // the ideal line, stepped incrementally from the first visible a.
    const std::int64_t den = 2 * std::max<std::int64_t>(da, 1);
    const std::int64_t step = da == 0 ? 0 : 2 * db;
    const std::int64_t num = da == 0 ? 0 : 2 * (from - a0) * db + da;
    std::int64_t b = b0 + floorDiv(num, den);
    std::int64_t rem = num - floorDiv(num, den) * den; // 0 <= rem < den

    const std::int64_t bFirst = b;
    for (std::int64_t a = from; a <= to; ++a) {
        if (b >= 0 && b < bLimit) {
            if (xMajor)
                plot(int(a), int(b));
            else
                plot(int(b), int(a));
        }
        rem += step; // |step| <= den, so one correction is enough
        if (rem >= den) {
            rem -= den;
            ++b;
        } else if (rem < 0) {
            rem += den;
            --b;
        }
    }
    const std::int64_t bLow = std::max<std::int64_t>(std::min(bFirst, b), 0);
    const std::int64_t bHigh = std::min<std::int64_t>(std::max(bFirst, b), bLimit - 1);
    if (bLow > bHigh)
        return false;
    box[0] = xMajor ? from : bLow;
    box[1] = xMajor ? bLow : from;
    box[2] = xMajor ? to : bHigh;
    box[3] = xMajor ? bHigh : to;
    return true;
}

// Calls plot(x, y) for every pixel of the midpoint circle inside w x h (a pixel may come twice).
// Returns false when the circle's box misses the image; otherwise sets that box cut to it.
template<typename Plot>
bool circle(std::int64_t cx, std::int64_t cy, std::int64_t radius, std::int64_t w, std::int64_t h,
            Plot &&plot, std::int64_t box[4])
{
    if (radius < 0)
        return false;
    box[0] = std::max<std::int64_t>(cx - radius, 0);
    box[1] = std::max<std::int64_t>(cy - radius, 0);
    box[2] = std::min<std::int64_t>(cx + radius, w - 1);
    box[3] = std::min<std::int64_t>(cy + radius, h - 1);
    if (box[0] > box[2] || box[1] > box[3])
        return false;
    auto put = [&](std::int64_t px, std::int64_t py) {
        if (px >= 0 && py >= 0 && px < w && py < h)
            plot(int(px), int(py));
    };
    // One octant computed, eight mirrored.
    std::int64_t x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        put(cx + x, cy + y);
        put(cx + y, cy + x);
        put(cx - y, cy + x);
        put(cx - x, cy + y);
        put(cx - x, cy - y);
        put(cx - y, cy - x);
        put(cx + y, cy - x);
        put(cx + x, cy - y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    return true;
}

} // namespace RasterWalk
