#pragma once

#include "core/base/geometry.h"
#include "core/canvas/pixelimage.h"

#include <cstdint>
#include <functional>
#include <vector>

// Which canvas pixels each fill colours is decided on the picture at one image pixel per canvas
// pixel; a finer image only sharpens the edges between them. The shown picture at scale k is
// put together from both: a canvas pixel whose 3 x 3 neighbourhood at scale 1 is one colour is
// that colour all over; on an edge each image pixel keeps the fine drawing's colour where that
// is one of the colours around it at scale 1, and takes the canvas pixel's own colour where it
// is not. A coloured canvas pixel of which the fine drawing kept nothing is its colour all
// over, so a fan of a pixel or two at scale 1 is never lost. Whatever the finer drawing does
// near an outline, the fans and body present and the regions they cover are those of scale 1.

// The image pixels of each canvas pixel along one axis: canvas pixel p covers the image pixels
// whose centres lie in [p k, (p + 1) k); the last one also takes what is left of the image.
class FineGrid
{
public:
    FineGrid() = default;
    FineGrid(int canvasLength, int imageLength, double scale);
    int first(int p) const { return m_first[std::size_t(p)]; }
    int end(int p) const { return m_first[std::size_t(p) + 1]; }

private:
    std::vector<int> m_first;
};

// Puts the shown picture together over all of `out` from `one` (canvas size) and `fine` (the
// size of `out`).
void ComposeFinePicture(const PixelImage &one, const PixelImage &fine, PixelImage &out,
                        const FineGrid &xs, const FineGrid &ys);

// The shown picture kept up to date from what changed in either drawing: a canvas pixel is put
// together again only when a pixel of its neighbourhood changed at scale 1, or when it lies on
// an edge and its image pixels changed in the finer drawing.
class FinePicture
{
public:
    FinePicture() = default;
    FinePicture(Size canvas, Size image, double scale);

    const FineGrid &columns() const { return m_columns; }
    const FineGrid &rows() const { return m_rows; }

    // All of it afresh.
    void reset(const PixelImage &one, const PixelImage &fine, PixelImage &out);
    // Areas in canvas pixels where the scale-1 picture or the finer one may have changed. An
    // exact area of the finer one changed only where the runs given for it say.
    void oneChanged(const Rect &area) { m_one.push_back(area); }
    void fineChanged(const Rect &area, bool exact = false) { m_fine.push_back({area, exact}); }
    // Canvas pixels of one row whose fine pixels changed, within an exact area.
    void fineRun(const Rect &run) { m_fineRuns.push_back(run); }
    bool pending() const { return !m_one.empty() || !m_fine.empty(); }
    // Brings `out` up to date, reporting the boxes of what changed in image pixels.
    void update(const PixelImage &one, const PixelImage &fine, PixelImage &out,
                const std::function<void(const Rect &)> &changed);

private:
    FineGrid m_columns, m_rows;
    PixelImage m_oneShown; // the scale-1 picture `out` was last put together from
    // Per canvas pixel: the update that last did it, counted in a byte (a quarter of the memory
    // a step touches there; cleared once every 255 updates).
    std::vector<std::uint8_t> m_done;
    std::uint8_t m_update = 0;
    struct FineArea
    {
        Rect box;
        bool exact;
    };
    std::vector<Rect> m_one;
    std::vector<FineArea> m_fine;
    std::vector<Rect> m_fineRuns;
};

// A picture of any size reduced to canvas pixels: each takes the colour under its centre.
PixelImage ReduceToCanvas(const PixelImage &picture, Size canvas);
