#include "desktop/accessibility/cornerspeech.h"

#include "desktop/accessibility/accessibleevents.h"
#include "desktop/accessibility/canvasaccessible.h"
#include "desktop/canvas/canvas.h"

#include <QAccessible>

CornerSpeech::CornerSpeech(Canvas *canvas) : m_canvas(canvas)
{
    m_clock.start();
    m_later.setSingleShot(true);
    QObject::connect(&m_later, &QTimer::timeout, canvas,
                     [this] { follow(m_pacing.due(m_clock.elapsed())); });
}

void CornerSpeech::speak()
{
    follow(m_pacing.speak(m_clock.elapsed()));
}

void CornerSpeech::settle()
{
    follow(m_pacing.settle(m_clock.elapsed()));
}

void CornerSpeech::follow(const CornerPacing::Step &step)
{
    if (!step.tell.empty())
        m_later.stop();
    if (step.waitMs >= 0 && !m_later.isActive())
        m_later.start(int(step.waitMs));
    for (const CornerNews &news : step.tell) {
        QAccessibleInterface *corner = CanvasAccessible::cornerInterface(m_canvas, news.corner);
        if (!corner)
            continue;
        // The angle is part of the name; the place is the description.
        if (news.angle) {
            QAccessibleEvent named(corner, QAccessible::NameChanged);
            RaiseAccessibleEvent(named);
            // Screen readers speak a focused object again when its value changes.
            if (QAccessibleValueInterface *value = corner->valueInterface()) {
                QAccessibleValueChangeEvent changed(corner, value->currentValue());
                RaiseAccessibleEvent(changed);
            }
        }
        if (news.place) {
            QAccessibleEvent described(corner, QAccessible::DescriptionChanged);
            RaiseAccessibleEvent(described);
        }
    }
}
