#pragma once

#include "core/controls/control.h"
#include "core/measure/readouts.h"

#include <array>

// The readouts as the window shows them: the captions of the value labels Label5(0..6).
class LabelReadouts : public Readouts
{
public:
    explicit LabelReadouts(const std::array<Control *, 10> &labels) : m_labels(labels) { }
    std::string text(int row) const override { return m_labels[row]->caption(); }
    void setText(int row, const std::string &text) override { m_labels[row]->setCaption(text); }

private:
    const std::array<Control *, 10> &m_labels;
};
