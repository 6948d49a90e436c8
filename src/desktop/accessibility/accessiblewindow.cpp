#include "desktop/accessibility/accessiblewindow.h"

#include "desktop/accessibility/accessibleevents.h"
#include "desktop/accessibility/accessiblerect.h"
#include "desktop/accessibility/optionbuttonaccessible.h"
#include "desktop/accessibility/readoutaccessible.h"
#include "desktop/bridge/widgettable.h"
#include "desktop/canvas/canvas.h"
#include "desktop/window/form1.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <tuple>

const char SwitchesModeProperty[] = "switchesMode";

namespace {

QAccessibleInterface *lessonFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("Form1"))
        return new WindowAccessible(widget, static_cast<Form1 *>(widget)->widgets());
    // Every button of the lesson window; whether it switches a mode is asked when needed,
    // since a screen reader may look at it before its property is set.
    if (className == QLatin1String("QPushButton") && qobject_cast<Form1 *>(widget->parentWidget()))
        return new LessonButtonAccessible(static_cast<QPushButton *>(widget));
    // Labels, check boxes and option buttons of the window: those of a readout group report it
    // as parent; all report their places in the screen's pixels.
    if (qobject_cast<Form1 *>(widget->parentWidget())) {
        if (className == QLatin1String("QRadioButton"))
            return new OptionButtonAccessible(static_cast<QRadioButton *>(widget));
        if (className == QLatin1String("QLabel"))
            return new PanelLabelAccessible(static_cast<QLabel *>(widget));
        if (className == QLatin1String("QCheckBox"))
            return new PanelCheckBoxAccessible(static_cast<QCheckBox *>(widget));
    }
    return nullptr;
}

} // namespace

void InstallWindowAccessible()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(lessonFactory);
        installed = true;
    }
}

void NotifyModeSwitched(QPushButton *button)
{
    QAccessible::State changed;
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(button, changed);
    RaiseAccessibleEvent(event);
    // The canvas tells which tool is on.
    if (auto *form = qobject_cast<Form1 *>(button->parentWidget()); form && form->widgets().gamen)
        form->widgets().gamen->scheduleSync();
}

WindowAccessible::WindowAccessible(QWidget *window, const Widgets &controls)
    : QAccessibleWidget(window, QAccessible::Window), m_ui(controls)
{
}

WindowAccessible::~WindowAccessible()
{
    for (QAccessible::Id id : m_groups) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

std::vector<std::vector<QWidget *>> WindowAccessible::readoutGroups(const Widgets &ui)
{
    // A sum row: its title above, then the box, the sum and its degree sign.
    std::vector<std::vector<QWidget *>> groups = {
        {ui.Label9[0], ui.Check2[0], ui.Label5[8], ui.Label6[8]},
        {ui.Label9[1], ui.Check2[1], ui.Label5[7], ui.Label6[7]},
        {ui.Label9[2], ui.Check4, ui.Label5[9], ui.Label6[9]},
    };
    for (int r = 0; r < 7; ++r)
        groups.push_back({ui.Label3[r], ui.Label5[r], ui.Label6[r]});
    return groups;
}

std::vector<WindowAccessible::Entry> WindowAccessible::entries() const
{
    const auto groups = readoutGroups(m_ui);
    std::vector<QWidget *> grouped;
    for (const auto &g : groups)
        grouped.insert(grouped.end(), g.begin(), g.end());

    struct Keyed
    {
        std::tuple<int, int, int> key;
        Entry entry;
    };
    // Reading order: the tool row above the canvas, then the canvas, then the panel. The tool
    // row is read cluster by cluster (a tall control, a button or the title, starts one),
    // the upper line of small controls before the lower, left to right. The panel is read
    // row by row (a row by its bottom edge, so buttons of unequal height side by side stay
    // together), left to right within a row.
    const QRect canvas = m_ui.gamen ? m_ui.gamen->geometry() : QRect();
    const int band = canvas.top();
    std::vector<int> clusterStarts;
    for (QObject *o : widget()->children()) {
        if (o->isWidgetType()) {
            const QRect g = static_cast<QWidget *>(o)->geometry();
            if (g.top() < band && 2 * g.height() >= band)
                clusterStarts.push_back(g.left());
        }
    }
    auto keyOf = [&](QWidget *w) {
        const QRect g = w->geometry();
        if (g.top() < band) {
            const int cluster = int(std::count_if(clusterStarts.begin(), clusterStarts.end(),
                                                  [&g](int left) { return left <= g.left(); }));
            const bool tall = 2 * g.height() >= band;
            const int line = tall ? 0 : (2 * g.center().y() < band ? 1 : 2);
            return std::make_tuple(0, cluster * 4 + line, g.left());
        }
        if (g == canvas)
            return std::make_tuple(1, 0, 0);
        return std::make_tuple(2, g.bottom(), g.left());
    };
    std::vector<Keyed> keyed;
    for (QObject *o : widget()->children()) {
        if (!o->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(o);
        if (w->isWindow() || std::find(grouped.begin(), grouped.end(), w) != grouped.end())
            continue;
        keyed.push_back({keyOf(w), {w, -1}});
    }
    for (int g = 0; g < int(groups.size()); ++g) {
        if (groups[g].front())
            keyed.push_back({keyOf(groups[g].front()), {nullptr, g}});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    std::vector<Entry> out;
    out.reserve(keyed.size());
    for (const Keyed &k : keyed)
        out.push_back(k.entry);
    return out;
}

QAccessibleInterface *WindowAccessible::groupOf(const QWidget *member) const
{
    if (!m_ui.gamen)
        return nullptr;
    const auto groups = readoutGroups(m_ui);
    for (int g = 0; g < int(groups.size()); ++g) {
        if (std::find(groups[g].begin(), groups[g].end(), member) != groups[g].end())
            return groupInterface(g);
    }
    return nullptr;
}

QAccessibleInterface *WindowAccessible::groupInterface(int group) const
{
    if (int(m_groups.size()) <= group)
        m_groups.resize(group + 1, 0);
    QAccessibleInterface *iface
        = m_groups[group] ? QAccessible::accessibleInterface(m_groups[group]) : nullptr;
    if (!iface) {
        iface = new ReadoutGroupAccessible(widget(), m_ui, group);
        m_groups[group] = QAccessible::registerAccessibleInterface(iface);
    }
    return iface;
}

QRect WindowAccessible::rect() const
{
    return AccessibleScreenRect(QAccessibleWidget::rect(), widget());
}

int WindowAccessible::childCount() const
{
    // Before the canvas exists the window is still being built: its children as they come.
    if (!m_ui.gamen)
        return QAccessibleWidget::childCount();
    return int(entries().size());
}

QAccessibleInterface *WindowAccessible::child(int index) const
{
    if (!m_ui.gamen)
        return QAccessibleWidget::child(index);
    const auto all = entries();
    if (index < 0 || index >= int(all.size()))
        return nullptr;
    const Entry &e = all[index];
    return e.widget ? QAccessible::queryAccessibleInterface(e.widget) : groupInterface(e.group);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!m_ui.gamen)
        return QAccessibleWidget::indexOfChild(child);
    if (!child)
        return -1;
    const auto all = entries();
    for (int i = 0; i < int(all.size()); ++i) {
        const Entry &e = all[i];
        if (e.widget ? child->object() == e.widget
                     : (e.group < int(m_groups.size()) && m_groups[e.group]
                        && QAccessible::accessibleInterface(m_groups[e.group]) == child))
            return i;
    }
    return -1;
}

LessonButtonAccessible::LessonButtonAccessible(QPushButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QPushButton *LessonButtonAccessible::button() const
{
    return static_cast<QPushButton *>(widget());
}

QAccessible::Role LessonButtonAccessible::role() const
{
    // The platform's bridge knows no toggle button: a switch is heard as a check box, whose
    // state every screen reader speaks, on focus and on change.
    return button()->property(SwitchesModeProperty).toBool() ? QAccessible::CheckBox
                                                             : QAccessible::Button;
}

QRect LessonButtonAccessible::rect() const
{
    return AccessibleScreenRect(QAccessibleWidget::rect(), widget());
}

QString LessonButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && button()->accessibleName().isEmpty())
        return button()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State LessonButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->property(SwitchesModeProperty).toBool()) {
        s.checkable = true;
        // The visible caption marks the mode in bold; the bus hears it as checked.
        s.checked = s.pressed = button()->font().bold();
    }
    return s;
}

QStringList LessonButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->property(SwitchesModeProperty).toBool() ? toggleAction()
                                                                    : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void LessonButtonAccessible::doAction(const QString &actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
