#pragma once

#include "core/base/geometry.h"
#include "core/base/rgb.h"

#include <cstdint>

class PixelImage;

// One-pixel outlines for the angle-mark pass, cheaper than a general stroker and with
// guarantees a fill relies on: the pixels are 8-connected (so a 4-connected fill cannot slip
// through), they do not depend on which end a line is drawn from (so redrawing it in another
// colour replaces exactly the same pixels), and only the part on the image is visited (so far
// outside end points cost nothing). Both return a box that covers what they painted.
Rect RasterLine(PixelImage &image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1, Rgb colour);
Rect RasterCircle(PixelImage &image, std::int64_t cx, std::int64_t cy, std::int64_t radius,
                  Rgb colour);

// The same outlines on an image finer than the canvas, `thickness` pixels across. Positions
// here are continuous image coordinates (pixel j covers [j, j + 1)), so the outline lies where
// the canvas pixel it stands for lies, whatever the ratio. A line is `thickness` one-pixel
// lines side by side across its minor axis, which keeps it independent of the end it is drawn
// from; two lines with a common end share the pixel under it, so their corner stays closed.
// A circle is the ring of pixels whose centres lie within half the thickness of the radius,
// without gaps. Either stops a 4-connected fill.
Rect RasterThickLine(PixelImage &image, double x0, double y0, double x1, double y1, int thickness,
                     Rgb colour);
Rect RasterRing(PixelImage &image, double cx, double cy, double radius, int thickness, Rgb colour);

// Canvas coordinates are fractional; drawing happens on whole pixels. Rounds half up and keeps
// absurd values in a range the integer arithmetic above handles.
std::int64_t PixelCoord(double v);
