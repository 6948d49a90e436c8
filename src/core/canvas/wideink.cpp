#include "core/canvas/wideink.h"

#include "core/canvas/pixelimage.h"
#include "core/canvas/raster.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts the segment to the rectangle [left, right] x [top, bottom] (Liang-Barsky); false when
// nothing of it is inside. Done first so that far-off end points (a corner dragged a million
// pixels away) keep the arithmetic below exact enough.
bool clip(double &x0, double &y0, double &x1, double &y1, double left, double top, double right,
          double bottom)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + dx * t0;
    y0 = sy + dy * t0;
    x1 = sx + dx * t1;
    y1 = sy + dy * t1;
    return true;
}

// Narrows [lo, hi] to the x where lo' <= a x + b <= hi'.
void keepBetween(double a, double b, double low, double high, double &lo, double &hi)
{
    if (a == 0) {
        if (b < low || b > high)
            hi = lo - 1;
        return;
    }
    double from = (low - b) / a, to = (high - b) / a;
    if (a < 0)
        std::swap(from, to);
    lo = std::max(lo, from);
    hi = std::min(hi, to);
}

// Where the sides' corners land on the 1/64-pixel grid that the painter of the old drawing
// rounded them to: keeps the memo ink pixel for pixel as it always was.
constexpr double Hair = 1.0 / 65536;

double snap(double v)
{
    return std::round(v * 64) / 64;
}

} // namespace

Rect RasterCapsule(PixelImage &image, double x0, double y0, double x1, double y1, int width,
                   Rgb colour)
{
    const int w = image.width(), h = image.height();
    const double radius = std::max(width, 1) / 2.0;
    const double pad = radius + 2;
    if (image.isNull() || !clip(x0, y0, x1, y1, -pad, -pad, w + pad, h + pad))
        return {};
    // A stroke of no length leaves no ink, as it never did.
    if (x0 == x1 && y0 == y1)
        return {};
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = length > 0 ? dx / length : 0, uy = length > 0 ? dy / length : 0;
    const double rr = radius * radius;
    const int top = std::max(0, int(std::ceil(std::min(y0, y1) - radius - 0.5)));
    const int bottom = std::min(h - 1, int(std::floor(std::max(y0, y1) + radius - 0.5)));
    const Rgb pixel = 0xff000000u | colour;
    int left = w, right = -1, first = h, last = -1;
    for (int y = top; y <= bottom; ++y) {
        // Each pixel is sampled a hair above and left of its centre: a centre exactly on the
        // shape's top or left edge is outside, on its bottom or right edge inside, so a line
        // of odd width along a row has its spare pixel below.
        const double cy = y + 0.5 - Hair;
        // The capsule is convex: its row is one interval, the union of the row's parts of
        // the two end discs and of the band between them.
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        auto disc = [&](double ex, double ey) {
            const double room = rr - (cy - ey) * (cy - ey);
            if (room < 0)
                return;
            const double a = std::sqrt(room);
            lo = std::min(lo, ex - a);
            hi = std::max(hi, ex + a);
        };
        disc(x0, y0);
        disc(x1, y1);
        if (length > 0) {
            double bandLo = -HUGE_VAL, bandHi = HUGE_VAL;
            // Along the segment: 0 <= (p - p0) . u <= length.
            keepBetween(ux, (cy - y0) * uy - x0 * ux, 0, length, bandLo, bandHi);
            // Across it: between the two sides, whose corners lie on a grid of 1/64 pixel.
            for (const double side : {radius, -radius}) {
                const double sx0 = snap(x0 - uy * side), sy0 = snap(y0 + ux * side);
                const double sx1 = snap(x1 - uy * side), sy1 = snap(y1 + ux * side);
                // The side of the line through both corners the segment lies on.
                const double ex = sx1 - sx0, ey = sy1 - sy0;
                const double inward = ex * (y0 - sy0) - ey * (x0 - sx0);
                // Points p with (e x (p - s0)) having the sign of inward (or zero).
                const double a = -ey, b = ex * (cy - sy0) + ey * sx0;
                if (inward >= 0)
                    keepBetween(a, b, 0, HUGE_VAL, bandLo, bandHi);
                else
                    keepBetween(a, b, -HUGE_VAL, 0, bandLo, bandHi);
            }
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        if (!(lo <= hi))
            continue;
        const int from = std::max(0, int(std::max(std::ceil(lo - 0.5 + Hair), -1.0)));
        const int to = std::min(w - 1, int(std::min(std::floor(hi - 0.5 + Hair), double(w))));
        if (from > to)
            continue;
        std::fill(image.scanLine(y) + from, image.scanLine(y) + to + 1, pixel);
        left = std::min(left, from);
        right = std::max(right, to);
        first = std::min(first, y);
        last = std::max(last, y);
    }
    if (right < 0)
        return {};
    return Rect::fromCorners(left, first, right, last);
}

Rect RasterWideCircle(PixelImage &image, double cx, double cy, double radius, int width, Rgb colour)
{
    return RasterRing(image, cx, cy, radius, width, colour);
}
