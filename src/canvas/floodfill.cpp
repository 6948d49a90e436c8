#include "canvas/floodfill.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Segment
{
    int x1, x2, y, dy;
};

struct Span
{
    int y, x1, x2;
};

} // namespace

QRect FloodFill(QImage &image, int x, int y, QRgb border, QRgb fill)
{
    const int w = image.width();
    const int h = image.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return {};

    // Visited pixels are marked by the fill colour with a zero alpha byte, which no unvisited
    // RGB32 pixel has (they are all 0xffRRGGBB). That keeps the fill able to cross pixels that
    // already carry the fill colour without a separate visited mask; the alpha is restored at
    // the end over the recorded spans.
    const std::uint32_t borderPixel = 0xff000000u | border;
    const std::uint32_t mark = fill & 0x00ffffffu;
    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    auto open = [borderPixel](std::uint32_t p) { return p >= 0xff000000u && p != borderPixel; };

    if (!open(bits[y * stride + x]))
        return {};

    thread_local std::vector<Segment> stack;
    thread_local std::vector<Span> spans;
    stack.clear();
    spans.clear();
    stack.push_back({x, x, y, 1});
    stack.push_back({x, x, y - 1, -1});

    while (!stack.empty()) {
        Segment seg = stack.back();
        stack.pop_back();
        if (seg.y < 0 || seg.y >= h)
            continue;
        std::uint32_t *row = bits + seg.y * stride;
        int x1 = seg.x1;
        const int x2 = seg.x2;
        const int cy = seg.y;
        const int dy = seg.dy;
        int left = x1;
        if (open(row[left])) {
            while (left > 0 && open(row[left - 1]))
                row[--left] = mark;
            if (left < x1)
                stack.push_back({left, x1 - 1, cy - dy, -dy});
        }
        while (x1 <= x2) {
            while (x1 < w && open(row[x1]))
                row[x1++] = mark;
            if (x1 > left) {
                spans.push_back({cy, left, x1 - 1});
                stack.push_back({left, x1 - 1, cy + dy, dy});
                if (x1 - 1 > x2)
                    stack.push_back({x2 + 1, x1 - 1, cy - dy, -dy});
            }
            ++x1;
            while (x1 < x2 && !open(row[x1]))
                ++x1;
            left = x1;
        }
    }

    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (const Span &s : spans) {
        std::uint32_t *p = bits + s.y * stride;
        for (int i = s.x1; i <= s.x2; ++i)
            p[i] |= 0xff000000u;
        minX = std::min(minX, s.x1);
        maxX = std::max(maxX, s.x2);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    if (maxX < 0)
        return {};
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}
