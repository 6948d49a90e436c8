#include "desktop/window/focusvisibility.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

FocusVisibility::FocusVisibility(QWidget *window) : QObject(window), m_window(window)
{
    // The presses go to the controls, not the window: the application sees them all.
    qApp->installEventFilter(this);
}

bool FocusVisibility::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::TouchBegin)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window
        || !m_window->testAttribute(Qt::WA_KeyboardFocusChange))
        return false;
    m_window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    // The control that keeps the focus (a click on a command button leaves it there) drops
    // its mark too.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == m_window)
        focus->update();
    return false;
}
