#include "desktop/accessibility/readoutaccessible.h"

#include "desktop/accessibility/accessiblerect.h"
#include "desktop/accessibility/accessiblewindow.h"
#include "desktop/bridge/widgettable.h"
#include "desktop/window/form1.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

namespace {

Form1 *windowOf(const QWidget *widget)
{
    return widget ? qobject_cast<Form1 *>(widget->parentWidget()) : nullptr;
}

// The members of a group that are read on one line: all of them, or all but a title that
// lies wholly above the rest.
std::vector<QWidget *> rowOf(const std::vector<QWidget *> &group)
{
    if (group.size() > 1 && group[0]->geometry().bottom() < group[1]->geometry().top())
        return {group.begin() + 1, group.end()};
    return group;
}

} // namespace

ReadoutGroupAccessible::ReadoutGroupAccessible(QWidget *window, const Widgets &ui, int group)
    : m_window(window), m_ui(ui), m_group(group)
{
}

QWindow *ReadoutGroupAccessible::window() const
{
    return m_window->windowHandle();
}

QAccessibleInterface *ReadoutGroupAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_window);
}

std::vector<QWidget *> ReadoutGroupAccessible::members() const
{
    return WindowAccessible::readoutGroups(m_ui)[m_group];
}

int ReadoutGroupAccessible::childCount() const
{
    return int(members().size());
}

QAccessibleInterface *ReadoutGroupAccessible::child(int index) const
{
    const auto m = members();
    if (index < 0 || index >= int(m.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(m[index]);
}

int ReadoutGroupAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto m = members();
    for (int i = 0; i < int(m.size()); ++i) {
        if (child && child->object() == m[i])
            return i;
    }
    return -1;
}

QAccessibleInterface *ReadoutGroupAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *c = child(i);
        if (c && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

QString ReadoutGroupAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QString();
    const QWidget *first = members().front();
    if (const auto *label = qobject_cast<const QLabel *>(first))
        return label->text();
    return first->accessibleName();
}

QRect ReadoutGroupAccessible::rect() const
{
    QRect r;
    for (QWidget *w : members()) {
        if (!w->isHidden())
            r |= ReadingRect(w);
    }
    return AccessibleScreenRect(r, members().front());
}

QAccessible::State ReadoutGroupAccessible::state() const
{
    QAccessible::State s;
    const auto m = members();
    s.invisible = std::all_of(m.begin(), m.end(), [](QWidget *w) { return w->isHidden(); });
    return s;
}

QRect ScreenRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QRect ReadingRect(const QWidget *widget)
{
    QRect r = ScreenRect(widget);
    Form1 *form = windowOf(widget);
    if (!form)
        return r;
    for (const auto &group : WindowAccessible::readoutGroups(form->widgets())) {
        const auto row = rowOf(group);
        if (std::find(row.begin(), row.end(), widget) == row.end())
            continue;
        int top = r.top(), bottom = r.bottom();
        const QWidget *box = nullptr;
        for (const QWidget *m : row) {
            const QRect other = ScreenRect(m);
            top = std::min(top, other.top());
            bottom = std::max(bottom, other.bottom());
            if (!qobject_cast<const QLabel *>(m))
                box = m;
        }
        // Beside a box, which keeps its own place, the band is centred on the box.
        if (box) {
            const int middle = ScreenRect(box).center().y();
            const int half = std::max(middle - top, bottom - middle);
            top = middle - half;
            bottom = middle + half;
        }
        r.setTop(top);
        r.setBottom(bottom);
        break;
    }
    return r;
}

QAccessibleInterface *ReadingParent(const QWidget *widget)
{
    QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(widget->parentWidget());
    if (!windowOf(widget) || !parent)
        return parent;
    QAccessibleInterface *group = static_cast<WindowAccessible *>(parent)->groupOf(widget);
    return group ? group : parent;
}

PanelLabelAccessible::PanelLabelAccessible(QLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QAccessibleInterface *PanelLabelAccessible::parent() const
{
    return ReadingParent(widget());
}

QRect PanelLabelAccessible::rect() const
{
    // A hidden label is nowhere, as for any widget.
    return widget()->isVisible() ? AccessibleScreenRect(ReadingRect(widget()), widget()) : QRect();
}

QString PanelLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<QLabel *>(widget())->text();
    return QAccessibleWidget::text(t);
}

PanelCheckBoxAccessible::PanelCheckBoxAccessible(QCheckBox *box)
    : QAccessibleWidget(box, QAccessible::CheckBox)
{
}

QCheckBox *PanelCheckBoxAccessible::box() const
{
    return static_cast<QCheckBox *>(widget());
}

QAccessibleInterface *PanelCheckBoxAccessible::parent() const
{
    return ReadingParent(widget());
}

QRect PanelCheckBoxAccessible::rect() const
{
    return AccessibleScreenRect(QAccessibleWidget::rect(), widget());
}

QString PanelCheckBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return box()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State PanelCheckBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = box()->isChecked();
    return s;
}

QStringList PanelCheckBoxAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void PanelCheckBoxAccessible::doAction(const QString &actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == toggleAction() || actionName == pressAction())
        box()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
