#pragma once

#include "core/canvas/finepicture.h"
#include "core/canvas/markframe.h"

#include "core/base/geometry.h"
#include "core/canvas/pixelimage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The canvas's persistent drawing: fans, grey body and memo ink live here, under the overlay
// objects. Widget-free so the angle-mark pass and the fill can be tested and measured alone.
//
// Coordinates are canvas pixels and may be fractional. The image itself may be finer than
// that: at scale k each canvas pixel is k image pixels wide, so the drawing stays sharp on a
// large or high-density screen. Positions, radii and widths are mapped to image pixels in one
// place (toDevice and its siblings) and rounded to whole pixels there before anything is
// drawn, since two lines meeting at a fractional point can leave a gap a fill leaks through.
// Nothing here antialiases: the flood fill must see exact colours.
//
// On a finer image the same operations are also drawn at scale 1, and that drawing decides
// which canvas pixels each fill colours: the picture shown is the scale-1 picture with its
// edges taken from the finer drawing (see FinePicture), so a seed that lands on an
// outline at one scale and beside it at another, or a gap that closes at one scale only, never
// makes a fan or the body differ between a pupil's screen and the board.
//
// While the image holds nothing but the outlines of the angle marks and black-bounded fills
// since the last clear (no background, no wide ink), those are kept as a MarkFrame in image
// pixels and reach the pixels only where the picture changes, at settle(): a redraw after a
// clear costs what changes, not what the canvas holds. Anything else settles first and is
// drawn on the pixels.
class CanvasImage
{
public:
    static constexpr int DefaultWidth = 846;
    static constexpr int DefaultHeight = 630;
    enum FillStyle { Solid = 0, Transparent = 1 };

    explicit CanvasImage(int width = DefaultWidth, int height = DefaultHeight);
    ~CanvasImage();
    CanvasImage(const CanvasImage &) = delete;
    CanvasImage &operator=(const CanvasImage &) = delete;

    // The canvas's own size in canvas pixels, whatever the scale.
    Size size() const { return m_size; }
    double scale() const { return m_scale; }
    // Image pixels per canvas pixel. The drawing is made again at the new resolution, so a
    // change of scale changes nothing but the sharpness.
    void setScale(double scale);

    // A canvas coordinate as the index of the image pixel that holds it.
    std::int64_t toDevice(double v) const;
    // The same place, continuous: image pixel j covers [j, j + 1).
    double toDevicePlace(double v) const;
    // A length (a radius) in whole image pixels.
    std::int64_t toDeviceLength(double v) const;
    // A draw width in whole image pixels, at least one.
    int toDeviceWidth(int width) const;

    // The image, in image pixels: the canvas size times the scale. Settled first.
    const PixelImage &image() const
    {
        const_cast<CanvasImage *>(this)->settle();
        return m_layout ? m_picture : m_image;
    }
    // Direct access for tests and benchmarks: afterwards any colour may be anywhere.
    PixelImage &pixels()
    {
        leaveFrame();
        dropLayout();
        m_colours = AllColours;
        m_drawn = m_image.rect();
        forgetOperations();
        return m_image;
    }
    // Brings the pixels up to date with the operations since the last settle, writing and
    // reporting only what differs.
    void settle();
    // Off: every operation goes straight to the pixels (the full drawing, for comparisons).
    void setIncremental(bool on);
    bool isIncremental() const { return m_incremental; }
    // Whether the operations since the last clear are kept as a frame at present.
    bool tracksFrame() const { return m_tracking && (!m_layout || m_layout->m_tracking); }
    // Whether the settled picture is exactly what drawing the same operations since the last
    // clear on plain pixels gives (trivially true while nothing is kept as a frame).
    bool matchesFullDrawing() const;
    // Makes `reference` this drawing as it stands, drawing every later operation on pixels:
    // the full pass that the incremental drawing must equal.
    void copyForFullPass(CanvasImage &reference) const;

    bool hasBackground() const { return !m_background.isNull(); }
    const PixelImage &background() const { return m_layout ? m_pictureBackground : m_background; }

    // Every drawn pixel back to the background: the snapshot if one was taken, else white.
    void clear();
    // The present drawing becomes the background that clear() returns to.
    void snapshot();
    // Puts back a background taken from background() earlier (a null image: plain white).
    void setBackground(const PixelImage &background);
    // Becomes a copy of another drawing, with what it was drawn from, at scale 1 (a finer
    // drawing gives its scale-1 drawing, which decides its regions): a change of scale
    // afterwards draws it all again at the new resolution, with the regions the other shows.
    // The copy shares no pixels with the other, so either may go on in a thread of its own.
    void copyDrawing(const CanvasImage &from);
    // The same, taking the other's pixels instead of copying them; the other is only to be
    // destroyed afterwards.
    void takeDrawing(CanvasImage &&from);

    int drawWidth() const { return m_drawWidth; }
    // Whether memo ink was drawn since the last clear: a line wider than the outlines, in a
    // colour other than white (the eraser's).
    bool hasInk() const { return m_inked; }
    void setDrawWidth(int width) { m_drawWidth = width; }
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style) { m_fillStyle = style; }
    int fillColor() const { return m_fillColor; }
    void setFillColor(int colour) { m_fillColor = colour; }

    // Palette colours, in the current draw width. Wide lines get round ends.
    void line(double x1, double y1, double x2, double y2, int colour);
    // Outline only, in the current draw width.
    void circle(double x, double y, double radius, int colour);
    // Fills from a whole-pixel seed up to the border colour with the fill colour. With the
    // transparent fill style the brush is hollow and nothing is painted.
    void floodFill(int x, int y, int borderColour);

    // Called with the area of every change in image pixels, so a view can repaint just that.
    void setChangeHook(std::function<void(const Rect &)> hook) { m_hook = std::move(hook); }
    // Called when operations wait for settle(), so a view can make sure one follows.
    void setPendingHook(std::function<void()> hook) { m_pendingHook = std::move(hook); }

private:
    // What was drawn since the last clear, kept so a change of scale can draw it again.
    struct Operation
    {
        enum Kind { Line, Circle, Fill } kind;
        double a, b, c, d; // line: both ends; circle: centre and radius; fill: the seed
        // fill: c is 1 when the seed lay on the border at scale 1
        int colour; // fill: the border colour
        int width; // fill: the fill colour
    };
    // Beyond this many, a change of scale resamples the image instead (a long trail drawn
    // with "nonClear", say); the log must not grow without end.
    static constexpr std::size_t MaxOperations = 20000;

    void changed(const Rect &r);
    void drew(int colour) { m_colours |= 1u << (colour & 15); }
    void record(const Operation &op);
    void replay(const Operation &op);
    void forgetOperations();
    void drawLine(double x1, double y1, double x2, double y2, int colour, int width);
    void drawCircle(double x, double y, double radius, int colour, int width);
    void fill(int x, int y, int borderColour, int fillColour, bool closedAtOne);
    // Whether canvas pixel (x, y) has the border colour now (its image pixel under the centre).
    bool isBorder(int x, int y, int borderColour) const;
    void recorded();
    void leaveFrame();
    void startFrame();
    void settleFrame();
    // The scale-1 drawing that decides the regions of a finer one.
    void copySameScale(const CanvasImage &from);
    void hookLayout();
    void startLayout(std::unique_ptr<CanvasImage> one);
    void dropLayout();
    void markStale(const Rect &canvasArea, bool atScaleOne);
    void composeStale();
    Rect toCanvasArea(const Rect &imageArea) const;
    // Image pixel v's canvas pixel along an axis of `limit` canvas pixels.
    int canvasPixel(int v, int limit) const;
    void tableCanvasPixels();
    // Everything but the pixels and the operations, from a drawing being copied or taken.
    void adoptState(const CanvasImage &from);

    static constexpr unsigned AllColours = 0xffff;
    static constexpr unsigned WhiteOnly = 1u << 15;
    Size m_size;
    double m_scale = 1;
    PixelImage m_image;
    PixelImage m_background;
    std::vector<Operation> m_operations; // since the last clear
    std::vector<Operation> m_backgroundOperations; // what the background was drawn from
    bool m_replayable = true; // m_operations holds everything since the last clear
    bool m_backgroundReplayable = true;
    Rect m_drawn; // where the image may differ from the background
    // Palette colours that may be on the image (a bit each), so most fills can skip a pass.
    unsigned m_colours = WhiteOnly;
    unsigned m_backgroundColours = WhiteOnly;
    int m_drawWidth = 1;
    bool m_inked = false;
    int m_fillStyle = Transparent;
    int m_fillColor = 0;
    std::function<void(const Rect &)> m_hook;
    std::function<void()> m_pendingHook;

    MarkFrame m_frame;
    bool m_incremental = true;
    bool m_tracking = true; // the pixels show m_frame's settled picture
    bool m_unsettled = false;

    // While the image is finer than the canvas: the same drawing at scale 1, the picture put
    // together from both (what is shown), its background, and the canvas pixels to put
    // together again.
    std::unique_ptr<CanvasImage> m_layout;
    PixelImage m_picture;
    PixelImage m_pictureBackground;
    FinePicture m_compose;
    std::vector<Rect> m_runs; // the runs of fine pixels the last settle changed
    std::vector<int> m_canvasColumns, m_canvasRows; // per image pixel: its canvas pixel
};
