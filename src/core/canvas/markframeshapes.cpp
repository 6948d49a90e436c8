#include "core/canvas/markframe.h"

#include "core/canvas/rasterwalk.h"

#include <algorithm>
#include <climits>

// The frame's outlines as row spans, made once by the same walks the rasteriser paints and
// kept while the frames use them.

int MarkFrame::shape(Kind kind, double key[5])
{
    // A line is the same pixels whichever end comes first.
    if ((kind == Line || kind == ThickLine)
        && (key[0] > key[2] || (key[0] == key[2] && key[1] > key[3]))) {
        std::swap(key[0], key[2]);
        std::swap(key[1], key[3]);
    }
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        Shape &sh = m_shapes[i];
        if (sh.kind == kind && std::equal(key, key + 5, sh.key)) {
            sh.used = m_generation;
            return int(i);
        }
    }
    Shape sh {kind, m_nextShapeId++, {key[0], key[1], key[2], key[3], key[4]}, m_generation, {}};
    auto i64 = [](double v) { return static_cast<std::int64_t>(v); };
    switch (kind) {
    case Line:
        lineSpans(i64(key[0]), i64(key[1]), i64(key[2]), i64(key[3]), sh.spans);
        break;
    case Circle:
        circleSpans(i64(key[0]), i64(key[1]), i64(key[2]), sh.spans);
        break;
    case ThickLine:
        RasterWalk::thickLineParts(
            key[0], key[1], key[2], key[3], int(key[4]),
            [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
                // Each copy's spans come row by row, one per row, in one direction: turned
                // to run downwards, they merge with the copies before in linear time.
                const auto from = sh.spans.size();
                lineSpans(ax, ay, bx, by, sh.spans);
                const auto mid = sh.spans.begin() + std::ptrdiff_t(from);
                if (sh.spans.end() - mid > 1 && mid->y > sh.spans.back().y)
                    std::reverse(mid, sh.spans.end());
                std::inplace_merge(sh.spans.begin(), mid, sh.spans.end(),
                                   [](const Span &u, const Span &v) {
                                       return u.y != v.y ? u.y < v.y : u.x1 < v.x1;
                                   });
            });
        // The copies overlap: one span per run of pixels in a row.
        {
            std::size_t n = 0;
            for (const Span &sp : sh.spans) {
                if (n && sh.spans[n - 1].y == sp.y && sp.x1 <= sh.spans[n - 1].x2 + 1)
                    sh.spans[n - 1].x2 = std::max(sh.spans[n - 1].x2, sp.x2);
                else
                    sh.spans[n++] = sp;
            }
            sh.spans.resize(n);
        }
        break;
    case Ring:
        RasterWalk::ringSpans(key[0], key[1], key[2], int(key[4]), m_width, m_height,
                              [&](int y, int from, int to) {
                                  sh.spans.push_back({y, from, to});
                              });
        break;
    case Fill:
        break;
    }
    // A line's walk may run upwards; fills look rows up from the top.
    if (sh.spans.size() > 1 && sh.spans.front().y > sh.spans.back().y)
        std::reverse(sh.spans.begin(), sh.spans.end());
    if (!sh.spans.empty()) {
        sh.top = sh.spans.front().y;
        sh.bottom = sh.spans.back().y;
        sh.left = INT_MAX;
        sh.right = INT_MIN;
        for (const Span &sp : sh.spans) {
            sh.left = std::min(sh.left, sp.x1);
            sh.right = std::max(sh.right, sp.x2);
        }
    }
    m_shapes.push_back(std::move(sh));
    return int(m_shapes.size()) - 1;
}
void MarkFrame::lineSpans(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                          std::vector<Span> &out) const
{
    // The walk's pixels come row after row, and within a row side by side.
    std::int64_t box[4];
    RasterWalk::line(
        x0, y0, x1, y1, m_width, m_height,
        [&](int x, int y) {
            if (!out.empty() && out.back().y == y && out.back().x2 + 1 == x)
                out.back().x2 = x;
            else
                out.push_back({y, x, x});
        },
        box);
}

void MarkFrame::circleSpans(std::int64_t cx, std::int64_t cy, std::int64_t r,
                            std::vector<Span> &out) const
{
    // A circle row holds single pixels at +-x (rows cy +- y) and runs at +-[y0, y1]
    // (rows cy +- x), mirrored about cx: collect them per row, then join what touches.
    if (r < 0)
        return;
    const std::int64_t top = std::max<std::int64_t>(cy - r, 0);
    const std::int64_t bottom = std::min<std::int64_t>(cy + r, m_height - 1);
    if (top > bottom || cx + r < 0 || cx - r >= m_width)
        return;
    struct RowParts
    {
        std::int64_t single = -1; // offset from cx, or -1
        std::int64_t lo = -1, hi = -1; // run of offsets from cx, or -1
    };
    thread_local std::vector<RowParts> parts;
    parts.assign(std::size_t(2 * r + 1), RowParts());
    auto part = [&](std::int64_t dy) -> RowParts & { return parts[std::size_t(dy + r)]; };
    RasterWalk::circleOctant(r, [&](std::int64_t x, std::int64_t y) {
        part(y).single = x;
        part(-y).single = x;
        for (std::int64_t dy : {x, -x}) {
            RowParts &p = part(dy);
            if (p.lo < 0)
                p.lo = y;
            p.hi = y;
        }
    });
    for (std::int64_t py = top; py <= bottom; ++py) {
        const RowParts &p = part(py - cy);
        std::pair<std::int64_t, std::int64_t> iv[4];
        int n = 0;
        if (p.single >= 0) {
            iv[n++] = {cx - p.single, cx - p.single};
            iv[n++] = {cx + p.single, cx + p.single};
        }
        if (p.lo >= 0) {
            iv[n++] = {cx - p.hi, cx - p.lo};
            iv[n++] = {cx + p.lo, cx + p.hi};
        }
        std::sort(iv, iv + n);
        std::int64_t curLo = 0, curHi = -2;
        bool have = false;
        auto flush = [&] {
            const std::int64_t lo = std::max<std::int64_t>(curLo, 0);
            const std::int64_t hi = std::min<std::int64_t>(curHi, m_width - 1);
            if (have && lo <= hi)
                out.push_back({int(py), int(lo), int(hi)});
        };
        for (int i = 0; i < n; ++i) {
            if (have && iv[i].first <= curHi + 1) {
                curHi = std::max(curHi, iv[i].second);
                continue;
            }
            flush();
            curLo = iv[i].first;
            curHi = iv[i].second;
            have = true;
        }
        flush();
    }
}
