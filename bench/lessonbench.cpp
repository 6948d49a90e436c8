// Speed of the drag path: the angle-mark pass runs inside every pointer move of a drag.
// Compare figures within one run; they are ratios, never pass/fail.

#include "canvas/anglemarks.h"
#include "canvas/canvasimage.h"
#include "canvas/floodfill.h"
#include "canvas/palette.h"
#include "figure/formstate.h"
#include "measure/anglemeasure.h"
#include "measure/readouts.h"

#include "canvas/canvas.h"
#include "window/fonts.h"
#include "window/form1.h"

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
CanvasImage bodyOutline()
{
    ReadoutStrings r;
    FormState s = startFigure(r);
    CanvasImage c;
    c.setDrawWidth(1);
    for (int i = 0; i < 4; ++i)
        c.line(s.QuadX[i], s.QuadY[i], s.QuadX[i + 1], s.QuadY[i + 1], Palette::Black);
    for (int i = 0; i < 3; ++i)
        c.line(s.TriX[i], s.TriY[i], s.TriX[i + 1], s.TriY[i + 1], Palette::Black);
    return c;
}

const QPoint BodySeed(580, 135);

void BM_ClearCanvas(benchmark::State &state)
{
    CanvasImage c;
    for (auto _ : state) {
        c.setBackground(QImage()); // the whole image counts as drawn on
        c.clear();
        benchmark::DoNotOptimize(c.image().constBits());
    }
}
BENCHMARK(BM_ClearCanvas);

void BM_FloodFillBody(benchmark::State &state)
{
    CanvasImage c = bodyOutline();
    QImage &img = c.pixels();
    const QRgb colours[2] = {PaletteColor(Palette::Grey), PaletteColor(Palette::White)};
    int i = 0;
    // Alternating colours repaints the same region every time without resetting the image.
    for (auto _ : state)
        benchmark::DoNotOptimize(FloodFill(img, BodySeed.x(), BodySeed.y(),
                                           PaletteColor(Palette::Black), colours[i++ & 1]));
}
BENCHMARK(BM_FloodFillBody);

#ifdef LESSON_HAVE_OPENCV
void BM_OpenCvFloodFillBody(benchmark::State &state)
{
    CanvasImage c = bodyOutline();
    QImage &img = c.pixels();
    cv::Mat mat(img.height(), img.width(), CV_32SC1, img.bits(), img.bytesPerLine());
    const int colours[2] = {int(PaletteColor(Palette::Grey) | 0xff000000u),
                            int(PaletteColor(Palette::White) | 0xff000000u)};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cv::floodFill(mat, cv::Point(BodySeed.x(), BodySeed.y()),
                                               cv::Scalar(colours[i++ & 1]), nullptr, cv::Scalar(),
                                               cv::Scalar(), 4));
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

// One mouse move through the real handler on a real window, and the repaint of what changed,
// as the screen update would do it.
// Positions are canvas pixels; on a window scaled by s they reach the canvas as a pointer's
// widget pixels would.
class Dragger
{
public:
    explicit Dragger(QPointF corner, double scale = 1) : m_at(corner)
    {
        m_gamen = m_form.controls().gamen;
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
        m_gamen->render(&m_pixmap, changed.boundingRect().topLeft(), changed);
        double area = 0;
        for (const QRect &r : changed)
            area += double(r.width()) * r.height();
        return area;
    }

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

void BM_DragStepCold(benchmark::State &state)
{
    // As BM_DragStep, with 64 MB written between steps so that each starts on cold caches, as
    // a step of a real drag does after the rest of the system has run; the write is not timed.
    Dragger d(QPointF(600, 100));
    std::vector<unsigned char> flush(std::size_t(64) << 20);
    unsigned char value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(flush.data(), ++value, flush.size());
        benchmark::ClobberMemory();
        state.ResumeTiming();
        d.step();
    }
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
