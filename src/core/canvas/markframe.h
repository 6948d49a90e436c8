#pragma once

#include "core/base/geometry.h"
#include "core/base/rgb.h"
#include "core/canvas/pixelimage.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The drawing since the last clear kept as its operations (outlines and fills bounded by black)
// on a white image, so a redraw touches only what can change.
//
// Each outline is a list of row spans, computed once by the same walks the rasteriser paints
// and kept while frames use it. A fill bounded by black depends only on which pixels are black
// when it runs: for each pixel, the colour of the last outline drawn over it. A fill is
// computed as row spans, a word at a time, on a one-bit mask of those pixels built only inside
// a window around where the same fill lay in the frame before; if it reaches the window's edge
// it is computed again on the whole mask, and if the outlines that meet the window are those of
// the frame before, its spans are taken over unchanged. The picture is then, per row, the last
// operation covering each pixel. settle() compares the rows with those of the picture the image
// shows and writes only pixels that differ; operations equal to those of the shown picture stop at
// the comparison. The pixels are exactly those of drawing the same operations on the image with
// RasterLine, RasterCircle, RasterThickLine, RasterRing and FloodFill (reference() does just that).
class MarkFrame
{
public:
    explicit MarkFrame(int width, int height);

    // Forgets the operations: the next settle() shows a white picture.
    void restart();
    // The image was set to white behind the frame's back: nothing is known to be shown.
    void forgetShown();

    // Coordinates in image pixels. Each returns false (and records nothing) for what the frame
    // does not model; the caller then draws on pixels itself.
    bool line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgb colour);
    bool circle(std::int64_t cx, std::int64_t cy, std::int64_t radius, Rgb colour);
    // The outlines of a finer image (see RasterThickLine and RasterRing).
    bool thickLine(double x0, double y0, double x1, double y1, int thickness, Rgb colour);
    bool ring(double cx, double cy, double radius, int thickness, Rgb colour);
    bool fill(int x, int y, Rgb border, Rgb colour);

    int operationCount() const { return int(m_ops.size()); }
    // Whether the pixel is black after the operations so far: the last outline over it is.
    bool blackAt(int x, int y) const;
    Size size() const { return {m_width, m_height}; }

    // Brings `image`, which shows the picture of the last settle(), to the present picture and
    // reports every changed area as a few small rectangles; `runs`, if given, also gets every
    // run of changed pixels itself (a rectangle one row high), row by row from the top.
    void settle(PixelImage &image, const std::function<void(const Rect &)> &changed,
                std::vector<Rect> *runs = nullptr);

    // The same operations drawn from white by the pixel rasteriser and flood fill.
    PixelImage reference() const;

private:
    static constexpr Rgb Opaque = 0xff000000u;
    static constexpr Rgb BlackPixel = Opaque;
    static constexpr Rgb WhitePixel = 0xffffffffu;

    enum Kind { Line, Circle, ThickLine, Ring, Fill };
    struct Span
    {
        int y, x1, x2;
        bool operator==(const Span &o) const { return y == o.y && x1 == o.x1 && x2 == o.x2; }
        bool operator!=(const Span &o) const { return !(*this == o); }
    };
    // The pixels of one outline as row spans, computed once and kept while it is drawn.
    struct Shape
    {
        Kind kind;
        std::uint64_t id; // the same outline keeps its id from frame to frame
        // line: x0 y0 x1 y1 (smaller end first); circle: cx cy r; thick line and ring the
        // same with the thickness last
        double key[5];
        unsigned used;
        std::vector<Span> spans; // rows from top to bottom
        int left = 0, top = 0, right = -1, bottom = -1; // the spans' box
    };
    struct Op
    {
        Kind kind;
        Rgb colour;
        int shape = -1; // outlines: index in m_shapes
        bool superseded = false; // a later outline covers exactly its pixels
        int x = 0, y = 0; // fills: the seed
        int firstSpan = 0, spanCount = 0; // fills: their spans in m_fillSpans
    };
    struct Item
    {
        int x1, x2;
        Rgb colour;
        int op; // which operation drew it; equal items may come from different ones
        bool operator==(const Item &o) const
        {
            return x1 == o.x1 && x2 == o.x2 && colour == o.colour;
        }
    };
    // An inclusive box of image pixels.
    struct Window
    {
        int left, top, right, bottom;
        bool operator==(const Window &o) const
        {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };
    // An outline as a fill sees it: which pixels, and whether it makes them black.
    struct Input
    {
        std::uint64_t shape;
        bool black;
        bool operator==(const Input &o) const { return shape == o.shape && black == o.black; }
    };
    // A fill as the last frame computed it, by its place among the frame's fills.
    struct FillMemo
    {
        int x = 0, y = 0;
        Window window {0, 0, -1, -1}; // where the mask was built for it
        Window bounds {0, 0, -1, -1}; // its spans' box
        std::vector<Input> inputs; // the outlines that met the window, in drawing order
        std::vector<Span> spans;
    };
    struct Rows
    {
        std::vector<Item> items;
        std::vector<int> start; // height + 1 entries: row y is items[start[y], start[y + 1])
    };

    int shape(Kind kind, double key[5]);
    void drawShape(Kind kind, double a, double b, double c, double d, double e, Rgb colour);
    void lineSpans(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   std::vector<Span> &out) const;
    void circleSpans(std::int64_t cx, std::int64_t cy, std::int64_t r,
                     std::vector<Span> &out) const;
    void compose(Rows &rows);
    void runFill(Op &op, FillMemo &memo, bool remembered);
    // Whether any of the outline's pixels lie inside the window.
    static bool meets(const Shape &sh, const Window &w);
    // The outlines that meet the window, into m_inputs and m_inputOps.
    void gatherInputs(const Window &w);
    // The mask inside the window as the outlines gathered for it leave it.
    void buildMask(const Window &w);
    bool fillIn(const Window &w, int x, int y);
    void simulate();
    bool sameAsSettled() const;
    void setBits(std::uint64_t *mask, int y, int x1, int x2, bool on);

    bool closed(int y, int x) const;
    int nextClosed(int y, int x, int limit) const;
    int nextOpen(int y, int x, int limit) const;
    int prevClosed(int y, int x) const;

    int m_width, m_height, m_words;
    std::vector<std::uint64_t> m_black;
    std::vector<Op> m_ops;
    std::vector<Op> m_settledOps; // what the shown picture was made of
    bool m_settledValid = false;
    std::vector<Shape> m_shapes;
    std::uint64_t m_nextShapeId = 1;
    unsigned m_generation = 1;
    std::vector<int> m_live; // outline operations not yet drawn over by the same outline
    std::vector<FillMemo> m_memos;
    std::vector<Input> m_inputs;
    std::vector<int> m_inputOps; // the operations m_inputs came from
    std::vector<Span> m_fillSpans;
    bool m_dirty = false;
    Rows m_shown, m_next;
    std::vector<int> m_cursor;
    std::vector<std::pair<int, int>> m_ranges;
    std::vector<std::uint32_t> m_buffer;
};
