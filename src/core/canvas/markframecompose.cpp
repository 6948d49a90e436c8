#include "core/canvas/markframe.h"

#include "core/canvas/rectgatherer.h"

#include <algorithm>
#include <climits>

// The frame's picture: per row the last operation over each pixel, compared with the picture
// the image shows, and only the pixels that differ written and reported.

void MarkFrame::compose(Rows &rows)
{
    // Every span of what can still show, sorted by row by counting, which keeps each row's
    // items in drawing order.
    auto each = [&](auto &&visit) {
        for (std::size_t k = 0; k < m_ops.size(); ++k) {
            const Op &op = m_ops[k];
            if (op.kind == Fill) {
                const Span *sp = m_fillSpans.data() + op.firstSpan;
                for (int i = 0; i < op.spanCount; ++i)
                    visit(sp[i], op.colour, int(k));
            } else if (!op.superseded) {
                for (const Span &sp : m_shapes[std::size_t(op.shape)].spans)
                    visit(sp, op.colour, int(k));
            }
        }
    };
    rows.start.assign(std::size_t(m_height) + 1, 0);
    int *start = rows.start.data();
    each([&](const Span &sp, Rgb, int) { ++start[sp.y + 1]; });
    for (int y = 0; y < m_height; ++y)
        start[y + 1] += start[y];
    rows.items.resize(std::size_t(start[m_height]));
    m_cursor.assign(rows.start.begin(), rows.start.end() - 1);
    int *at = m_cursor.data();
    Item *items = rows.items.data();
    each([&](const Span &sp, Rgb colour, int op) {
        items[at[sp.y]++] = {sp.x1, sp.x2, colour, op};
    });
}

void MarkFrame::settle(PixelImage &image, const std::function<void(const Rect &)> &changed,
                       std::vector<Rect> *runs)
{
    if (!m_dirty)
        return;
    m_dirty = false;
    if (m_settledValid && sameAsSettled()) {
        m_settledOps = m_ops;
        return;
    }
    simulate();
    compose(m_next);

    Rgb *bits = image.bits();
    const std::ptrdiff_t stride = image.width();
    RectGatherer rects(changed);
    std::vector<std::pair<int, int>> &ranges = m_ranges;
    // One row of the new picture, written only inside the row's ranges.
    std::vector<std::uint32_t> &buffer = m_buffer;
    buffer.resize(std::size_t(m_width));

    for (int y = 0; y < m_height; ++y) {
        const Item *o = m_shown.items.data() + m_shown.start[std::size_t(y)];
        const Item *oEnd = m_shown.items.data() + m_shown.start[std::size_t(y) + 1];
        const Item *n = m_next.items.data() + m_next.start[std::size_t(y)];
        const Item *nEnd = m_next.items.data() + m_next.start[std::size_t(y) + 1];
        rects.row(y);
        if (oEnd - o == nEnd - n && std::equal(o, oEnd, n))
            continue;
        // Only pixels in an item that is not the same in both pictures can differ: strip the
        // common ends, then compare the rest item by item where they pair up.
        const Item *rowItems = n;
        while (o < oEnd && n < nEnd && *o == *n)
            ++o, ++n;
        while (o < oEnd && n < nEnd && oEnd[-1] == nEnd[-1])
            --oEnd, --nEnd;
        // The rest pairs up operation by operation: the items of an operation with as many
        // items in both pictures pair in order, the others count whole. Pairs keep the order
        // of both rows, so outside the ranges the last item covering a pixel is the same one.
        ranges.clear();
        while (o < oEnd || n < nEnd) {
            const int opO = o < oEnd ? o->op : INT_MAX, opN = n < nEnd ? n->op : INT_MAX;
            if (opO != opN) {
                const Item *&lone = opO < opN ? o : n;
                ranges.push_back({lone->x1, lone->x2});
                ++lone;
                continue;
            }
            const Item *oe = o, *ne = n;
            while (oe < oEnd && oe->op == opO)
                ++oe;
            while (ne < nEnd && ne->op == opN)
                ++ne;
            if (oe - o != ne - n) {
                for (; o < oe; ++o)
                    ranges.push_back({o->x1, o->x2});
                for (; n < ne; ++n)
                    ranges.push_back({n->x1, n->x2});
                continue;
            }
            for (; o < oe; ++o, ++n) {
                if (o->colour != n->colour || o->x2 < n->x1 || n->x2 < o->x1) {
                    ranges.push_back({o->x1, o->x2});
                    ranges.push_back({n->x1, n->x2});
                    continue;
                }
                if (o->x1 != n->x1)
                    ranges.push_back({std::min(o->x1, n->x1), std::max(o->x1, n->x1) - 1});
                if (o->x2 != n->x2)
                    ranges.push_back({std::min(o->x2, n->x2) + 1, std::max(o->x2, n->x2)});
            }
        }
        std::sort(ranges.begin(), ranges.end());
        // The ranges joined where they touch, then the new picture over all of them at once:
        // white, then each item of the row in order, painted only where it meets a range.
        std::size_t kept = 0;
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            if (ranges[i].first <= ranges[kept].second + 1)
                ranges[kept].second = std::max(ranges[kept].second, ranges[i].second);
            else
                ranges[++kept] = ranges[i];
        }
        if (ranges.empty())
            continue;
        ranges.resize(kept + 1);
        std::uint32_t *picture = buffer.data();
        for (const auto &range : ranges)
            std::fill(picture + range.first, picture + range.second + 1, WhitePixel);
        const auto *firstRange = ranges.data(), *endRange = firstRange + ranges.size();
        const Item *rowEnd = m_next.items.data() + m_next.start[std::size_t(y) + 1];
        for (const Item *it = rowItems; it < rowEnd; ++it) {
            const auto *range = firstRange;
            while (range < endRange && range->second < it->x1)
                ++range;
            for (; range < endRange && range->first <= it->x2; ++range) {
                const int a = std::max(it->x1, range->first), b = std::min(it->x2, range->second);
                std::fill(picture + a, picture + b + 1, it->colour);
            }
        }
        std::uint32_t *row = bits + y * stride;
        for (const auto &range : ranges) {
            int x = range.first;
            const int r = range.second;
            while (x <= r) {
                if (row[x] == picture[x]) {
                    ++x;
                    continue;
                }
                const int runStart = x;
                for (; x <= r && row[x] != picture[x]; ++x)
                    row[x] = picture[x];
                rects.run(y, runStart, x - 1);
                if (runs)
                    runs->push_back(Rect::fromCorners(runStart, y, x - 1, y));
            }
        }
    }
    std::swap(m_shown, m_next);
    m_settledOps = m_ops;
    m_settledValid = true;
}
