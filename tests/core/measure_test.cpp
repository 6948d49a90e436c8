#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"
#include "core/measure/readouttext.h"
#include "core/measure/sidedirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

FormState startState()
{
    FormState s;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    return s;
}

void setQuad(FormState &s, const std::vector<float> &xy)
{
    for (int i = 0; i < 4; ++i) {
        s.QuadX[i] = xy[2 * i];
        s.QuadY[i] = xy[2 * i + 1];
    }
    s.QuadX[4] = s.QuadX[0];
    s.QuadY[4] = s.QuadY[0];
}

void setTri(FormState &s, const std::vector<float> &xy)
{
    for (int i = 0; i < 3; ++i) {
        s.TriX[i] = xy[2 * i];
        s.TriY[i] = xy[2 * i + 1];
    }
    s.TriX[3] = s.TriX[0];
    s.TriY[3] = s.TriY[0];
}

std::vector<std::string> rows(const ReadoutStrings &r, int from, int to)
{
    return std::vector<std::string>(r.rows + from, r.rows + to + 1);
}

} // namespace

TEST(SideDirection, CountsCounterClockwiseFromRight)
{
    const struct
    {
        const char *what;
        double x, y, expected, tolerance;
    } cases[] = {
        {"up right", 100, -100, 45.0228, 1e-4},
        {"up left", -100, -100, 134.9772, 1e-4},
        {"down left", -100, 100, 225.0228, 1e-4},
        {"down right", 100, 100, 314.9772, 1e-4},
        {"right", 100, 0, 0, 0},
        {"left", -100, 0, 180, 0},
        {"straight up", 0, -100, 90, 0},
        {"straight down", 0, 100, 270, 0},
        {"almost up, right of it", 1, -1000, 89.988, 1e-3},
        {"almost up, left of it", -1, -1000, 90.012, 1e-3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = SideDirection(0, 0, c.x, c.y);
        ASSERT_TRUE(d.has_value());
        EXPECT_NEAR(*d, c.expected, c.tolerance);
        EXPECT_TRUE(*d >= 0 && *d < 360);
    }
    EXPECT_FALSE(SideDirection(3.5, -2, 3.5, -2).has_value()); // coinciding points
}

TEST(RoundedTurn, RoundsHalfUpAfterTheTurnIsBroughtIn)
{
    const struct
    {
        double d;
        int shown;
    } cases[]
        = {{0.4, 0}, {89.5, 90}, {-0.2, 360}, {-0.5, 360}, {-90.5, 270}, {359.5, 360}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundedTurn(c.d), c.shown) << c.d;
}

TEST(ReadoutText, BlankBeforeZeroOrMoreMinusBeforeNegative)
{
    EXPECT_EQ(ReadoutText(95), " 95");
    EXPECT_EQ(ReadoutText(0), " 0");
    EXPECT_EQ(ReadoutText(-450), "-450");
    EXPECT_EQ(ReadoutText(900), " 900");
}

TEST(ReadoutValue, ReadsTheLeadingNumber)
{
    const struct
    {
        const char *what;
        const char *text;
        double value;
    } cases[] = {
        {"leading blank", " 95", 95},
        {"negative", "-450", -450},
        {"blanks inside", " 1 2", 12},
        {"numeric prefix", "39abc", 39},
        {"decimal", "39.75", 39.75},
        {"no number", "abc", 0},
        {"empty", "", 0},
        {"sign alone", "-", 0},
        {"design placeholder", "33", 33},
        {"a wide letter ends it", "4５", 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadoutValue(c.text), c.value) << c.what;
}

TEST(InitFigures, SetsThePositionsAndNothingElse)
{
    FormState s = startState();
    EXPECT_EQ(s.QuadX[4], 150.0f);
    EXPECT_EQ(s.QuadY[4], 225.0f);
    EXPECT_EQ(s.TriX[3], 425.0f);
    EXPECT_EQ(s.TriY[3], 250.0f);
    s.PenColor = 7;
    s.QuadX[2] = 1;
    InitFigures(s);
    InitFigures(s);
    EXPECT_EQ(s.QuadX[2], 700.0f);
    EXPECT_EQ(s.PenColor, 7);
    EXPECT_EQ(s.QuadCount, 4);
    EXPECT_EQ(int(s.TriCount), 3);
}

TEST(MeasureQuadAngles, ShowsEachCornerAndDByRemainder)
{
    const struct
    {
        const char *what;
        std::vector<float> quad;
        std::vector<std::string> captions;
    } cases[] = {
        {"start figure", {150, 225, 200, 500, 700, 500, 600, 100}, {" 95", " 100", " 76", " 89"}},
        {"rectangle, counter-clockwise",
         {100, 100, 100, 300, 300, 300, 300, 100},
         {" 90", " 90", " 90", " 90"}},
        {"rectangle, clockwise",
         {100, 100, 300, 100, 300, 300, 100, 300},
         {" 270", " 270", " 270", "-450"}},
        {"concave, D by remainder",
         {100, 100, 300, 400, 500, 100, 300, 250},
         {" 19", " 67", " 19", " 255"}},
    };
    for (const auto &c : cases) {
        FormState s = startState();
        setQuad(s, c.quad);
        ReadoutStrings r;
        MeasureQuadAngles(s, r);
        EXPECT_EQ(rows(r, 0, 3), c.captions) << c.what;
    }
}

TEST(MeasureQuadAngles, StartDirections)
{
    FormState s = startState();
    ReadoutStrings r;
    MeasureQuadAngles(s, r);
    MeasureTriAngles(s, r);
    const double next[] = {280.2644, 0, 103.9977, 195.5320};
    const double prev[] = {15.5320, 100.2644, 180, 283.9977};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.QuadDirNext[i], next[i], 1e-4);
        EXPECT_NEAR(s.QuadDirPrev[i], prev[i], 1e-4);
    }
    const double triNext[] = {236.3385, 0, 123.6615};
    const double triPrev[] = {303.6615, 56.3385, 180};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.TriDirNext[i], triNext[i], 1e-4);
        EXPECT_NEAR(s.TriDirPrev[i], triPrev[i], 1e-4);
    }
    // The rectangle's vertical sides take the fixed directions exactly.
    setQuad(s, {100, 100, 100, 300, 300, 300, 300, 100});
    MeasureQuadAngles(s, r);
    const double rectNext[] = {270, 0, 90, 180};
    const double rectPrev[] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.QuadDirNext[i], rectNext[i]);
        EXPECT_EQ(s.QuadDirPrev[i], rectPrev[i]);
    }
}

TEST(MeasureTriAngles, ShowsTheOutsideAnglesAndRByRemainder)
{
    const struct
    {
        const char *what;
        std::vector<float> tri;
        std::vector<std::string> captions;
    } cases[] = {
        {"start triangle, R by remainder",
         {425, 250, 325, 400, 525, 400},
         {" 293", " 304", " 303"}},
        {"vertical side", {300, 100, 300, 300, 500, 300}, {" 315", " 270", " 315"}},
        {"clockwise", {425, 250, 525, 400, 325, 400}, {" 67", " 56", " 777"}},
        {"collinear", {100, 100, 200, 100, 300, 100}, {" 360", " 180", " 360"}},
    };
    for (const auto &c : cases) {
        FormState s = startState();
        setTri(s, c.tri);
        ReadoutStrings r;
        MeasureTriAngles(s, r);
        EXPECT_EQ(rows(r, 4, 6), c.captions) << c.what;
    }
}

TEST(MeasureTriAngles, ThreeDirectionsAreSinglePrecision)
{
    FormState s = startState();
    ReadoutStrings r;
    MeasureTriAngles(s, r);
    EXPECT_EQ(s.TriDirPrev[0], double(float(s.TriDirPrev[0])));
    EXPECT_EQ(s.TriDirNext[1], double(float(s.TriDirNext[1])));
    EXPECT_EQ(s.TriDirNext[2], double(float(s.TriDirNext[2])));
    EXPECT_NE(s.TriDirNext[0], double(float(s.TriDirNext[0])));
    EXPECT_NE(s.TriDirPrev[1], double(float(s.TriDirPrev[1])));
}

TEST(Measure, CoincidingVerticesKeepDirections)
{
    FormState s = startState();
    ReadoutStrings r;
    MeasureQuadAngles(s, r);
    MeasureTriAngles(s, r);
    const double abNext = s.QuadDirNext[0], abPrev = s.QuadDirPrev[1];
    const std::vector<std::string> before = rows(r, 0, 3);

    // B dragged exactly onto A: side AB has no direction, its entries keep the old ones.
    s.QuadX[1] = s.QuadX[0];
    s.QuadY[1] = s.QuadY[0];
    MeasureQuadAngles(s, r);
    EXPECT_EQ(s.QuadDirNext[0], abNext);
    EXPECT_EQ(s.QuadDirPrev[1], abPrev);
    EXPECT_EQ(r.rows[0], before[0]); // A's sides: the kept AB and the unchanged DA

    // Q onto R likewise for the triangle.
    const double qrNext = s.TriDirNext[1], qrPrev = s.TriDirPrev[2];
    s.TriX[1] = s.TriX[2];
    s.TriY[1] = s.TriY[2];
    MeasureTriAngles(s, r);
    EXPECT_EQ(s.TriDirNext[1], qrNext);
    EXPECT_EQ(s.TriDirPrev[2], qrPrev);
    int sum = 0;
    for (int i = 4; i <= 6; ++i)
        sum += int(ReadoutValue(r.rows[i]));
    EXPECT_EQ(sum, 900);
}
