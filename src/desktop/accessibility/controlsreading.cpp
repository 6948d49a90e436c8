#include "desktop/accessibility/controlsreading.h"

#include "core/controls/controls.h"

#include <QCheckBox>
#include <QLabel>

Canvas *ControlsReading::canvas() const
{
    return m_ui.gamen;
}

std::vector<std::vector<QWidget *>> ControlsReading::readoutGroups() const
{
    // A sum row: its title above, then the box, the sum and its degree sign.
    std::vector<std::vector<QWidget *>> groups = {
        {m_ui.Label9[0], m_ui.Check2[0], m_ui.Label5[8], m_ui.Label6[8]},
        {m_ui.Label9[1], m_ui.Check2[1], m_ui.Label5[7], m_ui.Label6[7]},
        {m_ui.Label9[2], m_ui.Check4, m_ui.Label5[9], m_ui.Label6[9]},
    };
    for (int r = 0; r < 7; ++r)
        groups.push_back({m_ui.Label3[r], m_ui.Label5[r], m_ui.Label6[r]});
    return groups;
}
