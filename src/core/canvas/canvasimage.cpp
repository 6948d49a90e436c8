#include "core/canvas/canvasimage.h"

#include "core/canvas/floodfill.h"
#include "core/canvas/palette.h"
#include "core/canvas/raster.h"
#include "core/canvas/wideink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Beyond this many operations since a clear (the trails of a drag without clearing) the
// frame costs more than the pixels: the drawing leaves it until the next clear.
constexpr int FrameOperationLimit = 512;

CanvasImage::CanvasImage(int width, int height)
    : m_size {width, height}, m_image(width, height), m_frame(width, height)
{
    m_image.fill(PaletteColor(Palette::White));
}

CanvasImage::~CanvasImage() = default;

void CanvasImage::setIncremental(bool on)
{
    if (m_layout)
        m_layout->setIncremental(on);
    if (!on)
        leaveFrame();
    m_incremental = on;
}

void CanvasImage::startFrame()
{
    // Only after a clear to plain white is the frame's picture (white) what the pixels show.
    m_tracking = m_incremental && m_background.isNull();
    if (!m_tracking)
        return;
    if (m_frame.size() != m_image.size())
        m_frame = MarkFrame(m_image.width(), m_image.height());
    m_frame.restart();
    m_frame.forgetShown();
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
    settleFrame();
    if (m_layout) {
        m_layout->settle();
        composeStale();
    }
}

void CanvasImage::settleFrame()
{
    if (!m_tracking || !m_unsettled)
        return;
    m_unsettled = false;
    if (m_layout) {
        // The picture is put together again only where fine pixels changed, run by run, not
        // over the whole of each box reported.
        const bool waiting = m_compose.pending();
        m_runs.clear();
        m_frame.settle(
            m_image,
            [this](const Rect &r) {
                m_drawn |= r;
                m_compose.fineChanged(toCanvasArea(r), true);
            },
            &m_runs);
        for (const Rect &run : m_runs)
            m_compose.fineRun(toCanvasArea(run));
        if (!waiting && m_compose.pending() && m_pendingHook)
            m_pendingHook();
    } else {
        m_frame.settle(m_image, [this](const Rect &r) { changed(r); });
    }
#ifdef LESSON_CHECK_FRAMES
    // The debug build compares every settled picture with the same operations drawn in full.
    if (!matchesFullDrawing()) {
        std::fputs("incremental drawing differs from the full drawing\n", stderr);
        std::abort();
    }
#endif
    if (m_frame.operationCount() > FrameOperationLimit)
        m_tracking = false;
}

bool CanvasImage::matchesFullDrawing() const
{
    const_cast<CanvasImage *>(this)->settleFrame();
    const bool same = !m_tracking || m_frame.reference() == m_image;
    return same && (!m_layout || m_layout->matchesFullDrawing());
}

void CanvasImage::record(const Operation &op)
{
    if (!m_replayable)
        return;
    if (m_operations.size() >= MaxOperations) {
        forgetOperations();
        return;
    }
    m_operations.push_back(op);
}

void CanvasImage::forgetOperations()
{
    m_replayable = false;
    std::vector<Operation>().swap(m_operations);
}

void CanvasImage::replay(const Operation &op)
{
    switch (op.kind) {
    case Operation::Line:
        drawLine(op.a, op.b, op.c, op.d, op.colour, op.width);
        break;
    case Operation::Circle:
        drawCircle(op.a, op.b, op.c, op.colour, op.width);
        break;
    case Operation::Fill:
        fill(int(op.a), int(op.b), op.colour, op.width, op.c != 0);
        break;
    }
}

void CanvasImage::changed(const Rect &r)
{
    if (r.isEmpty())
        return;
    m_drawn |= r;
    if (m_layout) {
        markStale(toCanvasArea(r), false);
        return;
    }
    if (m_hook)
        m_hook(r);
}

void CanvasImage::clear()
{
    m_inked = false;
    if (m_layout)
        m_layout->clear();
    m_operations.clear();
    m_replayable = true;
    if (m_tracking) {
        // The pixels keep showing the last picture until settle() writes what differs;
        // m_drawn keeps covering everything drawn since the pixels were last plain white.
        m_frame.restart();
        m_colours = m_backgroundColours;
        recorded();
        return;
    }
    // Outside m_drawn the image already equals its background, so only that part is reset.
    const Rect r = m_drawn & m_image.rect();
    m_drawn = Rect();
    m_colours = m_backgroundColours;
    startFrame();
    if (!m_layout && m_scale != 1 && m_background.isNull()) {
        // Plain white again after direct pixel access: the scale-1 drawing starts afresh.
        auto one = std::make_unique<CanvasImage>(m_size.width, m_size.height);
        one->m_incremental = m_incremental;
        one->m_drawWidth = m_drawWidth;
        if (!r.isEmpty())
            m_image.fill(PaletteColor(Palette::White));
        startLayout(std::move(one));
        if (m_hook && !r.isEmpty())
            m_hook(r);
        return;
    }
    if (r.isEmpty())
        return;
    const std::size_t bytes = std::size_t(r.width()) * sizeof(Rgb);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        Rgb *dst = m_image.scanLine(y) + r.left();
        if (m_background.isNull())
            std::memset(dst, 0xff, bytes); // white is 0xffffffff
        else
            std::memcpy(dst, m_background.constScanLine(y) + r.left(), bytes);
    }
    if (m_layout)
        markStale(toCanvasArea(r), false);
    else if (m_hook)
        m_hook(r);
}

void CanvasImage::snapshot()
{
    if (m_layout)
        m_layout->snapshot();
    leaveFrame();
    // The new background is the old one with everything drawn since the last clear on it.
    if (m_background.isNull()) {
        m_backgroundOperations.clear();
        m_backgroundReplayable = true;
    }
    m_backgroundReplayable = m_backgroundReplayable && m_replayable
        && m_backgroundOperations.size() + m_operations.size() <= MaxOperations;
    if (m_backgroundReplayable)
        m_backgroundOperations.insert(m_backgroundOperations.end(), m_operations.begin(),
                                      m_operations.end());
    else
        std::vector<Operation>().swap(m_backgroundOperations);
    m_operations.clear();
    m_replayable = true;
    m_background = m_image.copy();
    m_drawn = Rect();
    m_backgroundColours = m_colours;
    if (m_layout)
        m_pictureBackground = m_picture.copy();
}

void CanvasImage::setBackground(const PixelImage &background)
{
    if (m_layout)
        m_layout->setBackground(background.isNull() || background.size() == m_size
                                    ? background
                                    : ReduceToCanvas(background, m_size));
    leaveFrame();
    m_background = background;
    if (!m_background.isNull() && m_background.size() != m_image.size())
        m_background = m_background.scaled(m_image.size());
    std::vector<Operation>().swap(m_backgroundOperations);
    m_backgroundReplayable = background.isNull();
    // The image no longer is its background plus the log.
    forgetOperations();
    m_drawn = m_image.rect(); // the image may now differ from the background anywhere
    m_backgroundColours = background.isNull() ? WhiteOnly : AllColours;
    m_colours = AllColours;
    if (m_layout) {
        m_pictureBackground = m_background;
        markStale(Rect(0, 0, m_size.width, m_size.height), false);
    }
}

void CanvasImage::copyDrawing(const CanvasImage &from)
{
    // A finer drawing shows the regions of its scale-1 drawing: the copy starts from that one.
    const CanvasImage &source = from.m_layout ? *from.m_layout : from;
    const_cast<CanvasImage &>(from).settle();
    dropLayout();
    leaveFrame();
    m_image = source.m_image.copy();
    m_background = source.m_background.copy();
    m_operations = source.m_operations;
    m_backgroundOperations = source.m_backgroundOperations;
    adoptState(source);
}

void CanvasImage::takeDrawing(CanvasImage &&from)
{
    dropLayout();
    leaveFrame();
    from.settle();
    m_image = std::move(from.m_image);
    m_background = std::move(from.m_background);
    m_operations = std::move(from.m_operations);
    m_backgroundOperations = std::move(from.m_backgroundOperations);
    adoptState(from);
    if (from.m_layout) {
        // The finer drawing goes on with its scale-1 drawing and the picture put together.
        m_layout = std::move(from.m_layout);
        m_picture = std::move(from.m_picture);
        m_pictureBackground = std::move(from.m_pictureBackground);
        m_compose = std::move(from.m_compose);
        tableCanvasPixels();
        hookLayout();
    }
}

void CanvasImage::adoptState(const CanvasImage &from)
{
    m_size = from.m_size;
    m_scale = from.m_scale;
    m_replayable = from.m_replayable;
    m_backgroundReplayable = from.m_backgroundReplayable;
    m_colours = from.m_colours;
    m_backgroundColours = from.m_backgroundColours;
    m_drawWidth = from.m_drawWidth;
    m_fillStyle = from.m_fillStyle;
    m_fillColor = from.m_fillColor;
    m_inked = from.m_inked;
    m_drawn = m_image.rect();
    changed(m_image.rect());
}

void CanvasImage::line(double x1, double y1, double x2, double y2, int colour)
{
    if (m_layout) {
        m_layout->setDrawWidth(m_drawWidth);
        m_layout->line(x1, y1, x2, y2, colour);
    }
    record({Operation::Line, x1, y1, x2, y2, colour, m_drawWidth});
    m_inked = m_inked || (m_drawWidth > 1 && colour != Palette::White);
    drawLine(x1, y1, x2, y2, colour, m_drawWidth);
}

void CanvasImage::circle(double x, double y, double radius, int colour)
{
    if (m_layout) {
        m_layout->setDrawWidth(m_drawWidth);
        m_layout->circle(x, y, radius, colour);
    }
    record({Operation::Circle, x, y, radius, 0, colour, m_drawWidth});
    drawCircle(x, y, radius, colour, m_drawWidth);
}

void CanvasImage::floodFill(int x, int y, int borderColour)
{
    if (m_layout) {
        m_layout->setFillStyle(m_fillStyle);
        m_layout->setFillColor(m_fillColor);
        m_layout->floodFill(x, y, borderColour);
    }
    if (m_fillStyle != Solid)
        return;
    // A fill whose seed lies on the border at scale 1 paints nothing at any scale.
    const bool closedAtOne = m_layout && m_layout->isBorder(x, y, borderColour);
    record({Operation::Fill, double(x), double(y), closedAtOne ? 1.0 : 0.0, 0, borderColour,
            m_fillColor});
    fill(x, y, borderColour, m_fillColor, closedAtOne);
}

bool CanvasImage::isBorder(int x, int y, int borderColour) const
{
    const auto dx = toDevice(x), dy = toDevice(y);
    if (dx < 0 || dy < 0 || dx >= m_image.width() || dy >= m_image.height())
        return false;
    // While a frame is kept only black borders are, and the pixels may wait for settle().
    if (m_tracking && PaletteColor(borderColour) == PaletteColor(Palette::Black))
        return m_frame.blackAt(int(dx), int(dy));
    return (m_image.pixel(int(dx), int(dy)) & 0xffffff) == (PaletteColor(borderColour) & 0xffffff);
}

void CanvasImage::drawLine(double x1, double y1, double x2, double y2, int colour, int width)
{
    const auto ax = toDevice(x1), ay = toDevice(y1);
    const auto bx = toDevice(x2), by = toDevice(y2);
    const int deviceWidth = toDeviceWidth(width);
    drew(colour);
    if (width <= 1 && m_tracking
        && (m_scale == 1
                ? m_frame.line(ax, ay, bx, by, PaletteColor(colour))
                : m_frame.thickLine(toDevicePlace(x1), toDevicePlace(y1), toDevicePlace(x2),
                                    toDevicePlace(y2), deviceWidth, PaletteColor(colour)))) {
        recorded();
        return;
    }
    leaveFrame();
    if (width <= 1) {
        // Outlines a fill must respect: the own rasteriser, as thick as one canvas pixel.
        if (m_scale == 1)
            changed(RasterLine(m_image, ax, ay, bx, by, PaletteColor(colour)));
        else
            changed(RasterThickLine(m_image, toDevicePlace(x1), toDevicePlace(y1),
                                    toDevicePlace(x2), toDevicePlace(y2), deviceWidth,
                                    PaletteColor(colour)));
        return;
    }
    // Memo ink: round-ended, as wide as the pen, about the same whole pixels as the outlines.
    changed(RasterCapsule(m_image, double(ax), double(ay), double(bx), double(by), deviceWidth,
                          PaletteColor(colour)));
}

void CanvasImage::drawCircle(double x, double y, double radius, int colour, int width)
{
    const auto cx = toDevice(x), cy = toDevice(y), r = toDeviceLength(radius);
    const int deviceWidth = toDeviceWidth(width);
    drew(colour);
    if (width <= 1 && m_tracking
        && (deviceWidth <= 1 ? m_frame.circle(cx, cy, r, PaletteColor(colour))
                             : m_frame.ring(toDevicePlace(x), toDevicePlace(y), radius * m_scale,
                                            deviceWidth, PaletteColor(colour)))) {
        recorded();
        return;
    }
    leaveFrame();
    if (width <= 1) {
        if (deviceWidth <= 1)
            changed(RasterCircle(m_image, cx, cy, r, PaletteColor(colour)));
        else
            changed(RasterRing(m_image, toDevicePlace(x), toDevicePlace(y), radius * m_scale,
                               deviceWidth, PaletteColor(colour)));
        return;
    }
    changed(RasterWideCircle(m_image, double(cx), double(cy), double(r), deviceWidth,
                             PaletteColor(colour)));
}

void CanvasImage::fill(int x, int y, int borderColour, int fillColour, bool closedAtOne)
{
    if (closedAtOne)
        return;
    const bool absent = !(m_colours & (1u << (fillColour & 15)));
    drew(fillColour);
    auto dx = toDevice(x), dy = toDevice(y);
    if (dx < 0 || dy < 0 || dx >= m_image.width() || dy >= m_image.height())
        return; // off the canvas: nothing to paint
    if (m_layout && isBorder(x, y, borderColour)) {
        // Open at scale 1 but on the finer outline, which is wider than the scale-1 one: the
        // fill starts from the open image pixel of the seed's canvas pixel nearest its centre.
        const FineGrid &xs = m_compose.columns(), &ys = m_compose.rows();
        const Rgb border = PaletteColor(borderColour) & 0xffffff;
        std::int64_t best = -1, bestX = 0, bestY = 0;
        for (int fy = ys.first(y); fy < ys.end(y); ++fy) {
            for (int fx = xs.first(x); fx < xs.end(x); ++fx) {
                const bool closed
                    = m_tracking && border == (PaletteColor(Palette::Black) & 0xffffff)
                    ? m_frame.blackAt(fx, fy)
                    : (m_image.pixel(fx, fy) & 0xffffff) == border;
                const std::int64_t d = (fx - dx) * (fx - dx) + (fy - dy) * (fy - dy);
                if (!closed && (best < 0 || d < best)) {
                    best = d;
                    bestX = fx;
                    bestY = fy;
                }
            }
        }
        if (best < 0)
            return;
        dx = bestX;
        dy = bestY;
    }
    if (m_tracking
        && m_frame.fill(int(dx), int(dy), PaletteColor(borderColour), PaletteColor(fillColour))) {
        recorded();
        return;
    }
    leaveFrame();
    changed(FloodFill(m_image, int(dx), int(dy), PaletteColor(borderColour),
                      PaletteColor(fillColour),
                      absent ? FillColourPresence::Absent : FillColourPresence::Unknown));
}
