#include "canvas/raster.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Floor division for a positive divisor.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

std::int64_t PixelCoord(double v)
{
    constexpr double limit = 1e9;
    if (!(v > -limit))
        return static_cast<std::int64_t>(-limit);
    if (v > limit)
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::floor(v + 0.5));
}

QRect RasterLine(QImage &image, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                 QRgb colour)
{
    const std::int64_t w = image.width();
    const std::int64_t h = image.height();
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const std::uint32_t pixel = 0xff000000u | colour;

    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    // Walk the major axis from its smaller end, so both directions give the same pixels,
    // and only over the part of it that lies on the image.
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
        return {};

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
            const int px = static_cast<int>(xMajor ? a : b);
            const int py = static_cast<int>(xMajor ? b : a);
            bits[py * stride + px] = pixel;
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
    // The box of the walked part, cut to the image: a cover of what was painted.
    const std::int64_t bLow = std::max<std::int64_t>(std::min(bFirst, b), 0);
    const std::int64_t bHigh = std::min<std::int64_t>(std::max(bFirst, b), bLimit - 1);
    if (bLow > bHigh)
        return {};
    const QPoint p1 = xMajor ? QPoint(int(from), int(bLow)) : QPoint(int(bLow), int(from));
    const QPoint p2 = xMajor ? QPoint(int(to), int(bHigh)) : QPoint(int(bHigh), int(to));
    return QRect(p1, p2);
}

QRect RasterCircle(QImage &image, std::int64_t cx, std::int64_t cy, std::int64_t radius,
                   QRgb colour)
{
    const std::int64_t w = image.width();
    const std::int64_t h = image.height();
    if (radius < 0)
        return {};
    const std::int64_t left = std::max<std::int64_t>(cx - radius, 0);
    const std::int64_t top = std::max<std::int64_t>(cy - radius, 0);
    const std::int64_t right = std::min<std::int64_t>(cx + radius, w - 1);
    const std::int64_t bottom = std::min<std::int64_t>(cy + radius, h - 1);
    if (left > right || top > bottom)
        return {};
    const QRect visible {QPoint(int(left), int(top)), QPoint(int(right), int(bottom))};

    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const std::uint32_t pixel = 0xff000000u | colour;
    auto plot = [&](std::int64_t px, std::int64_t py) {
        if (px >= 0 && py >= 0 && px < w && py < h)
            bits[py * stride + px] = pixel;
    };

    // Midpoint circle: one octant computed, eight mirrored.
    std::int64_t x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        plot(cx + x, cy + y);
        plot(cx + y, cy + x);
        plot(cx - y, cy + x);
        plot(cx - x, cy + y);
        plot(cx - x, cy - y);
        plot(cx - y, cy - x);
        plot(cx + y, cy - x);
        plot(cx + x, cy - y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    return visible;
}

QRect RasterThickLine(QImage &image, double x0, double y0, double x1, double y1, int thickness,
                      QRgb colour)
{
    const auto pixel = [](double v) { return static_cast<std::int64_t>(std::floor(v)); };
    const bool xMajor = std::llabs(pixel(x1) - pixel(x0)) >= std::llabs(pixel(y1) - pixel(y0));
    const int n = std::max(thickness, 1);
    QRect box;
    for (int o = 0; o < n; ++o) {
        // Shifted across by whole pixels around the outline's own place: one of the shifted
        // places always falls in the pixel the unshifted end point falls in.
        const double t = o - (n - 1) / 2.0;
        box |= xMajor
            ? RasterLine(image, pixel(x0), pixel(y0 + t), pixel(x1), pixel(y1 + t), colour)
            : RasterLine(image, pixel(x0 + t), pixel(y0), pixel(x1 + t), pixel(y1), colour);
    }
    return box;
}

QRect RasterRing(QImage &image, double cx, double cy, double radius, int thickness, QRgb colour)
{
    // A pixel belongs to the ring when the distance d of its centre satisfies
    // inner < d <= outer. A step to an edge neighbour changes d by at most 1 and the ring is
    // at least 1 wide, so no 4-connected path gets from inside to outside without landing on it.
    const double half = std::max(thickness, 1) / 2.0;
    const double outer = radius + half, inner = radius - half;
    if (!(outer > 0))
        return {};
    const std::int64_t w = image.width(), h = image.height();
    const double top = std::max(std::floor(cy - outer - 1), 0.0);
    const double bottom = std::min(std::ceil(cy + outer + 1), double(h - 1));
    if (top > bottom || cx + outer + 1 < 0 || cx - outer - 1 > double(w))
        return {};
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    const std::uint32_t pixel = 0xff000000u | colour;
    std::int64_t left = w, right = -1, first = h, last = -1;
    // Pixels x with (x + 0.5 - cx)^2 <= room, as an inclusive range.
    auto range = [cx](double room, std::int64_t &from, std::int64_t &to) {
        if (!(room >= 0))
            return false;
        const double a = std::sqrt(room);
        from = static_cast<std::int64_t>(std::ceil(cx - a - 0.5));
        to = static_cast<std::int64_t>(std::floor(cx + a - 0.5));
        return from <= to;
    };
    auto span = [&](std::int64_t y, std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, w - 1);
        if (from > to)
            return;
        std::uint32_t *row = bits + y * stride;
        std::fill(row + from, row + to + 1, pixel);
        left = std::min(left, from);
        right = std::max(right, to);
        first = std::min(first, y);
        last = std::max(last, y);
    };
    for (auto y = static_cast<std::int64_t>(top); y <= static_cast<std::int64_t>(bottom); ++y) {
        const double dy = y + 0.5 - cy;
        std::int64_t outFrom, outTo, inFrom, inTo;
        if (!range(outer * outer - dy * dy, outFrom, outTo))
            continue;
        const double innerRoom = inner * inner - dy * dy;
        if (inner <= 0 || innerRoom < 0 || !range(innerRoom, inFrom, inTo)) {
            span(y, outFrom, outTo);
            continue;
        }
        // Centres at exactly the inner distance are inside, not on the ring.
        span(y, outFrom, inFrom - 1);
        span(y, inTo + 1, outTo);
    }
    if (right < 0)
        return {};
    return QRect(QPoint(int(left), int(first)), QPoint(int(right), int(last)));
}
