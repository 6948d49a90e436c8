#include "core/canvas/markframe.h"

#include <algorithm>
#include <climits>

// The frame's fills: each computed as row spans on a one-bit mask of the black pixels, built
// only in a window around where the same fill lay in the frame before, and taken over unchanged
// when the outlines that meet the window are those of the frame before.

#if defined(_MSC_VER)
#include <intrin.h>
#endif

// The mask's word scans run a few times for every span of every fill: worth no call each.
#if defined(__GNUC__) || defined(__clang__)
#define LESSON_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define LESSON_ALWAYS_INLINE __forceinline
#else
#define LESSON_ALWAYS_INLINE inline
#endif

namespace {

int lowestBit(std::uint64_t v)
{
#if defined(_MSC_VER)
    unsigned long i;
    _BitScanForward64(&i, v);
    return int(i);
#else
    return __builtin_ctzll(v);
#endif
}

int highestBit(std::uint64_t v)
{
#if defined(_MSC_VER)
    unsigned long i;
    _BitScanReverse64(&i, v);
    return int(i);
#else
    return 63 - __builtin_clzll(v);
#endif
}

} // namespace

LESSON_ALWAYS_INLINE void MarkFrame::setBits(std::uint64_t *mask, int y, int x1, int x2, bool on)
{
    std::uint64_t *row = mask + std::size_t(y) * m_words;
    const int w1 = x1 >> 6, w2 = x2 >> 6;
    const std::uint64_t first = ~0ull << (x1 & 63);
    const std::uint64_t last = ~0ull >> (63 - (x2 & 63)); // bits 0 to x2 & 63
    if (w1 == w2) {
        // Most spans are a few pixels of one word: the steep sides give one per row.
        const std::uint64_t m = first & last;
        row[w1] = on ? (row[w1] | m) : (row[w1] & ~m);
        return;
    }
    row[w1] = on ? (row[w1] | first) : (row[w1] & ~first);
    for (int w = w1 + 1; w < w2; ++w)
        row[w] = on ? ~0ull : 0;
    row[w2] = on ? (row[w2] | last) : (row[w2] & ~last);
}

LESSON_ALWAYS_INLINE bool MarkFrame::closed(int y, int x) const
{
    const std::size_t i = std::size_t(y) * m_words + (x >> 6);
    return (m_black[i] >> (x & 63)) & 1;
}

LESSON_ALWAYS_INLINE int MarkFrame::nextClosed(int y, int x, int limit) const
{
    if (x >= limit)
        return limit;
    const std::uint64_t *b = m_black.data() + std::size_t(y) * m_words;
    int w = x >> 6;
    // The words that hold pixels before the limit.
    const int words = std::min(m_words, (limit + 63) >> 6);
    std::uint64_t word = b[w] & (~0ull << (x & 63));
    while (!word) {
        if (++w >= words)
            return limit;
        word = b[w];
    }
    return std::min(w * 64 + lowestBit(word), limit);
}

LESSON_ALWAYS_INLINE int MarkFrame::nextOpen(int y, int x, int limit) const
{
    if (x >= limit)
        return limit;
    const std::uint64_t *b = m_black.data() + std::size_t(y) * m_words;
    int w = x >> 6;
    // The words that hold pixels before the limit.
    const int words = std::min(m_words, (limit + 63) >> 6);
    std::uint64_t word = ~b[w] & (~0ull << (x & 63));
    while (!word) {
        if (++w >= words)
            return limit;
        word = ~b[w];
    }
    return std::min(w * 64 + lowestBit(word), limit);
}

LESSON_ALWAYS_INLINE int MarkFrame::prevClosed(int y, int x) const
{
    if (x <= 0)
        return -1;
    const std::uint64_t *b = m_black.data() + std::size_t(y) * m_words;
    const int last = x - 1;
    int w = last >> 6;
    const int bit = last & 63;
    std::uint64_t word = b[w] & (~0ull >> (63 - bit));
    while (!word) {
        if (--w < 0)
            return -1;
        word = b[w];
    }
    return w * 64 + highestBit(word);
}
bool MarkFrame::meets(const Shape &sh, const Window &w)
{
    auto sp = std::lower_bound(sh.spans.begin(), sh.spans.end(), w.top,
                               [](const Span &a, int y) { return a.y < y; });
    for (; sp != sh.spans.end() && sp->y <= w.bottom; ++sp)
        if (sp->x2 >= w.left && sp->x1 <= w.right)
            return true;
    return false;
}

void MarkFrame::gatherInputs(const Window &w)
{
    m_inputs.clear();
    m_inputOps.clear();
    for (int i : m_live) {
        const Op &op = m_ops[std::size_t(i)];
        const Shape &sh = m_shapes[std::size_t(op.shape)];
        if (sh.right < w.left || sh.left > w.right || sh.bottom < w.top || sh.top > w.bottom)
            continue;
        // A long side's box meets most windows while its pixels pass them by: only an outline
        // with pixels inside the window changes the mask there.
        if (!meets(sh, w))
            continue;
        m_inputs.push_back({sh.id, op.colour == BlackPixel});
        m_inputOps.push_back(i);
    }
}

void MarkFrame::buildMask(const Window &w)
{
    // White inside the window, walled off beside it, so a search along a row never leaves it;
    // whatever lies elsewhere in the mask is left from other fills and never read.
    for (int y = w.top; y <= w.bottom; ++y) {
        setBits(m_black.data(), y, w.left, w.right, false);
        std::uint64_t *row = m_black.data() + std::size_t(y) * m_words;
        if (w.left > 0)
            row[(w.left - 1) >> 6] |= 1ull << ((w.left - 1) & 63);
        if (w.right < m_width - 1)
            row[(w.right + 1) >> 6] |= 1ull << ((w.right + 1) & 63);
    }
    // Each pixel ends as the last outline over it left it.
    for (int i : m_inputOps) {
        const Op &op = m_ops[std::size_t(i)];
        const Shape &sh = m_shapes[std::size_t(op.shape)];
        const bool black = op.colour == BlackPixel;
        auto sp = std::lower_bound(sh.spans.begin(), sh.spans.end(), w.top,
                                   [](const Span &a, int y) { return a.y < y; });
        for (; sp != sh.spans.end() && sp->y <= w.bottom; ++sp) {
            const int x1 = std::max(sp->x1, w.left), x2 = std::min(sp->x2, w.right);
            if (x1 <= x2)
                setBits(m_black.data(), sp->y, x1, x2, black);
        }
    }
}

bool MarkFrame::fillIn(const Window &w, int x, int y)
{
    // The fill's spans go to m_fillSpans; false if they reach an edge of the window that is not
    // the image's, where the region may go on.
    const std::size_t first = m_fillSpans.size();
    if (closed(y, x))
        return true;
    // A seed knows the span it came from in the row behind it: that span is taken, so only
    // the parts of the seed's span beyond it need a look back into that row.
    struct Seed
    {
        int x, y, dir, fromL, fromR; // fromL > fromR: nothing taken behind
    };
    thread_local std::vector<Seed> stack;
    stack.clear();
    stack.push_back({x, y, 1, 1, 0});
    auto seedRow = [&](int ny, int from, int to, int dir, int l, int r) {
        // Every open run of row ny that touches [from, to] joins the region.
        if (ny < w.top || ny > w.bottom || from > to)
            return;
        int at = nextOpen(ny, from, to + 1);
        while (at <= to) {
            stack.push_back({at, ny, dir, l, r});
            at = nextOpen(ny, nextClosed(ny, at, to + 1), to + 1);
        }
    };
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (closed(s.y, s.x))
            continue;
        const int l = prevClosed(s.y, s.x) + 1;
        const int r = nextClosed(s.y, s.x, m_width) - 1;
        // The mask is this fill's own: what it has taken counts as closed from now on.
        setBits(m_black.data(), s.y, l, r, true);
        m_fillSpans.push_back({s.y, l, r});
        seedRow(s.y + s.dir, l, r, s.dir, l, r);
        if (s.fromL > s.fromR) {
            seedRow(s.y - s.dir, l, r, -s.dir, l, r);
        } else {
            seedRow(s.y - s.dir, l, std::min(r, s.fromL - 1), -s.dir, l, r);
            seedRow(s.y - s.dir, std::max(l, s.fromR + 1), r, -s.dir, l, r);
        }
    }
    bool inside = true;
    for (std::size_t i = first; i < m_fillSpans.size(); ++i) {
        const Span &sp = m_fillSpans[i];
        if ((sp.x1 == w.left && w.left > 0) || (sp.x2 == w.right && w.right < m_width - 1)
            || (sp.y == w.top && w.top > 0) || (sp.y == w.bottom && w.bottom < m_height - 1))
            inside = false;
    }
    return inside;
}

void MarkFrame::runFill(Op &op, FillMemo &memo, bool remembered)
{
    op.firstSpan = int(m_fillSpans.size());
    const int x = op.x, y = op.y;
    const Window whole {0, 0, m_width - 1, m_height - 1};
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        memo = FillMemo();
        memo.x = x;
        memo.y = y;
        op.spanCount = 0;
        return;
    }
    // A fill moves little from one frame to the next: around where it lay, with room to grow.
    constexpr int Room = 8;
    Window w = whole;
    if (remembered) {
        Window box = memo.bounds;
        if (box.right < box.left)
            box = {x, y, x, y};
        w = {std::max(std::min(box.left, x) - Room, 0), std::max(std::min(box.top, y) - Room, 0),
             std::min(std::max(box.right, x) + Room, m_width - 1),
             std::min(std::max(box.bottom, y) + Room, m_height - 1)};
    }
    gatherInputs(w);
    if (remembered && memo.x == x && memo.y == y && memo.window == w && memo.inputs == m_inputs) {
        // The same outlines inside the window it stayed in: the same region.
        m_fillSpans.insert(m_fillSpans.end(), memo.spans.begin(), memo.spans.end());
        op.spanCount = int(memo.spans.size());
        return;
    }
    buildMask(w);
    if (!fillIn(w, x, y)) {
        m_fillSpans.resize(std::size_t(op.firstSpan));
        w = whole;
        gatherInputs(w);
        buildMask(w);
        fillIn(w, x, y);
    }
    op.spanCount = int(m_fillSpans.size()) - op.firstSpan;
    memo.x = x;
    memo.y = y;
    memo.window = w;
    memo.inputs = m_inputs;
    memo.spans.assign(m_fillSpans.begin() + op.firstSpan, m_fillSpans.end());
    memo.bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Span &sp : memo.spans) {
        memo.bounds.left = std::min(memo.bounds.left, sp.x1);
        memo.bounds.right = std::max(memo.bounds.right, sp.x2);
        memo.bounds.top = std::min(memo.bounds.top, sp.y);
        memo.bounds.bottom = std::max(memo.bounds.bottom, sp.y);
    }
    if (memo.spans.empty())
        memo.bounds = {0, 0, -1, -1};
}
