#pragma once

#include "core/base/geometry.h"
#include "core/base/rgb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// A 32-bit picture the core draws into: rows of Rgb, top to bottom, no padding
// (bytesPerLine() == 4 × width). A face shows it where it lies (Qt wraps it as an RGB32 image
// without copying; a browser copies the rows into a canvas), so the pixels are the core's own.
// Copies are deep; a null image (0 × 0) has no pixels.
class PixelImage
{
public:
    PixelImage() = default;
    PixelImage(int width, int height) { reset(width, height); }
    PixelImage(Size size) : PixelImage(size.width, size.height) { }
    PixelImage(const PixelImage &) = default;
    PixelImage &operator=(const PixelImage &) = default;
    // What is moved from is left a null image, never a size without pixels.
    PixelImage(PixelImage &&other) noexcept { swap(other); }
    PixelImage &operator=(PixelImage &&other) noexcept
    {
        PixelImage taken(std::move(other));
        swap(taken);
        return *this;
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {m_width, m_height}; }
    Rect rect() const { return Rect(0, 0, m_width, m_height); }
    bool isNull() const { return m_pixels.empty(); }
    int bytesPerLine() const { return m_width * 4; }
    std::size_t sizeInBytes() const { return m_pixels.size() * sizeof(Rgb); }

    Rgb *bits() { return m_pixels.data(); }
    const Rgb *bits() const { return m_pixels.data(); }
    const Rgb *constBits() const { return m_pixels.data(); }
    Rgb *scanLine(int y) { return m_pixels.data() + std::size_t(y) * std::size_t(m_width); }
    const Rgb *scanLine(int y) const
    {
        return m_pixels.data() + std::size_t(y) * std::size_t(m_width);
    }
    const Rgb *constScanLine(int y) const { return scanLine(y); }

    Rgb pixel(int x, int y) const { return scanLine(y)[x]; }
    void setPixel(int x, int y, Rgb c) { scanLine(y)[x] = c; }
    bool valid(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    void fill(Rgb c) { std::fill(m_pixels.begin(), m_pixels.end(), c); }
    // Every pixel of the rectangle, clipped to the image.
    void fill(const Rect &r, Rgb c)
    {
        const Rect a = r & rect();
        for (int y = a.top(); y <= a.bottom(); ++y)
            std::fill(scanLine(y) + a.left(), scanLine(y) + a.left() + a.width(), c);
    }
    // The area, clipped to the image, as an image of its own.
    PixelImage copy(const Rect &r) const
    {
        const Rect a = r & rect();
        PixelImage out(a.width(), a.height());
        for (int y = 0; y < a.height(); ++y)
            std::memcpy(out.scanLine(y), scanLine(a.top() + y) + a.left(),
                        std::size_t(a.width()) * sizeof(Rgb));
        return out;
    }
    PixelImage copy() const { return *this; }
    void swap(PixelImage &other) noexcept
    {
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
        m_pixels.swap(other.m_pixels);
    }
    // Nearest-neighbour resampling to another size, stepping through the source in 16.16 fixed
    // point from half a step in: the pixels the desktop's fast resampling always gave, so a
    // drawing that cannot be drawn again looks the same after a change of scale as it did.
    PixelImage scaled(Size to) const
    {
        PixelImage out(to);
        if (isNull() || out.isNull())
            return out;
        const double sx = double(to.width) / m_width, sy = double(to.height) / m_height;
        const auto ix = std::uint32_t(65536 / sx), iy = std::uint32_t(65536 / sy);
        const auto basex = std::uint32_t(std::ceil(0.5 * ix) - 1);
        std::uint32_t srcy = std::uint32_t(std::ceil(0.5 * iy) - 1);
        for (int y = 0; y < to.height; ++y, srcy += iy) {
            const Rgb *src = scanLine(std::min(int(srcy >> 16), m_height - 1));
            Rgb *dst = out.scanLine(y);
            std::uint32_t srcx = basex;
            for (int x = 0; x < to.width; ++x, srcx += ix)
                dst[x] = src[std::min(int(srcx >> 16), m_width - 1)];
        }
        return out;
    }

    friend bool operator==(const PixelImage &a, const PixelImage &b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_pixels == b.m_pixels;
    }
    friend bool operator!=(const PixelImage &a, const PixelImage &b) { return !(a == b); }

private:
    void reset(int width, int height)
    {
        if (width <= 0 || height <= 0)
            return;
        m_width = width;
        m_height = height;
        m_pixels.assign(std::size_t(width) * std::size_t(height), 0);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_pixels;
};
