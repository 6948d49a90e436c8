#pragma once

#include <QRect>
#include <QRgb>

#include <cstdint>

class QImage;

// One-pixel outlines for the angle-mark pass, cheaper than QPainter's stroker and with
// guarantees a fill relies on: the pixels are 8-connected (so a 4-connected fill cannot slip
// through), they do not depend on which end a line is drawn from (so redrawing it in another
// colour replaces exactly the same pixels), and only the part on the image is visited (so far
// outside end points cost nothing). Both return a box that covers what they painted.
QRect RasterLine(QImage &image, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                 QRgb colour);
QRect RasterCircle(QImage &image, std::int64_t cx, std::int64_t cy, std::int64_t radius,
                   QRgb colour);

// Canvas coordinates are fractional; drawing happens on whole pixels. Rounds half up and keeps
// absurd values in a range the integer arithmetic above handles.
std::int64_t PixelCoord(double v);
