#pragma once

#include "core/base/geometry.h"
#include "core/base/rgb.h"
#include "core/canvas/pixelimage.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <string>

// Where the desktop meets the core: the core's plain values as Qt's and back. Rect and QRect
// share their conventions (right() is the last pixel), Rgb and QRgb their layout.

inline QRect toQt(const Rect &r)
{
    return QRect(r.x, r.y, r.w, r.h);
}
inline Rect fromQt(const QRect &r)
{
    return Rect(r.x(), r.y(), r.width(), r.height());
}
inline QRectF toQt(const RectF &r)
{
    return QRectF(r.x, r.y, r.w, r.h);
}
inline RectF fromQt(const QRectF &r)
{
    return RectF(r.x(), r.y(), r.width(), r.height());
}
inline QSize toQt(Size s)
{
    return QSize(s.width, s.height);
}
inline Size fromQt(QSize s)
{
    return {s.width(), s.height()};
}
inline QPoint toQt(Point p)
{
    return QPoint(p.x, p.y);
}
inline QPointF toQt(PointF p)
{
    return QPointF(p.x, p.y);
}
inline QLineF toQt(const LineF &l)
{
    return QLineF(l.x1, l.y1, l.x2, l.y2);
}
inline LineF fromQt(const QLineF &l)
{
    return {l.x1(), l.y1(), l.x2(), l.y2()};
}

// The core's texts are UTF-8.
inline QString toQt(const std::string &s)
{
    return QString::fromStdString(s);
}
inline std::string fromQt(const QString &s)
{
    return s.toStdString();
}

// The core's pixels seen as a QImage, without a copy: valid while the PixelImage lives and
// keeps its size. Painting into it paints the core's pixels.
inline QImage wrapPixels(PixelImage &image)
{
    if (image.isNull())
        return QImage();
    return QImage(reinterpret_cast<uchar *>(image.bits()), image.width(), image.height(),
                  image.bytesPerLine(), QImage::Format_RGB32);
}
inline QImage wrapPixels(const PixelImage &image)
{
    if (image.isNull())
        return QImage();
    return QImage(reinterpret_cast<const uchar *>(image.constBits()), image.width(), image.height(),
                  image.bytesPerLine(), QImage::Format_RGB32);
}
// A deep copy the other way (tests, a background handed in from outside).
inline PixelImage toPixels(const QImage &image)
{
    if (image.isNull())
        return PixelImage();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelImage out(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *src = reinterpret_cast<const Rgb *>(rgb.constScanLine(y));
        std::copy(src, src + rgb.width(), out.scanLine(y));
    }
    return out;
}
