#include "canvas/repaintareas.h"

namespace {

// Joining two boxes may cost at most this many pixels that neither asked for.
constexpr long long Waste = 256;

long long area(const QRect &r)
{
    return r.isEmpty() ? 0 : (long long)(r.width()) * r.height();
}

} // namespace

void RepaintAreas::add(const QRect &r)
{
    if (r.isEmpty())
        return;
    QRect joined = r;
    // A join can make the box reach others; keep joining until none is close enough.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            const QRect &e = m_rects[i];
            const QRect u = e | joined;
            if (area(u) > area(e) + area(joined) + Waste)
                continue;
            joined = u;
            m_rects[i] = m_rects.back();
            m_rects.pop_back();
            again = true;
            break;
        }
    }
    m_rects.push_back(joined);
}

QRegion RepaintAreas::region() const
{
    QRegion region;
    region.setRects(m_rects.data(), int(m_rects.size()));
    return region;
}
