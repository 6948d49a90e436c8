#include "desktop/bridge/coreqt.h"
#include "desktop/canvas/canvas.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/palette.h"
#include "desktop/canvas/overlay.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

namespace {

const QRgb Black = PaletteColor(Palette::Black);
const QRgb Grey = PaletteColor(Palette::Grey);

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void overlaysAreUntouchedByClearAndFill();
    void farOffOverlayLinesShowTheExactLine_data();
    void farOffOverlayLinesShowTheExactLine();
    void aGrabBeforeTheUpdateStillUpdatesTheScreen();
    void lineArrayGrowsByCopyingElementZero();
};

void TestCanvas::overlaysAreUntouchedByClearAndFill()
{
    Canvas canvas;
    canvas.resize(100, 100);
    OverlayLine *line = canvas.addLine(0);
    line->setBorderColor(Black);
    line->setBorderWidth(4);
    line->setStart(10, 50);
    line->setEnd(90, 50);
    CanvasImage &d = canvas.drawing();
    d.setFillStyle(CanvasImage::Solid);
    d.setFillColor(Palette::Grey);
    d.floodFill(50, 50, Palette::Black); // the overlay is no border for the fill
    QCOMPARE(d.image().pixel(50, 50), Grey);
    d.clear();
    QCOMPARE(line->X1(), 10.0f);
    QVERIFY(line->isVisible());
    const QImage shown = canvas.grab().toImage();
    QCOMPARE(shown.pixel(50, 50) & 0xffffff, 0u); // the line still shows above the drawing
    QCOMPARE(shown.pixel(50, 20) & 0xffffff, 0xffffffu);
}

void TestCanvas::farOffOverlayLinesShowTheExactLine_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<int>("width");
    QTest::newRow("steep, width 1") << QLineF(50, 20, 50 + 3e5, 1e6) << 1;
    QTest::newRow("shallow, width 4") << QLineF(20, 100, 1e6, 100 + 2e5) << 4;
    QTest::newRow("both ends far, width 3") << QLineF(-1e6, -1e6 + 100, 1e6, 1e6 + 100) << 3;
    // The painter's own cutting went several pixels astray for many directions.
    QRandomGenerator random(7);
    for (int i = 0; i < 12; ++i) {
        // A full turn in radians. The start lies in the middle of the 200 pixel canvas and the end
        // a million pixels out in this direction, so a long piece of the line is in view.
        const double angle = random.bounded(6.283185307179586);
        QTest::addRow("random %d", i)
            << QLineF(80 + random.bounded(40.0), 80 + random.bounded(40.0),
                      100 + 1e6 * std::cos(angle), 100 + 1e6 * std::sin(angle))
            << 1 + int(random.bounded(5));
    }
}

void TestCanvas::farOffOverlayLinesShowTheExactLine()
{
    // An overlay line with an end a million pixels away shows just where the exact line
    // runs, and a small move of the far end repaints a strip along it, not its whole box.
    QFETCH(QLineF, line);
    QFETCH(int, width);
    Canvas canvas;
    canvas.resize(200, 200);
    OverlayLine *l = canvas.addLine(0);
    l->setBorderColor(Black);
    l->setBorderWidth(width);
    l->setStart(float(line.x1()), float(line.y1()));
    l->setEnd(float(line.x2()), float(line.y2()));
    const QImage shown = canvas.grab().toImage();
    const QLineF exact(l->X1(), l->Y1(), l->X2(), l->Y2());
    const QPointF along = exact.unitVector().p2() - exact.unitVector().p1();
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if ((shown.pixel(x, y) & 0xffffff) == 0xffffff)
                continue;
            ++drawn;
            const QPointF d = QPointF(x + 0.5, y + 0.5) - exact.p1();
            const qreal off = std::abs(d.x() * along.y() - d.y() * along.x());
            QVERIFY2(off <= width / 2.0 + 1,
                     qPrintable(QString("(%1, %2) is %3 px off the line").arg(x).arg(y).arg(off)));
        }
    }
    QVERIFY(drawn >= 40 * width);
    l->setEnd(l->X2() + 1, l->Y2() + 1);
    long long repainted = 0;
    for (const QRect &r : canvas.pendingRegion())
        repainted += r.width() * r.height();
    QVERIFY2(repainted <= 200 * 200 / 3, qPrintable(QString("%1 px repainted").arg(repainted)));
}

void TestCanvas::aGrabBeforeTheUpdateStillUpdatesTheScreen()
{
    // Printing grabs the canvas in the same event that puts the pupil's name on it: the grab
    // paints the name into its picture, and the screen must still get it.
    Canvas canvas;
    canvas.resize(300, 200);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QCoreApplication::processEvents();
    struct Paints : QObject
    {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } paints;
    canvas.installEventFilter(&paints);
    OverlayLabel *name = canvas.addLabel();
    name->setCaption("太郎");
    name->setPlace(20, 30);
    const QRect area = toQt(name->bounds()).toAlignedRect();
    QVERIFY(!area.isEmpty());
    canvas.grab();
    QVERIFY(paints.painted.contains(area));
    paints.painted = QRegion();
    QTRY_VERIFY(QRegion(area).subtracted(paints.painted).isEmpty());
}

void TestCanvas::lineArrayGrowsByCopyingElementZero()
{
    Canvas canvas;
    OverlayLineArray grid(&canvas.scene(), 0);
    grid[0]->setBorderColor(qRgb(192, 192, 192));
    grid[0]->setBorderWidth(1);
    OverlayLine *copy = grid.load(3);
    QCOMPARE(grid.size(), 4);
    QCOMPARE(copy->borderColor(), qRgb(192, 192, 192));
    QCOMPARE(copy->borderWidth(), 1);
    QVERIFY(!copy->isVisible());
    QCOMPARE(grid.load(2), grid[2]); // loading an existing element creates nothing
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
