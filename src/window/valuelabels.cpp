#include "window/valuelabels.h"

#include "window/controlstyle.h"

#include <QLabel>

QString ValueLabels::text(int row) const
{
    return m_labels[row]->text();
}

void ValueLabels::setText(int row, const QString &text)
{
    SetAutoCaption(m_labels[row], text);
}
