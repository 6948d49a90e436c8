#include "core/canvas/raster.h"

#include "core/canvas/rasterwalk.h"

#include "core/canvas/pixelimage.h"

#include <algorithm>

#include <cmath>

std::int64_t PixelCoord(double v)
{
    constexpr double limit = 1e9;
    if (!(v > -limit))
        return static_cast<std::int64_t>(-limit);
    if (v > limit)
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::floor(v + 0.5));
}

namespace {

Rect boxRect(const std::int64_t box[4])
{
    return Rect::fromCorners(int(box[0]), int(box[1]), int(box[2]), int(box[3]));
}

} // namespace

Rect RasterLine(PixelImage &image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1, Rgb colour)
{
    Rgb *bits = image.bits();
    const std::ptrdiff_t stride = image.width();
    const std::uint32_t pixel = 0xff000000u | colour;
    std::int64_t box[4];
    if (!RasterWalk::line(
            x0, y0, x1, y1, image.width(), image.height(),
            [&](int x, int y) { bits[y * stride + x] = pixel; }, box))
        return {};
    return boxRect(box); // a cover of what was painted
}

Rect RasterCircle(PixelImage &image, std::int64_t cx, std::int64_t cy, std::int64_t radius,
                  Rgb colour)
{
    Rgb *bits = image.bits();
    const std::ptrdiff_t stride = image.width();
    const std::uint32_t pixel = 0xff000000u | colour;
    std::int64_t box[4];
    if (!RasterWalk::circle(
            cx, cy, radius, image.width(), image.height(),
            [&](int x, int y) { bits[y * stride + x] = pixel; }, box))
        return {};
    return boxRect(box);
}

Rect RasterThickLine(PixelImage &image, double x0, double y0, double x1, double y1, int thickness,
                     Rgb colour)
{
    Rect box;
    RasterWalk::thickLineParts(
        x0, y0, x1, y1, thickness,
        [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
            box |= RasterLine(image, ax, ay, bx, by, colour);
        });
    return box;
}

Rect RasterRing(PixelImage &image, double cx, double cy, double radius, int thickness, Rgb colour)
{
    Rgb *bits = image.bits();
    const std::ptrdiff_t stride = image.width();
    const std::uint32_t pixel = 0xff000000u | colour;
    int left = image.width(), right = -1, first = image.height(), last = -1;
    RasterWalk::ringSpans(cx, cy, radius, thickness, image.width(), image.height(),
                          [&](int y, int from, int to) {
                              std::uint32_t *row = bits + y * stride;
                              std::fill(row + from, row + to + 1, pixel);
                              left = std::min(left, from);
                              right = std::max(right, to);
                              first = std::min(first, y);
                              last = std::max(last, y);
                          });
    if (right < 0)
        return {};
    return Rect::fromCorners(left, first, right, last);
}
