#include "core/canvas/markframe.h"

#include "core/canvas/floodfill.h"
#include "core/canvas/raster.h"
#include "core/canvas/rasterwalk.h"

#include <algorithm>
#include <climits>
#include <cstring>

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

constexpr QRgb Opaque = 0xff000000u;
constexpr QRgb BlackPixel = Opaque;
constexpr QRgb WhitePixel = 0xffffffffu;

// Gathers changed pixel runs, row by row, into rectangles that stay narrow: a run joins the
// rectangle it touches in the row above unless that would widen it by more than a little, so a
// moving slanted edge becomes a chain of small boxes instead of its bounding box. A steep edge
// changes a pixel only every few rows, so a box may reach over a few unchanged rows.
class RectGatherer
{
public:
    static constexpr int Slack = 16;
    static constexpr int RowGap = 8;

    explicit RectGatherer(const std::function<void(const QRect &)> &report) : m_report(report) { }
    ~RectGatherer()
    {
        for (const Box &b : m_open)
            reportBox(b);
    }
    void run(int y, int x1, int x2)
    {
        for (Box &b : m_open) {
            if (b.bottom < y - RowGap)
                continue;
            if (x1 > b.right + 1 || x2 < b.left - 1)
                continue;
            // Wider than its widest run by more than the slack, a box covers mostly pixels
            // that did not change.
            const int left = std::min(b.left, x1), right = std::max(b.right, x2);
            const int widest = std::max(b.widest, x2 - x1 + 1);
            if (right - left + 1 > widest + Slack)
                continue;
            b.left = left;
            b.right = right;
            b.bottom = y;
            b.widest = widest;
            return;
        }
        m_open.push_back({x1, x2, y, y, x2 - x1 + 1});
    }
    void row(int y)
    {
        // Boxes that did not reach the row above are finished.
        auto done = std::remove_if(m_open.begin(), m_open.end(), [&](const Box &b) {
            if (b.bottom >= y - RowGap)
                return false;
            reportBox(b);
            return true;
        });
        m_open.erase(done, m_open.end());
    }

private:
    struct Box
    {
        int left, right, top, bottom;
        int widest; // the widest run it holds
    };
    void reportBox(const Box &b)
    {
        m_report(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
    }
    const std::function<void(const QRect &)> &m_report;
    std::vector<Box> m_open;
};

} // namespace

MarkFrame::MarkFrame(int width, int height)
    : m_width(width), m_height(height), m_words((width + 63) / 64),
      m_black(std::size_t(m_words) * height)
{
    m_shown.start.assign(std::size_t(height) + 1, 0);
    // The bits past the right edge count as black, so no open run ever reaches them.
    if (m_width % 64) {
        const std::uint64_t pad = ~0ull << (m_width % 64);
        for (int y = 0; y < m_height; ++y)
            m_black[std::size_t(y) * m_words + m_words - 1] = pad;
    }
    restart();
}

void MarkFrame::restart()
{
    m_ops.clear();
    // Outlines are kept while the last two frames use them: most of them do not move.
    ++m_generation;
    for (const Op &op : m_settledOps)
        if (op.kind != Fill)
            m_shapes[std::size_t(op.shape)].used = m_generation;
    std::vector<int> moved(m_shapes.size(), -1);
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        if (m_shapes[i].used + 1 < m_generation)
            continue;
        moved[i] = int(n);
        if (n != i)
            m_shapes[n] = std::move(m_shapes[i]);
        ++n;
    }
    m_shapes.resize(n);
    for (Op &op : m_settledOps)
        if (op.kind != Fill)
            op.shape = moved[std::size_t(op.shape)];
    m_dirty = true;
}

void MarkFrame::forgetShown()
{
    m_settledValid = false;
    m_shown.items.clear();
    std::fill(m_shown.start.begin(), m_shown.start.end(), 0);
}

LESSON_ALWAYS_INLINE void MarkFrame::setBits(std::uint64_t *mask, int y, int x1, int x2, bool on)
{
    std::uint64_t *row = mask + std::size_t(y) * m_words;
    const int w1 = x1 >> 6, w2 = x2 >> 6;
    const std::uint64_t first = ~0ull << (x1 & 63);
    const std::uint64_t last = (x2 & 63) == 63 ? ~0ull : (1ull << ((x2 & 63) + 1)) - 1;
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
    std::uint64_t word = b[w] & (~0ull << (x & 63));
    while (!word) {
        if (++w >= m_words || w * 64 >= limit)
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
    std::uint64_t word = ~b[w] & (~0ull << (x & 63));
    while (!word) {
        if (++w >= m_words || w * 64 >= limit)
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
    std::uint64_t word = b[w] & (bit == 63 ? ~0ull : (1ull << (bit + 1)) - 1);
    while (!word) {
        if (--w < 0)
            return -1;
        word = b[w];
    }
    return w * 64 + highestBit(word);
}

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

void MarkFrame::drawShape(Kind kind, double a, double b, double c, double d, double e, QRgb colour)
{
    double key[5] = {a, b, c, d, e};
    const int index = shape(kind, key);
    // An earlier outline with the same pixels can no longer show anywhere.
    for (Op &o : m_ops) {
        if (o.kind != Fill && o.shape == index && !o.superseded) {
            o.superseded = true;
            break; // at most one earlier copy is still live
        }
    }
    Op op {kind, colour | Opaque};
    op.shape = index;
    m_ops.push_back(op);
    m_dirty = true;
}

bool MarkFrame::line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     QRgb colour)
{
    drawShape(Line, double(x0), double(y0), double(x1), double(y1), 1, colour);
    return true;
}

bool MarkFrame::thickLine(double x0, double y0, double x1, double y1, int thickness, QRgb colour)
{
    drawShape(ThickLine, x0, y0, x1, y1, std::max(thickness, 1), colour);
    return true;
}

bool MarkFrame::ring(double cx, double cy, double radius, int thickness, QRgb colour)
{
    if (!(radius <= 2.0 * (m_width + m_height)))
        return false;
    drawShape(Ring, cx, cy, radius, 0, std::max(thickness, 1), colour);
    return true;
}

bool MarkFrame::circle(std::int64_t cx, std::int64_t cy, std::int64_t radius, QRgb colour)
{
    // The row tables are as tall as the circle; beyond the image's size a circle is not worth
    // modelling.
    if (radius > 2 * std::int64_t(m_width + m_height))
        return false;
    drawShape(Circle, double(cx), double(cy), double(radius), 0, 1, colour);
    return true;
}

bool MarkFrame::fill(int x, int y, QRgb border, QRgb colour)
{
    // Only fills bounded by black are modelled, and a black fill would change the mask.
    if ((border | Opaque) != BlackPixel || (colour | Opaque) == BlackPixel)
        return false;
    Op op {Fill, colour | Opaque};
    op.x = x;
    op.y = y;
    m_ops.push_back(op);
    m_dirty = true;
    return true;
}

bool MarkFrame::blackAt(int x, int y) const
{
    for (auto op = m_ops.rbegin(); op != m_ops.rend(); ++op) {
        if (op->kind == Fill || op->superseded)
            continue;
        const Shape &sh = m_shapes[std::size_t(op->shape)];
        if (y < sh.top || y > sh.bottom || x < sh.left || x > sh.right)
            continue;
        auto sp = std::lower_bound(sh.spans.begin(), sh.spans.end(), y,
                                   [](const Span &a, int row) { return a.y < row; });
        for (; sp != sh.spans.end() && sp->y == y; ++sp)
            if (sp->x1 <= x && x <= sp->x2)
                return op->colour == BlackPixel;
    }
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

void MarkFrame::simulate()
{
    // Each fill sees, at its turn, every outline drawn before it that no later one has drawn
    // over again: the same outline drawn twice leaves its pixels as the second drawing did.
    m_fillSpans.clear();
    m_live.clear();
    std::size_t fills = 0;
    for (std::size_t i = 0; i < m_ops.size(); ++i) {
        Op &op = m_ops[i];
        if (op.kind != Fill) {
            for (auto it = m_live.begin(); it != m_live.end(); ++it) {
                if (m_ops[std::size_t(*it)].shape == op.shape) {
                    m_live.erase(it);
                    break;
                }
            }
            m_live.push_back(int(i));
            continue;
        }
        const bool remembered = fills < m_memos.size();
        if (!remembered)
            m_memos.emplace_back();
        runFill(op, m_memos[fills], remembered);
        ++fills;
    }
    m_memos.resize(fills);
}

bool MarkFrame::sameAsSettled() const
{
    // The same operations on the same pixels give the same picture: a step that moves
    // nothing visible (a corner far off the canvas) costs a comparison.
    if (m_ops.size() != m_settledOps.size())
        return false;
    for (std::size_t i = 0; i < m_ops.size(); ++i) {
        const Op &a = m_ops[i], &b = m_settledOps[i];
        if (a.kind != b.kind || a.colour != b.colour || a.superseded != b.superseded)
            return false;
        if (a.kind == Fill) {
            if (a.x != b.x || a.y != b.y)
                return false;
            continue;
        }
        if (a.shape != b.shape
            && m_shapes[std::size_t(a.shape)].spans != m_shapes[std::size_t(b.shape)].spans)
            return false;
    }
    return true;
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
    each([&](const Span &sp, QRgb, int) { ++start[sp.y + 1]; });
    for (int y = 0; y < m_height; ++y)
        start[y + 1] += start[y];
    rows.items.resize(std::size_t(start[m_height]));
    m_cursor.assign(rows.start.begin(), rows.start.end() - 1);
    int *at = m_cursor.data();
    Item *items = rows.items.data();
    each([&](const Span &sp, QRgb colour, int op) {
        items[at[sp.y]++] = {sp.x1, sp.x2, colour, op};
    });
}

void MarkFrame::settle(QImage &image, const std::function<void(const QRect &)> &changed)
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

    auto *bits = reinterpret_cast<std::uint32_t *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    RectGatherer rects(changed);
    std::vector<std::pair<int, int>> &ranges = m_ranges;
    std::vector<std::uint32_t> &buffer = m_buffer;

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
        std::uint32_t *row = bits + y * stride;
        const Item *rowEnd = m_next.items.data() + m_next.start[std::size_t(y) + 1];
        std::size_t i = 0;
        while (i < ranges.size()) {
            const int l = ranges[i].first;
            int r = ranges[i].second;
            for (++i; i < ranges.size() && ranges[i].first <= r + 1; ++i)
                r = std::max(r, ranges[i].second);
            // The new picture over [l, r]: white, then every item of the row in order.
            buffer.assign(std::size_t(r - l + 1), WhitePixel);
            for (const Item *it = rowItems; it < rowEnd; ++it) {
                const int a = std::max(it->x1, l), b = std::min(it->x2, r);
                for (int x = a; x <= b; ++x)
                    buffer[std::size_t(x - l)] = it->colour;
            }
            int runStart = -1;
            for (int x = l; x <= r + 1; ++x) {
                const bool differs = x <= r && row[x] != buffer[std::size_t(x - l)];
                if (differs) {
                    row[x] = buffer[std::size_t(x - l)];
                    if (runStart < 0)
                        runStart = x;
                } else if (runStart >= 0) {
                    rects.run(y, runStart, x - 1);
                    runStart = -1;
                }
            }
        }
    }
    std::swap(m_shown, m_next);
    m_settledOps = m_ops;
    m_settledValid = true;
}

QImage MarkFrame::reference() const
{
    QImage image(m_width, m_height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const Op &op : m_ops) {
        const Shape *sh = op.kind == Fill ? nullptr : &m_shapes[std::size_t(op.shape)];
        auto i64 = [](double v) { return static_cast<std::int64_t>(v); };
        switch (op.kind) {
        case Line:
            RasterLine(image, i64(sh->key[0]), i64(sh->key[1]), i64(sh->key[2]), i64(sh->key[3]),
                       op.colour);
            break;
        case Circle:
            RasterCircle(image, i64(sh->key[0]), i64(sh->key[1]), i64(sh->key[2]), op.colour);
            break;
        case ThickLine:
            RasterThickLine(image, sh->key[0], sh->key[1], sh->key[2], sh->key[3], int(sh->key[4]),
                            op.colour);
            break;
        case Ring:
            RasterRing(image, sh->key[0], sh->key[1], sh->key[2], int(sh->key[4]), op.colour);
            break;
        case Fill:
            FloodFill(image, op.x, op.y, BlackPixel, op.colour);
            break;
        }
    }
    return image;
}
