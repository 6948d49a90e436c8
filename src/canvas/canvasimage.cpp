#include "canvas/canvasimage.h"

#include "canvas/floodfill.h"
#include "canvas/palette.h"
#include "canvas/raster.h"

#include <QPainter>

#include <cstring>

namespace {

// Liang-Barsky: cuts a segment to a rectangle, so the stroker never sees far-off end points.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx * t0, dy * t0);
    b = start + QPointF(dx * t1, dy * t1);
    return true;
}

} // namespace

// Beyond this many operations since a clear (the trails of a drag without clearing) the
// frame costs more than the pixels: the drawing leaves it until the next clear.
constexpr int FrameOperationLimit = 2048;

CanvasImage::CanvasImage(int width, int height)
    : m_image(width, height, QImage::Format_RGB32), m_frame(width, height)
{
    m_image.fill(Qt::white);
}

void CanvasImage::setIncremental(bool on)
{
    if (!on)
        leaveFrame();
    m_incremental = on;
}

void CanvasImage::startFrame()
{
    // Only after a clear to plain white is the frame's picture (white) what the pixels show.
    m_tracking = m_incremental && m_background.isNull();
    if (m_tracking) {
        m_frame.restart();
        m_frame.forgetShown();
    }
}

void CanvasImage::leaveFrame()
{
    settle();
    m_tracking = false;
}

void CanvasImage::recorded()
{
    if (!m_unsettled) {
        m_unsettled = true;
        if (m_pendingHook)
            m_pendingHook();
    }
}

void CanvasImage::settle()
{
    if (!m_tracking || !m_unsettled)
        return;
    m_unsettled = false;
    m_frame.settle(m_image, [this](const QRect &r) { changed(r); });
#ifdef LESSON_CHECK_FRAMES
    // The debug build compares every settled picture with the same operations drawn in full.
    if (!matchesFullDrawing())
        qFatal("incremental drawing differs from the full drawing");
#endif
    if (m_frame.operationCount() > FrameOperationLimit)
        m_tracking = false;
}

bool CanvasImage::matchesFullDrawing() const
{
    const QImage &shown = image();
    return !m_tracking || m_frame.reference() == shown;
}

void CanvasImage::changed(const QRect &r)
{
    if (r.isEmpty())
        return;
    m_drawn |= r;
    if (m_hook)
        m_hook(r);
}

void CanvasImage::clear()
{
    if (m_tracking) {
        // The pixels keep showing the last picture until settle() writes what differs.
        // m_drawn keeps covering everything drawn since the pixels were last plain white.
        m_frame.restart();
        m_colours = m_backgroundColours;
        recorded();
        return;
    }
    // Outside m_drawn the image already equals its background, so only that part is reset.
    const QRect r = m_drawn & m_image.rect();
    m_drawn = QRect();
    m_colours = m_backgroundColours;
    startFrame();
    if (r.isEmpty())
        return;
    const std::size_t bytes = std::size_t(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uchar *dst = m_image.scanLine(y) + r.left() * 4;
        if (m_background.isNull())
            std::memset(dst, 0xff, bytes); // white is 0xffffffff
        else
            std::memcpy(dst, m_background.constScanLine(y) + r.left() * 4, bytes);
    }
    if (m_hook)
        m_hook(r);
}

void CanvasImage::snapshot()
{
    leaveFrame();
    m_background = m_image.copy();
    m_drawn = QRect();
    m_backgroundColours = m_colours;
}

void CanvasImage::setBackground(const QImage &background)
{
    leaveFrame();
    m_background = background;
    m_drawn = m_image.rect(); // the image may now differ from the background anywhere
    m_backgroundColours = background.isNull() ? WhiteOnly : AllColours;
    m_colours = AllColours;
}

void CanvasImage::line(double x1, double y1, double x2, double y2, int colour)
{
    const auto ax = PixelCoord(x1), ay = PixelCoord(y1);
    const auto bx = PixelCoord(x2), by = PixelCoord(y2);
    drew(colour);
    if (m_drawWidth <= 1 && m_tracking && m_frame.line(ax, ay, bx, by, PaletteColor(colour))) {
        recorded();
        return;
    }
    leaveFrame();
    if (m_drawWidth <= 1) {
        changed(RasterLine(m_image, ax, ay, bx, by, PaletteColor(colour)));
        return;
    }
    const int pad = m_drawWidth / 2 + 2;
    QPointF a(ax, ay), b(bx, by);
    if (!clipSegment(a, b, QRectF(m_image.rect()).adjusted(-pad, -pad, pad, pad)))
        return;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(PaletteColor(colour)), m_drawWidth, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawLine(a, b);
    const QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    changed(box & m_image.rect());
}

void CanvasImage::circle(double x, double y, double radius, int colour)
{
    const auto cx = PixelCoord(x), cy = PixelCoord(y), r = PixelCoord(radius);
    drew(colour);
    if (m_drawWidth <= 1 && m_tracking && m_frame.circle(cx, cy, r, PaletteColor(colour))) {
        recorded();
        return;
    }
    leaveFrame();
    if (m_drawWidth <= 1) {
        changed(RasterCircle(m_image, cx, cy, r, PaletteColor(colour)));
        return;
    }
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(PaletteColor(colour)), m_drawWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), qreal(r), qreal(r));
    const int pad = int(r) + m_drawWidth / 2 + 2;
    changed(QRect(int(cx) - pad, int(cy) - pad, 2 * pad + 1, 2 * pad + 1) & m_image.rect());
}

void CanvasImage::floodFill(int x, int y, int borderColour)
{
    if (m_fillStyle != Solid)
        return;
    const bool absent = !(m_colours & (1u << (m_fillColor & 15)));
    drew(m_fillColor);
    if (m_tracking && m_frame.fill(x, y, PaletteColor(borderColour), PaletteColor(m_fillColor))) {
        recorded();
        return;
    }
    leaveFrame();
    changed(FloodFill(m_image, x, y, PaletteColor(borderColour), PaletteColor(m_fillColor),
                      absent ? FillColourPresence::Absent : FillColourPresence::Unknown));
}
