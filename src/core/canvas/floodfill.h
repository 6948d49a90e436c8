#pragma once

#include "core/base/geometry.h"
#include "core/base/rgb.h"

class PixelImage;

// Border-bounded 4-connected scanline fill on a 32-bit image: every pixel joined to the seed
// through edge neighbours and not of the border colour takes the fill colour, pixels that
// already have the fill colour included. A seed on a border pixel or off the image paints
// nothing. Returns the bounding box of the painted pixels (empty when nothing was painted).
//
// A caller that knows no pixel has the fill colour yet may say so: the fill then marks visited
// pixels with the fill colour itself and saves a pass.
enum class FillColourPresence { Unknown, Absent };
Rect FloodFill(PixelImage &image, int x, int y, Rgb border, Rgb fill,
               FillColourPresence presence = FillColourPresence::Unknown);
