#include "desktop/bridge/coreqt.h"
#include "desktop/canvas/canvas.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/finepicture.h"
#include "core/canvas/floodfill.h"
#include "desktop/canvas/overlay.h"
#include "core/canvas/palette.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

namespace {

const QRgb Black = PaletteColor(Palette::Black);
const QRgb White = PaletteColor(Palette::White);
const QRgb Grey = PaletteColor(Palette::Grey);
const QRgb Red = PaletteColor(Palette::Red);

// '#' border (black), '.' white, 'o' another colour (red), 'f' already the fill colour (grey).
QImage fixture(const QStringList &rows)
{
    QImage img(rows.first().size(), rows.size(), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            const QChar c = rows[y][x];
            img.setPixel(x, y, c == '#' ? Black : c == 'o' ? Red : c == 'f' ? Grey : White);
        }
    return img;
}

// The same picture written back: 'F' where the fill colour now is.
QStringList render(const QImage &img)
{
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            row += p == Black ? '#' : p == Red ? 'o' : p == Grey ? 'F' : '.';
        }
        rows << row;
    }
    return rows;
}

int countColour(const QImage &img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void floodFill_data();
    void floodFill();
    void floodFillKeepsOpaqueAlpha();
    void outlinesAtFractionalVerticesStopTheFill();
    void circlesAtFractionalCentresStopTheFill();
    void whiteRedrawRemovesExactlyTheBlackPixels();
    void farOffLinesDrawOnlyWhatIsVisible();
    void transparentFillStylePaintsNothing();
    void fillCrossesDrawnFillColour();
    void clearReturnsToBackground();
    void overlaysAreUntouchedByClearAndFill();
    void farOffOverlayLinesShowTheExactLine_data();
    void farOffOverlayLinesShowTheExactLine();
    void aGrabBeforeTheUpdateStillUpdatesTheScreen();
    void lineArrayGrowsByCopyingElementZero();
    void palette();
    void placesAtAScale_data();
    void placesAtAScale();
    void outlinesAtAScaleStopTheFill_data();
    void outlinesAtAScaleStopTheFill();
    void changeOfScaleDrawsAgain();
    void finePictureKeepsTheRegionsOfScaleOne_data();
    void finePictureKeepsTheRegionsOfScaleOne();
};

void TestCanvas::floodFill_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("closed box with an island")
        << QStringList {"#####", "#...#", "#.#.#", "#...#", "#####"} << QPoint(1, 1)
        << QStringList {"#####", "#FFF#", "#F#F#", "#FFF#", "#####"};
    QTest::newRow("diagonal border does not leak (4-connected)")
        << QStringList {"...#.", "..#..", ".#...", "#...."} << QPoint(0, 0)
        << QStringList {"FFF#.", "FF#..", "F#...", "#...."};
    QTest::newRow("crosses other colours and the fill colour")
        << QStringList {"#######", "#.ofo.#", "#######"} << QPoint(1, 1)
        << QStringList {"#######", "#FFFFF#", "#######"};
    QTest::newRow("connected only through fill-coloured pixels")
        << QStringList {"#####", "#.#.#", "#f#f#", "#fff#", "#####"} << QPoint(1, 1)
        << QStringList {"#####", "#F#F#", "#F#F#", "#FFF#", "#####"};
    QTest::newRow("concave region, spans turn back")
        << QStringList {"#########", "#.#...#.#", "#.#.#.#.#", "#...#...#", "#########"}
        << QPoint(1, 1)
        << QStringList {"#########", "#F#FFF#F#", "#F#F#F#F#", "#FFF#FFF#", "#########"};
    QTest::newRow("open to the image edge")
        << QStringList {"...", ".#.", "..."} << QPoint(2, 2) << QStringList {"FFF", "F#F", "FFF"};
    QTest::newRow("seed on a border pixel paints nothing")
        << QStringList {"###", "#.#", "###"} << QPoint(0, 0) << QStringList {"###", "#.#", "###"};
    QTest::newRow("seed off the image paints nothing")
        << QStringList {"...", "...", "..."} << QPoint(-1, 1) << QStringList {"...", "...", "..."};
    QTest::newRow("seed past the right edge paints nothing")
        << QStringList {"...", "...", "..."} << QPoint(3, 0) << QStringList {"...", "...", "..."};
}

void TestCanvas::floodFill()
{
    QFETCH(QStringList, before);
    QFETCH(QPoint, seed);
    QFETCH(QStringList, after);
    QImage img = fixture(before);
    const QRect painted = FloodFill(img, seed.x(), seed.y(), Black, Grey);
    QCOMPARE(render(img), after);
    QCOMPARE(painted.isEmpty(), before == after);
}

void TestCanvas::floodFillKeepsOpaqueAlpha()
{
    QImage img = fixture({"#####", "#...#", "#####"});
    FloodFill(img, 2, 1, Black, Grey);
    for (int x = 0; x < 5; ++x)
        QCOMPARE(qAlpha(img.pixel(x, 1)), 255);
}

void TestCanvas::outlinesAtFractionalVerticesStopTheFill()
{
    // Triangles with fractional corners: a fill from outside never reaches the inside.
    QRandomGenerator rng(20261222);
    for (int n = 0; n < 400; ++n) {
        CanvasImage c(200, 200);
        c.setDrawWidth(1);
        QPointF p[3];
        for (auto &v : p)
            v = QPointF(20 + rng.bounded(160.0), 20 + rng.bounded(160.0));
        const QPointF centre = (p[0] + p[1] + p[2]) / 3;
        const double area = std::abs((p[1].x() - p[0].x()) * (p[2].y() - p[0].y())
                                     - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y()));
        if (area < 2000)
            continue; // too thin to have a clear inside
        for (int i = 0; i < 3; ++i)
            c.line(p[i].x(), p[i].y(), p[(i + 1) % 3].x(), p[(i + 1) % 3].y(), Palette::Black);
        const QPoint inside(qRound(centre.x()), qRound(centre.y()));
        QCOMPARE(c.image().pixel(inside), White);
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        c.floodFill(0, 0, Palette::Black);
        QVERIFY2(c.image().pixel(inside) == White, qPrintable(QString("case %1").arg(n)));
    }
}

void TestCanvas::circlesAtFractionalCentresStopTheFill()
{
    QRandomGenerator rng(7);
    for (int n = 0; n < 200; ++n) {
        CanvasImage c(120, 120);
        c.setDrawWidth(1);
        const double x = 50 + rng.bounded(20.0), y = 50 + rng.bounded(20.0);
        const double r = 2 + rng.bounded(40.0);
        c.circle(x, y, r, Palette::Black);
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        c.floodFill(qRound(x), qRound(y), Palette::Black);
        QVERIFY2(c.image().pixel(0, 0) == White && c.image().pixel(119, 119) == White,
                 qPrintable(QString("case %1").arg(n)));
    }
}

void TestCanvas::whiteRedrawRemovesExactlyTheBlackPixels()
{
    QRandomGenerator rng(3);
    for (int n = 0; n < 200; ++n) {
        CanvasImage c(150, 150);
        c.pixels().fill(Grey);
        c.setDrawWidth(1);
        const double x1 = rng.bounded(150.0), y1 = rng.bounded(150.0);
        const double x2 = rng.bounded(150.0), y2 = rng.bounded(150.0);
        const double r = 1 + rng.bounded(40.0);
        c.line(x1, y1, x2, y2, Palette::Black);
        c.circle(x1, y1, r, Palette::Black);
        const QImage drawn = c.image().copy();
        // The line the other way round and the circle again, in white.
        c.line(x2, y2, x1, y1, Palette::White);
        c.circle(x1, y1, r, Palette::White);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 150; ++x)
                QCOMPARE(c.image().pixel(x, y), drawn.pixel(x, y) == Black ? White : Grey);
    }
}

void TestCanvas::farOffLinesDrawOnlyWhatIsVisible()
{
    CanvasImage c(100, 100);
    c.setDrawWidth(1);
    c.line(-1e6, 50, 1e6, 50, Palette::Black);
    QCOMPARE(countColour(c.image(), Black), 100);
    c.line(-1e6, -1e6, -2e6, 3e6, Palette::Black); // wholly off the image
    c.circle(1e7, 1e7, 30, Palette::Black);
    QCOMPARE(countColour(c.image(), Black), 100);
    c.setDrawWidth(6);
    c.line(50, -1e9, 50, 1e9, Palette::Red); // a wide pen far outside
    QVERIFY(countColour(c.image(), Red) >= 500);
}

void TestCanvas::transparentFillStylePaintsNothing()
{
    CanvasImage c(10, 10);
    c.setFillColor(Palette::Grey);
    c.setFillStyle(CanvasImage::Transparent);
    c.floodFill(5, 5, Palette::Black);
    QCOMPARE(countColour(c.image(), White), 100);
    c.setFillStyle(CanvasImage::Solid);
    c.floodFill(5, 5, Palette::Black);
    QCOMPARE(countColour(c.image(), Grey), 100);
}

void TestCanvas::fillCrossesDrawnFillColour()
{
    // A grey stroke splits a closed box; a grey fill must still reach both halves. The canvas
    // knows grey is on the image and takes the careful path.
    CanvasImage c(40, 20);
    c.setDrawWidth(1);
    c.line(0, 0, 39, 0, Palette::Black);
    c.line(0, 19, 39, 19, Palette::Black);
    c.line(0, 0, 0, 19, Palette::Black);
    c.line(39, 0, 39, 19, Palette::Black);
    c.line(20, 1, 20, 18, Palette::Grey);
    c.setFillStyle(CanvasImage::Solid);
    c.setFillColor(Palette::Grey);
    c.floodFill(5, 5, Palette::Black);
    QCOMPARE(c.image().pixel(30, 10), Grey);
    // After a clear only white is left: the quick path gives the same picture.
    c.clear();
    c.line(0, 0, 39, 0, Palette::Black);
    c.floodFill(5, 5, Palette::Black);
    QCOMPARE(countColour(c.image(), Grey), 40 * 20 - 40);
}

void TestCanvas::clearReturnsToBackground()
{
    CanvasImage c(40, 40);
    c.setDrawWidth(3);
    c.line(0, 0, 39, 39, Palette::Red);
    c.clear();
    QCOMPARE(countColour(c.image(), White), 1600);

    c.line(0, 20, 39, 20, Palette::Red);
    const int red = countColour(c.image(), Red);
    c.snapshot();
    c.setDrawWidth(1);
    c.line(20, 0, 20, 39, Palette::Black);
    c.clear();
    QCOMPARE(countColour(c.image(), Red), red); // back to the snapshot, not to white
    QCOMPARE(countColour(c.image(), Black), 0);
}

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

void TestCanvas::palette()
{
    QCOMPARE(PaletteColor(0), qRgb(0, 0, 0));
    QCOMPARE(PaletteColor(7), qRgb(192, 192, 192));
    QCOMPARE(PaletteColor(8), qRgb(128, 128, 128));
    QCOMPARE(PaletteColor(11), qRgb(0, 255, 255));
    QCOMPARE(PaletteColor(14), qRgb(255, 255, 0));
    QCOMPARE(PaletteColor(15), qRgb(255, 255, 255));
}

void TestCanvas::placesAtAScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("coordinate");
    QTest::addColumn<int>("pixel"); // the image pixel that holds it
    QTest::addColumn<int>("width"); // draw width 3 in image pixels
    QTest::newRow("1, whole") << 1.0 << 150.0 << 150 << 3;
    QTest::newRow("1, half up") << 1.0 << 150.5 << 151 << 3;
    QTest::newRow("1, below half") << 1.0 << -0.6 << -1 << 3;
    // Canvas pixel i covers image pixels [k i, k (i + 1)); a coordinate lands in the
    // part of it that holds the same place.
    QTest::newRow("2, whole") << 2.0 << 150.0 << 301 << 6;
    QTest::newRow("2, fraction") << 2.0 << 150.3 << 301 << 6;
    QTest::newRow("2, next half") << 2.0 << 150.5 << 302 << 6;
    QTest::newRow("1.5") << 1.5 << 500.0 << 750 << 5;
    QTest::newRow("3") << 3.0 << 10.0 << 31 << 9;
    QTest::newRow("0.75") << 0.75 << 10.0 << 7 << 2;
}

void TestCanvas::placesAtAScale()
{
    QFETCH(double, scale);
    QFETCH(double, coordinate);
    QFETCH(int, pixel);
    QFETCH(int, width);
    CanvasImage c(100, 50);
    c.setScale(scale);
    QCOMPARE(c.size(), QSize(100, 50));
    QCOMPARE(c.image().size(), QSize(int(std::ceil(100 * scale)), int(std::ceil(50 * scale))));
    QCOMPARE(c.toDevice(coordinate), std::int64_t(pixel));
    QCOMPARE(c.toDeviceWidth(3), width);
    QCOMPARE(c.toDeviceWidth(1), std::max(1, int(std::lround(scale))));
}

void TestCanvas::outlinesAtAScaleStopTheFill_data()
{
    QTest::addColumn<double>("scale");
    for (double k : {0.75, 1.5, 2.0, 2.5, 3.0})
        QTest::addRow("%g", k) << k;
}

void TestCanvas::outlinesAtAScaleStopTheFill()
{
    // Triangles and circles at fractional places, on an image finer than the canvas: no fill
    // gets through, and a white redraw removes exactly the black pixels.
    QFETCH(double, scale);
    QRandomGenerator rng(int(scale * 1000));
    for (int n = 0; n < 100; ++n) {
        CanvasImage c(200, 200);
        c.setScale(scale);
        c.setDrawWidth(1);
        QPointF p[3];
        for (auto &v : p)
            v = QPointF(20 + rng.bounded(160.0), 20 + rng.bounded(160.0));
        const double area = std::abs((p[1].x() - p[0].x()) * (p[2].y() - p[0].y())
                                     - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y()));
        const QPointF centre = (p[0] + p[1] + p[2]) / 3;
        const double radius = 2 + rng.bounded(15.0);
        const QPointF middle(100 + rng.bounded(1.0), 100 + rng.bounded(1.0));
        for (int i = 0; i < 3; ++i)
            c.line(p[i].x(), p[i].y(), p[(i + 1) % 3].x(), p[(i + 1) % 3].y(), Palette::Black);
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        const QString tag = QString("case %1").arg(n);
        if (area >= 2000) {
            const QPoint inside(int(c.toDevice(centre.x())), int(c.toDevice(centre.y())));
            c.floodFill(0, 0, Palette::Black);
            QVERIFY2(c.image().pixel(inside) == White, qPrintable(tag));
        }

        CanvasImage ring(200, 200);
        ring.setScale(scale);
        ring.setDrawWidth(1);
        ring.circle(middle.x(), middle.y(), radius, Palette::Black);
        ring.setFillStyle(CanvasImage::Solid);
        ring.setFillColor(Palette::Grey);
        ring.floodFill(qRound(middle.x()), qRound(middle.y()), Palette::Black);
        const QImage &r = ring.image();
        QVERIFY2(r.pixel(0, 0) == White && r.pixel(r.width() - 1, r.height() - 1) == White,
                 qPrintable(tag));

        CanvasImage redraw(150, 150);
        redraw.setScale(scale);
        redraw.pixels().fill(Grey);
        redraw.setDrawWidth(1);
        redraw.line(p[0].x(), p[0].y(), p[1].x(), p[1].y(), Palette::Black);
        redraw.circle(p[2].x() - 30, p[2].y() - 30, radius, Palette::Black);
        const QImage drawn = redraw.image().copy();
        redraw.line(p[1].x(), p[1].y(), p[0].x(), p[0].y(), Palette::White);
        redraw.circle(p[2].x() - 30, p[2].y() - 30, radius, Palette::White);
        bool exact = true;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                exact &= redraw.image().pixel(x, y) == (drawn.pixel(x, y) == Black ? White : Grey);
        QVERIFY2(exact, qPrintable(tag));
    }
}

void TestCanvas::changeOfScaleDrawsAgain()
{
    auto draw = [](CanvasImage &c) {
        c.setDrawWidth(3);
        c.line(10.25, 20, 150.5, 90.75, Palette::Red); // memo ink
        c.setDrawWidth(1);
        c.circle(60, 60, 30, Palette::Black);
        c.setFillStyle(CanvasImage::Solid);
        c.setFillColor(Palette::Grey);
        c.floodFill(60, 60, Palette::Black);
        c.setFillStyle(CanvasImage::Transparent);
    };
    CanvasImage one(200, 120), two(200, 120), changed(200, 120);
    two.setScale(2);
    draw(one);
    draw(two);
    draw(changed);
    QRect repainted;
    changed.setChangeHook([&](const QRect &r) { repainted |= r; });
    changed.setScale(2);
    QCOMPARE(changed.image(), two.image());
    QCOMPARE(repainted, changed.image().rect());
    changed.setScale(1);
    QCOMPARE(changed.image(), one.image());

    // What was drawn before a snapshot lies in the background, and comes back sharp too.
    changed.snapshot();
    changed.clear();
    changed.setScale(2);
    QCOMPARE(changed.background(), two.image());
    QCOMPARE(changed.image(), two.image());

    // Pixels written directly cannot be drawn again: they are resampled, colours exact.
    CanvasImage direct(200, 120);
    draw(direct);
    direct.pixels().setPixel(5, 5, Red);
    direct.setScale(3);
    QCOMPARE(direct.image().size(), QSize(600, 360));
    QCOMPARE(direct.image().pixel(16, 16), Red);
    QCOMPARE(direct.image().pixel(3 * 60 + 1, 3 * 60 + 1), Grey);
}

QTEST_MAIN(TestCanvas)
void TestCanvas::finePictureKeepsTheRegionsOfScaleOne_data()
{
    // The picture at scale 1 (3 x 3 canvas pixels), the finer drawing at scale 2 and the
    // picture shown. Letters as in the fill fixtures; 'F' is grey in the picture shown.
    QTest::addColumn<QStringList>("one");
    QTest::addColumn<QStringList>("fine");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("an edge takes the finer drawing's place")
        << QStringList {"ff.", "ff.", "ff."}
        << QStringList {"fffff.", "ffff..", "ffff..", "fffff.", "ffff..", "fff..."}
        << QStringList {"FFFFF.", "FFFF..", "FFFF..", "FFFFF.", "FFFF..", "FFF..."};
    QTest::newRow("inside a region the finer drawing has no say")
        << QStringList {"fff", "fff", "fff"}
        << QStringList {"......", "......", "..##..", "..##..", "......", "......"}
        << QStringList {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"};
    QTest::newRow("a colour that is not around at scale 1 is not shown")
        << QStringList {"f..", "f..", "f.."}
        << QStringList {"ffoooo", "ffoooo", "ff.o..", "ff.o..", "oooooo", "oooooo"}
        << QStringList {"FF....", "FF....", "FF....", "FF....", "FF....", "FF...."};
    QTest::newRow("a region of one pixel lost by the finer drawing is kept")
        << QStringList {"...", ".f.", "..."}
        << QStringList {"......", "......", "......", "......", "......", "......"}
        << QStringList {"......", "......", "..FF..", "..FF..", "......", "......"};
}

void TestCanvas::finePictureKeepsTheRegionsOfScaleOne()
{
    QFETCH(QStringList, one);
    QFETCH(QStringList, fine);
    QFETCH(QStringList, shown);
    const QImage oneImage = fixture(one), fineImage = fixture(fine);
    QImage out(fineImage.size(), QImage::Format_RGB32);
    FinePicture composed(oneImage.size(), fineImage.size(), 2);
    composed.reset(oneImage, fineImage, out);
    QCOMPARE(render(out), shown);

    // Kept up to date from what changed, it is the same as put together afresh, and the boxes
    // it reports cover every pixel that changed.
    const QImage later = fixture(QStringList(3, "fff"));
    const QImage laterFine = fixture(QStringList(6, "ffffff"));
    const QImage before = out.copy();
    composed.oneChanged(QRect(0, 0, 3, 3));
    composed.fineChanged(QRect(0, 0, 3, 3));
    QRegion reported;
    composed.update(later, laterFine, out, [&](const QRect &r) { reported += r; });
    QImage afresh(out.size(), QImage::Format_RGB32);
    FinePicture(later.size(), laterFine.size(), 2).reset(later, laterFine, afresh);
    QCOMPARE(out, afresh);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            QVERIFY(out.pixel(x, y) == before.pixel(x, y) || reported.contains(QPoint(x, y)));
}

#include "tst_canvas.moc"
