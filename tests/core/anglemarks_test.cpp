// The angle-mark pass on the drawing alone: each angle's fan in its colour, the grey body
// between the figures, the white arcs that part them, and the same regions at a finer scale.

#include "core/canvas/anglemarks.h"
#include "core/canvas/canvasimage.h"
#include "core/canvas/palette.h"
#include "core/figure/formstate.h"
#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"
#include "core/measure/sidedirection.h"
#include "picturecompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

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
    void setQuad(std::initializer_list<float> xy)
    {
        auto it = xy.begin();
        for (int i = 0; i < 4; ++i) {
            s.QuadX[i] = *it++;
            s.QuadY[i] = *it++;
        }
        s.QuadX[4] = s.QuadX[0];
        s.QuadY[4] = s.QuadY[0];
    }
    void measure()
    {
        MeasureQuadAngles(s, r);
        MeasureTriAngles(s, r);
    }
    void draw()
    {
        measure();
        c.clear();
        DrawAngleMarks(s, r, c);
    }
    Rgb at(double x, double y) const
    {
        return c.image().pixel(int(std::lround(x)), int(std::lround(y))) & 0xffffff;
    }
    // The colour d pixels from (x, y) along a direction in degrees (90 up the screen).
    Rgb along(double x, double y, double dir, double d) const
    {
        const double t = dir * LessonPi / 180;
        return at(x + d * std::cos(t), y - d * std::sin(t));
    }
};

Rgb pal(int i)
{
    return PaletteColor(i) & 0xffffff;
}

const double QuadMid[] = {327.898, 50.132, 141.999, 239.765};
const double TriMid[] = {450, 208.169, 331.831};

} // namespace

TEST(AngleMarks, MidDirectionsAndSeeds)
{
    const Point seeds[]
        = {{152, 226}, {201, 498}, {698, 499}, {599, 102}, {425, 248}, {323, 401}, {527, 401}};
    const char *names[] = {"A", "B", "C", "D", "P", "Q", "R"};
    for (int vertex = 0; vertex < 7; ++vertex) {
        SCOPED_TRACE(names[vertex]);
        const double mid = vertex < 4 ? QuadMid[vertex] : TriMid[vertex - 4];
        Scene sc;
        sc.measure();
        const bool quad = vertex < 4;
        const int i = quad ? vertex : vertex - 4;
        const double m = quad ? FanMidDirection(sc.s.QuadDirNext[i], sc.s.QuadDirPrev[i])
                              : FanMidDirection(sc.s.TriDirNext[i], sc.s.TriDirPrev[i]) + 180;
        EXPECT_NEAR(m, mid, 1e-3);
        int x, y;
        FanSeed(quad ? sc.s.QuadX[i] : sc.s.TriX[i], quad ? sc.s.QuadY[i] : sc.s.TriY[i], 2, m, x,
                y);
        EXPECT_EQ((Point {x, y}), seeds[vertex]);
    }
}

TEST(AngleMarks, FanColoursAtTheStartFigure)
{
    Scene sc;
    sc.draw();
    for (int i = 0; i < 4; ++i)
        for (double d : {6.0, 15.0, 25.0})
            EXPECT_EQ(sc.along(sc.s.QuadX[i], sc.s.QuadY[i], QuadMid[i], d), pal(14 - i));
    for (int i = 0; i < 3; ++i)
        for (double d : {6.0, 15.0, 25.0})
            EXPECT_EQ(sc.along(sc.s.TriX[i], sc.s.TriY[i], TriMid[i], d), pal(10 - i));
    // The body seed of D.
    EXPECT_EQ(sc.at(580, 135), pal(Palette::Grey));
}

TEST(AngleMarks, BodyAndWhiteRegions)
{
    Scene sc;
    sc.draw();
    for (Point p : {Point {250, 350}, {600, 400}, {400, 190}, {300, 470}, {620, 300}})
        EXPECT_EQ(sc.at(p.x, p.y), pal(Palette::Grey)) << p.x << "," << p.y;
    // Inside the triangle and outside the quadrilateral everything stays white.
    for (Point p :
         {Point {425, 350}, {425, 300}, {50, 50}, {800, 600}, {400, 50}, {160, 520}, {720, 480}})
        EXPECT_EQ(sc.at(p.x, p.y), pal(Palette::White)) << p.x << "," << p.y;
}

TEST(AngleMarks, WhiteArcSeparatesFanFromBody)
{
    Scene sc;
    sc.draw();
    auto check = [&](double x, double y, double mid, Rgb fanColour) {
        bool sawFan = false, sawWhiteAfterFan = false;
        for (double d = 20; d <= 40; d += 0.25) {
            const Rgb c = sc.along(x, y, mid, d);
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
        EXPECT_TRUE(check(sc.s.QuadX[i], sc.s.QuadY[i], QuadMid[i], pal(14 - i))) << "quad " << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(check(sc.s.TriX[i], sc.s.TriY[i], TriMid[i], pal(10 - i))) << "triangle " << i;
}

TEST(AngleMarks, RadiusRule)
{
    EXPECT_EQ(FanRadius(40), 30.0f);
    EXPECT_EQ(FanRadius(39), 40.0f);
    EXPECT_EQ(FanRadius(-450), 40.0f);

    // The radius follows the readout as shown: 39 widens A's fan to 40 pixels.
    Scene sc;
    sc.measure();
    sc.c.clear();
    sc.r.rows[0] = " 40";
    DrawAngleMarks(sc.s, sc.r, sc.c);
    EXPECT_EQ(sc.along(150, 225, QuadMid[0], 35), pal(Palette::Grey));
    sc.c.clear();
    sc.r.rows[0] = " 39";
    DrawAngleMarks(sc.s, sc.r, sc.c);
    EXPECT_EQ(sc.along(150, 225, QuadMid[0], 35), pal(14));
}

TEST(AngleMarks, EqualDirectionsTakeTheOtherHalf)
{
    EXPECT_EQ(FanMidDirection(90, 90), 270.0);
    EXPECT_EQ(FanMidDirection(10, 20), 15.0);
    EXPECT_EQ(FanMidDirection(20, 10), 195.0);
}

TEST(AngleMarks, ReflexFanIsLargerThanAHalfDisc)
{
    Scene sc;
    sc.setQuad({100, 100, 300, 400, 500, 100, 300, 250}); // D concave, shown 255
    sc.draw();
    int cyan = 0;
    for (int y = 250 - 31; y <= 250 + 31; ++y)
        for (int x = 300 - 31; x <= 300 + 31; ++x)
            cyan += sc.at(x, y) == pal(11);
    EXPECT_GT(cyan, 3.14159 * 30 * 30 / 2);
}

TEST(AngleMarks, SeedOutsideTheQuadrilateralGreysTheSurroundings)
{
    // A flat strip: D's body seed, 40 pixels along its bisector, lies below the strip.
    Scene sc;
    sc.setQuad({100, 100, 100, 110, 200, 110, 200, 100});
    sc.draw();
    EXPECT_EQ(sc.at(10, 10), pal(Palette::Grey));
    EXPECT_EQ(sc.at(840, 620), pal(Palette::Grey));
    EXPECT_EQ(sc.at(425, 350), pal(Palette::White)); // the triangle's inside is closed off
}

TEST(AngleMarks, CanvasSettingsAfterThePass)
{
    Scene sc;
    sc.c.setDrawWidth(25);
    sc.c.setFillStyle(CanvasImage::Solid);
    sc.draw();
    EXPECT_EQ(sc.c.drawWidth(), 25);
    EXPECT_EQ(sc.c.fillStyle(), int(CanvasImage::Transparent));
    EXPECT_EQ(sc.c.fillColor(), int(Palette::Grey));
    // No black pixel of the temporary outlines is left behind.
    const PixelImage &img = sc.c.image();
    int black = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            black += (img.pixel(x, y) & 0xffffff) == 0;
    EXPECT_EQ(black, 0);
}

TEST(AngleMarks, TextWithoutNumberGivesRadius40)
{
    Scene sc;
    sc.measure();
    sc.r.rows[1] = "abc";
    sc.c.clear();
    DrawAngleMarks(sc.s, sc.r, sc.c);
    EXPECT_EQ(sc.along(200, 500, QuadMid[1], 35), pal(13));
}

TEST(AngleMarks, FinerScaleKeepsEveryRegion)
{
    using Corners = std::vector<float>; // ABCD then PQR, x and y each; empty: the start figure
    struct Case
    {
        const char *name;
        double scale;
        Corners corners;
    };
    const Corners start;
    const Corners concave {100, 100, 300, 400, 500, 100, 300, 250, 425, 250, 325, 400, 525, 400};
    const Corners strip {100, 100, 100, 110, 200, 110, 200, 100, 425, 250, 325, 400, 525, 400};
    // D's readout below 40: its circle widens to the body seed's distance.
    const Corners narrowD {150, 225, 200, 500, 700, 500, 650, 80, 425, 250, 325, 400, 525, 400};
    // Q next to P, inside P's circle; R dragged across side CD.
    const Corners crossing {150.5f, 225.25f, 200, 500,     700,    500,    600,
                            100,    425,     250, 420.75f, 262.5f, 680.3f, 310.6f};
    const Case cases[] = {
        {"start at 1.5", 1.5, start},   {"start at 2", 2, start},
        {"start at 3", 3, start},       {"concave D at 2", 2, concave},
        {"strip at 2", 2, strip},       {"narrow D at 2", 2, narrowD},
        {"crossing at 3", 3, crossing}, {"crossing at 2.5", 2.5, crossing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Scene one, fine;
        fine.c.setScale(c.scale);
        for (Scene *sc : {&one, &fine}) {
            if (!c.corners.empty()) {
                const Corners &k = c.corners;
                sc->setQuad({k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
                for (int i = 0; i < 3; ++i) {
                    sc->s.TriX[i] = k[std::size_t(8 + 2 * i)];
                    sc->s.TriY[i] = k[std::size_t(9 + 2 * i)];
                }
                sc->s.TriX[3] = sc->s.TriX[0];
                sc->s.TriY[3] = sc->s.TriY[0];
            }
            sc->draw();
        }
        EXPECT_EQ(
            fine.c.image().size(),
            (Size {int(std::ceil(846 * c.scale - 1e-9)), int(std::ceil(630 * c.scale - 1e-9))}));
        const PixelImage reduced = ReducedPicture(fine.c.image(), one.c.image().size(), c.scale);
        const PictureDifference d = ComparePictures(one.c.image(), reduced);
        EXPECT_GE(d.equalShare(), 0.99);
        // Thin edges may move by a pixel; no region may change colour.
        EXPECT_EQ(d.awayFromEdges, 0);
    }
}

TEST(AngleMarks, FinerScaleIsDrawnAtItsOwnResolution)
{
    Scene one, fine;
    fine.c.setScale(2);
    one.draw();
    fine.draw();
    const Size size = one.c.image().size();
    const PixelImage doubled = one.c.image().scaled({size.width * 2, size.height * 2});
    EXPECT_GT(UniformBlockShareAlongEdges(doubled), 0.99);
    EXPECT_LT(UniformBlockShareAlongEdges(fine.c.image()), 0.8);
}
