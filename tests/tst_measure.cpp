#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"
#include "core/measure/readouttext.h"
#include "core/measure/sidedirection.h"

#include <QtTest>

#include <array>

// Lets a test table carry a vertex list as a column; the macro has to stand at global scope, ahead
// of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(std::vector<float>)

namespace {

// The counts are set here because InitFigures fills in positions only, as initFigures() checks.
FormState startState()
{
    FormState s;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    return s;
}

// Takes x, y pairs for A to D; xy must hold at least eight values, as nothing checks its length.
void setQuad(FormState &s, const std::vector<float> &xy)
{
    for (int i = 0; i < 4; ++i) {
        s.QuadX[i] = xy[2 * i];
        s.QuadY[i] = xy[2 * i + 1];
    }
    // Entry 4 repeats vertex A to close the outline, as InitFigures leaves it. Moving A without
    // this copy would leave the closing point at the old place.
    s.QuadX[4] = s.QuadX[0];
    s.QuadY[4] = s.QuadY[0];
}

// The same for P, Q and R: six values, with entry 3 repeating P.
void setTri(FormState &s, const std::vector<float> &xy)
{
    for (int i = 0; i < 3; ++i) {
        s.TriX[i] = xy[2 * i];
        s.TriY[i] = xy[2 * i + 1];
    }
    s.TriX[3] = s.TriX[0];
    s.TriY[3] = s.TriY[0];
}

// Both ends are included: 0 to 3 are the quadrilateral's captions, 4 to 6 the triangle's.
QStringList rows(const ReadoutStrings &r, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << r.rows[i];
    return out;
}

} // namespace

class TestMeasure : public QObject
{
    Q_OBJECT
private slots:
    void sideDirection_data();
    void sideDirection();
    void sideDirectionCoincidingPoints();
    void roundedTurn_data();
    void roundedTurn();
    void readoutText();
    void readoutValue_data();
    void readoutValue();
    void initFigures();
    void quadAngles_data();
    void quadAngles();
    void startDirections();
    void triAngles_data();
    void triAngles();
    void triDirectionsSinglePrecision();
    void coincidingVerticesKeepDirections();
};

void TestMeasure::sideDirection_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    // Canvas y grows downwards, so a negative y points up and angles run counter-clockwise from
    // the right. The slanted values are not the exact geometric ones: an even diagonal is expected
    // at 45.0228, and the tolerance of 1e-4 would reject a plain 45.
    QTest::newRow("up right") << 100.0 << -100.0 << 45.0228 << 1e-4;
    QTest::newRow("up left") << -100.0 << -100.0 << 134.9772 << 1e-4;
    QTest::newRow("down left") << -100.0 << 100.0 << 225.0228 << 1e-4;
    QTest::newRow("down right") << 100.0 << 100.0 << 314.9772 << 1e-4;
    // Directions along an axis must come out exact, hence the zero tolerance.
    QTest::newRow("right") << 100.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("left") << -100.0 << 0.0 << 180.0 << 0.0;
    QTest::newRow("straight up") << 0.0 << -100.0 << 90.0 << 0.0;
    QTest::newRow("straight down") << 0.0 << 100.0 << 270.0 << 0.0;
    QTest::newRow("almost up, right of it") << 1.0 << -1000.0 << 89.988 << 1e-3;
    QTest::newRow("almost up, left of it") << -1.0 << -1000.0 << 90.012 << 1e-3;
}

void TestMeasure::sideDirection()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    const auto d = SideDirection(0, 0, x, y);
    // A failed QVERIFY leaves the function, so the empty optional is never dereferenced below.
    QVERIFY(d.has_value());
    QVERIFY2(std::abs(*d - expected) <= tolerance, qPrintable(QString::number(*d, 'f', 6)));
    QVERIFY(*d >= 0 && *d < 360);
}

void TestMeasure::sideDirectionCoincidingPoints()
{
    QVERIFY(!SideDirection(3.5, -2, 3.5, -2).has_value());
}

void TestMeasure::roundedTurn_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<int>("shown");
    QTest::newRow("0.4") << 0.4 << 0;
    QTest::newRow("89.5 rounds up") << 89.5 << 90;
    // A negative turn comes out a full turn higher, and the result may be 360 itself: -0.2
    // corresponds to 359.8, which rounds to 360 and is not brought back to 0. Likewise -90.5
    // corresponds to 269.5 and shows 270.
    QTest::newRow("-0.2 wraps to 360") << -0.2 << 360;
    QTest::newRow("-0.5 wraps to 360") << -0.5 << 360;
    QTest::newRow("-90.5") << -90.5 << 270;
    QTest::newRow("359.5") << 359.5 << 360;
    QTest::newRow("0") << 0.0 << 0;
}

void TestMeasure::roundedTurn()
{
    QFETCH(double, d);
    QFETCH(int, shown);
    QCOMPARE(RoundedTurn(d), shown);
}

void TestMeasure::readoutText()
{
    // A number that is not negative gets a blank where the minus sign would stand.
    QCOMPARE(ReadoutText(95), QStringLiteral(" 95"));
    QCOMPARE(ReadoutText(0), QStringLiteral(" 0"));
    QCOMPARE(ReadoutText(-450), QStringLiteral("-450"));
    QCOMPARE(ReadoutText(900), QStringLiteral(" 900"));
}

void TestMeasure::readoutValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("leading blank") << " 95" << 95.0;
    QTest::newRow("negative") << "-450" << -450.0;
    // Blanks are dropped before the number is read, so the digits join up; reading stops at the
    // first character that cannot continue the number, and text without a number gives 0.
    QTest::newRow("blanks inside") << " 1 2" << 12.0;
    QTest::newRow("numeric prefix") << "39abc" << 39.0;
    QTest::newRow("decimal") << "39.75" << 39.75;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("design placeholder") << "33" << 33.0;
}

void TestMeasure::readoutValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ReadoutValue(text), value);
}

void TestMeasure::initFigures()
{
    FormState s = startState();
    QCOMPARE(s.QuadX[4], 150.0f);
    QCOMPARE(s.QuadY[4], 225.0f);
    QCOMPARE(s.TriX[3], 425.0f);
    QCOMPARE(s.TriY[3], 250.0f);
    // Values that InitFigures must leave alone or put back, followed by two calls to show that
    // repeating it changes nothing further.
    s.PenColor = 7;
    s.QuadX[2] = 1;
    InitFigures(s);
    InitFigures(s);
    QCOMPARE(s.QuadX[2], 700.0f);
    QCOMPARE(s.PenColor, 7); // nothing but the positions
    QCOMPARE(s.QuadCount, 4);
    QCOMPARE(int(s.TriCount), 3);
}

void TestMeasure::quadAngles_data()
{
    QTest::addColumn<std::vector<float>>("quad");
    QTest::addColumn<QStringList>("captions");
    // A, B and C are rounded from their own sides, and D is 360 less those three. Here A is
    // 15.5320 - 280.2644 + 360 = 95.27, and D shows 360 - 95 - 100 - 76 = 89, although its own
    // sides differ by 88.47, which would round to 88.
    QTest::newRow("start figure") << std::vector<float> {150, 225, 200, 500, 700, 500, 600, 100}
                                  << QStringList {" 95", " 100", " 76", " 89"};
    QTest::newRow("rectangle, counter-clockwise")
        << std::vector<float> {100, 100, 100, 300, 300, 300, 300, 100}
        << QStringList {" 90", " 90", " 90", " 90"};
    // Run the other way round, the first three angles are measured on the outside, so the
    // remainder goes negative: 360 - 3 * 270 = -450.
    QTest::newRow("rectangle, clockwise")
        << std::vector<float> {100, 100, 300, 100, 300, 300, 100, 300}
        << QStringList {" 270", " 270", " 270", "-450"};
    QTest::newRow("concave, D by remainder")
        << std::vector<float> {100, 100, 300, 400, 500, 100, 300, 250}
        << QStringList {" 19", " 67", " 19", " 255"};
}

void TestMeasure::quadAngles()
{
    QFETCH(std::vector<float>, quad);
    QFETCH(QStringList, captions);
    FormState s = startState();
    setQuad(s, quad);
    ReadoutStrings r;
    MeasureQuadAngles(s, r);
    QCOMPARE(rows(r, 0, 3), captions);
}

// Next is the direction from a vertex to the following one, Prev to the one before, so the two
// entries of one side lie 180 apart: AB is 280.2644 from A and 100.2644 from B.
void TestMeasure::startDirections()
{
    FormState s = startState();
    ReadoutStrings r;
    MeasureQuadAngles(s, r);
    MeasureTriAngles(s, r);
    const double next[] = {280.2644, 0, 103.9977, 195.5320};
    const double prev[] = {15.5320, 100.2644, 180, 283.9977};
    for (int i = 0; i < 4; ++i) {
        // The tolerance covers the four printed decimals and the triangle entries kept as floats,
        // whose rounding error near 300 is about 1.5e-5.
        QVERIFY(std::abs(s.QuadDirNext[i] - next[i]) < 1e-4);
        QVERIFY(std::abs(s.QuadDirPrev[i] - prev[i]) < 1e-4);
    }
    const double triNext[] = {236.3385, 0, 123.6615};
    const double triPrev[] = {303.6615, 56.3385, 180};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(std::abs(s.TriDirNext[i] - triNext[i]) < 1e-4);
        QVERIFY(std::abs(s.TriDirPrev[i] - triPrev[i]) < 1e-4);
    }
    // The rectangle's vertical sides take the fixed directions exactly.
    setQuad(s, {100, 100, 100, 300, 300, 300, 300, 100});
    MeasureQuadAngles(s, r);
    const double rectNext[] = {270, 0, 90, 180};
    const double rectPrev[] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(s.QuadDirNext[i], rectNext[i]);
        QCOMPARE(s.QuadDirPrev[i], rectPrev[i]);
    }
}

void TestMeasure::triAngles_data()
{
    QTest::addColumn<std::vector<float>>("tri");
    QTest::addColumn<QStringList>("captions");
    // The triangle's captions are the outer angles and total 900. P's sides are 67.32 apart,
    // giving 360 - 67 = 293; Q gives 304; R takes 900 - 293 - 304 = 303, though its own sides
    // would give 304.
    QTest::newRow("start triangle, R by remainder")
        << std::vector<float> {425, 250, 325, 400, 525, 400}
        << QStringList {" 293", " 304", " 303"};
    QTest::newRow("vertical side") << std::vector<float> {300, 100, 300, 300, 500, 300}
                                   << QStringList {" 315", " 270", " 315"};
    // In this order P and Q show the inner angles, and R absorbs the difference: 900 - 67 - 56 =
    // 777.
    QTest::newRow("clockwise") << std::vector<float> {425, 250, 525, 400, 325, 400}
                               << QStringList {" 67", " 56", " 777"};
    // Both of P's sides point right, a difference of 0, and the caption is 360 rather than 0.
    QTest::newRow("collinear") << std::vector<float> {100, 100, 200, 100, 300, 100}
                               << QStringList {" 360", " 180", " 360"};
}

void TestMeasure::triAngles()
{
    QFETCH(std::vector<float>, tri);
    QFETCH(QStringList, captions);
    FormState s = startState();
    setTri(s, tri);
    ReadoutStrings r;
    MeasureTriAngles(s, r);
    QCOMPARE(rows(r, 4, 6), captions);
}

void TestMeasure::triDirectionsSinglePrecision()
{
    FormState s = startState();
    ReadoutStrings r;
    MeasureTriAngles(s, r);
    // Three entries are held in single precision, the others keep their double value.
    QCOMPARE(s.TriDirPrev[0], double(float(s.TriDirPrev[0])));
    QCOMPARE(s.TriDirNext[1], double(float(s.TriDirNext[1])));
    QCOMPARE(s.TriDirNext[2], double(float(s.TriDirNext[2])));
    // These need directions with a fraction, here 236.3385 and 56.3385: a value such as 180
    // survives the trip through float unchanged and would prove nothing.
    QVERIFY(s.TriDirNext[0] != double(float(s.TriDirNext[0])));
    QVERIFY(s.TriDirPrev[1] != double(float(s.TriDirPrev[1])));
}

void TestMeasure::coincidingVerticesKeepDirections()
{
    FormState s = startState();
    ReadoutStrings r;
    MeasureQuadAngles(s, r);
    MeasureTriAngles(s, r);
    // Side AB is stored twice, once at each end, and both entries have to survive the collapse.
    const double abNext = s.QuadDirNext[0], abPrev = s.QuadDirPrev[1];
    const QStringList before = rows(r, 0, 3);

    // B dragged exactly onto A: side AB has no direction, its entries keep the old ones.
    s.QuadX[1] = s.QuadX[0];
    // Only B moves, so the closing copy of A in entry 4 stays right without setQuad.
    s.QuadY[1] = s.QuadY[0];
    MeasureQuadAngles(s, r);
    QCOMPARE(s.QuadDirNext[0], abNext);
    QCOMPARE(s.QuadDirPrev[1], abPrev);
    QCOMPARE(r.rows[0], before[0]); // A's sides: the kept AB and the unchanged DA

    // Q onto R likewise for the triangle.
    const double qrNext = s.TriDirNext[1], qrPrev = s.TriDirPrev[2];
    s.TriX[1] = s.TriX[2];
    s.TriY[1] = s.TriY[2];
    MeasureTriAngles(s, r);
    QCOMPARE(s.TriDirNext[1], qrNext);
    QCOMPARE(s.TriDirPrev[2], qrPrev);
    // The kept directions must still give captions with the usual total; because R is a remainder
    // of the rounded values, the sum is exact.
    int sum = 0;
    for (int i = 4; i <= 6; ++i)
        sum += int(ReadoutValue(r.rows[i]));
    QCOMPARE(sum, 900);
}

// Nothing here needs an event loop or a window, so no application object is created.
QTEST_APPLESS_MAIN(TestMeasure)
#include "tst_measure.moc"
