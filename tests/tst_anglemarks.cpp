#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/palette.h"
#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"
#include "core/measure/sidedirection.h"
#include "picturecompare.h"

#include <QtTest>

#include <cmath>

namespace {

// State, readouts and image for one drawing. Scenes share nothing, so two can be drawn side by
// side, and a test may change any part between the steps instead of calling draw().
struct Scene
{
    FormState s;
    ReadoutStrings r;
    CanvasImage c;

    Scene()
    {
        s.QuadCount = 4;
        s.TriCount = 3;
        InitFigures(s);
        c.setDrawWidth(3);
    }
    // Expects eight numbers, x and y for A to D; the iterator is not checked against the end.
    // Directions and readouts stay those of the old figure until it is measured again.
    void setQuad(std::initializer_list<float> xy)
    {
        auto it = xy.begin();
        for (int i = 0; i < 4; ++i) {
            s.QuadX[i] = *it++;
            s.QuadY[i] = *it++;
        }
        // The entry after the last corner repeats the first, which closes the outline for sides
        // running from i to i + 1.
        s.QuadX[4] = s.QuadX[0];
        s.QuadY[4] = s.QuadY[0];
    }
    void draw()
    {
        // Both measurements must precede the marks, and clearing removes what an earlier pass
        // left. Measuring also overwrites the readouts, so tests that edit r.rows cannot use
        // draw().
        MeasureQuadAngles(s, r);
        MeasureTriAngles(s, r);
        c.clear();
        DrawAngleMarks(s, r, c);
    }
    QRgb at(double x, double y) const
    {
        // Rounds to the nearest pixel and drops alpha, so colours compare with pal(). The point
        // must lie inside the image.
        return c.image().pixel(int(std::lround(x)), int(std::lround(y))) & 0xffffff;
    }
    // The colour d pixels from (x, y) along a direction in degrees (90 up the screen).
    QRgb along(double x, double y, double dir, double d) const
    {
        // Angles beyond a full turn are fine: 15 pixels from P (425, 250) along 450 is (425, 235),
        // straight above. The minus sign turns mathematical y into image y.
        const double t = dir * LessonPi / 180;
        return at(x + d * std::cos(t), y - d * std::sin(t));
    }
};

QRgb pal(int i)
{
    return PaletteColor(i) & 0xffffff;
}

// Bisectors at the start corners. From A, B lies at about 280.3 and D at 15.5, or 375.5 one turn
// on; halfway is about 327.9.
const double QuadMid[] = {327.898, 50.132, 141.999, 239.765};
// The bisectors turned by 180, as these fans lie outside the triangle. P's sides bisect at 270,
// giving 450, which is not reduced to a single turn.
const double TriMid[] = {450, 208.169, 331.831};

} // namespace

class TestAngleMarks : public QObject
{
    Q_OBJECT
private slots:
    void midDirectionsAndSeeds_data();
    void midDirectionsAndSeeds();
    void fanColoursAtTheStartFigure();
    void bodyAndWhiteRegions();
    void whiteArcSeparatesFanFromBody();
    void radiusRule();
    void equalDirectionsTakeTheOtherHalf();
    void reflexFanIsLargerThanAHalfDisc();
    void seedOutsideTheQuadrilateralGreysTheSurroundings();
    void canvasSettingsAfterThePass();
    void textWithoutNumberGivesRadius40();
    void finerScaleKeepsEveryRegion_data();
    void finerScaleKeepsEveryRegion();
    void finerScaleIsDrawnAtItsOwnResolution();
};

void TestAngleMarks::midDirectionsAndSeeds_data()
{
    QTest::addColumn<int>("vertex"); // 0..3 A..D, 4..6 P..R
    QTest::addColumn<double>("mid");
    QTest::addColumn<QPoint>("seed");
    // Two pixels along the bisector, rounded. For A: 150 + 1.69 gives 152 and 225 + 1.06 gives
    // 226.
    const QPoint seeds[]
        = {{152, 226}, {201, 498}, {698, 499}, {599, 102}, {425, 248}, {323, 401}, {527, 401}};
    const char *names[] = {"A", "B", "C", "D", "P", "Q", "R"};
    for (int v = 0; v < 7; ++v)
        QTest::newRow(names[v]) << v << (v < 4 ? QuadMid[v] : TriMid[v - 4]) << seeds[v];
}

void TestAngleMarks::midDirectionsAndSeeds()
{
    QFETCH(int, vertex);
    QFETCH(double, mid);
    QFETCH(QPoint, seed);
    Scene sc;
    MeasureQuadAngles(sc.s, sc.r);
    MeasureTriAngles(sc.s, sc.r);
    const bool quad = vertex < 4;
    const int i = quad ? vertex : vertex - 4;
    const double m = quad ? FanMidDirection(sc.s.QuadDirNext[i], sc.s.QuadDirPrev[i])
                          : FanMidDirection(sc.s.TriDirNext[i], sc.s.TriDirPrev[i]) + 180;
    QVERIFY2(std::abs(m - mid) < 1e-3, qPrintable(QString::number(m, 'f', 4)));
    int x, y;
    FanSeed(quad ? sc.s.QuadX[i] : sc.s.TriX[i], quad ? sc.s.QuadY[i] : sc.s.TriY[i], 2, m, x, y);
    QCOMPARE(QPoint(x, y), seed);
}

// The three distances lie within the radius of 30. The grey sample (580, 135) is 40 pixels from D
// (600, 100) along 239.765, past the arc.
void TestAngleMarks::fanColoursAtTheStartFigure()
{
    Scene sc;
    sc.draw();
    for (int i = 0; i < 4; ++i)
        for (double d : {6.0, 15.0, 25.0})
            QCOMPARE(sc.along(sc.s.QuadX[i], sc.s.QuadY[i], QuadMid[i], d), pal(14 - i));
    for (int i = 0; i < 3; ++i)
        for (double d : {6.0, 15.0, 25.0})
            QCOMPARE(sc.along(sc.s.TriX[i], sc.s.TriY[i], TriMid[i], d), pal(10 - i));
    // The body seed of D.
    QCOMPARE(sc.at(580, 135), pal(Palette::Grey));
}

// The sample points keep clear of the sides and fans, so just the fills decide their colour.
void TestAngleMarks::bodyAndWhiteRegions()
{
    Scene sc;
    sc.draw();
    for (QPoint p :
         {QPoint(250, 350), QPoint(600, 400), QPoint(400, 190), QPoint(300, 470), QPoint(620, 300)})
        QVERIFY2(sc.at(p.x(), p.y()) == pal(Palette::Grey),
                 qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    // Inside the triangle and outside the quadrilateral everything stays white.
    for (QPoint p : {QPoint(425, 350), QPoint(425, 300), QPoint(50, 50), QPoint(800, 600),
                     QPoint(400, 50), QPoint(160, 520), QPoint(720, 480)})
        QCOMPARE(sc.at(p.x(), p.y()), pal(Palette::White));
}

void TestAngleMarks::whiteArcSeparatesFanFromBody()
{
    Scene sc;
    sc.draw();
    // Walks outwards from inside the fan in quarter pixels, fine enough not to step over the thin
    // arc. The first grey pixel decides: fan and then white must have come before it. Reaching 40
    // without grey fails.
    auto check = [&](double x, double y, double mid, QRgb fanColour) {
        bool sawFan = false, sawWhiteAfterFan = false;
        for (double d = 20; d <= 40; d += 0.25) {
            const QRgb c = sc.along(x, y, mid, d);
            if (c == fanColour)
                sawFan = true;
            else if (sawFan && c == pal(Palette::White))
                sawWhiteAfterFan = true;
            else if (c == pal(Palette::Grey))
                return sawFan && sawWhiteAfterFan;
        }
        return false;
    };
    for (int i = 0; i < 4; ++i)
        QVERIFY2(check(sc.s.QuadX[i], sc.s.QuadY[i], QuadMid[i], pal(14 - i)), "quad fan");
    for (int i = 0; i < 3; ++i)
        QVERIFY2(check(sc.s.TriX[i], sc.s.TriY[i], TriMid[i], pal(10 - i)), "triangle fan");
}

void TestAngleMarks::radiusRule()
{
    QCOMPARE(FanRadius(40), 30.0f);
    QCOMPARE(FanRadius(39), 40.0f);
    QCOMPARE(FanRadius(-450), 40.0f);

    // The radius follows the readout as shown: 39 widens A's fan to 40 pixels.
    Scene sc;
    MeasureQuadAngles(sc.s, sc.r);
    MeasureTriAngles(sc.s, sc.r);
    sc.c.clear();
    sc.r.rows[0] = " 40";
    DrawAngleMarks(sc.s, sc.r, sc.c);
    QCOMPARE(sc.along(150, 225, QuadMid[0], 35), pal(Palette::Grey));
    sc.c.clear();
    sc.r.rows[0] = " 39";
    DrawAngleMarks(sc.s, sc.r, sc.c);
    QCOMPARE(sc.along(150, 225, QuadMid[0], 35), pal(14));
}

void TestAngleMarks::equalDirectionsTakeTheOtherHalf()
{
    // The results fit a second direction taken one turn on unless it is larger than the first: (90
    // + 450) / 2 = 270, and (20 + 370) / 2 = 195.
    QCOMPARE(FanMidDirection(90, 90), 270.0);
    QCOMPARE(FanMidDirection(10, 20), 15.0);
    QCOMPARE(FanMidDirection(20, 10), 195.0);
}

void TestAngleMarks::reflexFanIsLargerThanAHalfDisc()
{
    Scene sc;
    sc.setQuad({100, 100, 300, 400, 500, 100, 300, 250}); // D concave, shown 255
    sc.draw();
    int cyan = 0;
    // The box reaches one pixel past the radius of 30. Half such a disc is about 1414 pixels, so a
    // fan on the wrong side of D, under 180 degrees, would fall short.
    for (int y = 250 - 31; y <= 250 + 31; ++y)
        for (int x = 300 - 31; x <= 300 + 31; ++x)
            cyan += sc.at(x, y) == pal(11);
    QVERIFY2(cyan > 3.14159 * 30 * 30 / 2, qPrintable(QString::number(cyan)));
}

void TestAngleMarks::seedOutsideTheQuadrilateralGreysTheSurroundings()
{
    // A flat strip: D's body seed, 40 pixels along its bisector, lies below the strip.
    Scene sc;
    // The strip is 10 pixels high. From D (200, 100) the bisector runs down and left at 225, so
    // the seed lands near (172, 128), below the bottom side at 110.
    sc.setQuad({100, 100, 100, 110, 200, 110, 200, 100});
    sc.draw();
    QCOMPARE(sc.at(10, 10), pal(Palette::Grey));
    QCOMPARE(sc.at(840, 620), pal(Palette::Grey));
    QCOMPARE(sc.at(425, 350), pal(Palette::White)); // the triangle's inside is closed off
}

void TestAngleMarks::canvasSettingsAfterThePass()
{
    // Values that differ from what the pass leaves. The draw width must come back as 25, whereas
    // fill style and colour stay at their last use, so later drawing has to set its own.
    Scene sc;
    sc.c.setDrawWidth(25);
    sc.c.setFillStyle(CanvasImage::Solid);
    sc.draw();
    QCOMPARE(sc.c.drawWidth(), 25);
    QCOMPARE(sc.c.fillStyle(), int(CanvasImage::Transparent));
    QCOMPARE(sc.c.fillColor(), int(Palette::Grey));
    // No black pixel of the temporary outlines is left behind.
    const QImage &img = sc.c.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY((img.pixel(x, y) & 0xffffff) != 0);
}

void TestAngleMarks::textWithoutNumberGivesRadius40()
{
    Scene sc;
    MeasureQuadAngles(sc.s, sc.r);
    MeasureTriAngles(sc.s, sc.r);
    sc.r.rows[1] = "abc";
    sc.c.clear();
    DrawAngleMarks(sc.s, sc.r, sc.c);
    QCOMPARE(sc.along(200, 500, QuadMid[1], 35), pal(13));
}

using Corners = QVector<float>; // ABCD then PQR, x and y each; empty: the start figure
Q_DECLARE_METATYPE(Corners)

void TestAngleMarks::finerScaleKeepsEveryRegion_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<Corners>("corners");
    const Corners start;
    const Corners concave {100, 100, 300, 400, 500, 100, 300, 250, 425, 250, 325, 400, 525, 400};
    const Corners strip {100, 100, 100, 110, 200, 110, 200, 100, 425, 250, 325, 400, 525, 400};
    // D's readout below 40: its circle widens to the body seed's distance.
    const Corners narrowD {150, 225, 200, 500, 700, 500, 650, 80, 425, 250, 325, 400, 525, 400};
    // Q next to P, inside P's circle; R dragged across side CD.
    const Corners crossing {150.5, 225.25, 200, 500,    700,   500,   600,
                            100,   425,    250, 420.75, 262.5, 680.3, 310.6};
    for (double k : {1.5, 2.0, 3.0})
        QTest::addRow("start at %g", k) << k << start;
    QTest::newRow("concave D at 2") << 2.0 << concave;
    QTest::newRow("strip at 2") << 2.0 << strip;
    QTest::newRow("narrow D at 2") << 2.0 << narrowD;
    QTest::newRow("crossing at 3") << 3.0 << crossing;
    // At 2.5 a logical pixel does not cover whole image pixels, which together with the fractional
    // corners tests the rounding.
    QTest::newRow("crossing at 2.5") << 2.5 << crossing;
}

void TestAngleMarks::finerScaleKeepsEveryRegion()
{
    QFETCH(double, scale);
    QFETCH(Corners, corners);
    Scene one, fine;
    // The scale is set before anything is drawn; the other scene keeps the default.
    fine.c.setScale(scale);
    for (Scene *sc : {&one, &fine}) {
        if (!corners.isEmpty()) {
            sc->setQuad({corners[0], corners[1], corners[2], corners[3], corners[4], corners[5],
                         corners[6], corners[7]});
            for (int i = 0; i < 3; ++i) {
                // The triangle follows the eight quadrilateral numbers: R, at i = 2, uses entries
                // 12 and 13, the last of 14.
                sc->s.TriX[i] = corners[8 + 2 * i];
                sc->s.TriY[i] = corners[9 + 2 * i];
            }
            sc->s.TriX[3] = sc->s.TriX[0];
            sc->s.TriY[3] = sc->s.TriY[0];
        }
        sc->draw();
    }
    // Sizes round up. The tiny subtraction stops a product a hair above a whole number from
    // gaining an extra pixel; at 1.5 the image is 1269 by 945.
    QCOMPARE(fine.c.image().size(),
             QSize(int(std::ceil(846 * scale - 1e-9)), int(std::ceil(630 * scale - 1e-9))));
    const QImage reduced = ReducedPicture(fine.c.image(), one.c.image().size(), scale);
    const PictureDifference d = ComparePictures(one.c.image(), reduced);
    // One percent may differ, but that could hide a small region of wrong colour, so differences
    // away from edges are counted separately and must be zero.
    QVERIFY2(d.equalShare() >= 0.99, qPrintable(QString::number(d.equalShare())));
    // Thin edges may move by a pixel; no region may change colour.
    QVERIFY2(d.awayFromEdges == 0, qPrintable(QString::number(d.awayFromEdges)));
}

void TestAngleMarks::finerScaleIsDrawnAtItsOwnResolution()
{
    Scene one, fine;
    fine.c.setScale(2);
    one.draw();
    fine.draw();
    // The control case: scaled() repeats pixels by default, so its 2 by 2 blocks are uniform. A
    // picture really drawn at scale 2 must break up many blocks along the edges.
    const QImage doubled = one.c.image().scaled(one.c.image().size() * 2);
    QVERIFY(UniformBlockShareAlongEdges(doubled) > 0.99);
    const double share = UniformBlockShareAlongEdges(fine.c.image());
    QVERIFY2(share < 0.8, qPrintable(QString::number(share)));
}

// No application object is created, which is enough for QImage; a test using widgets or pixmaps
// would need QTEST_MAIN.
QTEST_APPLESS_MAIN(TestAngleMarks)
#include "tst_anglemarks.moc"
