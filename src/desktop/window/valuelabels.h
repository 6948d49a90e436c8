#pragma once

#include "core/measure/readouts.h"

#include <QHash>
#include <QString>

#include <array>

class QLabel;

// The readouts as the window shows them: the captions of the value labels Label5(0..6).
class ValueLabels : public Readouts
{
public:
    explicit ValueLabels(const std::array<QLabel *, 10> &labels) : m_labels(labels) { }
    std::string text(int row) const override;
    void setText(int row, const std::string &text) override;
    // The labels' font changed: widths measured before no longer hold.
    void forgetWidths() { m_widths.clear(); }

private:
    const std::array<QLabel *, 10> &m_labels;
    // Readouts change at every drag step, among a few hundred texts: their widths are kept.
    QHash<QString, int> m_widths;
};
