#include "core/speech/cornerpacing.h"

#include <algorithm>

void CornerPacing::changed(int corner, bool angle, bool place)
{
    if (corner < 0)
        return;
    if (corner >= int(m_angle.size())) {
        m_angle.resize(corner + 1, false);
        m_place.resize(corner + 1, false);
    }
    m_angle[corner] = m_angle[corner] || angle;
    m_place[corner] = m_place[corner] || place;
}

bool CornerPacing::waiting() const
{
    return std::find(m_angle.begin(), m_angle.end(), true) != m_angle.end()
        || std::find(m_place.begin(), m_place.end(), true) != m_place.end();
}

CornerPacing::Step CornerPacing::speak(std::int64_t now)
{
    if (!waiting())
        return {};
    // A clock that went back (or the first message) counts as a gap that has passed.
    const std::int64_t since = m_told && now >= m_toldAt ? now - m_toldAt : GapMs;
    if (since >= GapMs)
        return tell(now);
    Step step;
    if (!m_waitAsked) {
        m_waitAsked = true;
        step.waitMs = GapMs - since;
    }
    return step;
}

CornerPacing::Step CornerPacing::settle(std::int64_t now)
{
    return waiting() ? tell(now) : Step {};
}

CornerPacing::Step CornerPacing::due(std::int64_t now)
{
    m_waitAsked = false;
    return waiting() ? tell(now) : Step {};
}

CornerPacing::Step CornerPacing::tell(std::int64_t now)
{
    Step step;
    for (int i = 0; i < int(m_angle.size()); ++i) {
        if (m_angle[i] || m_place[i])
            step.tell.push_back({i, bool(m_angle[i]), bool(m_place[i])});
        m_angle[i] = m_place[i] = false;
    }
    m_told = true;
    m_toldAt = now;
    m_waitAsked = false;
    return step;
}
