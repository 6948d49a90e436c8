#pragma once

// Pictures drawn at a finer scale, compared with the picture at one image pixel per canvas
// pixel: what a scale may change is sharpness along edges, never which regions carry a colour.

#include "core/canvas/pixelimage.h"

#include <algorithm>
#include <cmath>

// Each canvas pixel takes the colour of the fine image's pixel under its centre.
inline PixelImage ReducedPicture(const PixelImage &fine, Size size, double scale)
{
    PixelImage out(size);
    for (int y = 0; y < size.height; ++y) {
        const int fy = std::min(int(std::floor((y + 0.5) * scale)), fine.height() - 1);
        for (int x = 0; x < size.width; ++x) {
            const int fx = std::min(int(std::floor((x + 0.5) * scale)), fine.width() - 1);
            out.setPixel(x, y, fine.pixel(fx, fy));
        }
    }
    return out;
}

struct PictureDifference
{
    int total = 0;
    int differing = 0;
    // Differing pixels with nothing but their own colour within two pixels in the reference:
    // a region that changed colour, not an edge that moved.
    int awayFromEdges = 0;
    double equalShare() const { return total ? 1.0 - double(differing) / total : 1.0; }
};

inline PictureDifference ComparePictures(const PixelImage &reference, const PixelImage &picture)
{
    PictureDifference d;
    const int w = reference.width(), h = reference.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ++d.total;
            const Rgb ref = reference.pixel(x, y);
            if ((ref & 0xffffff) == (picture.pixel(x, y) & 0xffffff))
                continue;
            ++d.differing;
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                        edge = (reference.pixel(nx, ny) & 0xffffff) != (ref & 0xffffff);
                }
            d.awayFromEdges += !edge;
        }
    }
    return d;
}

// Among the aligned 2 x 2 blocks of a picture at scale 2 that lie along a colour edge (their
// 4 x 4 neighbourhood holds more than one colour), the share that is one colour. A picture
// made at half the resolution and doubled has nothing else; a picture drawn at its own
// resolution has edges that cut through blocks.
inline double UniformBlockShareAlongEdges(const PixelImage &picture)
{
    int edgeBlocks = 0, uniform = 0;
    auto at = [&](int x, int y) { return picture.pixel(x, y) & 0xffffff; };
    for (int by = 2; by + 4 <= picture.height(); by += 2) {
        for (int bx = 2; bx + 4 <= picture.width(); bx += 2) {
            const Rgb c = at(bx, by);
            bool mixedAround = false;
            for (int y = by - 1; y < by + 3 && !mixedAround; ++y)
                for (int x = bx - 1; x < bx + 3 && !mixedAround; ++x)
                    mixedAround = at(x, y) != c;
            if (!mixedAround)
                continue;
            ++edgeBlocks;
            uniform += at(bx + 1, by) == c && at(bx, by + 1) == c && at(bx + 1, by + 1) == c;
        }
    }
    return edgeBlocks ? double(uniform) / edgeBlocks : 1.0;
}
