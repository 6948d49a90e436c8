// Dragging a corner through hundreds of places at the scales of real classroom screens: at
// every place the fans and the body drawn at that scale are those of the picture at one image
// pixel per canvas pixel, and so are the regions they cover, reduced to canvas pixels. Only
// edges may move, by at most a canvas pixel.

#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"
#include "core/measure/readouttext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Scene
{
    FormState s;
    ReadoutStrings r;
    CanvasImage c;

    explicit Scene(double scale)
    {
        s.QuadCount = 4;
        s.TriCount = 3;
        InitFigures(s);
        c.setScale(scale);
    }
    // The corner moves as a drag moves it (the first corner with its closing copy), and the
    // canvas is cleared and marked as one drag step does.
    void place(int corner, PointF at)
    {
        if (corner < 4) {
            s.QuadX[corner] = float(at.x);
            s.QuadY[corner] = float(at.y);
            s.QuadX[4] = s.QuadX[0];
            s.QuadY[4] = s.QuadY[0];
        } else {
            s.TriX[corner - 4] = float(at.x);
            s.TriY[corner - 4] = float(at.y);
            s.TriX[3] = s.TriX[0];
            s.TriY[3] = s.TriY[0];
        }
        MeasureQuadAngles(s, r);
        MeasureTriAngles(s, r);
        c.clear();
        DrawAngleMarks(s, r, c);
    }
};

// The picture at one image pixel per canvas pixel, with which of its pixels lie on an edge:
// a pixel whose 3 x 3 neighbourhood holds more than one colour.
struct Reference
{
    const PixelImage &image;
    std::vector<unsigned char> edge;
    std::set<Rgb> colours;

    explicit Reference(const PixelImage &one) : image(one)
    {
        const int w = one.width(), h = one.height();
        edge.assign(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            const Rgb *row = one.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                const Rgb c = row[x];
                if (x == 0 || row[x - 1] != c)
                    colours.insert(c);
                bool mixed = false;
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1) && !mixed; ++ny) {
                    const Rgb *n = one.constScanLine(ny);
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                        mixed = mixed || n[nx] != c;
                }
                edge[std::size_t(y) * std::size_t(w) + std::size_t(x)] = mixed;
            }
        }
    }
};

struct Verdict
{
    bool presence = true; // the same fans and body are drawn
    int awayFromEdges = 0; // canvas pixels off every edge whose colour differs
};

// Canvas pixel p covers the image pixels whose centres fall in [p k, (p + 1) k).
int firstImagePixel(int p, double k)
{
    return int(std::ceil(p * k - 0.5));
}

Verdict compare(const Reference &one, const PixelImage &fine, double k)
{
    Verdict v;
    const int w = one.image.width(), h = one.image.height();
    // The colours drawn at the finer scale: under the centres off the edges, and anywhere in
    // the image pixels of a canvas pixel on an edge.
    std::set<Rgb> seen;
    Rgb last = 0;
    auto see = [&](Rgb c) {
        if (c != last)
            seen.insert(last = c);
    };
    std::vector<int> centreX(std::size_t(w) + 1), startX(std::size_t(w) + 1);
    for (int x = 0; x <= w; ++x) {
        centreX[std::size_t(x)] = std::min(int(std::floor((x + 0.5) * k)), fine.width() - 1);
        startX[std::size_t(x)] = std::min(firstImagePixel(x, k), fine.width());
    }
    for (int y = 0; y < h; ++y) {
        const int cy = std::min(int(std::floor((y + 0.5) * k)), fine.height() - 1);
        const Rgb *ref = one.image.constScanLine(y);
        const Rgb *centre = fine.constScanLine(cy);
        const unsigned char *edge = one.edge.data() + std::size_t(y) * std::size_t(w);
        const int y0 = std::min(firstImagePixel(y, k), fine.height());
        const int y1 = std::min(firstImagePixel(y + 1, k), fine.height());
        for (int x = 0; x < w; ++x) {
            const Rgb c = centre[centreX[std::size_t(x)]];
            if (!edge[x]) {
                v.awayFromEdges += c != ref[x];
                see(c);
                continue;
            }
            // Along an edge every image pixel of the canvas pixel counts for what is drawn.
            for (int fy = y0; fy < y1; ++fy) {
                const Rgb *row = fine.constScanLine(fy);
                for (int fx = startX[std::size_t(x)]; fx < startX[std::size_t(x) + 1]; ++fx)
                    see(row[fx]);
            }
        }
    }
    v.presence = seen == one.colours;
    return v;
}

// The corners of the start figure, by index (A B C D, then P Q R).
PointF startCorner(int corner)
{
    FormState s;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    return corner < 4 ? PointF {s.QuadX[corner], s.QuadY[corner]}
                      : PointF {s.TriX[corner - 4], s.TriY[corner - 4]};
}

PointF plus(PointF p, double dx, double dy)
{
    return {p.x + dx, p.y + dy};
}

struct Sweep
{
    const char *name;
    int corner;
    // The i-th of the drag's places.
    std::function<PointF(int)> at;
};

constexpr int Places = 320;

} // namespace

TEST(ScaleSweep, EveryScaleDrawsTheFansOfScaleOne)
{
    // Fractional steps, so the corners fall between pixels as a scaled pointer puts them.
    const std::vector<Sweep> sweeps {
        // A to the right, through the poses where D's angle falls from 56 to 29 degrees.
        {"A", 0, [](int i) { return plus(startCorner(0), 0.31 + 1.5 * i, 0.17 * std::sin(i)); }},
        // D down towards C: D's angle narrows until its seed lies next to a side.
        {"D", 3, [](int i) { return plus(startCorner(3), 0.31 * i, 1.17 * i); }},
        // P to the left, up to and across side AB.
        {"P", 4, [](int i) { return plus(startCorner(4), -0.9 * i, 0.13 * i); }},
        // Q towards P, into P's circle.
        {"Q", 5, [](int i) { return plus(startCorner(5), 0.3 * i, -0.45 * i); }},
    };
    const double scales[] = {1.5, 1.572, 2, 3, 3.144};
    constexpr int ScaleCount = int(sizeof scales / sizeof scales[0]);

    int minAngleD = 360, maxAngleD = -360;
    std::vector<std::string> failures;
    int disagreeing[ScaleCount] = {}, absent[ScaleCount] = {};
    for (const Sweep &sweep : sweeps) {
        // One canvas per scale, dragged place after place as the real drawing is.
        Scene one(1);
        std::vector<std::unique_ptr<Scene>> fine;
        for (double k : scales)
            fine.push_back(std::make_unique<Scene>(k));
        for (int i = 0; i < Places; ++i) {
            const PointF at = sweep.at(i);
            one.place(sweep.corner, at);
            const int angleD = int(ReadoutValue(one.r.text(3)));
            if (sweep.corner == 0) {
                minAngleD = std::min(minAngleD, angleD);
                maxAngleD = std::max(maxAngleD, angleD);
            }
            const Reference ref(one.c.image());
            for (int j = 0; j < ScaleCount; ++j) {
                fine[std::size_t(j)]->place(sweep.corner, at);
                const Verdict v = compare(ref, fine[std::size_t(j)]->c.image(), scales[j]);
                if (v.presence && v.awayFromEdges == 0)
                    continue;
                ++disagreeing[j];
                absent[j] += !v.presence;
                if (failures.size() < 8) {
                    char text[160];
                    std::snprintf(text, sizeof text,
                                  "%s at (%g, %g), scale %g: %s%d pixels off the edges", sweep.name,
                                  at.x, at.y, scales[j], v.presence ? "" : "other fans, ",
                                  v.awayFromEdges);
                    failures.push_back(text);
                }
            }
        }
    }
    // The sweep of A has to pass through the band where D's angle lies between 29 and 56.
    EXPECT_TRUE(minAngleD < 29 && maxAngleD > 56)
        << "angle D from " << minAngleD << " to " << maxAngleD;
    const int poses = Places * int(sweeps.size());
    int total = 0;
    std::string shares;
    for (int j = 0; j < ScaleCount; ++j) {
        total += disagreeing[j];
        char text[160];
        std::snprintf(text, sizeof text,
                      "scale %g: %.1f %% of places differ, %.1f %% in which other fans or body "
                      "are drawn\n",
                      scales[j], 100.0 * disagreeing[j] / poses, 100.0 * absent[j] / poses);
        shares += text;
    }
    std::string list;
    for (const std::string &f : failures)
        list += f + "\n";
    EXPECT_EQ(total, 0) << shares << list;
}
