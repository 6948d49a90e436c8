#include "canvas/overlay.h"

#include "canvas/canvas.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

QRectF OverlayLine::bounds() const
{
    if (!m_visible)
        return {};
    const qreal pad = m_width / 2.0 + 2;
    return QRectF(QPointF(std::min(m_x1, m_x2), std::min(m_y1, m_y2)),
                  QPointF(std::max(m_x1, m_x2), std::max(m_y1, m_y2)))
        .adjusted(-pad, -pad, pad, pad);
}

void OverlayLine::notify(const QRectF &before)
{
    m_owner->overlayChanged(before, bounds());
}

OverlayLineArray::OverlayLineArray(Canvas *owner, int layer)
    : m_owner(owner), m_layer(layer)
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

QRectF OverlayShape::circle() const
{
    const float d = std::min(m_width, m_height);
    return QRectF(m_left + (m_width - d) / 2, m_top + (m_height - d) / 2, d, d);
}

QRectF OverlayShape::bounds() const
{
    if (!m_visible)
        return {};
    return circle().adjusted(-2, -2, 2, 2);
}

void OverlayShape::notify(const QRectF &before)
{
    m_owner->overlayChanged(before, bounds());
}

QString OverlayLabel::caption() const
{
    return m_label->text();
}

bool OverlayLabel::isVisible() const
{
    return !m_label->isHidden();
}

void OverlayLabel::place()
{
    // Far-off places are fine for the model but not for a widget's integer geometry.
    const auto toPixel = [](float v) {
        return int(std::floor(std::clamp(v, -1e7f, 1e7f) + 0.5f));
    };
    m_label->move(toPixel(m_left), toPixel(m_top));
}

void OverlayLabel::setLeft(float v)
{
    m_left = v;
    place();
}

void OverlayLabel::setTop(float v)
{
    m_top = v;
    place();
}

void OverlayLabel::setCaption(const QString &text)
{
    m_label->setText(text);
    m_label->adjustSize();
}

void OverlayLabel::setVisible(bool v)
{
    m_label->setVisible(v);
}
