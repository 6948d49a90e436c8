#pragma once

#include <QRect>
#include <QRgb>

class QImage;

// Border-bounded 4-connected scanline fill on an RGB32 image: every pixel joined to the seed
// through edge neighbours and not of the border colour takes the fill colour, pixels that
// already have the fill colour included. A seed on a border pixel or off the image paints
// nothing. Returns the bounding box of the painted pixels (empty when nothing was painted).
//
// A caller that knows no pixel has the fill colour yet may say so: the fill then marks visited
// pixels with the fill colour itself and saves a pass.
enum class FillColourPresence { Unknown, Absent };
QRect FloodFill(QImage &image, int x, int y, QRgb border, QRgb fill,
                FillColourPresence presence = FillColourPresence::Unknown);
