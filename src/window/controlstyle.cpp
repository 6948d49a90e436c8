#include "window/controlstyle.h"

#include "window/accessiblewindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

void SetBold(QPushButton *button, bool bold)
{
    QFont f = button->font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    button->setFont(f);
    NotifyModeSwitched(button);
}

void SetAutoCaption(QLabel *label, const QString &text, int width)
{
    if (label->text() == text)
        return;
    const int right = label->geometry().right();
    label->setText(text);
    // The caption's extent in its font: cheaper than a full size hint.
    const QFontMetrics metrics(label->font());
    const QSize size(width >= 0 ? width : metrics.horizontalAdvance(text), metrics.height());
    if (label->alignment() & Qt::AlignRight)
        label->setGeometry(right - size.width() + 1, label->y(), size.width(), size.height());
    else
        label->resize(size);
}
