#include "core/scene/overlay.h"

#include "core/scene/lessoncanvas.h"

#include <algorithm>
#include <cmath>

void OverlayObject::notify(const RectF &before)
{
    OverlayChange change;
    change.object = this;
    change.before = before;
    change.after = bounds();
    m_owner->overlayChanged(change);
}

bool OverlayLine::drawnLine(LineF &line) const
{
    return DrawnLine(place(), owner()->viewArea(), line);
}

bool OverlayLine::reaches(const RectF &area) const
{
    return LineReaches(place(), owner()->viewArea(), area);
}

void OverlayLine::moved(const LinePlace &before, bool restyled)
{
    OverlayChange change;
    change.object = this;
    change.before = LineBounds(before);
    change.after = bounds();
    change.linePlaces = true;
    change.from = before;
    change.to = place();
    change.restyled = restyled;
    owner()->overlayChanged(change);
}

OverlayLineArray::OverlayLineArray(LessonCanvas *owner, int layer) : m_owner(owner), m_layer(layer)
{
    m_items.push_back(owner->addLine(layer));
}

OverlayLine *OverlayLineArray::load(int i)
{
    if (i < size())
        return m_items[i];
    OverlayLine *first = m_items.front();
    while (size() <= i) {
        OverlayLine *copy = m_owner->addLine(m_layer);
        copy->setVisible(false);
        copy->setBorderColor(first->borderColor());
        copy->setBorderWidth(first->borderWidth());
        copy->setStart(first->X1(), first->Y1());
        copy->setEnd(first->X2(), first->Y2());
        m_items.push_back(copy);
    }
    return m_items[i];
}

RectF OverlayShape::circle() const
{
    const float d = std::min(m_width, m_height);
    return RectF(m_left + (m_width - d) / 2, m_top + (m_height - d) / 2, d, d);
}

RectF OverlayShape::bounds() const
{
    if (!m_visible)
        return {};
    const double reach = 1 + m_penWidth;
    return circle().adjusted(-reach, -reach, reach, reach);
}

OverlayLabel::OverlayLabel(LessonCanvas *owner) : OverlayObject(owner, Label)
{
    measure();
}

Point OverlayLabel::pos() const
{
    // Far-off places are fine for the model but not for integer geometry.
    const auto toPixel = [](float v) { return int(std::floor(std::clamp(v, -1e7f, 1e7f) + 0.5f)); };
    return {toPixel(m_left), toPixel(m_top)};
}

Size OverlayLabel::shownSize() const
{
    if (m_size.isEmpty())
        return {};
    return {std::min(m_size.width, MaxShown), std::min(m_size.height, MaxShown)};
}

RectF OverlayLabel::bounds() const
{
    const Size shown = shownSize();
    if (!m_visible || shown.isEmpty())
        return {};
    const Point at = pos();
    return RectF(at.x, at.y, shown.width, shown.height);
}

void OverlayLabel::setCaption(const std::string &text)
{
    change([&] {
        m_caption = text;
        measure();
    });
}

void OverlayLabel::setFont(const FontSpec &font)
{
    change([&] {
        m_font = font;
        measure();
    });
}

void OverlayLabel::setColours(Rgb text, Rgb background)
{
    change([&] {
        m_text = text;
        m_background = background;
    });
}

void OverlayLabel::setHeightToEm(bool on)
{
    change([&] {
        m_heightToEm = on;
        measure();
    });
}

void OverlayLabel::measure()
{
    // Sized like an auto-size label: the caption's extent in its font, nothing around it.
    m_size = owner()->measureText(m_caption, m_font, m_heightToEm);
}

std::vector<std::string> CaptionLines(const std::string &caption)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        // U+2028 and U+2029 in UTF-8: E2 80 A8, E2 80 A9.
        if (c == '\xe2' && i + 2 < caption.size() && caption[i + 1] == '\x80'
            && (caption[i + 2] == '\xa8' || caption[i + 2] == '\xa9')) {
            i += 2;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    return lines;
}
