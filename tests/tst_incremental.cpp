// The canvas redraws its angle marks incrementally. These tests hold the window's drawing to
// the picture the plain pixel drawing gives for the same input, pixel for pixel, and check
// that the screen is asked to repaint every pixel that changed and not much more. The frame
// on its own, and the drawing without a window, are tested in tests/core.

#include "lessonfixture.h"

#include "desktop/bridge/coreqt.h"

#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"

#include <random>

namespace {

// The first pixel where two images differ, for the failure message.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QString("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("at %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(rgbName(a.pixel(x, y)), rgbName(b.pixel(x, y)));
    return {};
}

// Pixels that differ between two images and lie outside the region.
int uncovered(const QImage &before, const QImage &after, const QRegion &region)
{
    int n = 0;
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x)
            if (a[x] != b[x] && !region.contains(QPoint(x, y)))
                ++n;
    }
    return n;
}

} // namespace

class TestIncremental : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void randomDragsMatchTheFullPass_data();
    void randomDragsMatchTheFullPass();
    void aFarCornerRepaintsNothing_data();
    void aFarCornerRepaintsNothing();
};

void TestIncremental::randomDragsMatchTheFullPass_data()
{
    QTest::addColumn<bool>("nonClear");
    QTest::addColumn<bool>("ink");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("screen"); // also compare the screen painted area by area
    QTest::addColumn<quint64>("seed");
    QTest::newRow("cleared") << false << false << false << 1.0 << true << 11ull;
    QTest::newRow("cleared, other seed") << false << false << false << 1.0 << false << 12ull;
    QTest::newRow("nonClear") << true << false << false << 1.0 << false << 13ull;
    QTest::newRow("memo ink") << false << true << false << 1.0 << true << 14ull;
    QTest::newRow("memo ink, nonClear") << true << true << false << 1.0 << false << 15ull;
    QTest::newRow("printed background") << false << false << true << 1.0 << false << 16ull;
    QTest::newRow("printed background, ink, nonClear")
        << true << true << true << 1.0 << false << 17ull;
    QTest::newRow("scale 2") << false << false << false << 2.0 << true << 18ull;
    QTest::newRow("scale 1.5, nonClear") << true << false << false << 1.5 << false << 19ull;
    QTest::newRow("scale 3, memo ink") << false << true << false << 3.0 << false << 20ull;
}

void TestIncremental::randomDragsMatchTheFullPass()
{
    QFETCH(bool, nonClear);
    QFETCH(bool, ink);
    QFETCH(bool, printed);
    QFETCH(double, scale);
    QFETCH(bool, screen);
    QFETCH(quint64, seed);
    LessonWindow w;
    w.form->resize(QSize(1024, 687) * scale); // the drawing follows the window's scale
    w.show();
    TestUi &ui = w.ui();
    Canvas *gamen = w.gamen();
    CanvasImage &canvas = gamen->drawing();
    QCOMPARE(canvas.scale(), scale);
    // Canvas pixels to the pointer's widget pixels.
    auto press = [&](QPointF p) { w.press(p * scale); };
    auto moveTo = [&](QPointF p) { w.move(p * scale); };
    auto release = [&](QPointF p) { w.release(p * scale); };
    std::mt19937_64 rng(seed);
    auto uniform
        = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    if (printed) {
        w.dialogs.answer = QStringLiteral("太郎");
        LessonWindow::click(ui.Command6);
        QVERIFY(canvas.hasBackground());
    }
    if (nonClear)
        LessonWindow::click(ui.Check3);
    auto scribble = [&] {
        LessonWindow::click(ui.Command3); // the memo pen on
        const QPointF from(uniform(0, 846), uniform(0, 630));
        const QPointF to = from + QPointF(uniform(-200, 200), uniform(-200, 200));
        press(from);
        for (int i = 1; i <= 5; ++i)
            moveTo(from + (to - from) * (i / 5.0));
        release(to);
        LessonWindow::click(ui.Command3); // and off
    };
    if (ink)
        scribble();

    // Where a step takes the corner: a small move, onto another corner, far off the canvas,
    // across the figure (concave and crossing shapes), or just outside an edge.
    auto target = [&](QPointF at) -> QPointF {
        const FormState &s = w.st();
        switch (pick(10)) {
        case 0:
            return pick(2) ? QPointF(s.QuadX[pick(4)], s.QuadY[pick(4)])
                           : QPointF(s.TriX[pick(3)], s.TriY[pick(3)]);
        case 1:
            return QPointF(uniform(-1e6, 1e6), uniform(-1e6, 1e6));
        case 2:
            return QPointF(uniform(0, 846), uniform(0, 630));
        case 3:
            return QPointF(pick(2) ? -uniform(1, 40) : 846 + uniform(0, 40), uniform(-40, 670));
        default:
            return at + QPointF(uniform(-4, 4), uniform(-4, 4));
        }
    };

    QImage shown; // the screen before a step, then with the step's areas painted over it
    int steps = 0;
    // Fewer drags at the larger scales, whose images cost nine times as much to compare.
    const int drags = scale == 1 ? 24 : 6;
    for (int drag = 0; drag < drags; ++drag) {
        const FormState &s = w.st();
        const bool quad = pick(3) != 0;
        const int i = quad ? pick(4) : pick(3);
        QPointF at = quad ? QPointF(s.QuadX[i], s.QuadY[i]) : QPointF(s.TriX[i], s.TriY[i]);
        // A far-off corner cannot be picked on the canvas: start it afresh.
        if (!QRectF(-50, -50, 950, 730).contains(at)) {
            LessonWindow::click(ui.Command1);
            if (nonClear && !ui.Check3->isChecked())
                LessonWindow::click(ui.Check3);
            continue;
        }
        if (ink && drag % 6 == 5)
            scribble();
        press(at);
        for (int k = 0; k < 12; ++k, ++steps) {
            // What the full pass gives from the same start: the picture before the step,
            // cleared (or not) and drawn by the pixel path.
            CanvasImage reference(canvas.size().width, canvas.size().height);
            canvas.copyForFullPass(reference);
            QVERIFY(reference.image() == canvas.image());
            gamen->repaint(); // the screen shows the picture; nothing waits
            QVERIFY(gamen->pendingRegion().isEmpty());
            if (screen)
                shown = gamen->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage before = wrapPixels(canvas.image()).copy();

            at = target(at);
            moveTo(at);

            FormState copy = w.st();
            ReadoutStrings readouts;
            MeasureQuadAngles(copy, readouts);
            MeasureTriAngles(copy, readouts);
            if (!ui.Check3->isChecked())
                reference.clear();
            DrawAngleMarks(copy, readouts, reference);

            const QImage after = wrapPixels(canvas.image());
            if (canvas.image() != reference.image())
                QFAIL(qPrintable(QString("drag %1, step %2 to %3,%4: %5")
                                     .arg(drag)
                                     .arg(k)
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(firstDifference(after, wrapPixels(reference.image())))));
            // The repaint is asked for in widget pixels, which are the image's here.
            const QRegion asked = gamen->pendingRegion();
            const int missed = uncovered(before, after, asked);
            QVERIFY2(missed == 0,
                     qPrintable(QString("drag %1, step %2: %3 changed pixels not "
                                        "repainted")
                                    .arg(drag)
                                    .arg(k)
                                    .arg(missed)));
            if (screen) {
                // What the screen shows after painting only the asked-for areas over what it
                // showed: the whole canvas painted afresh, overlays included.
                gamen->render(&shown, asked.boundingRect().topLeft(), asked);
                const QImage fresh = gamen->grab().toImage().convertToFormat(QImage::Format_RGB32);
                if (shown != fresh)
                    QFAIL(qPrintable(QString("drag %1, step %2: the screen %3")
                                         .arg(drag)
                                         .arg(k)
                                         .arg(firstDifference(shown, fresh))));
            }
        }
        release(at);
    }
    QVERIFY(steps >= 12 * drags / 2);
    // The common case is the incremental one.
    if (!nonClear && !ink && !printed) {
        LessonWindow::click(ui.Command1);
        QVERIFY(canvas.tracksFrame());
    }
}

void TestIncremental::aFarCornerRepaintsNothing_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("guides"); // the auxiliary lines, which follow the corner too
    QTest::newRow("scale 1") << 1.0 << false;
    QTest::newRow("scale 1, auxiliary lines") << 1.0 << true;
    QTest::newRow("scale 2") << 2.0 << false;
}

void TestIncremental::aFarCornerRepaintsNothing()
{
    // D dragged a million pixels away: its sides (and the auxiliary lines to it) still cross
    // the canvas, but a further pixel of the far end turns them by a millionth, which nobody
    // sees. The window asks for no repaint but now and then, and the picture stays the same.
    QFETCH(double, scale);
    QFETCH(bool, guides);
    LessonWindow w;
    w.form->resize(QSize(1024, 687) * scale);
    w.show();
    if (guides)
        LessonWindow::click(w.ui().Command8);
    Canvas *gamen = w.gamen();
    w.press(QPointF(600, 100) * scale);
    w.move(QPointF(1e6, 1e6) * scale);
    gamen->repaint();
    const QImage before = gamen->grab().toImage();
    int asking = 0;
    const int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        w.move(QPointF(1e6 + i, 1e6 - i / 2.0) * scale);
        asking += !gamen->pendingRegion().isEmpty();
        gamen->repaint();
    }
    QVERIFY2(asking <= steps / 8,
             qPrintable(QString("%1 of %2 steps asked for a repaint").arg(asking).arg(steps)));
    QCOMPARE(gamen->grab().toImage(), before);
    w.release(QPointF(1e6 + steps, 1e6 - steps / 2.0) * scale);
}

QTEST_MAIN(TestIncremental)
#include "tst_incremental.moc"
