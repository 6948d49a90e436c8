#include "desktop/window/desktophost.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

void DesktopHost::quit()
{
    QCoreApplication::quit();
}

void DesktopHost::dropControlFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QCheckBox *>(focus) || qobject_cast<QRadioButton *>(focus))
        focus->clearFocus();
}

bool DesktopHost::pointerHeld() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void DesktopHost::later(int milliseconds, std::function<void()> callback)
{
    QTimer::singleShot(milliseconds, &m_window, std::move(callback));
}
