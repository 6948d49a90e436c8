#include "desktop/window/valuelabels.h"

#include "desktop/window/controlstyle.h"

#include <QFontMetrics>
#include <QLabel>

void ValueLabels::show(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    auto width = m_widths.constFind(text);
    if (width == m_widths.constEnd()) // the seven value labels share one font
        width = m_widths.insert(text, QFontMetrics(label->font()).horizontalAdvance(text));
    SetAutoCaption(label, text, *width);
}
