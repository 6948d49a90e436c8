#include "desktop/canvas/repaintareas.h"

#include "core/base/boxjoin.h"
#include "desktop/bridge/coreqt.h"

namespace {

// Joining two boxes may cost at most this many pixels that neither asked for: each rectangle
// costs the painter a clip against the whole region, worth about a thousand pixels' copying.
constexpr long long Waste = 1024;

} // namespace

void RepaintAreas::add(const QRect &r)
{
    if (r.isEmpty())
        return;
    Rect box = fromQt(r);
    // A join can make the box reach others; keep joining until none is close enough.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            Rect both;
            if (!JoinsNear(box, fromQt(m_rects[i]), Waste, both))
                continue;
            box = both;
            m_rects[i] = m_rects.back();
            m_rects.pop_back();
            again = true;
            break;
        }
    }
    m_rects.push_back(toQt(box));
}

QRegion RepaintAreas::region() const
{
    // The boxes may overlap, so they are added one by one (setRects wants them banded).
    QRegion region;
    for (const QRect &r : m_rects)
        region += r;
    return region;
}
