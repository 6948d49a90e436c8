#include "canvas/canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The lesson's button numbers: 1 left, 2 right, 4 middle, added up for several held buttons.
int lessonButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the eraser cursor follows the pointer with no button held
    m_drawing.setChangeHook([this](const QRect &r) {
        // Image pixels to widget pixels; a reduced image's smoothing reaches a pixel further.
        const double toWidget = m_scale / m_drawing.scale();
        if (toWidget == 1) {
            requestRepaint(r);
            return;
        }
        const int pad = toWidget < 1 ? 1 : 0;
        requestRepaint(
            QRectF(r.x() * toWidget, r.y() * toWidget, r.width() * toWidget, r.height() * toWidget)
                .toAlignedRect()
                .adjusted(-pad, -pad, pad, pad));
    });
}

void Canvas::setLayoutScale(double scale)
{
    if (!(scale > 0) || scale == m_scale)
        return;
    m_scale = scale;
    syncImageScale();
    update();
}

bool Canvas::syncImageScale()
{
    const double screen = screenScale();
    bool changed = false;
    if (screen != m_labelScale) {
        m_labelScale = screen;
        for (const auto &label : m_labels)
            label->render();
        changed = true;
    }
    const double image = std::max(1.0, screen);
    if (image != m_drawing.scale()) {
        m_drawing.setScale(image);
        changed = true;
    }
    return changed;
}

QRect Canvas::toWidget(const QRectF &canvasArea) const
{
    if (m_scale == 1)
        return canvasArea.toAlignedRect();
    if (canvasArea.isEmpty())
        return {};
    const QRectF r(canvasArea.x() * m_scale, canvasArea.y() * m_scale, canvasArea.width() * m_scale,
                   canvasArea.height() * m_scale);
    return r.toAlignedRect().adjusted(-1, -1, 1, 1);
}

Canvas::~Canvas() = default;

OverlayLine *Canvas::addLine(int layer)
{
    auto line = std::unique_ptr<OverlayLine>(new OverlayLine(this, layer));
    OverlayLine *raw = line.get();
    auto pos = std::upper_bound(m_lines.begin(), m_lines.end(), layer,
                                [](int l, const auto &item) { return l < item->layer(); });
    m_lines.insert(pos, std::move(line));
    return raw;
}

OverlayShape *Canvas::addShape()
{
    m_shapes.push_back(std::unique_ptr<OverlayShape>(new OverlayShape(this)));
    return m_shapes.back().get();
}

OverlayLabel *Canvas::addLabel()
{
    m_labels.push_back(std::unique_ptr<OverlayLabel>(new OverlayLabel(this)));
    return m_labels.back().get();
}

void Canvas::overlayChanged(const QRectF &before, const QRectF &after)
{
    // Intersect in floating point first: far-off overlays must not overflow integer geometry.
    const QRectF visible = QRectF(QPointF(0, 0), QSizeF(size()) / m_scale).adjusted(-1, -1, 1, 1);
    const QRect area = (toWidget(before & visible) | toWidget(after & visible)) & rect();
    if (!area.isEmpty())
        requestRepaint(area);
}

void Canvas::requestRepaint(const QRect &area)
{
    m_pending |= area;
    update(area);
}

// A wide line with round ends, drawn as a filled band and two discs: the same pixels as a
// stroked pen, at a fraction of the stroker's cost, which matters at every drag step.
void Canvas::paintLine(QPainter &p, const OverlayLine &line, bool cosmetic)
{
    const QPointF a(line.X1(), line.Y1()), b(line.X2(), line.Y2());
    const qreal w = line.borderWidth();
    if (w <= 1) {
        // One screen pixel at scale 1; scaled with the layout otherwise.
        p.setPen(QPen(line.borderColor(), cosmetic ? 0 : 1));
        p.drawLine(a, b);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(line.borderColor());
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    if (length > 0) {
        const QPointF n(-d.y() * w / (2 * length), d.x() * w / (2 * length));
        const QPointF band[4] = {a + n, b + n, b - n, a - n};
        p.drawConvexPolygon(band, 4);
    }
    p.drawEllipse(a, w / 2, w / 2);
    p.drawEllipse(b, w / 2, w / 2);
}

void Canvas::paintEvent(QPaintEvent *event)
{
    QRect area = event->rect();
    if (syncImageScale()) {
        // Moved to a screen of another pixel ratio: everything was made again.
        area = rect();
        update();
    }
    m_pending = QRect();
    QPainter p(this);
    const QImage &image = m_drawing.image();
    const double toImage = m_drawing.scale() / m_scale; // image pixels per widget pixel
    if (toImage == 1) {
        p.drawImage(area.topLeft(), image, area);
    } else {
        // The painter's clip keeps this to the area; at the screen's own resolution it is a
        // plain copy, below it (a small window) a smooth reduction.
        p.setClipRect(area);
        p.setRenderHint(QPainter::SmoothPixmapTransform, toImage > devicePixelRatioF());
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / toImage), image);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    const bool cosmetic = screenScale() == 1;
    const QRectF clip = m_scale == 1
        ? QRectF(area)
        : QRectF(QPointF(area.topLeft()) / m_scale, QSizeF(area.size()) / m_scale)
              .adjusted(-1, -1, 1, 1);
    p.save();
    if (m_scale != 1)
        p.scale(m_scale, m_scale);
    for (const auto &line : m_lines) {
        if (line->isVisible() && line->bounds().intersects(clip))
            paintLine(p, *line, cosmetic);
    }
    p.setBrush(Qt::NoBrush);
    for (const auto &shape : m_shapes) {
        if (!shape->isVisible() || !shape->bounds().intersects(clip))
            continue;
        p.setPen(QPen(shape->borderColor(), 1));
        p.drawEllipse(shape->circle());
    }
    p.restore();
    // Labels are rendered at the screen's resolution: placed, not scaled.
    const double ratio = devicePixelRatioF();
    for (const auto &label : m_labels) {
        if (!label->isVisible() || !label->bounds().intersects(clip))
            continue;
        if (m_scale == 1 && ratio == 1)
            p.drawImage(label->pos(), label->rendered());
        else
            p.drawImage(
                QRectF(QPointF(label->pos()) * m_scale, QSizeF(label->rendered().size()) / ratio),
                label->rendered());
    }
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = toCanvas(event->position());
    emit mouseDown(lessonButtons(event->button()), event->modifiers(), float(pos.x()),
                   float(pos.y()));
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is an ordinary press for the lesson.
    mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = toCanvas(event->position());
    emit mouseMove(lessonButtons(event->buttons()), event->modifiers(), float(pos.x()),
                   float(pos.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = toCanvas(event->position());
    emit mouseUp(lessonButtons(event->button()), event->modifiers(), float(pos.x()),
                 float(pos.y()));
}
