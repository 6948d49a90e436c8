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
    m_drawing.setChangeHook([this](const QRect &r) { requestRepaint(r); });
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
    const QRectF visible = QRectF(rect()).adjusted(-1, -1, 1, 1);
    const QRect area
        = ((before & visible).toAlignedRect() | (after & visible).toAlignedRect()) & rect();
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
void Canvas::paintLine(QPainter &p, const OverlayLine &line)
{
    const QPointF a(line.X1(), line.Y1()), b(line.X2(), line.Y2());
    const qreal w = line.borderWidth();
    // Width 1 is the cosmetic pen; wider lines have round ends, as the layout's lines do.
    p.setPen(w <= 1 ? QPen(line.borderColor(), 0)
                    : QPen(line.borderColor(), w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void Canvas::paintEvent(QPaintEvent *event)
{
    m_pending = QRect();
    QPainter p(this);
    const QRect area = event->rect();
    p.drawImage(area.topLeft(), m_drawing.image(), area);

    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF clip(area);
    for (const auto &line : m_lines) {
        if (line->isVisible() && line->bounds().intersects(clip))
            paintLine(p, *line);
    }
    p.setBrush(Qt::NoBrush);
    for (const auto &shape : m_shapes) {
        if (!shape->isVisible() || !shape->bounds().intersects(clip))
            continue;
        p.setPen(QPen(shape->borderColor(), 1));
        p.drawEllipse(shape->circle());
    }
    for (const auto &label : m_labels) {
        if (label->isVisible() && label->bounds().intersects(clip))
            p.drawImage(label->pos(), label->rendered());
    }
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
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
    const QPointF pos = event->position();
    emit mouseMove(lessonButtons(event->buttons()), event->modifiers(), float(pos.x()),
                   float(pos.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    emit mouseUp(lessonButtons(event->button()), event->modifiers(), float(pos.x()),
                 float(pos.y()));
}
