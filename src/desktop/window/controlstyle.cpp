#include "desktop/window/controlstyle.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

void SetAutoCaption(QLabel *label, const QString &text, int width, bool refit)
{
    if (!refit && label->text() == text)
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

QFont CondensedToFit(const QFont &font, const QString &caption, int width)
{
    const int natural = QFontMetrics(font).horizontalAdvance(caption);
    if (natural <= width || natural <= 0)
        return font;
    QFont condensed = font;
    // Glyph advances are rounded per glyph, so the proportion is a start, not the answer.
    for (int stretch = std::min(99, 100 * width / natural + 2); stretch >= 1; --stretch) {
        condensed.setStretch(stretch);
        if (QFontMetrics(condensed).horizontalAdvance(caption) <= width)
            break;
    }
    return condensed;
}
