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
class Dragger
{
public:
    Dragger(QPointF corner) : m_at(corner)
    {
        m_gamen = m_form.controls().gamen;
        m_pixmap = QPixmap(m_gamen->size());
        send(QEvent::MouseButtonPress, m_at, Qt::LeftButton);
    }
    void moveTo(QPointF p)
    {
        m_at = p;
        send(QEvent::MouseMove, p, Qt::NoButton);
    }
    // One step back and forth by a pixel, so the figure stays where it is.
    void step()
    {
        m_sign = -m_sign;
        moveTo(m_at + QPointF(m_sign, m_sign));
        const QRect changed = m_gamen->pendingUpdate();
        m_gamen->render(&m_pixmap, changed.topLeft(), QRegion(changed));
    }

private:
    void send(QEvent::Type type, QPointF p, Qt::MouseButton button)
    {
        QMouseEvent e(type, p, m_gamen->mapToGlobal(p), button, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_gamen, &e);
    }

    Form1 m_form;
    Canvas *m_gamen;
    QPixmap m_pixmap;
    QPointF m_at;
    double m_sign = 1;
};

// Drag steps of D once it has been pulled to a place.
void dragStepsAt(benchmark::State &state, QPointF place)
{
    Dragger d(QPointF(600, 100)); // D of the start figure
    d.moveTo(place);
    for (auto _ : state)
        d.step();
}

void BM_DragStep(benchmark::State &state)
{
    dragStepsAt(state, QPointF(600, 100));
}
BENCHMARK(BM_DragStep);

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
