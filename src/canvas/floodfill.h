#pragma once

#include <QRect>
#include <QRgb>

class QImage;

// Border-bounded 4-connected scanline fill on an RGB32 image: every pixel joined to the seed
// through edge neighbours and not of the border colour takes the fill colour, pixels that
// already have the fill colour included. A seed on a border pixel or off the image paints
// nothing. Returns the bounding box of the painted pixels (empty when nothing was painted).
QRect FloodFill(QImage &image, int x, int y, QRgb border, QRgb fill);
