#include "desktop/accessibility/optionbuttonaccessible.h"

#include "desktop/accessibility/accessiblerect.h"

#include <QRadioButton>

OptionButtonAccessible::OptionButtonAccessible(QRadioButton *button)
    : QAccessibleWidget(button, QAccessible::RadioButton)
{
}

QRadioButton *OptionButtonAccessible::button() const
{
    return static_cast<QRadioButton *>(widget());
}

QRect OptionButtonAccessible::rect() const
{
    return AccessibleScreenRect(QAccessibleWidget::rect(), widget());
}

QString OptionButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        // The caption as read, without the marks of a mnemonic ("&&" is one "&").
        QString caption = button()->text();
        for (int i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&')
                caption.remove(i, 1);
        }
        return caption;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State OptionButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    return s;
}

QStringList OptionButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void OptionButtonAccessible::doAction(const QString &actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == toggleAction())
        button()->toggle();
    else if (actionName == pressAction())
        button()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}
