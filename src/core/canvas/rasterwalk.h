#pragma once

#include <algorithm>
#include <cmath>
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

// The midpoint circle's first octant: calls step(x, y) for each of its pixels, from (radius, 0)
// to where x meets y; the other seven octants are its mirror images.
template<typename Step> void circleOctant(std::int64_t radius, Step &&step)
{
    std::int64_t x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        step(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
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
    circleOctant(radius, [&](std::int64_t x, std::int64_t y) {
        put(cx + x, cy + y);
        put(cx + y, cy + x);
        put(cx - y, cy + x);
        put(cx - x, cy + y);
        put(cx - x, cy - y);
        put(cx - y, cy - x);
        put(cx + y, cy - x);
        put(cx + x, cy - y);
    });
    return true;
}

// The one-pixel lines a thick line is made of: `thickness` copies shifted across its minor axis
// by whole pixels around its own place (continuous image coordinates, pixel j covers
// [j, j + 1)). Calls part(x0, y0, x1, y1) with the whole-pixel ends of each.
template<typename Part>
void thickLineParts(double x0, double y0, double x1, double y1, int thickness, Part &&part)
{
    const auto pixel = [](double v) { return static_cast<std::int64_t>(std::floor(v)); };
    const bool xMajor = std::llabs(pixel(x1) - pixel(x0)) >= std::llabs(pixel(y1) - pixel(y0));
    const int n = std::max(thickness, 1);
    for (int o = 0; o < n; ++o) {
        // One of the shifted places always falls in the pixel the unshifted end point falls in.
        const double t = o - (n - 1) / 2.0;
        if (xMajor)
            part(pixel(x0), pixel(y0 + t), pixel(x1), pixel(y1 + t));
        else
            part(pixel(x0 + t), pixel(y0), pixel(x1 + t), pixel(y1));
    }
}

// The row spans of a ring inside w x h: the pixels whose centres lie at a distance d from
// (cx, cy) with radius - thickness / 2 < d <= radius + thickness / 2. A step to an edge
// neighbour changes d by at most 1 and the ring is at least 1 wide, so no 4-connected path gets
// from inside to outside without landing on it. Calls span(y, from, to) for each, row by row.
template<typename SpanFn>
void ringSpans(double cx, double cy, double radius, int thickness, std::int64_t w, std::int64_t h,
               SpanFn &&span)
{
    const double half = std::max(thickness, 1) / 2.0;
    const double outer = radius + half, inner = radius - half;
    if (!(outer > 0))
        return;
    const double top = std::max(std::floor(cy - outer - 1), 0.0);
    const double bottom = std::min(std::ceil(cy + outer + 1), double(h - 1));
    if (top > bottom || cx + outer + 1 < 0 || cx - outer - 1 > double(w))
        return;
    // Pixels x with (x + 0.5 - cx)^2 <= room, as an inclusive range.
    auto range = [cx](double room, std::int64_t &from, std::int64_t &to) {
        if (!(room >= 0))
            return false;
        const double a = std::sqrt(room);
        from = static_cast<std::int64_t>(std::ceil(cx - a - 0.5));
        to = static_cast<std::int64_t>(std::floor(cx + a - 0.5));
        return from <= to;
    };
    auto clipped = [&](std::int64_t y, std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, w - 1);
        if (from <= to)
            span(int(y), int(from), int(to));
    };
    for (auto y = static_cast<std::int64_t>(top); y <= static_cast<std::int64_t>(bottom); ++y) {
        const double dy = y + 0.5 - cy;
        std::int64_t outFrom, outTo, inFrom, inTo;
        if (!range(outer * outer - dy * dy, outFrom, outTo))
            continue;
        const double innerRoom = inner * inner - dy * dy;
        if (inner <= 0 || innerRoom < 0 || !range(innerRoom, inFrom, inTo)) {
            clipped(y, outFrom, outTo);
            continue;
        }
        // Centres at exactly the inner distance are inside, not on the ring.
        clipped(y, outFrom, inFrom - 1);
        clipped(y, inTo + 1, outTo);
    }
}

} // namespace RasterWalk
