#include "core/canvas/floodfill.h"
#include "pixelrows.h"

#include <gtest/gtest.h>

using namespace PixelRows;

namespace {

struct FillCase
{
    const char *name;
    std::vector<std::string> before;
    Point seed;
    std::vector<std::string> after;
};

const FillCase FillCases[] = {
    {"closed box with an island",
     {"#####", "#...#", "#.#.#", "#...#", "#####"},
     {1, 1},
     {"#####", "#FFF#", "#F#F#", "#FFF#", "#####"}},
    {"diagonal border does not leak (4-connected)",
     {"...#.", "..#..", ".#...", "#...."},
     {0, 0},
     {"FFF#.", "FF#..", "F#...", "#...."}},
    {"crosses other colours and the fill colour",
     {"#######", "#.ofo.#", "#######"},
     {1, 1},
     {"#######", "#FFFFF#", "#######"}},
    {"connected only through fill-coloured pixels",
     {"#####", "#.#.#", "#f#f#", "#fff#", "#####"},
     {1, 1},
     {"#####", "#F#F#", "#F#F#", "#FFF#", "#####"}},
    {"concave region, spans turn back",
     {"#########", "#.#...#.#", "#.#.#.#.#", "#...#...#", "#########"},
     {1, 1},
     {"#########", "#F#FFF#F#", "#F#F#F#F#", "#FFF#FFF#", "#########"}},
    {"open to the image edge", {"...", ".#.", "..."}, {2, 2}, {"FFF", "F#F", "FFF"}},
    {"seed on a border pixel paints nothing", {"###", "#.#", "###"}, {0, 0}, {"###", "#.#", "###"}},
    {"seed off the image paints nothing", {"...", "...", "..."}, {-1, 1}, {"...", "...", "..."}},
    {"seed past the right edge paints nothing",
     {"...", "...", "..."},
     {3, 0},
     {"...", "...", "..."}},
};

} // namespace

TEST(FloodFill, FillsTheRegionOfTheSeed)
{
    for (const FillCase &c : FillCases) {
        SCOPED_TRACE(c.name);
        PixelImage img = fixture(c.before);
        const Rect painted = FloodFill(img, c.seed.x, c.seed.y, Black, Grey);
        EXPECT_EQ(render(img), c.after);
        EXPECT_EQ(painted.isEmpty(), c.before == c.after);
    }
}

TEST(FloodFill, KeepsOpaqueAlpha)
{
    PixelImage img = fixture({"#####", "#...#", "#####"});
    FloodFill(img, 2, 1, Black, Grey);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(img.pixel(x, 1) >> 24, 0xffu);
}
