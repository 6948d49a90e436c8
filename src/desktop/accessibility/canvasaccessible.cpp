#include "desktop/accessibility/canvasaccessible.h"

#include "desktop/accessibility/accessibleevents.h"
#include "desktop/accessibility/accessiblerect.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/canvas/canvas.h"

#include <QWindow>

#include <cmath>

namespace {

// The reach of a corner on the screen: a small square around the vertex.
constexpr int CornerReach = 8;

QAccessibleInterface *canvasFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Canvas") && object && object->isWidgetType())
        return new CanvasAccessible(static_cast<Canvas *>(object));
    return nullptr;
}

} // namespace

void InstallCanvasAccessible()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(canvasFactory);
        installed = true;
    }
}

CanvasAccessible::CanvasAccessible(Canvas *canvas) : QAccessibleWidget(canvas, QAccessible::Canvas)
{
}

CanvasAccessible::~CanvasAccessible()
{
    for (QAccessible::Id id : m_children)
        QAccessible::deleteAccessibleInterface(id);
}

Canvas *CanvasAccessible::canvas() const
{
    return static_cast<Canvas *>(widget());
}

int CanvasAccessible::childCount() const
{
    const CanvasCorners *corners = canvas()->corners();
    return corners ? corners->count() : 0;
}

QAccessibleInterface *CanvasAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (int(m_children.size()) <= index)
        m_children.resize(index + 1, 0);
    QAccessibleInterface *iface
        = m_children[index] ? QAccessible::accessibleInterface(m_children[index]) : nullptr;
    if (!iface) {
        const bool told = !canvas()->corners()->corner(index).valueText.isEmpty();
        iface = new CornerAccessible(canvas(), index, told);
        m_children[index] = QAccessible::registerAccessibleInterface(iface);
    }
    return iface;
}

int CanvasAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < int(m_children.size()); ++i) {
        if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *CanvasAccessible::childAt(int x, int y) const
{
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface *c = child(i);
        if (c && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

QRect CanvasAccessible::rect() const
{
    return AccessibleScreenRect(QAccessibleWidget::rect(), widget());
}

QAccessibleInterface *CanvasAccessible::focusChild() const
{
    const CanvasCorners *corners = canvas()->corners();
    if (!corners || !canvas()->hasFocus())
        return nullptr;
    return child(corners->selected());
}

void CanvasAccessible::renewCorner(Canvas *canvas, int i)
{
    auto *self = static_cast<CanvasAccessible *>(QAccessible::queryAccessibleInterface(canvas));
    if (!self || i < 0 || i >= int(self->m_children.size()) || !self->m_children[i])
        return;
    auto *old
        = static_cast<CornerAccessible *>(QAccessible::accessibleInterface(self->m_children[i]));
    const bool told = !canvas->corners()->corner(i).valueText.isEmpty();
    if (!old || old->angleTold() == told)
        return;
    QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
    RaiseAccessibleEvent(gone);
    old->retire();
    QAccessible::deleteAccessibleInterface(self->m_children[i]);
    self->m_children[i] = 0;
    QAccessibleEvent born(self->child(i), QAccessible::ObjectCreated);
    RaiseAccessibleEvent(born);
}

QString CanvasAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    const CanvasCorners *corners = canvas()->corners();
    if (t != QAccessible::Description || !corners || corners->summary().isEmpty())
        return own;
    return corners->summary() + own;
}

QAccessibleInterface *CanvasAccessible::cornerInterface(Canvas *canvas, int i)
{
    if (i < 0)
        return nullptr;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(canvas);
    return iface ? iface->child(i) : nullptr;
}

bool CornerAccessible::isValid() const
{
    return !m_retired && m_canvas && m_canvas->corners() && m_index < m_canvas->corners()->count();
}

QWindow *CornerAccessible::window() const
{
    return m_canvas ? m_canvas->window()->windowHandle() : nullptr;
}

QAccessibleInterface *CornerAccessible::parent() const
{
    return m_canvas ? QAccessible::queryAccessibleInterface(m_canvas.data()) : nullptr;
}

QString CornerAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    const CanvasCorner c = m_canvas->corners()->corner(m_index);
    switch (t) {
    case QAccessible::Name:
        return c.valueText.isEmpty() ? c.name : c.name + u' ' + c.valueText;
    case QAccessible::Value:
        return c.valueText;
    case QAccessible::Description:
        return QStringLiteral("x %1、y %2")
            .arg(std::lround(c.position.x()))
            .arg(std::lround(c.position.y()));
    default:
        return QString();
    }
}

QRect CornerAccessible::rect() const
{
    if (!isValid())
        return QRect();
    // The corner's box, laid out in canvas pixels, where the window shows it.
    const QPointF at = m_canvas->corners()->corner(m_index).position;
    const QPointF centre(std::lround(at.x()), std::lround(at.y()));
    const QPointF reach(CornerReach, CornerReach);
    const double s = m_canvas->layoutScale();
    const QRect shown
        = QRectF((centre - reach) * s, (centre + reach + QPointF(1, 1)) * s).toAlignedRect();
    return AccessibleScreenRect(QRect(m_canvas->mapToGlobal(shown.topLeft()), shown.size()),
                                m_canvas);
}

QAccessible::State CornerAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    s.selectable = true;
    const bool chosen = m_canvas->corners()->selected() == m_index;
    s.selected = chosen;
    s.focused = chosen && m_canvas->hasFocus();
    if (!m_canvas->isVisible())
        s.invisible = true;
    else if (!QRect(QPoint(0, 0), toQt(m_canvas->drawing().size()))
                  .contains(m_canvas->corners()->corner(m_index).position.toPoint()))
        s.offscreen = true; // dragged past the canvas's edge
    return s;
}

void *CornerAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface && m_angleTold)
        return static_cast<QAccessibleValueInterface *>(this);
    return nullptr;
}

QVariant CornerAccessible::currentValue() const
{
    return isValid() ? m_canvas->corners()->corner(m_index).value : QVariant();
}
