// The drawing as the lesson uses it: outlines that stop a fill at any place and scale, white
// redraws that take back exactly what was drawn, far-off coordinates, the background a clear
// returns to, and a change of scale that draws everything again.

#include "core/canvas/canvasimage.h"
#include "pixelrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace PixelRows;

namespace {

struct Random
{
    std::mt19937_64 rng;
    explicit Random(std::uint64_t seed) : rng(seed) { }
    double operator()(double hi) { return std::uniform_real_distribution<double>(0, hi)(rng); }
};

double triangleArea(const PointF p[3])
{
    return std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y));
}

void triangle(CanvasImage &c, const PointF p[3])
{
    for (int i = 0; i < 3; ++i)
        c.line(p[i].x, p[i].y, p[(i + 1) % 3].x, p[(i + 1) % 3].y, Palette::Black);
}

} // namespace

TEST(CanvasImage, OutlinesAtFractionalVerticesStopTheFill)
{
    // Triangles with fractional corners: a fill from outside never reaches the inside.
    Random random(20261222);
    for (int n = 0; n < 400; ++n) {
        CanvasImage c(200, 200);
        c.setDrawWidth(1);
        PointF p[3];
        for (auto &v : p)
            v = {20 + random(160), 20 + random(160)};
        if (triangleArea(p) < 2000)
            continue; // too thin to have a clear inside
        const int ix = int(std::lround((p[0].x + p[1].x + p[2].x) / 3));
        const int iy = int(std::lround((p[0].y + p[1].y + p[2].y) / 3));
        triangle(c, p);
        ASSERT_EQ(c.image().pixel(ix, iy), White) << "case " << n;
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        c.floodFill(0, 0, Palette::Black);
        ASSERT_EQ(c.image().pixel(ix, iy), White) << "case " << n;
    }
}

TEST(CanvasImage, CirclesAtFractionalCentresStopTheFill)
{
    Random random(7);
    for (int n = 0; n < 200; ++n) {
        CanvasImage c(120, 120);
        c.setDrawWidth(1);
        const double x = 50 + random(20), y = 50 + random(20);
        const double r = 2 + random(40);
        c.circle(x, y, r, Palette::Black);
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        c.floodFill(int(std::lround(x)), int(std::lround(y)), Palette::Black);
        ASSERT_TRUE(c.image().pixel(0, 0) == White && c.image().pixel(119, 119) == White)
            << "case " << n;
    }
}

TEST(CanvasImage, WhiteRedrawRemovesExactlyTheBlackPixels)
{
    // Outlines, and memo ink as wide as the pens: the eraser takes back what the pen drew.
    Random random(3);
    for (int n = 0; n < 200; ++n) {
        CanvasImage c(150, 150);
        c.pixels().fill(Grey);
        const int width = n % 4 == 3 ? 2 + n % 11 : 1;
        c.setDrawWidth(width);
        const double x1 = random(150), y1 = random(150);
        const double x2 = random(150), y2 = random(150);
        const double r = 1 + random(40);
        c.line(x1, y1, x2, y2, Palette::Black);
        c.circle(x1, y1, r, Palette::Black);
        const PixelImage drawn = c.image();
        // The line the other way round and the circle again, in white.
        c.line(x2, y2, x1, y1, Palette::White);
        c.circle(x1, y1, r, Palette::White);
        bool exact = true;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 150; ++x)
                exact &= c.image().pixel(x, y) == (drawn.pixel(x, y) == Black ? White : Grey);
        ASSERT_TRUE(exact) << "case " << n << ", width " << width;
    }
}

TEST(CanvasImage, FarOffLinesDrawOnlyWhatIsVisible)
{
    CanvasImage c(100, 100);
    c.setDrawWidth(1);
    c.line(-1e6, 50, 1e6, 50, Palette::Black);
    EXPECT_EQ(countColour(c.image(), Black), 100);
    c.line(-1e6, -1e6, -2e6, 3e6, Palette::Black); // wholly off the image
    c.circle(1e7, 1e7, 30, Palette::Black);
    EXPECT_EQ(countColour(c.image(), Black), 100);
    c.setDrawWidth(6);
    c.line(50, -1e9, 50, 1e9, Palette::Red); // a wide pen far outside
    EXPECT_EQ(countColour(c.image(), Red), 600);
    c.line(-1e9, -1e9 + 20, 1e9, 1e9 + 20, Palette::Red); // and slanted, both ends far
    EXPECT_GE(countColour(c.image(), Red), 600 + 400);
}

TEST(CanvasImage, WideInkIsARoundEndedStroke)
{
    // A pen of width w paints the pixels whose centres lie within w / 2 of the stroke (only
    // those within a hair of that edge may go either way), at any slant and both ends round;
    // along a row it is w rows tall with the spare row of an odd width below the line; a
    // stroke of no length leaves nothing.
    Random random(11);
    for (int n = 0; n < 60; ++n) {
        const int width = 2 + n % 11;
        SCOPED_TRACE(testing::Message() << "case " << n << ", width " << width);
        CanvasImage c(80, 60);
        c.setDrawWidth(width);
        const double x0 = std::round(random(80)), y0 = std::round(random(60));
        const double x1 = std::round(random(80)), y1 = std::round(random(60));
        if (x0 == x1 && y0 == y1)
            continue;
        c.line(x0, y0, x1, y1, Palette::Red);
        const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        bool inside = true;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const double px = x + 0.5 - x0, py = y + 0.5 - y0;
                const double t = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
                const double d = std::hypot(px - t * dx, py - t * dy) - width / 2.0;
                if (std::abs(d) > 0.02)
                    inside &= (c.image().pixel(x, y) == Red) == (d < 0);
            }
        ASSERT_TRUE(inside);
    }
    for (int width : {2, 3, 6, 7, 12}) {
        SCOPED_TRACE(width);
        CanvasImage c(60, 40);
        c.setDrawWidth(width);
        c.line(20, 20, 40, 20, Palette::Red);
        int top = 40, bottom = -1;
        for (int y = 0; y < 40; ++y)
            if (c.image().pixel(30, y) == Red) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(bottom - top + 1, width);
        EXPECT_EQ(top, 20 - width / 2);
        c.clear();
        c.line(30, 20, 30, 20, Palette::Red);
        EXPECT_EQ(countColour(c.image(), Red), 0);
    }
}

TEST(CanvasImage, TransparentFillStylePaintsNothing)
{
    CanvasImage c(10, 10);
    c.setFillColor(Palette::Grey);
    c.setFillStyle(CanvasImage::Transparent);
    c.floodFill(5, 5, Palette::Black);
    EXPECT_EQ(countColour(c.image(), White), 100);
    c.setFillStyle(CanvasImage::Solid);
    c.floodFill(5, 5, Palette::Black);
    EXPECT_EQ(countColour(c.image(), Grey), 100);
}

TEST(CanvasImage, FillCrossesDrawnFillColour)
{
    // A grey stroke splits a closed box; a grey fill must still reach both halves. The canvas
    // knows grey is on the image and takes the careful path.
    CanvasImage c(40, 20);
    c.setDrawWidth(1);
    c.line(0, 0, 39, 0, Palette::Black);
    c.line(0, 19, 39, 19, Palette::Black);
    c.line(0, 0, 0, 19, Palette::Black);
    c.line(39, 0, 39, 19, Palette::Black);
    c.line(20, 1, 20, 18, Palette::Grey);
    c.setFillStyle(CanvasImage::Solid);
    c.setFillColor(Palette::Grey);
    c.floodFill(5, 5, Palette::Black);
    EXPECT_EQ(c.image().pixel(30, 10), Grey);
    // After a clear only white is left: the quick path gives the same picture.
    c.clear();
    c.line(0, 0, 39, 0, Palette::Black);
    c.floodFill(5, 5, Palette::Black);
    EXPECT_EQ(countColour(c.image(), Grey), 40 * 20 - 40);
}

TEST(CanvasImage, ClearReturnsToBackground)
{
    CanvasImage c(40, 40);
    c.setDrawWidth(3);
    c.line(0, 0, 39, 39, Palette::Red);
    c.clear();
    EXPECT_EQ(countColour(c.image(), White), 1600);

    c.line(0, 20, 39, 20, Palette::Red);
    const int red = countColour(c.image(), Red);
    c.snapshot();
    c.setDrawWidth(1);
    c.line(20, 0, 20, 39, Palette::Black);
    c.clear();
    EXPECT_EQ(countColour(c.image(), Red), red); // back to the snapshot, not to white
    EXPECT_EQ(countColour(c.image(), Black), 0);
}

TEST(Palette, TheSixteenColours)
{
    EXPECT_EQ(PaletteColor(0), MakeRgb(0, 0, 0));
    EXPECT_EQ(PaletteColor(7), MakeRgb(192, 192, 192));
    EXPECT_EQ(PaletteColor(8), MakeRgb(128, 128, 128));
    EXPECT_EQ(PaletteColor(11), MakeRgb(0, 255, 255));
    EXPECT_EQ(PaletteColor(14), MakeRgb(255, 255, 0));
    EXPECT_EQ(PaletteColor(15), MakeRgb(255, 255, 255));
    EXPECT_EQ(PaletteColor(16 + 12), PaletteColor(12));
}

TEST(CanvasImage, PlacesAtAScale)
{
    struct Place
    {
        double scale, coordinate;
        int pixel; // the image pixel that holds it
        int width; // draw width 3 in image pixels
    };
    // Canvas pixel i covers image pixels [k i, k (i + 1)); a coordinate lands in the part of it
    // that holds the same place.
    const Place places[] = {
        {1, 150, 150, 3},   {1, 150.5, 151, 3}, {1, -0.6, -1, 3},
        {2, 150, 301, 6},   {2, 150.3, 301, 6}, {2, 150.5, 302, 6},
        {1.5, 500, 750, 5}, {3, 10, 31, 9},     {0.75, 10, 7, 2},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(testing::Message() << p.scale << " " << p.coordinate);
        CanvasImage c(100, 50);
        c.setScale(p.scale);
        EXPECT_EQ(c.size(), (Size {100, 50}));
        EXPECT_EQ(c.image().size(),
                  (Size {int(std::ceil(100 * p.scale)), int(std::ceil(50 * p.scale))}));
        EXPECT_EQ(c.toDevice(p.coordinate), std::int64_t(p.pixel));
        EXPECT_EQ(c.toDeviceWidth(3), p.width);
        EXPECT_EQ(c.toDeviceWidth(1), std::max(1, int(std::lround(p.scale))));
    }
}

TEST(CanvasImage, OutlinesAtAScaleStopTheFill)
{
    // Triangles and circles at fractional places, on an image finer than the canvas: no fill
    // gets through, and a white redraw removes exactly the black pixels.
    for (double scale : {0.75, 1.5, 2.0, 2.5, 3.0}) {
        Random random(std::uint64_t(scale * 1000));
        for (int n = 0; n < 100; ++n) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", case " << n);
            CanvasImage c(200, 200);
            c.setScale(scale);
            c.setDrawWidth(1);
            PointF p[3];
            for (auto &v : p)
                v = {20 + random(160), 20 + random(160)};
            const double radius = 2 + random(15);
            const PointF middle {100 + random(1), 100 + random(1)};
            triangle(c, p);
            c.setFillStyle(CanvasImage::Solid);
            c.setFillColor(Palette::Grey);
            if (triangleArea(p) >= 2000) {
                const int ix = int(c.toDevice((p[0].x + p[1].x + p[2].x) / 3));
                const int iy = int(c.toDevice((p[0].y + p[1].y + p[2].y) / 3));
                c.floodFill(0, 0, Palette::Black);
                ASSERT_EQ(c.image().pixel(ix, iy), White);
            }

            CanvasImage ring(200, 200);
            ring.setScale(scale);
            ring.setDrawWidth(1);
            ring.circle(middle.x, middle.y, radius, Palette::Black);
            ring.setFillStyle(CanvasImage::Solid);
            ring.setFillColor(Palette::Grey);
            ring.floodFill(int(std::lround(middle.x)), int(std::lround(middle.y)), Palette::Black);
            const PixelImage &r = ring.image();
            ASSERT_TRUE(r.pixel(0, 0) == White && r.pixel(r.width() - 1, r.height() - 1) == White);

            CanvasImage redraw(150, 150);
            redraw.setScale(scale);
            redraw.pixels().fill(Grey);
            redraw.setDrawWidth(1);
            redraw.line(p[0].x, p[0].y, p[1].x, p[1].y, Palette::Black);
            redraw.circle(p[2].x - 30, p[2].y - 30, radius, Palette::Black);
            const PixelImage drawn = redraw.image();
            redraw.line(p[1].x, p[1].y, p[0].x, p[0].y, Palette::White);
            redraw.circle(p[2].x - 30, p[2].y - 30, radius, Palette::White);
            bool exact = true;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    exact &= redraw.image().pixel(x, y)
                        == (drawn.pixel(x, y) == Black ? White : Grey);
            ASSERT_TRUE(exact);
        }
    }
}

TEST(CanvasImage, ChangeOfScaleDrawsAgain)
{
    auto draw = [](CanvasImage &c) {
        c.setDrawWidth(3);
        c.line(10.25, 20, 150.5, 90.75, Palette::Red); // memo ink
        c.setDrawWidth(1);
        c.circle(60, 60, 30, Palette::Black);
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        c.floodFill(60, 60, Palette::Black);
        c.setFillStyle(CanvasImage::Transparent);
    };
    CanvasImage one(200, 120), two(200, 120), changed(200, 120);
    two.setScale(2);
    draw(one);
    draw(two);
    draw(changed);
    Rect repainted;
    changed.setChangeHook([&](const Rect &r) { repainted |= r; });
    changed.setScale(2);
    EXPECT_EQ(changed.image(), two.image());
    EXPECT_EQ(repainted, changed.image().rect());
    changed.setScale(1);
    EXPECT_EQ(changed.image(), one.image());

    // What was drawn before a snapshot lies in the background, and comes back sharp too.
    changed.snapshot();
    changed.clear();
    changed.setScale(2);
    EXPECT_EQ(changed.background(), two.image());
    EXPECT_EQ(changed.image(), two.image());

    // Pixels written directly cannot be drawn again: they are resampled, colours exact.
    CanvasImage direct(200, 120);
    draw(direct);
    direct.pixels().setPixel(5, 5, Red);
    direct.setScale(3);
    EXPECT_EQ(direct.image().size(), (Size {600, 360}));
    EXPECT_EQ(direct.image().pixel(16, 16), Red);
    EXPECT_EQ(direct.image().pixel(3 * 60 + 1, 3 * 60 + 1), Grey);
}

TEST(PixelImage, ResamplingStepsFromHalfAStepIn)
{
    // Each target pixel takes the source pixel at floor((i + 1/2) / k) in 16.16 fixed point:
    // at k = 1.5 the columns go 0, 0, 1, 2, 2, 3; shrinking by 2 takes every second from the
    // first.
    PixelImage row(4, 1);
    for (int x = 0; x < 4; ++x)
        row.setPixel(x, 0, Rgb(x));
    const PixelImage wide = row.scaled({6, 1});
    std::vector<Rgb> got;
    for (int x = 0; x < 6; ++x)
        got.push_back(wide.pixel(x, 0));
    EXPECT_EQ(got, (std::vector<Rgb> {0, 0, 1, 2, 2, 3}));
    const PixelImage narrow = row.scaled({2, 1});
    EXPECT_EQ(narrow.pixel(0, 0), 0u);
    EXPECT_EQ(narrow.pixel(1, 0), 2u);
    EXPECT_TRUE(PixelImage().scaled({3, 3}).pixel(2, 2) == 0); // nothing to take: blank
}

TEST(PixelImage, WhatIsMovedFromIsNull)
{
    // A drawing handed over (takeDrawing) leaves no size without pixels behind.
    PixelImage a(3, 2);
    PixelImage b(std::move(a));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.size(), (Size {0, 0}));
    EXPECT_EQ(b.size(), (Size {3, 2}));
    a = std::move(b);
    EXPECT_EQ(a.size(), (Size {3, 2}));
    EXPECT_EQ(b.size(), (Size {0, 0}));
}
