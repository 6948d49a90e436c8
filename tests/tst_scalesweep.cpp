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
#include "desktop/bridge/coreqt.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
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
    void place(int corner, QPointF at)
    {
        if (corner < 4) {
            s.QuadX[corner] = float(at.x());
            s.QuadY[corner] = float(at.y());
            s.QuadX[4] = s.QuadX[0];
            s.QuadY[4] = s.QuadY[0];
        } else {
            s.TriX[corner - 4] = float(at.x());
            s.TriY[corner - 4] = float(at.y());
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
    const QImage &image;
    std::vector<unsigned char> edge;
    std::set<QRgb> colours;

    explicit Reference(const QImage &one) : image(one)
    {
        const int w = one.width(), h = one.height();
        edge.assign(std::size_t(w) * h, 0);
        for (int y = 0; y < h; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(one.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb c = row[x];
                if (x == 0 || row[x - 1] != c)
                    colours.insert(c);
                bool mixed = false;
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1) && !mixed; ++ny) {
                    const QRgb *n = reinterpret_cast<const QRgb *>(one.constScanLine(ny));
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                        mixed = mixed || n[nx] != c;
                }
                edge[std::size_t(y) * w + x] = mixed;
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

Verdict compare(const Reference &one, const QImage &fine, double k)
{
    Verdict v;
    const int w = one.image.width(), h = one.image.height();
    // The colours drawn at the finer scale: under the centres off the edges, and anywhere in
    // the image pixels of a canvas pixel on an edge.
    std::set<QRgb> seen;
    QRgb last = 0;
    auto see = [&](QRgb c) {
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
        const QRgb *ref = reinterpret_cast<const QRgb *>(one.image.constScanLine(y));
        const QRgb *centre = reinterpret_cast<const QRgb *>(fine.constScanLine(cy));
        const unsigned char *edge = one.edge.data() + std::size_t(y) * w;
        const int y0 = std::min(firstImagePixel(y, k), fine.height());
        const int y1 = std::min(firstImagePixel(y + 1, k), fine.height());
        for (int x = 0; x < w; ++x) {
            const QRgb c = centre[centreX[std::size_t(x)]];
            if (!edge[x]) {
                v.awayFromEdges += c != ref[x];
                see(c);
                continue;
            }
            // Along an edge every image pixel of the canvas pixel counts for what is drawn.
            for (int fy = y0; fy < y1; ++fy) {
                const QRgb *row = reinterpret_cast<const QRgb *>(fine.constScanLine(fy));
                for (int fx = startX[std::size_t(x)]; fx < startX[std::size_t(x) + 1]; ++fx)
                    see(row[fx]);
            }
        }
    }
    v.presence = seen == one.colours;
    return v;
}

// The corners of the start figure, by index (A B C D, then P Q R).
QPointF startCorner(int corner)
{
    FormState s;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    return corner < 4 ? QPointF(s.QuadX[corner], s.QuadY[corner])
                      : QPointF(s.TriX[corner - 4], s.TriY[corner - 4]);
}

struct Sweep
{
    const char *name;
    int corner;
    // The i-th of the drag's places.
    std::function<QPointF(int)> at;
};

constexpr int Places = 320;

} // namespace

class TestScaleSweep : public QObject
{
    Q_OBJECT
private slots:
    void everyScaleDrawsTheFansOfScaleOne();
};

void TestScaleSweep::everyScaleDrawsTheFansOfScaleOne()
{
    // Fractional steps, so the corners fall between pixels as a scaled pointer puts them.
    const std::vector<Sweep> sweeps {
        // A to the right, through the poses where D's angle falls from 56 to 29 degrees.
        {"A", 0,
         [](int i) { return startCorner(0) + QPointF(0.31 + 1.5 * i, 0.17 * std::sin(i)); }},
        // D down towards C: D's angle narrows until its seed lies next to a side.
        {"D", 3, [](int i) { return startCorner(3) + QPointF(0.31 * i, 1.17 * i); }},
        // P to the left, up to and across side AB.
        {"P", 4, [](int i) { return startCorner(4) + QPointF(-0.9 * i, 0.13 * i); }},
        // Q towards P, into P's circle.
        {"Q", 5, [](int i) { return startCorner(5) + QPointF(0.3 * i, -0.45 * i); }},
    };
    const double scales[] = {1.5, 1.572, 2, 3, 3.144};
    constexpr int ScaleCount = int(sizeof scales / sizeof scales[0]);

    int minAngleD = 360, maxAngleD = -360;
    QStringList failures;
    int disagreeing[ScaleCount] = {}, absent[ScaleCount] = {};
    for (const Sweep &sweep : sweeps) {
        // One canvas per scale, dragged place after place as the real drawing is.
        Scene one(1);
        std::vector<std::unique_ptr<Scene>> fine;
        for (double k : scales)
            fine.push_back(std::make_unique<Scene>(k));
        for (int i = 0; i < Places; ++i) {
            const QPointF at = sweep.at(i);
            one.place(sweep.corner, at);
            const int angleD = int(ReadoutValue(one.r.text(3)));
            if (sweep.corner == 0) {
                minAngleD = std::min(minAngleD, angleD);
                maxAngleD = std::max(maxAngleD, angleD);
            }
            const QImage oneImage = wrapPixels(one.c.image());
            const Reference ref(oneImage);
            for (int j = 0; j < ScaleCount; ++j) {
                fine[std::size_t(j)]->place(sweep.corner, at);
                const QImage picture = wrapPixels(fine[std::size_t(j)]->c.image());
                const Verdict v = compare(ref, picture, scales[j]);
                if (v.presence && v.awayFromEdges == 0)
                    continue;
                ++disagreeing[j];
                absent[j] += !v.presence;
                if (failures.size() < 8)
                    failures << QString("%1 at (%2, %3), scale %4: %5%6 pixels off the edges")
                                    .arg(sweep.name)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(scales[j])
                                    .arg(v.presence ? "" : "other fans, ")
                                    .arg(v.awayFromEdges);
            }
        }
    }
    // The sweep of A has to pass through the band where D's angle lies between 29 and 56.
    QVERIFY2(minAngleD < 29 && maxAngleD > 56,
             qPrintable(QString("angle D from %1 to %2").arg(minAngleD).arg(maxAngleD)));
    const int poses = Places * int(sweeps.size());
    QStringList shares;
    int total = 0;
    for (int j = 0; j < ScaleCount; ++j) {
        total += disagreeing[j];
        shares << QString("scale %1: %2 % of places differ, %3 % in which other fans or body are drawn")
                      .arg(scales[j])
                      .arg(100.0 * disagreeing[j] / poses, 0, 'f', 1)
                      .arg(100.0 * absent[j] / poses, 0, 'f', 1);
    }
    qInfo().noquote() << shares.join("\n");
    QVERIFY2(total == 0, qPrintable(failures.join("\n")));
}

QTEST_APPLESS_MAIN(TestScaleSweep)
#include "tst_scalesweep.moc"
