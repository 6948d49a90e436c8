#include "desktop/accessibility/accessiblerect.h"

#include <QScreen>
#include <QWidget>

QRect AccessibleScreenRect(const QRect &global, const QWidget *on)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    const QScreen *screen = on ? on->screen() : nullptr;
    const double ratio = screen ? screen->devicePixelRatio() : 1;
    if (ratio == 1 || global.isNull())
        return global;
    // The toolkit keeps a screen's origin in the screen's pixels and scales what lies on it.
    const QPointF origin = screen->geometry().topLeft();
    const QPointF topLeft = (QPointF(global.topLeft()) - origin) * ratio + origin;
    const QPointF bottomRight
        = (QPointF(global.topLeft() + QPoint(global.width(), global.height())) - origin) * ratio
        + origin;
    return QRectF(topLeft, bottomRight).toAlignedRect();
#else
    Q_UNUSED(on);
    return global; // the bridge maps them itself
#endif
}
