#pragma once

// The icon sizes of the desktop's hicolor theme that the lesson ships, and how one is drawn
// from the SVG (shared by the renderer and the test that keeps the PNGs in step with it).

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

inline constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

inline QImage RenderIcon(QSvgRenderer &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    return image;
}
