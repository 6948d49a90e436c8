#pragma once

#include "core/base/geometry.h"
#include "core/base/rgb.h"

class PixelImage;

// Memo ink and wide outlines, wider than one pixel, without antialiasing (a fill must see exact
// colours). Positions are continuous image coordinates in which pixel (i, j) has its centre at
// (i + 0.5, j + 0.5); a pixel is painted when its centre lies on the shape:
// - a line is a capsule: the centres within width / 2 of the segment, so its ends are round
//   and two strokes that share an end point join without a notch;
// - a circle is a ring: the centres whose distance from the centre lies within width / 2 of
//   the radius.
// Only the rows and columns on the image are visited, so far-off ends cost nothing. Both return
// a box that covers what they painted.
Rect RasterCapsule(PixelImage &image, double x0, double y0, double x1, double y1, int width,
                   Rgb colour);
Rect RasterWideCircle(PixelImage &image, double cx, double cy, double radius, int width,
                      Rgb colour);
