#include "core/figure/letterplacement.h"

#include <gtest/gtest.h>

// Where each letter goes beside its corner: both figures, the bands' edges, just past them.
TEST(LetterPlacement, MovesLettersAwayFromOrTowardsTheBands)
{
    const struct
    {
        const char *what;
        bool quad;
        float x, y;
        PointF place;
    } cases[] = {
        {"quad below both bands", true, 150, 225, {110, 195}},
        {"quad above both bands", true, 700, 500, {700, 510}},
        {"quad x = 400", true, 400, 100, {380, 70}},
        {"quad x = 450", true, 450, 100, {430, 70}},
        {"quad y = 300", true, 100, 300, {60, 290}},
        {"quad y = 350", true, 100, 350, {60, 340}},
        {"quad just past the bands", true, 450.5, 350.5, {450.5, 360.5}},
        {"tri x = 400, y = 200", false, 400, 200, {390, 220}},
        {"tri x = 450, y = 350", false, 450, 350, {440, 370}},
        {"tri just below the bands", false, 399.5, 199.5, {429.5, 259.5}},
        {"tri above both bands", false, 525, 400, {475, 370}},
    };
    for (const auto &c : cases) {
        const PointF at = c.quad ? QuadLetterPlace(c.x, c.y) : TriLetterPlace(c.x, c.y);
        EXPECT_EQ(at.x, c.place.x) << c.what;
        EXPECT_EQ(at.y, c.place.y) << c.what;
    }
}
