#pragma once

// Listens to what the window tells the accessibility bus: every event the lesson raises,
// kept as its type and the name of the object it is about.

#include "desktop/accessibility/accessibleevents.h"

#include <QAccessible>
#include <QString>

#include <vector>

struct HeardEvent
{
    QAccessible::Event type;
    QString name;
    QAccessible::State changed; // for state changes
};

class AccessibilityProbe
{
public:
    AccessibilityProbe()
    {
        heard().clear();
        SetAccessibleEventListener([](QAccessibleEvent &e) { record(&e); });
    }
    ~AccessibilityProbe() { SetAccessibleEventListener(nullptr); }

    static std::vector<HeardEvent> &heard()
    {
        static std::vector<HeardEvent> events;
        return events;
    }
    // Events about the object of that name; a corner is found by its name alone, without the
    // angle its name carries ("頂点Ｂ" finds "頂点Ｂ 100度").
    static int count(QAccessible::Event type, const QString &name)
    {
        int n = 0;
        for (const HeardEvent &e : heard())
            n += e.type == type && (e.name == name || e.name.startsWith(name + u' '));
        return n;
    }
    static void clear() { heard().clear(); }

private:
    static void record(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        HeardEvent e {event->type(), iface ? iface->text(QAccessible::Name) : QString(), {}};
        if (event->type() == QAccessible::StateChanged)
            e.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        heard().push_back(e);
    }
};
