#include "canvas/overlay.h"

#include "canvas/canvas.h"

#include <QFontMetrics>
#include <QPainter>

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

void OverlayObject::notify(const QRectF &before)
{
    m_owner->overlayChanged(before, bounds());
}

OverlayLineArray::OverlayLineArray(Canvas *owner, int layer) : m_owner(owner), m_layer(layer)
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
    const qreal reach = 1 + m_penWidth;
    return circle().adjusted(-reach, -reach, reach, reach);
}

OverlayLabel::OverlayLabel(Canvas *owner) : OverlayObject(owner)
{
    render();
}

QPoint OverlayLabel::pos() const
{
    // Far-off places are fine for the model but not for integer geometry.
    const auto toPixel = [](float v) { return int(std::floor(std::clamp(v, -1e7f, 1e7f) + 0.5f)); };
    return QPoint(toPixel(m_left), toPixel(m_top));
}

QRectF OverlayLabel::bounds() const
{
    if (!m_visible || m_rendered.isNull())
        return {};
    return QRectF(pos(), m_rendered.size());
}

void OverlayLabel::setCaption(const QString &text)
{
    change([&] {
        m_caption = text;
        render();
    });
}

void OverlayLabel::setFont(const QFont &font)
{
    change([&] {
        m_font = font;
        render();
    });
}

void OverlayLabel::setColours(const QColor &text, const QColor &background)
{
    change([&] {
        m_text = text;
        m_background = background;
        render();
    });
}

void OverlayLabel::render()
{
    // Sized like an auto-size label: the caption's extent in its font, nothing around it.
    // Only what can ever show on the canvas is rendered, however long the caption.
    constexpr int MaxRenderedWidth = 2048;
    const QFontMetrics metrics(m_font);
    m_size = QSize(metrics.horizontalAdvance(m_caption), metrics.height());
    if (m_size.isEmpty()) {
        m_rendered = QImage();
        return;
    }
    const QSize shown(std::min(m_size.width(), MaxRenderedWidth), m_size.height());
    m_rendered = QImage(shown, QImage::Format_RGB32);
    m_rendered.fill(m_background);
    QPainter p(&m_rendered);
    p.setFont(m_font);
    p.setPen(m_text);
    p.drawText(QRect(QPoint(0, 0), m_size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               m_caption);
}
