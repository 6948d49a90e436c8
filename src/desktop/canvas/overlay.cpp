#include "desktop/canvas/overlay.h"

#include "desktop/canvas/boldtext.h"

#include "desktop/canvas/canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

QRectF OverlayLine::boundsOf(const Place &p)
{
    if (!p.visible)
        return {};
    const qreal pad = p.width / 2.0 + 2;
    return QRectF(QPointF(std::min(p.x1, p.x2), std::min(p.y1, p.y2)),
                  QPointF(std::max(p.x1, p.x2), std::max(p.y1, p.y2)))
        .adjusted(-pad, -pad, pad, pad);
}

QRectF OverlayLine::bounds() const
{
    return boundsOf(place());
}

void OverlayObject::notify(const QRectF &before)
{
    m_owner->overlayChanged(before, bounds());
}

namespace {

// Beyond this the painter's own cutting of a line is no longer exact.
constexpr float Far = 8192;

} // namespace

bool OverlayLine::drawnLineOf(const Place &p, QLineF &line) const
{
    line = QLineF(p.x1, p.y1, p.x2, p.y2);
    if (std::max({std::abs(p.x1), std::abs(p.y1), std::abs(p.x2), std::abs(p.y2)}) <= Far)
        return true;
    const qreal pad = p.width / 2.0 + 2;
    if (!ClipLine(line, m_owner->overlayArea().adjusted(-pad, -pad, pad, pad)))
        return false;
    // On a grid of a sixteenth of a pixel, so that a far end moving by a pixel (which turns
    // the line by a millionth) mostly gives the very same line, and nothing to repaint.
    auto snap = [](qreal v) { return std::round(v * 16) / 16; };
    line = QLineF(snap(line.x1()), snap(line.y1()), snap(line.x2()), snap(line.y2()));
    return true;
}

bool OverlayLine::reaches(const QRectF &area) const
{
    QLineF line;
    if (!m_visible || !drawnLine(line))
        return false;
    const qreal pad = m_width / 2.0 + 2;
    return ClipLine(line, area.adjusted(-pad, -pad, pad, pad));
}

void OverlayLine::moved(const Place &before)
{
    const Place now = place();
    if (!before.visible || !now.visible || before.width != now.width) {
        m_owner->overlayChanged(boundsOf(before), bounds());
        return;
    }
    QLineF drawnBefore, drawnNow;
    const bool drawnA = drawnLineOf(before, drawnBefore), drawnB = drawnLineOf(now, drawnNow);
    if (drawnA == drawnB && (!drawnA || drawnBefore == drawnNow))
        return; // the painter gets the same line as before
    // Piece i of the old line and piece i of the new one cover the same stretch of a small
    // move; only the part inside the canvas is cut up, so far-off ends cost nothing.
    const qreal pad = m_width / 2.0 + 2;
    const QRectF area = m_owner->overlayArea().adjusted(-pad, -pad, pad, pad);
    QLineF a = drawnBefore, b = drawnNow;
    const bool seenA = drawnA && ClipLine(a, area), seenB = drawnB && ClipLine(b, area);
    if (!seenA && !seenB)
        return;
    auto major = [](const QLineF &l) { return std::max(std::abs(l.dx()), std::abs(l.dy())); };
    constexpr qreal PieceLength = 64;
    const int pieces = std::max(
        1, int(std::ceil(std::max(seenA ? major(a) : 0.0, seenB ? major(b) : 0.0) / PieceLength)));
    auto piece = [&](const QLineF &l, int i) {
        const QPointF p = l.pointAt(qreal(i) / pieces), q = l.pointAt(qreal(i + 1) / pieces);
        return QRectF(p, q).normalized().adjusted(-pad, -pad, pad, pad);
    };
    for (int i = 0; i < pieces; ++i)
        m_owner->overlayChanged(seenA ? piece(a, i) : QRectF(), seenB ? piece(b, i) : QRectF());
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
    return QRectF(pos(), m_shown);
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

void OverlayLabel::setHeightToEm(bool on)
{
    change([&] {
        m_heightToEm = on;
        render();
    });
}

namespace {

// A caption's lines: a line break of any kind (also pasted ones) starts a new line.
QStringList captionLines(const QString &caption)
{
    static const QRegularExpression breaks(QStringLiteral(R"(\r\n|[\r\n\x{2028}\x{2029}])"));
    return caption.split(breaks);
}

} // namespace

void OverlayLabel::render()
{
    // Sized like an auto-size label: the caption's extent in its font, nothing around it.
    // Only what can ever show on the canvas is rendered, however long the caption.
    constexpr int MaxRenderedWidth = 2048;
    const QFontMetrics metrics(m_font);
    const QStringList lines = captionLines(m_caption);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = m_heightToEm ? std::min(metrics.height(), QFontInfo(m_font).pixelSize())
                                        : metrics.height();
    m_size = QSize(width, lineHeight * int(lines.size()));
    if (m_size.isEmpty()) {
        m_rendered = QImage();
        m_shown = QSize();
        return;
    }
    m_shown = QSize(std::min(m_size.width(), MaxRenderedWidth),
                    std::min(m_size.height(), MaxRenderedWidth));
    const double k = owner()->labelScale();
    const QSize pixels = k == 1 ? m_shown
                                : QSize(int(std::ceil(m_shown.width() * k - 1e-9)),
                                        int(std::ceil(m_shown.height() * k - 1e-9)));
    m_rendered = QImage(pixels, QImage::Format_RGB32);
    m_rendered.fill(m_background);
    QPainter p(&m_rendered);
    if (k != 1)
        p.scale(k, k); // the glyphs drawn at the screen's resolution, laid out as at scale 1
    p.setFont(m_font);
    p.setPen(m_text);
    for (int i = 0; i < lines.size() && i * lineHeight < m_shown.height(); ++i) {
        const QRect line(0, i * lineHeight, m_size.width(), metrics.height());
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        DrawBoldable(p, lines[i], [&](QPointF offset) {
            if (offset.isNull())
                p.drawText(line, flags, lines[i]);
            else
                p.drawText(QRectF(line).translated(offset), flags, lines[i]);
        });
    }
}
