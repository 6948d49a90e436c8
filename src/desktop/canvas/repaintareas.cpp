#include "desktop/canvas/repaintareas.h"

#include <algorithm>

namespace {

// Joining two boxes may cost at most this many pixels that neither asked for: each rectangle
// costs the painter a clip against the whole region, worth about a thousand pixels' copying.
constexpr long long Waste = 1024;

} // namespace

void RepaintAreas::add(const QRect &r)
{
    if (r.isEmpty())
        return;
    int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    // A join can make the box reach others; keep joining until none is close enough.
    for (bool again = true; again;) {
        again = false;
        const long long own = (long long)(rt - l + 1) * (b - t + 1);
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            const QRect &e = m_rects[i];
            const int ul = std::min(l, e.left()), ut = std::min(t, e.top());
            const int ur = std::max(rt, e.right()), ub = std::max(b, e.bottom());
            const long long joined = (long long)(ur - ul + 1) * (ub - ut + 1);
            if (joined > own + (long long)(e.width()) * e.height() + Waste)
                continue;
            l = ul, t = ut, rt = ur, b = ub;
            m_rects[i] = m_rects.back();
            m_rects.pop_back();
            again = true;
            break;
        }
    }
    m_rects.push_back(QRect(QPoint(l, t), QPoint(rt, b)));
}

QRegion RepaintAreas::region() const
{
    // The boxes may overlap, so they are added one by one (setRects wants them banded).
    QRegion region;
    for (const QRect &r : m_rects)
        region += r;
    return region;
}
