#pragma once

#include <QImage>
#include <QRect>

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
    int canvasLength() const { return int(m_first.size()) - 1; }

private:
    std::vector<int> m_first;
};

// Puts the shown picture together over the canvas pixels of `area` (cut to the canvas), from
// `one` (canvas size) and `fine` (the image size of `out`), writing only pixels that differ and
// reporting the box of what changed, in image pixels, through `changed`. Where only the finer
// drawing changed, the canvas pixels inside a region cannot change and are skipped.
enum class FineChange { Both, FineOnly };
void ComposeFinePicture(const QImage &one, const QImage &fine, QImage &out, const FineGrid &xs,
                        const FineGrid &ys, const QRect &area, FineChange change,
                        const std::function<void(const QRect &)> &changed);

// A picture of the image's size reduced to canvas pixels: each takes the colour under its centre.
QImage ReduceToCanvas(const QImage &picture, QSize canvas);
