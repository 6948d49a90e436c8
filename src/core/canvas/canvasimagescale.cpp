#include "core/canvas/canvasimage.h"

#include "core/canvas/palette.h"
#include "core/canvas/raster.h"

#include <algorithm>
#include <cmath>

// The image at another scale than the canvas: where canvas coordinates land on it, and the
// drawing at scale 1 kept beside a finer one, which decides the regions the finer one shows.

void CanvasImage::copySameScale(const CanvasImage &from)
{
    const_cast<CanvasImage &>(from).settleFrame();
    m_image = from.m_image;
    m_background = from.m_background;
    m_operations = from.m_operations;
    m_backgroundOperations = from.m_backgroundOperations;
    m_replayable = from.m_replayable;
    m_backgroundReplayable = from.m_backgroundReplayable;
    m_drawn = from.m_drawn;
    m_colours = from.m_colours;
    m_backgroundColours = from.m_backgroundColours;
    m_drawWidth = from.m_drawWidth;
    m_fillStyle = from.m_fillStyle;
    m_fillColor = from.m_fillColor;
    // Drawn on pixels until the next clear starts a frame.
    m_tracking = false;
    m_unsettled = false;
}

void CanvasImage::copyForFullPass(CanvasImage &reference) const
{
    const_cast<CanvasImage *>(this)->settle();
    reference.m_hook = nullptr;
    reference.m_pendingHook = nullptr;
    reference.dropLayout();
    reference.m_size = m_size;
    reference.m_scale = m_scale;
    reference.copySameScale(*this);
    reference.m_incremental = false;
    if (m_layout) {
        auto one = std::make_unique<CanvasImage>(m_size.width, m_size.height);
        m_layout->copyForFullPass(*one);
        reference.startLayout(std::move(one));
    }
}

void CanvasImage::startLayout(std::unique_ptr<CanvasImage> one)
{
    m_layout = std::move(one);
    tableCanvasPixels();
    hookLayout();
    m_compose = FinePicture(m_size, m_image.size(), m_scale);
    m_picture = PixelImage(m_image.size());
    m_compose.reset(m_layout->image(), m_image, m_picture);
    m_pictureBackground = PixelImage();
    if (!m_background.isNull()) {
        const PixelImage oneBackground = m_layout->hasBackground()
            ? m_layout->background()
            : ReduceToCanvas(m_background, m_size);
        m_pictureBackground = PixelImage(m_image.size());
        ComposeFinePicture(oneBackground, m_background, m_pictureBackground, m_compose.columns(),
                           m_compose.rows());
    }
}

void CanvasImage::hookLayout()
{
    // A canvas pixel's part of the picture depends on its neighbours at scale 1, and on
    // nothing but its own image pixels in the finer drawing.
    m_layout->setChangeHook([this](const Rect &r) { markStale(r, true); });
    m_layout->setPendingHook([this] {
        if (m_pendingHook)
            m_pendingHook();
    });
}

void CanvasImage::dropLayout()
{
    // What was shown stays: the put-together picture becomes the image itself.
    if (!m_layout)
        return;
    settle();
    m_image = m_picture;
    if (!m_background.isNull())
        m_background = m_pictureBackground;
    m_layout.reset();
    m_picture = PixelImage();
    m_pictureBackground = PixelImage();
    m_compose = FinePicture();
}

int CanvasImage::canvasPixel(int v, int limit) const
{
    return std::clamp(int(std::floor((v + 0.5) / m_scale)), 0, limit - 1);
}

void CanvasImage::tableCanvasPixels()
{
    // A settle hands over a run of changed pixels for nearly every row it touches: each is
    // looked up, not divided.
    m_canvasColumns.resize(std::size_t(m_image.width()));
    for (int x = 0; x < m_image.width(); ++x)
        m_canvasColumns[std::size_t(x)] = canvasPixel(x, m_size.width);
    m_canvasRows.resize(std::size_t(m_image.height()));
    for (int y = 0; y < m_image.height(); ++y)
        m_canvasRows[std::size_t(y)] = canvasPixel(y, m_size.height);
}

Rect CanvasImage::toCanvasArea(const Rect &imageArea) const
{
    // The canvas pixels whose image pixels the area touches.
    auto column = [this](int v) {
        return v >= 0 && std::size_t(v) < m_canvasColumns.size() ? m_canvasColumns[std::size_t(v)]
                                                                 : canvasPixel(v, m_size.width);
    };
    auto row = [this](int v) {
        return v >= 0 && std::size_t(v) < m_canvasRows.size() ? m_canvasRows[std::size_t(v)]
                                                              : canvasPixel(v, m_size.height);
    };
    return Rect::fromCorners(column(imageArea.left()), row(imageArea.top()),
                             column(imageArea.right()), row(imageArea.bottom()));
}

void CanvasImage::markStale(const Rect &canvasArea, bool atScaleOne)
{
    if (canvasArea.isEmpty())
        return;
    const bool first = !m_compose.pending();
    if (atScaleOne)
        m_compose.oneChanged(canvasArea);
    else
        m_compose.fineChanged(canvasArea);
    if (first && m_pendingHook)
        m_pendingHook();
}

void CanvasImage::composeStale()
{
    m_compose.update(m_layout->image(), m_image, m_picture, m_hook);
}

double CanvasImage::toDevicePlace(double v) const
{
    // At scale 1 a coordinate belongs to the pixel it rounds to, as if pixel i covered
    // [i - 0.5, i + 0.5); the same place on the finer image, kept in a range that the integer
    // arithmetic of the rasteriser handles.
    constexpr double limit = 1e9;
    const double place = (v + 0.5) * m_scale;
    return place > -limit ? std::min(place, limit) : -limit;
}

std::int64_t CanvasImage::toDevice(double v) const
{
    if (m_scale == 1)
        return PixelCoord(v);
    return static_cast<std::int64_t>(std::floor(toDevicePlace(v)));
}

std::int64_t CanvasImage::toDeviceLength(double v) const
{
    return PixelCoord(m_scale == 1 ? v : v * m_scale);
}

int CanvasImage::toDeviceWidth(int width) const
{
    if (m_scale == 1)
        return width;
    return int(std::max<std::int64_t>(1, PixelCoord(std::max(width, 1) * m_scale)));
}

void CanvasImage::setScale(double scale)
{
    if (!(scale > 0) || scale == m_scale)
        return;
    // The drawing is made again on pixels; a frame starts at the next clear.
    leaveFrame();
    std::unique_ptr<CanvasImage> one = std::move(m_layout);
    m_picture = PixelImage();
    m_pictureBackground = PixelImage();
    m_compose = FinePicture();
    if (one && scale == 1) {
        // Back to one image pixel per canvas pixel: the drawing at that scale is at hand.
        one->leaveFrame();
        copySameScale(*one);
        m_scale = 1;
        if (m_hook)
            m_hook(m_image.rect());
        return;
    }
    if (!one && m_scale == 1) {
        one = std::make_unique<CanvasImage>(m_size.width, m_size.height);
        one->copySameScale(*this);
        one->m_incremental = m_incremental;
    }
    const PixelImage oldImage = m_image, oldBackground = m_background;
    m_scale = scale;
    const Size device {int(std::ceil(m_size.width * scale - 1e-9)),
                       int(std::ceil(m_size.height * scale - 1e-9))};
    const auto blank = [&device] {
        PixelImage img(device);
        img.fill(PaletteColor(Palette::White));
        return img;
    };
    // Everything is drawn again from the log at the new resolution; what the log no longer
    // holds is resampled, which keeps its colours exact but not its sharpness.
    const auto hook = std::move(m_hook);
    m_hook = nullptr;
    const unsigned colours = m_colours;
    if (!m_background.isNull()) {
        if (m_backgroundReplayable) {
            m_image = blank();
            m_colours = WhiteOnly;
            for (const Operation &op : m_backgroundOperations)
                replay(op);
            m_background = m_image;
        } else {
            m_background = oldBackground.scaled(device);
        }
    }
    if (m_replayable) {
        m_image = m_background.isNull() ? blank() : m_background.copy();
        m_colours = m_backgroundColours;
        for (const Operation &op : m_operations)
            replay(op);
    } else {
        m_image = oldImage.scaled(device);
        m_colours = colours;
    }
    m_drawn = m_image.rect();
    if (one)
        startLayout(std::move(one));
    m_hook = hook;
    if (m_hook)
        m_hook(m_image.rect());
}
