#include "core/canvas/anglemarks.h"

#include "core/canvas/canvasimage.h"
#include "core/canvas/palette.h"
#include "core/figure/formstate.h"
#include "core/measure/readouts.h"
#include "core/measure/readouttext.h"
#include "core/measure/sidedirection.h"

#include <cmath>

// Every region is marked the same way: its outline in black at width 1, a fill from a seed
// just inside it bounded by black, then the temporary outline again in white. The visible
// sides are overlays the fill cannot see, hence the temporary outlines.

float FanRadius(double readoutValue)
{
    return readoutValue >= 40 ? 30.0f : 40.0f;
}

double FanMidDirection(double dirNext, double dirPrev)
{
    const double mean = (dirNext + dirPrev) / 2;
    return dirPrev > dirNext ? mean : mean + 180;
}

void FanSeed(double x, double y, double distance, double direction, int &seedX, int &seedY)
{
    const double t = direction * LessonPi / 180;
    // Halves go to the even neighbour; far-off seeds stay far off without overflowing.
    auto toPixel = [](double v) { return int(std::nearbyint(std::fmax(-1e9, std::fmin(1e9, v)))); };
    seedX = toPixel(x + distance * std::cos(t));
    seedY = toPixel(y - distance * std::sin(t));
}

namespace {

struct Figure
{
    const float *x;
    const float *y;
    int count;
    void line(CanvasImage &c, int from, int to, int colour) const
    {
        c.line(x[from], y[from], x[to], y[to], colour);
    }
};

void fan(CanvasImage &c, const Figure &f, int i, int sideA, int sideB, float radius, int colour,
         double mid)
{
    // sideA and sideB name the two sides at vertex i by their first vertex.
    f.line(c, sideA, sideA + 1, Palette::Black);
    f.line(c, sideB, sideB + 1, Palette::Black);
    c.circle(f.x[i], f.y[i], radius, Palette::Black);
    c.setFillStyle(CanvasImage::Solid);
    c.setFillColor(colour);
    int sx, sy;
    FanSeed(f.x[i], f.y[i], 2, mid, sx, sy);
    c.floodFill(sx, sy, Palette::Black);
    f.line(c, sideA, sideA + 1, Palette::White);
    f.line(c, sideB, sideB + 1, Palette::White);
    c.setFillStyle(CanvasImage::Transparent);
}

} // namespace

void DrawAngleMarks(FormState &s, const Readouts &readouts, CanvasImage &canvas)
{
    const int savedWidth = canvas.drawWidth();
    canvas.setDrawWidth(1);

    const Figure quad {s.QuadX, s.QuadY, s.QuadCount};
    const Figure tri {s.TriX, s.TriY, s.TriCount};
    float quadRadius[FormState::QuadSize + 1] = {};
    float triRadius[FormState::TriSize + 1] = {};
    for (int i = 0; i < quad.count; ++i)
        quadRadius[i] = FanRadius(ReadoutValue(readouts.text(i)));
    for (int i = 0; i < tri.count; ++i)
        triRadius[i] = FanRadius(ReadoutValue(readouts.text(4 + i)));

    // Vertex 0 touches the first and the last side; vertex i the sides i - 1 and i.
    for (int i = 0; i < quad.count; ++i) {
        s.FanMidDir = FanMidDirection(s.QuadDirNext[i], s.QuadDirPrev[i]);
        const int a = i == 0 ? 0 : i - 1;
        const int b = i == 0 ? quad.count - 1 : i;
        fan(canvas, quad, i, a, b, quadRadius[i], 14 - i, s.FanMidDir);
    }
    for (int i = 0; i < tri.count; ++i) {
        // The triangle's fans lie in the reflex angle outside its corners.
        const double mid = FanMidDirection(s.TriDirNext[i], s.TriDirPrev[i]) + 180;
        const int a = i == 0 ? 0 : i - 1;
        const int b = i == 0 ? tri.count - 1 : i;
        fan(canvas, tri, i, a, b, triRadius[i], 10 - i, mid);
    }

    // The fans' white sides cut gaps into their circles; the body outline closes them again.
    for (int i = 0; i <= 3; ++i)
        quad.line(canvas, i, i + 1, Palette::Black);
    for (int i = 0; i <= 2; ++i)
        tri.line(canvas, i, i + 1, Palette::Black);
    canvas.setFillStyle(CanvasImage::Solid);
    canvas.setFillColor(Palette::Grey);
    int sx, sy;
    FanSeed(s.QuadX[3], s.QuadY[3], 40, s.FanMidDir, sx, sy);
    canvas.floodFill(sx, sy, Palette::Black);
    canvas.setFillStyle(CanvasImage::Transparent);

    for (int i = 0; i <= 3; ++i) {
        canvas.circle(s.QuadX[i], s.QuadY[i], quadRadius[i], Palette::White);
        quad.line(canvas, i, i + 1, Palette::White);
    }
    for (int i = 0; i <= 2; ++i) {
        canvas.circle(s.TriX[i], s.TriY[i], triRadius[i], Palette::White);
        tri.line(canvas, i, i + 1, Palette::White);
    }
    canvas.setDrawWidth(savedWidth);
    canvas.settle();
}
