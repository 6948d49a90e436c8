#include "core/canvas/floodfill.h"

#include "core/canvas/pixelimage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define LESSON_FILL_SSE2 1
#endif

namespace {

// A pixel is open while it is neither the border nor already visited. Scanning runs of open
// or closed pixels four at a time is what makes the fill fast on large regions.
struct Tester
{
    std::uint32_t border;
    std::uint32_t mark;
    bool open(std::uint32_t p) const { return p != border && p != mark; }

    // Number of pixels from row[x] on, before limit, that are open (wantOpen) or closed.
    int run(const std::uint32_t *row, int x, int limit, bool wantOpen) const
    {
        int i = x;
#ifdef LESSON_FILL_SSE2
        const __m128i vb = _mm_set1_epi32(int(border));
        const __m128i vm = _mm_set1_epi32(int(mark));
        const int flip = wantOpen ? 0 : 0xf;
        for (; i + 4 <= limit; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
            const __m128i closed = _mm_or_si128(_mm_cmpeq_epi32(v, vb), _mm_cmpeq_epi32(v, vm));
            const int stop = _mm_movemask_ps(_mm_castsi128_ps(closed)) ^ flip;
            if (stop) {
                static const int firstBit[16] = {4, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0};
                return i + firstBit[stop] - x;
            }
        }
#endif
        while (i < limit && open(row[i]) == wantOpen)
            ++i;
        return i - x;
    }
};

struct Segment
{
    int x1, x2, y, dy;
};

struct Span
{
    int y, x1, x2;
};

} // namespace

Rect FloodFill(PixelImage &image, int x, int y, Rgb border, Rgb fill, FillColourPresence presence)
{
    const int w = image.width();
    const int h = image.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return {};

    // Visited pixels are marked by the fill colour with a zero alpha byte, which no stored
    // pixel has (they are all 0xffRRGGBB). That keeps the fill able to cross pixels that
    // already carry the fill colour without a separate visited mask; the alpha is restored at
    // the end over the recorded spans. When the fill colour is known to be absent, the fill
    // colour itself marks what was visited and nothing needs restoring.
    const bool restore = presence == FillColourPresence::Unknown;
    const std::uint32_t borderPixel = 0xff000000u | border;
    const std::uint32_t mark = restore ? (fill & 0x00ffffffu) : (fill | 0xff000000u);
    std::uint32_t *bits = image.bits();
    const std::ptrdiff_t stride = w;
    const Tester t {borderPixel, mark};
    auto open = [&t](std::uint32_t p) { return t.open(p); };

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
            const int n = t.run(row, x1, w, true);
            std::uint32_t *run = row + x1;
            for (int i = 0; i < n; ++i)
                run[i] = mark;
            x1 += n;
            if (x1 > left) {
                spans.push_back({cy, left, x1 - 1});
                stack.push_back({left, x1 - 1, cy + dy, dy});
                if (x1 - 1 > x2)
                    stack.push_back({x2 + 1, x1 - 1, cy - dy, -dy});
            }
            ++x1;
            if (x1 < x2)
                x1 += t.run(row, x1, x2, false);
            left = x1;
        }
    }

    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (const Span &s : spans) {
        if (restore) {
            std::uint32_t *p = bits + s.y * stride + s.x1;
            const int n = s.x2 - s.x1 + 1; // a local count lets the compiler vectorise the loop
            for (int i = 0; i < n; ++i)
                p[i] |= 0xff000000u;
        }
        minX = std::min(minX, s.x1);
        maxX = std::max(maxX, s.x2);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    if (maxX < 0)
        return {};
    return Rect::fromCorners(minX, minY, maxX, maxY);
}
