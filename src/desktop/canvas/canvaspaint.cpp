#include "desktop/canvas/canvas.h"

#include "core/canvas/palette.h"
#include "desktop/bridge/coreqt.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// How the canvas shows its scene: the drawing, the overlay records above it, the caption
// pictures of its labels, the keyboard's marks.

namespace {

const QColor MarkColour(FocusMarkColour);
constexpr int FocusFrameWidth = 2; // each band of the frame along the edge

} // namespace

void Canvas::setFontLookup(FontLookup lookup)
{
    m_fontLookup = std::move(lookup);
    ++m_fontsChanged;
    m_scene->remeasureLabels();
}

QFont Canvas::fontFor(const FontSpec &spec) const
{
    if (m_fontLookup)
        return m_fontLookup(spec);
    QFont font;
    if (spec.points > 0)
        font.setPointSizeF(spec.points);
    if (spec.bold)
        font.setBold(true);
    return font;
}

const QImage &Canvas::rendered(const OverlayLabel *label) const
{
    LabelPicture &picture = m_labelPictures[label];
    if (picture.caption != label->caption() || picture.font != label->font()
        || picture.text != label->textColour() || picture.background != label->backgroundColour()
        || picture.heightToEm != label->heightToEm() || picture.size != label->size()
        || picture.scale != m_labelScale || picture.fonts != m_fontsChanged) {
        picture.caption = label->caption();
        picture.font = label->font();
        picture.text = label->textColour();
        picture.background = label->backgroundColour();
        picture.heightToEm = label->heightToEm();
        picture.size = label->size();
        picture.scale = m_labelScale;
        picture.fonts = m_fontsChanged;
        picture.image = RenderLabel(*label, fontFor(label->font()), m_labelScale);
    }
    return picture.image;
}

void Canvas::paintLine(QPainter &p, const OverlayLine &line, double screen)
{
    LineF cut;
    if (!line.drawnLine(cut))
        return;
    const QLineF drawn = toQt(cut);
    const qreal w = line.borderWidth();
    if (w > 1) { // round ends, as the layout's lines have
        p.setPen(QPen(toQColor(line.borderColor()), w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(drawn);
        return;
    }
    // Width 1 is one screen pixel at scale 1, and a whole number of screen pixels near the
    // scale otherwise: a width of 1.57 pixels would cover one or two rows by where the line
    // falls, and the grid's lines would alternate.
    QPen pen(toQColor(line.borderColor()), screen == 1 ? 0 : std::max(1.0, std::round(screen)));
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(drawn);
}

void Canvas::paintEvent(QPaintEvent *event)
{
    QRect area = event->rect();
    QRegion region = event->region();
    if (syncImageScale()) {
        // Moved to a screen of another pixel ratio: everything was made again.
        area = rect();
        region = QRegion(area);
        update();
    }
    // The core's pixels as they lie, settled first (what waits is drawn now).
    const QImage image = wrapPixels(drawing().image());
    // What was asked for is painted, but this paint may be a grab for the printer and not the
    // screen's: asked-for areas not yet handed to update() still go to the next one.
    m_updated = QRegion();
    if (!m_unflushed.isEmpty()) {
        m_paintedEarly += m_unflushed.region();
        m_unflushed.clear();
    }
    QPainter p(this);
    const double toImage = drawing().scale() / m_scale; // image pixels per widget pixel
    // Only the rectangles asked for: a drag step changes a few small areas far apart. Each is
    // drawn clipped to its own rectangle, since under a clip of many rectangles the painter
    // blends through its general span path on worker threads, at a far higher cost per call.
    if (toImage == 1) {
        // Each handed over as an image of just that part (sharing the pixels), since a
        // painter on a device of another format converts the whole source image it is given.
        for (const QRect &r : region &image.rect()) {
            const QImage part(image.constBits() + r.y() * image.bytesPerLine() + r.x() * 4,
                              r.width(), r.height(), image.bytesPerLine(), image.format());
            p.setClipRect(r);
            p.drawImage(r.topLeft(), part);
        }
    } else {
        // At the screen's own resolution a plain copy, below it (a small window) a smooth
        // reduction.
        p.setRenderHint(QPainter::SmoothPixmapTransform, toImage > devicePixelRatioF());
        for (const QRect &r : region) {
            p.setClipRect(r);
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / toImage), image);
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    p.setClipping(false);

    p.setRenderHint(QPainter::Antialiasing, false);
    const double screen = screenScale();
    const QRectF clip = m_scale == 1
        ? QRectF(area)
        : QRectF(QPointF(area.topLeft()) / m_scale, QSizeF(area.size()) / m_scale)
              .adjusted(-1, -1, 1, 1);
    p.save();
    if (m_scale != 1)
        p.scale(m_scale, m_scale);
    // A line is drawn where one of the rectangles is near it, not where merely its box meets
    // theirs: a side across the canvas meets the box of every area.
    std::vector<QRectF> &areas = m_paintAreas;
    areas.clear();
    for (const QRect &r : region)
        areas.push_back(m_scale == 1
                            ? QRectF(r)
                            : QRectF(QPointF(r.topLeft()) / m_scale, QSizeF(r.size()) / m_scale)
                                  .adjusted(-1, -1, 1, 1));
    const bool focused = hasFocus();
    for (const auto &line : m_scene->lines()) {
        if (!line->isVisible() || (line->onlyWithFocus() && !focused)
            || !toQt(line->bounds()).intersects(clip))
            continue;
        if (std::any_of(areas.begin(), areas.end(),
                        [&](const QRectF &a) { return line->reaches(fromQt(a)); }))
            paintLine(p, *line, screen);
    }
    p.setBrush(Qt::NoBrush);
    auto paintShape = [&](const OverlayShape &shape) {
        if (!shape.isVisible() || !toQt(shape.bounds()).intersects(clip))
            return;
        p.setPen(QPen(toQColor(shape.borderColor()), shape.penWidth()));
        p.drawEllipse(toQt(shape.circle()));
    };
    for (const auto &shape : m_scene->shapes())
        if (shape.get() != m_markHalo && shape.get() != m_mark)
            paintShape(*shape);
    p.restore();
    // Labels are rendered at the screen's resolution: placed, not scaled.
    const double ratio = devicePixelRatioF();
    for (const auto &label : m_scene->labels()) {
        if (!label->isVisible() || !toQt(label->bounds()).intersects(clip))
            continue;
        const QImage &picture = rendered(label.get());
        const QPoint at = toQt(label->pos());
        if (m_scale == 1 && ratio == 1)
            p.drawImage(at, picture);
        else
            p.drawImage(QRectF(QPointF(at) * m_scale, QSizeF(picture.size()) / ratio), picture);
    }
    // The focus ring above the letters too: a letter's white box must not cut it.
    if (m_mark->isVisible()) {
        p.save();
        if (m_scale != 1)
            p.scale(m_scale, m_scale);
        p.setBrush(Qt::NoBrush);
        paintShape(*m_markHalo);
        paintShape(*m_mark);
        p.restore();
    }
    if (hasFocus()) {
        // The keyboard is here: a frame along the inner edge, above everything, never in
        // the drawing.
        const qreal w = FocusFrameWidth * m_scale;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(MarkColour, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2));
        p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(1.5 * w, 1.5 * w, -1.5 * w, -1.5 * w));
    }
}
