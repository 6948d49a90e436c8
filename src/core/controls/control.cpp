#include "core/controls/control.h"

Control::Control(Kind kind, std::string name, int index)
    : m_kind(kind), m_name(std::move(name)), m_index(index)
{
}

std::string Control::objectName() const
{
    return m_index < 0 ? m_name : m_name + "(" + std::to_string(m_index) + ")";
}

void Control::changed(ControlChange change)
{
    if (m_observer)
        m_observer->controlChanged(*this, change);
}

void Control::setCaption(const std::string &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    changed(ControlChange::Caption);
}

void Control::setPlace(const Rect &place)
{
    if (m_place == place)
        return;
    m_place = place;
    changed(ControlChange::Place);
}

void Control::setFont(const FontSpec &font)
{
    if (m_font == font)
        return;
    const bool boldChanged = m_font.bold != font.bold;
    const bool restChanged = m_font.face != font.face || m_font.points != font.points;
    m_font = font;
    if (restChanged)
        changed(ControlChange::Font);
    if (boldChanged)
        changed(ControlChange::Bold);
}

void Control::setBold(bool bold)
{
    if (m_font.bold == bold)
        return;
    m_font.bold = bold;
    changed(ControlChange::Bold);
}

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed(ControlChange::Visible);
}

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed(ControlChange::Enabled);
}

void Control::setChecked(bool checked)
{
    if ((m_kind != Check && m_kind != Option) || m_checked == checked)
        return;
    if (m_kind == Option && !checked && m_group)
        return; // the choice moves only by choosing another
    m_checked = checked;
    if (m_kind == Option && checked && m_group) {
        // The one chosen before is told first, as it lets go.
        for (Control *other : *m_group) {
            if (other != this && other->m_checked) {
                other->m_checked = false;
                other->changed(ControlChange::Checked);
            }
        }
    }
    changed(ControlChange::Checked);
    if (m_handler && (m_kind == Check || checked))
        m_handler();
}

void Control::click()
{
    if (!m_enabled)
        return; // as a disabled control takes no click
    switch (m_kind) {
    case Button:
        if (m_handler)
            m_handler();
        break;
    case Check:
        setChecked(!m_checked);
        break;
    case Option:
        setChecked(true);
        break;
    default:
        break;
    }
}

void Control::showStateOf(const Control &other)
{
    setCaption(other.m_caption);
    setVisible(other.m_visible);
    setEnabled(other.m_enabled);
    setBold(other.m_font.bold);
    if (m_checked != other.m_checked) {
        m_checked = other.m_checked;
        changed(ControlChange::Checked);
    }
}
