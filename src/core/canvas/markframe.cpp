#include "core/canvas/markframe.h"

#include "core/canvas/floodfill.h"
#include "core/canvas/raster.h"

#include <algorithm>
#include <climits>

// The frame's operations and what they leave: the list of outlines and fills since the last
// restart, which pixels end black, and the same drawing on plain pixels to compare against.
// The outlines' spans are in markframeshapes.cpp, the fills in markframefill.cpp, the picture
// put together and written in markframecompose.cpp.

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
void MarkFrame::drawShape(Kind kind, double a, double b, double c, double d, double e, Rgb colour)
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

bool MarkFrame::line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgb colour)
{
    drawShape(Line, double(x0), double(y0), double(x1), double(y1), 1, colour);
    return true;
}

bool MarkFrame::thickLine(double x0, double y0, double x1, double y1, int thickness, Rgb colour)
{
    drawShape(ThickLine, x0, y0, x1, y1, std::max(thickness, 1), colour);
    return true;
}

bool MarkFrame::ring(double cx, double cy, double radius, int thickness, Rgb colour)
{
    if (!(radius <= 2.0 * (m_width + m_height)))
        return false;
    drawShape(Ring, cx, cy, radius, 0, std::max(thickness, 1), colour);
    return true;
}

bool MarkFrame::circle(std::int64_t cx, std::int64_t cy, std::int64_t radius, Rgb colour)
{
    // The row tables are as tall as the circle; beyond the image's size a circle is not worth
    // modelling.
    if (radius > 2 * std::int64_t(m_width + m_height))
        return false;
    drawShape(Circle, double(cx), double(cy), double(radius), 0, 1, colour);
    return true;
}

bool MarkFrame::fill(int x, int y, Rgb border, Rgb colour)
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
PixelImage MarkFrame::reference() const
{
    PixelImage image(m_width, m_height);
    image.fill(WhitePixel);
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
