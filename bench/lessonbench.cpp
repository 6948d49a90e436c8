// Speed of the drag path: the angle-mark pass runs inside every pointer move of a drag.
// Compare figures within one run; they are ratios, never pass/fail.

#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/floodfill.h"
#include "core/canvas/palette.h"
#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"

#include "desktop/canvas/canvas.h"
#include "desktop/canvas/overlay.h"
#include "desktop/window/fonts.h"
#include "desktop/window/form1.h"

#include "web/dragsteps.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#ifdef LESSON_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

FormState startFigure(ReadoutStrings &readouts)
{
    FormState s;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    MeasureQuadAngles(s, readouts);
    MeasureTriAngles(s, readouts);
    return s;
}

// The start figure's two outlines at width 1, as the body fill sees them.
void drawBodyOutline(CanvasImage &c)
{
    ReadoutStrings r;
    FormState s = startFigure(r);
    c.setDrawWidth(1);
    for (int i = 0; i < 4; ++i)
        c.line(s.QuadX[i], s.QuadY[i], s.QuadX[i + 1], s.QuadY[i + 1], Palette::Black);
    for (int i = 0; i < 3; ++i)
        c.line(s.TriX[i], s.TriY[i], s.TriX[i + 1], s.TriY[i + 1], Palette::Black);
}

const QPoint BodySeed(580, 135);

void BM_ClearCanvas(benchmark::State &state)
{
    CanvasImage c;
    for (auto _ : state) {
        c.setBackground(PixelImage()); // the whole image counts as drawn on
        c.clear();
        benchmark::DoNotOptimize(c.image().constBits());
    }
}
BENCHMARK(BM_ClearCanvas);

void BM_FloodFillBody(benchmark::State &state)
{
    CanvasImage c;
    drawBodyOutline(c);
    PixelImage &img = c.pixels();
    const Rgb colours[2] = {PaletteColor(Palette::Grey), PaletteColor(Palette::White)};
    int i = 0;
    // Alternating colours repaints the same region every time without resetting the image.
    for (auto _ : state)
        benchmark::DoNotOptimize(FloodFill(img, BodySeed.x(), BodySeed.y(),
                                           PaletteColor(Palette::Black), colours[i++ & 1]));
}
BENCHMARK(BM_FloodFillBody);

#ifdef LESSON_HAVE_OPENCV
// OpenCV's fill made to do what ours does, a fill bounded by one border colour over whatever
// else lies inside: every border pixel goes into the mask, which stops the fill; the image the
// fill compares is uniform, so it crosses every other colour; the pixels the fill marked in
// the mask then take the fill colour. Each call pays for all three steps, as ours does.
class OpenCvBorderFill
{
public:
    explicit OpenCvBorderFill(const PixelImage &img)
        : m_uniform(img.height(), img.width(), CV_8UC1, cv::Scalar(0)),
          m_mask(img.height() + 2, img.width() + 2, CV_8UC1)
    {
    }

    void operator()(PixelImage &img, QPoint seed, Rgb border, Rgb fill)
    {
        constexpr uchar Border = 1, Filled = 2;
        const QRgb borderRgb = border & 0xffffff;
        m_mask.setTo(cv::Scalar(0));
        for (int y = 0; y < img.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            uchar *mask = m_mask.ptr<uchar>(y + 1) + 1;
            for (int x = 0; x < img.width(); ++x)
                mask[x] = (row[x] & 0xffffff) == borderRgb ? Border : 0;
        }
        if (m_mask.at<uchar>(seed.y() + 1, seed.x() + 1) == Border)
            return;
        cv::floodFill(m_uniform, m_mask, cv::Point(seed.x(), seed.y()), cv::Scalar(), nullptr,
                      cv::Scalar(), cv::Scalar(), 4 | cv::FLOODFILL_MASK_ONLY | (Filled << 8));
        for (int y = 0; y < img.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
            const uchar *mask = m_mask.ptr<uchar>(y + 1) + 1;
            for (int x = 0; x < img.width(); ++x)
                if (mask[x] == Filled)
                    row[x] = fill;
        }
    }

private:
    cv::Mat m_uniform, m_mask;
};

void BM_OpenCvFloodFillBody(benchmark::State &state)
{
    CanvasImage c;
    drawBodyOutline(c);
    PixelImage &img = c.pixels();
    const Rgb border = PaletteColor(Palette::Black);
    const Rgb colours[2] = {PaletteColor(Palette::Grey), PaletteColor(Palette::White)};
    OpenCvBorderFill openCvFill(img);
    // The reference must paint exactly what ours paints, or the figures compare nothing.
    for (Rgb colour : colours) {
        PixelImage ours = img.copy(), theirs = img.copy();
        FloodFill(ours, BodySeed.x(), BodySeed.y(), border, colour);
        openCvFill(theirs, BodySeed, border, colour);
        if (ours != theirs) {
            state.SkipWithError("OpenCV's fill paints other pixels than ours");
            return;
        }
    }
    int i = 0;
    for (auto _ : state) {
        openCvFill(img, BodySeed, border, colours[i++ & 1]);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_OpenCvFloodFillBody);
#endif

void BM_DrawAngleMarks(benchmark::State &state)
{
    ReadoutStrings r;
    FormState s = startFigure(r);
    CanvasImage c;
    c.setDrawWidth(3);
    for (auto _ : state) {
        c.clear();
        DrawAngleMarks(s, r, c);
        benchmark::DoNotOptimize(c.image().constBits());
    }
}
BENCHMARK(BM_DrawAngleMarks);

// A repaint of the whole canvas with n wide overlay lines over it: the difference to n = 0
// is the lines' own cost.
void BM_PaintWideLines(benchmark::State &state)
{
    Canvas gamen;
    gamen.resize(846, 630);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        OverlayLine *l = gamen.addLine(0);
        l->setBorderWidth(4);
        l->setStart(20 + 7.5f * i, 30 + 5.25f * (i % 9));
        l->setEnd(800 - 6.25f * i, 600 - 4.5f * (i % 11));
    }
    QImage target(gamen.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        gamen.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["lines"] = n;
}
BENCHMARK(BM_PaintWideLines)->Arg(0)->Arg(100);

// One mouse move through the real handler on a real window, and the repaint of what changed,
// as the screen update would do it.
// Positions are canvas pixels; on a window scaled by s they reach the canvas as a pointer's
// widget pixels would.
class Dragger
{
public:
    explicit Dragger(QPointF corner, double scale = 1) : m_at(corner)
    {
        m_gamen = m_form.widgets().gamen;
        if (scale != 1) {
            m_form.resize(QSize(1024, 687) * scale);
            m_form.show(); // delivers the resize; nothing paints without an event loop
        }
        m_scale = m_gamen->layoutScale();
        // In the format of a 24-bit X server's backing store, so nothing is converted.
        m_pixmap = QImage(m_gamen->size(), QImage::Format_RGB32);
        send(QEvent::MouseButtonPress, m_at, Qt::LeftButton);
    }
    void moveTo(QPointF p)
    {
        m_at = p;
        send(QEvent::MouseMove, p, Qt::NoButton);
    }
    // One step back and forth by a pixel, so the figure stays where it is.
    // Returns the repainted area in screen pixels.
    double step()
    {
        m_sign = -m_sign;
        moveTo(m_at + QPointF(m_sign, m_sign));
        const QRegion changed = m_gamen->pendingRegion();
        // Nothing asked for, nothing painted (render() would take an empty region as all).
        if (!changed.isEmpty())
            m_gamen->render(&m_pixmap, changed.boundingRect().topLeft(), changed);
        double area = 0;
        m_rects += changed.rectCount();
        for (const QRect &r : changed)
            area += double(r.width()) * r.height();
        return area;
    }

    // Rectangles of the repainted areas, summed over the steps.
    double rectangles() const { return m_rects; }

private:
    void send(QEvent::Type type, QPointF p, Qt::MouseButton button)
    {
        const QPointF at = p * m_scale;
        QMouseEvent e(type, at, m_gamen->mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_gamen, &e);
    }

    Form1 m_form;
    Canvas *m_gamen;
    QImage m_pixmap;
    QPointF m_at;
    double m_scale = 1;
    double m_sign = 1;
    double m_rects = 0;
};

// Drag steps of D once it has been pulled to a place. The counter is what each step
// repaints, in screen pixels: at scale s it should be s^2 times that at scale 1, no more.
void dragStepsAt(benchmark::State &state, QPointF place, double scale = 1)
{
    Dragger d(QPointF(600, 100), scale); // D of the start figure
    d.moveTo(place);
    double repainted = 0;
    for (auto _ : state)
        repainted += d.step();
    state.counters["repainted_px"]
        = benchmark::Counter(repainted, benchmark::Counter::kAvgIterations);
    state.counters["repainted_rects"]
        = benchmark::Counter(d.rectangles(), benchmark::Counter::kAvgIterations);
}

void BM_DragStep(benchmark::State &state)
{
    dragStepsAt(state, QPointF(600, 100));
}
BENCHMARK(BM_DragStep);

// The same step on a window at twice and three times the layout's size (4 and 9 times the
// pixels), as on a large board.
void BM_DragStepScaled2(benchmark::State &state)
{
    dragStepsAt(state, QPointF(600, 100), 2);
}
BENCHMARK(BM_DragStepScaled2);

void BM_DragStepScaled3(benchmark::State &state)
{
    dragStepsAt(state, QPointF(600, 100), 3);
}
BENCHMARK(BM_DragStepScaled3);

// Times `steps.step()` with `megabytes` written between steps (not timed), so that each step
// starts on cold caches.
template<typename Steps>
void ColdSteps(benchmark::State &state, Steps &steps, std::size_t megabytes)
{
    std::vector<unsigned char> flush(megabytes << 20);
    unsigned char value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(flush.data(), ++value, flush.size());
        benchmark::ClobberMemory();
        state.ResumeTiming();
        steps.step();
    }
}

void BM_DragStepCold(benchmark::State &state)
{
    // As BM_DragStep, on cold caches, as a step of a real drag starts after the rest of the
    // system has run.
    Dragger d(QPointF(600, 100));
    ColdSteps(state, d, 64);
}
BENCHMARK(BM_DragStepCold);

void BM_DragStepWorst(benchmark::State &state)
{
    // D pulled down next to C: its body seed falls below BC, outside the quadrilateral, and
    // the whole surroundings turn grey at every step.
    dragStepsAt(state, QPointF(700, 480));
}
BENCHMARK(BM_DragStepWorst);

void BM_DragStepFar(benchmark::State &state)
{
    // D a million pixels away: every step must stay as cheap as one near the canvas.
    dragStepsAt(state, QPointF(1e6, 1e6));
}
BENCHMARK(BM_DragStepFar);

void BM_DragStepAnnounced(benchmark::State &state)
{
    // A drag step with the turn of the event loop after it, where the canvas compares its
    // corners with what it last told a screen reader and raises events for the changes.
    Dragger d(QPointF(600, 100));
    d.moveTo(QPointF(600, 100));
    for (auto _ : state) {
        d.step();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DragStepAnnounced);

// The core's drag step alone, as the page drives it (no window, no rendering): the same steps
// the wasm module times in the browser (benchDragStep), at 1 x and at the scale of a
// 1920 x 1080 page (min(1920 / 1024, 1080 / 687)), and at 2 x and 3 x.
void BM_CoreDragStep(benchmark::State &state, double scale)
{
    DragSteps d(scale);
    double areas = 0, pixels = 0;
    for (auto _ : state) {
        const DragSteps::Changed c = d.step();
        areas += c.areas;
        pixels += double(c.pixels);
    }
    // What the page is told to copy at each step: its boxes and their pixels.
    state.counters["areas"] = benchmark::Counter(areas, benchmark::Counter::kAvgIterations);
    state.counters["area_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_CoreDragStep, k1, 1.0);
BENCHMARK_CAPTURE(BM_CoreDragStep, k1_57, 1080.0 / 687);
BENCHMARK_CAPTURE(BM_CoreDragStep, k2, 2.0);
BENCHMARK_CAPTURE(BM_CoreDragStep, k3, 3.0);
// A fixed number of steps, for counting instructions under callgrind (one run, no estimate).
BENCHMARK_CAPTURE(BM_CoreDragStep, k1_200, 1.0)->Iterations(200);
BENCHMARK_CAPTURE(BM_CoreDragStep, k1_57_200, 1080.0 / 687)->Iterations(200);
BENCHMARK_CAPTURE(BM_CoreDragStep, k3_200, 3.0)->Iterations(200);

void BM_CoreDragStepCold(benchmark::State &state, double scale)
{
    // As BM_CoreDragStep, on cold caches (32 MB written between steps): in the page the
    // browser's own drawing between two moves leaves little of the core's data in any cache.
    DragSteps d(scale);
    ColdSteps(state, d, 32);
}
BENCHMARK_CAPTURE(BM_CoreDragStepCold, k1, 1.0);
BENCHMARK_CAPTURE(BM_CoreDragStepCold, k1_57, 1080.0 / 687);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
