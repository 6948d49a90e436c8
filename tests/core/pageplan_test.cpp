// The window's picture on a page: the sheet turned landscape, 10 mm clear at each edge, as many
// whole pixels as fit at the resolution, the layout's proportions kept; at the printer's dpi
// but never under 300 or over 600, and at the finest whole dpi within the pixel budget.
#include "core/print/pageplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

struct PlanCase
{
    const char *what;
    double widthMm, heightMm;
    int printerDpi;
    int dpi;
    int width, height;
};

TEST(PlanPage, LargestPictureAtTheFinestResolutionWithinTheBudget)
{
    const PlanCase cases[] = {
        {"A4, resolution unsaid", 210, 297, 0, 300, 3271, 2194},
        {"A4 named landscape", 297, 210, 300, 300, 3271, 2194},
        {"A4 on a coarse printer", 210, 297, 150, 300, 3271, 2194},
        {"A3", 297, 420, 300, 300, 4724, 3169},
        {"Letter", 215.9, 279.4, 300, 300, 3063, 2054},
        {"Tabloid", 279.4, 431.8, 300, 300, 4565, 3063},
        {"A5 at 1200 dpi: 600", 148, 210, 1200, 600, 4488, 3010},
        // Wider than the layout: the height fills, the width is cut down.
        {"panorama sheet", 420, 200, 300, 300, 3167, 2125},
        // The budget: the finest whole dpi within it.
        {"A3 at 600 dpi", 297, 420, 600, 310, 4881, 3274},
        {"Letter at 600 dpi", 215.9, 279.4, 600, 478, 4881, 3274},
        {"B4 at 600 dpi", 257, 364, 600, 360, 4875, 3270},
        {"A0: under 300 dpi", 841, 1189, 300, 106, 4878, 3272},
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.what);
        const PagePlan plan = PlanPage(1024, 687, {c.widthMm, c.heightMm}, c.printerDpi);
        EXPECT_EQ(plan.dpi, c.dpi);
        EXPECT_EQ(plan.width, c.width);
        EXPECT_EQ(plan.height, c.height);
        EXPECT_LE(std::int64_t(plan.width) * plan.height, MostPagePixels);
        EXPECT_EQ(plan.sheet, (PaperSheet {c.widthMm, c.heightMm}));
        // One more dot per inch would no longer fit the budget (or the printer's resolution).
        if (c.dpi < std::clamp(c.printerDpi, PageDpi, MostPageDpi)) {
            const PagePlan finer = PlanPage(1024, 687, {c.widthMm, c.heightMm}, c.dpi + 1);
            EXPECT_EQ(finer.dpi, c.dpi);
        }
    }
}

// What a print system may name as a printer's sheet that no page goes on.
TEST(UsableSheet, AnInchWithinTheMarginsAndNoRoll)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(UsableSheet({210, 297}));
    EXPECT_TRUE(UsableSheet({841, 1189})); // A0
    EXPECT_TRUE(UsableSheet({45.4, 45.4})); // an inch within the margins
    EXPECT_FALSE(UsableSheet({45, 100}));
    EXPECT_FALSE(UsableSheet({0, 0})); // nothing said
    EXPECT_FALSE(UsableSheet({914, 50000})); // a roll
    EXPECT_FALSE(UsableSheet({nan, 297}));
    EXPECT_FALSE(UsableSheet({210, infinite}));
    EXPECT_FALSE(UsableSheet({-210, -297}));
}

} // namespace
