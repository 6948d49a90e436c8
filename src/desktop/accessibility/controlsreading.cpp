#include "desktop/accessibility/controlsreading.h"

#include "desktop/bridge/widgettable.h"
#include "core/speech/readoutrows.h"

#include <QCheckBox>
#include <QLabel>

namespace {

template<typename W, std::size_t N> QWidget *at(const std::array<W *, N> &array, int index)
{
    return index >= 0 && index < int(N) ? array[index] : nullptr;
}

} // namespace

Canvas *ControlsReading::canvas() const
{
    return m_ui ? m_ui->gamen : nullptr;
}

QWidget *ControlsReading::control(const ControlRef &c) const
{
    if (!m_ui)
        return nullptr;
    // Only the controls a readout row is made of.
    if (c.name == "Label3")
        return at(m_ui->Label3, c.index);
    if (c.name == "Label5")
        return at(m_ui->Label5, c.index);
    if (c.name == "Label6")
        return at(m_ui->Label6, c.index);
    if (c.name == "Label9")
        return at(m_ui->Label9, c.index);
    if (c.name == "Check2")
        return at(m_ui->Check2, c.index);
    if (c.name == "Check4")
        return m_ui->Check4;
    return nullptr;
}

std::vector<std::vector<QWidget *>> ControlsReading::readoutGroups() const
{
    std::vector<std::vector<QWidget *>> groups;
    if (!m_ui)
        return groups;
    for (const auto &row : ReadoutRows()) {
        groups.emplace_back();
        for (const ControlRef &member : row)
            groups.back().push_back(control(member));
    }
    return groups;
}
