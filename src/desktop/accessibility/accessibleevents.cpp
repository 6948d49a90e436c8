#include "desktop/accessibility/accessibleevents.h"

#include <QAccessible>

namespace {

std::function<void(QAccessibleEvent &)> &listener()
{
    static std::function<void(QAccessibleEvent &)> l;
    return l;
}

} // namespace

void RaiseAccessibleEvent(QAccessibleEvent &event)
{
    if (listener())
        listener()(event);
    QAccessible::updateAccessibility(&event);
}

void SetAccessibleEventListener(std::function<void(QAccessibleEvent &)> l)
{
    listener() = std::move(l);
}
