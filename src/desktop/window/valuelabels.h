#pragma once

#include <QHash>
#include <QString>

class QLabel;

// The value labels Label5(0..6) change at every drag step, among a few hundred texts: the
// width of each text in their one font is measured once.
class ValueLabels
{
public:
    // Sets the caption and fits the label to it, as every auto-size label.
    void show(QLabel *label, const QString &text);
    // The labels' font changed: widths measured before no longer hold.
    void forgetWidths() { m_widths.clear(); }

private:
    QHash<QString, int> m_widths;
};
