#include "desktop/window/valuelabels.h"

#include "desktop/window/controlstyle.h"

#include <QFontMetrics>
#include <QLabel>

std::string ValueLabels::text(int row) const
{
    return m_labels[row]->text().toStdString();
}

void ValueLabels::setText(int row, const std::string &utf8)
{
    const QString text = QString::fromStdString(utf8);
    QLabel *label = m_labels[row];
    if (label->text() == text)
        return;
    auto width = m_widths.constFind(text);
    if (width == m_widths.constEnd()) // the seven value labels share one font
        width = m_widths.insert(text, QFontMetrics(label->font()).horizontalAdvance(text));
    SetAutoCaption(label, text, *width);
}
