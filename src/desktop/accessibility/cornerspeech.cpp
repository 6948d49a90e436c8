#include "desktop/accessibility/cornerspeech.h"

#include "desktop/accessibility/accessibleevents.h"
#include "desktop/canvas/canvas.h"
#include "desktop/accessibility/canvasaccessible.h"

#include <QAccessible>

#include <algorithm>

CornerSpeech::CornerSpeech(Canvas *canvas) : m_canvas(canvas)
{
    m_later.setSingleShot(true);
    QObject::connect(&m_later, &QTimer::timeout, canvas, [this] { tell(); });
}

void CornerSpeech::changed(int corner, bool angle, bool place)
{
    if (corner >= int(m_angle.size())) {
        m_angle.resize(corner + 1, false);
        m_place.resize(corner + 1, false);
    }
    m_angle[corner] = m_angle[corner] || angle;
    m_place[corner] = m_place[corner] || place;
}

bool CornerSpeech::waiting() const
{
    return std::find(m_angle.begin(), m_angle.end(), true) != m_angle.end()
        || std::find(m_place.begin(), m_place.end(), true) != m_place.end();
}

void CornerSpeech::speak()
{
    if (!waiting())
        return;
    const qint64 since = m_sinceTold.isValid() ? m_sinceTold.elapsed() : GapMs;
    if (since >= GapMs) {
        tell();
        return;
    }
    if (!m_later.isActive())
        m_later.start(int(GapMs - since));
}

void CornerSpeech::settle()
{
    if (waiting())
        tell();
}

void CornerSpeech::tell()
{
    m_later.stop();
    for (int i = 0; i < int(m_angle.size()); ++i) {
        const bool angle = m_angle[i], place = m_place[i];
        m_angle[i] = m_place[i] = false;
        QAccessibleInterface *corner = CanvasAccessible::cornerInterface(m_canvas, i);
        if (!corner || (!angle && !place))
            continue;
        // The angle is part of the name; the place is the description.
        if (angle) {
            QAccessibleEvent named(corner, QAccessible::NameChanged);
            RaiseAccessibleEvent(named);
            // Screen readers speak a focused object again when its value changes.
            if (QAccessibleValueInterface *value = corner->valueInterface()) {
                QAccessibleValueChangeEvent changed(corner, value->currentValue());
                RaiseAccessibleEvent(changed);
            }
        }
        if (place) {
            QAccessibleEvent described(corner, QAccessible::DescriptionChanged);
            RaiseAccessibleEvent(described);
        }
    }
    m_sinceTold.restart();
}
