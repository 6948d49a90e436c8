// The canvas redraws its angle marks incrementally. These tests hold it to the picture the
// plain pixel drawing gives for the same input, pixel for pixel, and check that it reports
// every pixel that changed and not much more.

#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/floodfill.h"
#include "core/canvas/markframe.h"
#include "core/canvas/raster.h"
#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"
#include "pixelrows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

using namespace PixelRows;

namespace {

void ignore(const Rect &) { }

// Pixels that differ between two pictures and lie outside the reported areas.
int uncovered(const PixelImage &before, const PixelImage &after, const std::vector<Rect> &areas)
{
    int n = 0;
    const std::size_t rowBytes = std::size_t(after.width()) * sizeof(Rgb);
    for (int y = 0; y < after.height(); ++y) {
        const Rgb *a = before.constScanLine(y), *b = after.constScanLine(y);
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] == b[x])
                continue;
            bool covered = false;
            for (const Rect &r : areas)
                covered = covered || r.contains(x, y);
            n += !covered;
        }
    }
    return n;
}

int differing(const PixelImage &a, const PixelImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

PixelImage white(int width, int height)
{
    PixelImage img(width, height);
    img.fill(White);
    return img;
}

// The start figure, ready to be measured and marked as a drag step does.
struct Scene
{
    FormState s;
    ReadoutStrings r;
    CanvasImage c;
    Scene()
    {
        s.QuadCount = 4;
        s.TriCount = 3;
        InitFigures(s);
    }
    // Corner 0..3 of ABCD or 4..6 of PQR to a place, the closing copies kept.
    void place(int corner, PointF at)
    {
        float *xs = corner < 4 ? s.QuadX : s.TriX, *ys = corner < 4 ? s.QuadY : s.TriY;
        const int i = corner < 4 ? corner : corner - 4, count = corner < 4 ? 4 : 3;
        xs[i] = float(at.x);
        ys[i] = float(at.y);
        xs[count] = xs[0];
        ys[count] = ys[0];
    }
    PointF corner(int k) const
    {
        return k < 4 ? PointF {s.QuadX[k], s.QuadY[k]} : PointF {s.TriX[k - 4], s.TriY[k - 4]};
    }
    void draw(CanvasImage &canvas)
    {
        FormState copy = s;
        MeasureQuadAngles(copy, r);
        MeasureTriAngles(copy, r);
        canvas.clear();
        DrawAngleMarks(copy, r, canvas);
    }
};

} // namespace

TEST(MarkFrame, RandomOperationsMatchThePixelDrawing)
{
    // Random outlines (black, white, coloured; crossing the edges, far off, degenerate) and
    // fills (seeded anywhere: inside, on an outline, outside the image), settled at random
    // moments and restarted now and then: the frame must always show what drawing the same
    // operations on pixels shows. Widths off and on the 64-pixel word size; heights of one row
    // and more.
    struct Size3
    {
        int width, height;
        std::uint64_t seed;
    };
    for (const Size3 &size :
         {Size3 {97, 61, 1}, {128, 40, 2}, {63, 1, 3}, {1, 50, 4}, {200, 150, 5}}) {
        const int width = size.width, height = size.height;
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        std::mt19937_64 rng(size.seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto coord = [&](int length) -> std::int64_t {
            const int k = pick(0, 9);
            return k == 0 ? pick(-1000000, 1000000) : pick(-length / 4, length + length / 4);
        };
        const Rgb colours[] = {Black, White, Grey, Red, PaletteColor(11)};
        MarkFrame frame(width, height);
        PixelImage shown = white(width, height);
        PixelImage pixels = shown;
        for (int i = 0; i < 3000; ++i) {
            const int kind = pick(0, 99);
            const Rgb colour = colours[pick(0, 4)];
            if (kind < 45) {
                const auto x0 = coord(width), y0 = coord(height);
                const bool point = pick(0, 9) == 0;
                const auto x1 = point ? x0 : coord(width), y1 = point ? y0 : coord(height);
                frame.line(x0, y0, x1, y1, colour);
                RasterLine(pixels, x0, y0, x1, y1, colour);
            } else if (kind < 55) {
                const auto cx = coord(width), cy = coord(height);
                const int r = pick(0, std::max(width, height) / 2);
                frame.circle(cx, cy, r, colour);
                RasterCircle(pixels, cx, cy, r, colour);
            } else if (kind < 63) {
                // The outlines of a finer image: fractional places, a few pixels thick.
                const double x0 = coord(width) + pick(0, 3) / 4.0, y0 = coord(height) + 0.5;
                const double x1 = coord(width) + 0.25, y1 = coord(height) + pick(0, 3) / 4.0;
                const int thickness = pick(1, 4);
                frame.thickLine(x0, y0, x1, y1, thickness, colour);
                RasterThickLine(pixels, x0, y0, x1, y1, thickness, colour);
            } else if (kind < 70) {
                const double cx = coord(width) + pick(0, 3) / 4.0, cy = coord(height) + 0.5;
                const double r = pick(0, std::max(width, height) / 2) + pick(0, 3) / 4.0;
                const int thickness = pick(1, 4);
                frame.ring(cx, cy, r, thickness, colour);
                RasterRing(pixels, cx, cy, r, thickness, colour);
            } else if (kind < 90) {
                const int x = pick(-2, width + 1), y = pick(-2, height + 1);
                const Rgb fill = colour == colours[0] ? colours[2] : colour;
                frame.fill(x, y, colours[0], fill);
                FloodFill(pixels, x, y, colours[0], fill);
            } else if (kind < 97) {
                frame.settle(shown, ignore);
                ASSERT_EQ(shown, pixels)
                    << "operation " << i << ": " << firstDifference(shown, pixels);
            } else {
                frame.restart();
                pixels.fill(White);
            }
        }
        frame.settle(shown, ignore);
        ASSERT_EQ(shown, pixels) << firstDifference(shown, pixels);
        ASSERT_EQ(frame.reference(), pixels) << firstDifference(frame.reference(), pixels);
    }
}

TEST(MarkFrame, NudgedFramesMatchThePixelDrawing)
{
    // The same operations frame after frame, one of them nudged by a pixel each time (an end
    // of an outline, a circle's radius or a seed), as a drag does: fills whose outlines stay
    // are taken over, those whose outlines move are made again, and a nudge that opens or
    // closes a gap lets a region grow far beyond where it lay or shrink to a corner.
    struct Size3
    {
        int width, height;
        std::uint64_t seed;
    };
    for (const Size3 &size : {Size3 {97, 61, 11}, {200, 150, 12}, {130, 90, 13}}) {
        const int width = size.width, height = size.height;
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        std::mt19937_64 rng(size.seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const Rgb fills[] = {Grey, Red, PaletteColor(11)};
        struct Op
        {
            int kind; // 0 line, 1 circle, 2 fill
            int a, b, c, d;
            Rgb colour;
        };
        for (int round = 0; round < 6; ++round) {
            std::vector<Op> ops;
            const int count = pick(10, 40);
            for (int i = 0; i < count; ++i) {
                const int kind = pick(0, 9) < 5 ? 0 : pick(0, 2) == 0 ? 1 : 2;
                const Rgb colour = kind == 2 ? fills[pick(0, 2)] : pick(0, 3) ? Black : White;
                ops.push_back({kind, pick(-5, width + 4), pick(-5, height + 4), pick(-5, width + 4),
                               kind == 1 ? pick(0, height / 2) : pick(-5, height + 4), colour});
            }
            MarkFrame frame(width, height);
            PixelImage shown = white(width, height);
            for (int step = 0; step < 60; ++step) {
                Op &nudged = ops[std::size_t(pick(0, int(ops.size()) - 1))];
                (pick(0, 1) ? nudged.a : nudged.b) += pick(0, 1) ? 1 : -1;
                if (nudged.kind == 1 && pick(0, 1))
                    nudged.d = std::max(0, nudged.d + (pick(0, 1) ? 1 : -1));
                frame.restart();
                PixelImage pixels = white(width, height);
                for (const Op &op : ops) {
                    if (op.kind == 0) {
                        frame.line(op.a, op.b, op.c, op.d, op.colour);
                        RasterLine(pixels, op.a, op.b, op.c, op.d, op.colour);
                    } else if (op.kind == 1) {
                        frame.circle(op.a, op.b, op.d, op.colour);
                        RasterCircle(pixels, op.a, op.b, op.d, op.colour);
                    } else {
                        frame.fill(op.a, op.b, Black, op.colour);
                        FloodFill(pixels, op.a, op.b, Black, op.colour);
                    }
                }
                frame.settle(shown, ignore);
                ASSERT_EQ(shown, pixels) << "round " << round << ", step " << step << ": "
                                         << firstDifference(shown, pixels);
            }
        }
    }
}

TEST(MarkFrame, RandomDragsMatchTheFullPassAtEveryScale)
{
    // Corners dragged step by step on the drawing alone, at the scales of real screens: a
    // small move, onto another corner, far off the canvas, across the figure, or just outside
    // an edge. At every step the incremental picture is the full pass from the same start, and
    // every changed pixel lies in an area the drawing reported.
    for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        std::mt19937_64 rng(std::uint64_t(scale * 100));
        auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        Scene scene;
        CanvasImage &canvas = scene.c;
        canvas.setScale(scale);
        scene.draw(canvas);
        std::vector<Rect> reported;
        canvas.setChangeHook([&](const Rect &r) { reported.push_back(r); });
        const int drags = scale == 1 ? 16 : 3;
        for (int drag = 0; drag < drags; ++drag) {
            const int corner = pick(7);
            PointF at = scene.corner(corner);
            if (!(std::abs(at.x) < 2000 && std::abs(at.y) < 2000)) {
                Scene fresh;
                scene.s = fresh.s; // a far-off corner cannot be picked: the figure afresh
                continue;
            }
            for (int k = 0; k < 10; ++k) {
                CanvasImage reference(canvas.size().width, canvas.size().height);
                canvas.copyForFullPass(reference);
                ASSERT_EQ(reference.image(), canvas.image());
                const PixelImage before = canvas.image();
                switch (pick(10)) {
                case 0:
                    at = scene.corner(pick(7));
                    break;
                case 1:
                    at = {uniform(-1e6, 1e6), uniform(-1e6, 1e6)};
                    break;
                case 2:
                    at = {uniform(0, 846), uniform(0, 630)};
                    break;
                case 3:
                    at = {pick(2) ? -uniform(1, 40) : 846 + uniform(0, 40), uniform(-40, 670)};
                    break;
                default:
                    at = {at.x + uniform(-4, 4), at.y + uniform(-4, 4)};
                }
                scene.place(corner, at);
                reported.clear();
                scene.draw(canvas);
                scene.draw(reference);
                const PixelImage &after = canvas.image();
                ASSERT_EQ(after, reference.image()) << "drag " << drag << ", step " << k << ": "
                                                    << firstDifference(after, reference.image());
                ASSERT_EQ(uncovered(before, after, reported), 0)
                    << "drag " << drag << ", step " << k;
            }
        }
        EXPECT_TRUE(canvas.tracksFrame());
    }
}

TEST(MarkFrame, ADrawingTakenOverGoesOnAsTheFullPass)
{
    // A finer drawing handed to a canvas that was finer by another scale: its changed runs
    // must land on the canvas pixels of the drawing's own scale, not of the one it replaced.
    using Scales = std::array<double, 2>;
    for (const Scales &scales : {Scales {2.0, 1.5}, Scales {1.5, 3.0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << scales[0] << " taking " << scales[1]);
        Scene scene;
        CanvasImage taker(scene.c.size().width, scene.c.size().height);
        taker.setScale(scales[0]);
        scene.draw(taker);
        CanvasImage given(scene.c.size().width, scene.c.size().height);
        given.setScale(scales[1]);
        scene.draw(given);
        taker.takeDrawing(std::move(given));
        const PointF d = scene.corner(3);
        for (int step = 1; step <= 6; ++step) {
            CanvasImage reference(taker.size().width, taker.size().height);
            taker.copyForFullPass(reference);
            scene.place(3, {d.x + 3 * step, d.y + 2 * step});
            scene.draw(taker);
            scene.draw(reference);
            ASSERT_EQ(taker.image(), reference.image())
                << "step " << step << ": " << firstDifference(taker.image(), reference.image());
        }
    }
}

TEST(MarkFrame, AStepReportsOnlyWhatChanged)
{
    // One drag step of D on the start figure: the areas the drawing reports cover every
    // changed pixel, stay a few small boxes, and a step that changes nothing reports nothing.
    struct Step
    {
        const char *name;
        PointF corner, step;
        double scale;
    };
    const Step steps[] = {
        {"D near its start", {600, 100}, {-1, 0.5}, 1},
        {"D next to C, the body outside", {700, 480}, {1, 1}, 1},
        {"D onto C", {700, 479}, {0, 1}, 1},
        {"D far off", {1e6, 1e6}, {1, 1}, 1},
        {"D across AB", {150, 300}, {-1, 0}, 1},
        {"D near its start, scale 3", {600, 100}, {-1, 0.5}, 3},
        {"D far off, scale 3", {1e6, 1e6}, {1, 1}, 3},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.name);
        Scene scene;
        scene.c.setScale(st.scale);
        scene.place(3, st.corner);
        scene.draw(scene.c);
        const PixelImage before = scene.c.image();
        std::vector<Rect> reported;
        scene.c.setChangeHook([&](const Rect &area) { reported.push_back(area); });
        scene.place(3, {st.corner.x + st.step.x, st.corner.y + st.step.y});
        scene.draw(scene.c);
        const PixelImage &after = scene.c.image();
        EXPECT_TRUE(scene.c.tracksFrame());

        long long area = 0;
        for (const Rect &rect : reported)
            area += (long long)rect.width() * rect.height();
        EXPECT_EQ(uncovered(before, after, reported), 0);
        const int changed = differing(before, after);
        if (changed == 0) {
            EXPECT_TRUE(reported.empty()) << "nothing changed, yet areas were reported";
            continue;
        }
        EXPECT_LE(area, 24 * changed + 4096 * st.scale * st.scale)
            << changed << " pixels changed, " << area << " reported";
        EXPECT_LE(reported.size(), 200 * st.scale) << reported.size() << " areas";
    }
}
