// The canvas redraws its angle marks incrementally. These tests hold it to the picture the
// plain pixel drawing gives for the same input, pixel for pixel, and check that the screen is
// asked to repaint every pixel that changed and not much more.

#include "lessonfixture.h"

#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/floodfill.h"
#include "core/canvas/markframe.h"
#include "core/canvas/palette.h"
#include "core/canvas/raster.h"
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

int differing(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += p[x] != q[x];
    }
    return n;
}

} // namespace

class TestIncremental : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void randomOperationsMatchThePixelDrawing_data();
    void randomOperationsMatchThePixelDrawing();
    void nudgedFramesMatchThePixelDrawing_data();
    void nudgedFramesMatchThePixelDrawing();
    void randomDragsMatchTheFullPass_data();
    void randomDragsMatchTheFullPass();
    void aStepReportsOnlyWhatChanged_data();
    void aStepReportsOnlyWhatChanged();
    void aFarCornerRepaintsNothing_data();
    void aFarCornerRepaintsNothing();
};

void TestIncremental::randomOperationsMatchThePixelDrawing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<quint64>("seed");
    // Widths off and on the 64-pixel word size; heights of one row and more.
    QTest::newRow("97 x 61") << 97 << 61 << 1ull;
    QTest::newRow("128 x 40") << 128 << 40 << 2ull;
    QTest::newRow("63 x 1") << 63 << 1 << 3ull;
    QTest::newRow("1 x 50") << 1 << 50 << 4ull;
    QTest::newRow("200 x 150") << 200 << 150 << 5ull;
}

void TestIncremental::randomOperationsMatchThePixelDrawing()
{
    // Random outlines (black, white, coloured; crossing the edges, far off, degenerate) and
    // fills (seeded anywhere: inside, on an outline, outside the image), settled at random
    // moments and restarted now and then: the frame must always show what drawing the same
    // operations on pixels shows.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(quint64, seed);
    std::mt19937_64 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto coord = [&](int size) -> std::int64_t {
        const int k = pick(0, 9);
        return k == 0 ? pick(-1000000, 1000000) : pick(-size / 4, size + size / 4);
    };
    const QRgb colours[]
        = {PaletteColor(Palette::Black), PaletteColor(Palette::White), PaletteColor(Palette::Grey),
           PaletteColor(Palette::Red), PaletteColor(11)};
    MarkFrame frame(width, height);
    QImage shown(width, height, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QImage pixels = shown.copy();
    for (int i = 0; i < 3000; ++i) {
        const int kind = pick(0, 99);
        const QRgb colour = colours[pick(0, 4)];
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
            const QRgb fill = colour == colours[0] ? colours[2] : colour;
            frame.fill(x, y, colours[0], fill);
            FloodFill(pixels, x, y, colours[0], fill);
        } else if (kind < 97) {
            frame.settle(shown, [](const QRect &) {});
            if (shown != pixels)
                QFAIL(qPrintable(
                    QString("operation %1: %2").arg(i).arg(firstDifference(shown, pixels))));
        } else {
            frame.restart();
            pixels.fill(Qt::white);
        }
    }
    frame.settle(shown, [](const QRect &) {});
    if (shown != pixels)
        QFAIL(qPrintable(firstDifference(shown, pixels)));
    if (frame.reference() != pixels)
        QFAIL(qPrintable(firstDifference(frame.reference(), pixels)));
}

void TestIncremental::nudgedFramesMatchThePixelDrawing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("97 x 61") << 97 << 61 << 11ull;
    QTest::newRow("200 x 150") << 200 << 150 << 12ull;
    QTest::newRow("130 x 90") << 130 << 90 << 13ull;
}

void TestIncremental::nudgedFramesMatchThePixelDrawing()
{
    // The same operations frame after frame, one of them nudged by a pixel each time (an end
    // of an outline, a circle's radius or a seed), as a drag does: fills whose outlines stay
    // are taken over, those whose outlines move are made again, and a nudge that opens or
    // closes a gap lets a region grow far beyond where it lay or shrink to a corner.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(quint64, seed);
    std::mt19937_64 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const QRgb black = PaletteColor(Palette::Black), white = PaletteColor(Palette::White);
    const QRgb fills[]
        = {PaletteColor(Palette::Grey), PaletteColor(Palette::Red), PaletteColor(11)};
    struct Op
    {
        int kind; // 0 line, 1 circle, 2 fill
        int a, b, c, d;
        QRgb colour;
    };
    for (int round = 0; round < 6; ++round) {
        std::vector<Op> ops;
        const int count = pick(10, 40);
        for (int i = 0; i < count; ++i) {
            const int kind = pick(0, 9) < 5 ? 0 : pick(0, 2) == 0 ? 1 : 2;
            const QRgb colour = kind == 2 ? fills[pick(0, 2)] : pick(0, 3) ? black : white;
            ops.push_back({kind, pick(-5, width + 4), pick(-5, height + 4), pick(-5, width + 4),
                           kind == 1 ? pick(0, height / 2) : pick(-5, height + 4), colour});
        }
        MarkFrame frame(width, height);
        QImage shown(width, height, QImage::Format_RGB32);
        shown.fill(Qt::white);
        for (int step = 0; step < 60; ++step) {
            Op &nudged = ops[std::size_t(pick(0, int(ops.size()) - 1))];
            (pick(0, 1) ? nudged.a : nudged.b) += pick(0, 1) ? 1 : -1;
            if (nudged.kind == 1 && pick(0, 1))
                nudged.d = std::max(0, nudged.d + (pick(0, 1) ? 1 : -1));
            frame.restart();
            QImage pixels(width, height, QImage::Format_RGB32);
            pixels.fill(Qt::white);
            for (const Op &op : ops) {
                if (op.kind == 0) {
                    frame.line(op.a, op.b, op.c, op.d, op.colour);
                    RasterLine(pixels, op.a, op.b, op.c, op.d, op.colour);
                } else if (op.kind == 1) {
                    frame.circle(op.a, op.b, op.d, op.colour);
                    RasterCircle(pixels, op.a, op.b, op.d, op.colour);
                } else {
                    frame.fill(op.a, op.b, black, op.colour);
                    FloodFill(pixels, op.a, op.b, black, op.colour);
                }
            }
            frame.settle(shown, [](const QRect &) {});
            if (shown != pixels)
                QFAIL(qPrintable(QString("round %1, step %2: %3")
                                     .arg(round)
                                     .arg(step)
                                     .arg(firstDifference(shown, pixels))));
        }
    }
}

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
            CanvasImage reference(canvas.size().width(), canvas.size().height());
            canvas.copyForFullPass(reference);
            QCOMPARE(reference.image(), canvas.image());
            gamen->repaint(); // the screen shows the picture; nothing waits
            QVERIFY(gamen->pendingRegion().isEmpty());
            if (screen)
                shown = gamen->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage before = canvas.image().copy();

            at = target(at);
            moveTo(at);

            FormState copy = w.st();
            ReadoutStrings readouts;
            MeasureQuadAngles(copy, readouts);
            MeasureTriAngles(copy, readouts);
            if (!ui.Check3->isChecked())
                reference.clear();
            DrawAngleMarks(copy, readouts, reference);

            const QImage &after = canvas.image();
            if (after != reference.image())
                QFAIL(qPrintable(QString("drag %1, step %2 to %3,%4: %5")
                                     .arg(drag)
                                     .arg(k)
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(firstDifference(after, reference.image()))));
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

void TestIncremental::aStepReportsOnlyWhatChanged_data()
{
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<QPointF>("step");
    QTest::addColumn<double>("scale");
    QTest::newRow("D near its start") << QPointF(600, 100) << QPointF(-1, 0.5) << 1.0;
    QTest::newRow("D next to C, the body outside") << QPointF(700, 480) << QPointF(1, 1) << 1.0;
    QTest::newRow("D onto C") << QPointF(700, 479) << QPointF(0, 1) << 1.0;
    QTest::newRow("D far off") << QPointF(1e6, 1e6) << QPointF(1, 1) << 1.0;
    QTest::newRow("D across AB") << QPointF(150, 300) << QPointF(-1, 0) << 1.0;
    QTest::newRow("D near its start, scale 3") << QPointF(600, 100) << QPointF(-1, 0.5) << 3.0;
    QTest::newRow("D far off, scale 3") << QPointF(1e6, 1e6) << QPointF(1, 1) << 3.0;
}

void TestIncremental::aStepReportsOnlyWhatChanged()
{
    // One drag step of D on the start figure: the areas the drawing reports cover every
    // changed pixel, stay a few small boxes, and a step that changes nothing reports nothing.
    QFETCH(QPointF, corner);
    QFETCH(QPointF, step);
    QFETCH(double, scale);
    FormState s;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    ReadoutStrings r;
    CanvasImage c;
    c.setScale(scale);
    auto drawAt = [&](QPointF d) {
        s.QuadX[3] = float(d.x());
        s.QuadY[3] = float(d.y());
        MeasureQuadAngles(s, r);
        MeasureTriAngles(s, r);
        c.clear();
        DrawAngleMarks(s, r, c);
    };
    drawAt(corner);
    const QImage before = c.image().copy();
    std::vector<QRect> reported;
    c.setChangeHook([&](const QRect &area) { reported.push_back(area); });
    drawAt(corner + step);
    const QImage &after = c.image();
    QVERIFY(c.tracksFrame());

    QRegion region;
    long long area = 0;
    for (const QRect &rect : reported) {
        region += rect;
        area += rect.width() * rect.height();
    }
    QCOMPARE(uncovered(before, after, region), 0);
    const int changed = differing(before, after);
    if (changed == 0) {
        QVERIFY2(reported.empty(), "nothing changed, yet areas were reported");
        return;
    }
    QVERIFY2(area <= 24 * changed + 4096 * scale * scale,
             qPrintable(QString("%1 pixels changed, %2 reported").arg(changed).arg(area)));
    QVERIFY2(reported.size() <= 200 * scale, qPrintable(QString("%1 areas").arg(reported.size())));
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
