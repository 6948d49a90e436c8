// The readout panel on the lesson's core: the boxes that show and hide the groups, what the
// rows hold when they appear.

#include "lessoncorefixture.h"

#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"

#include <gtest/gtest.h>

TEST(ReadoutPanel, InnerGroup)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Check2[1]);
    const char *const values[] = {" 293", " 304", " 303"};
    for (int i = 4; i <= 6; ++i) {
        EXPECT_TRUE(ui.Label3[i]->isVisible() && ui.Label5[i]->isVisible()
                    && ui.Label6[i]->isVisible());
        EXPECT_EQ(ui.Label5[i]->caption(), values[i - 4]);
    }
    EXPECT_TRUE(ui.Label5[7]->isVisible());
    EXPECT_EQ(ui.Label5[7]->caption(), "900");
    EXPECT_FALSE(ui.Label5[0]->isVisible() || ui.Label5[8]->isVisible());
    EXPECT_EQ(l.st().InnerShown, 1);
}

TEST(ReadoutPanel, JointSumAlone)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Check4);
    EXPECT_TRUE(ui.Label5[9]->isVisible() && ui.Label6[9]->isVisible());
    EXPECT_EQ(ui.Label5[9]->caption(), "1260");
    EXPECT_FALSE(ui.Label5[0]->isVisible() || ui.Label5[4]->isVisible());
    Click(ui.Check4);
    EXPECT_FALSE(ui.Label5[9]->isVisible() || ui.Label6[9]->isVisible());
}

TEST(ReadoutPanel, ValuesAreCurrentWhenShown)
{
    CoreLesson l;
    Controls &ui = l.ui();
    // A moved corner that nothing has measured yet: showing either group measures both.
    FormState &s = l.st();
    s.QuadX[0] = s.QuadX[4] = 100;
    s.QuadY[0] = s.QuadY[4] = 100;
    s.TriX[1] = 300;
    const auto before = l.drawing().image();
    FormState expected = s;
    ReadoutStrings measured;
    MeasureQuadAngles(expected, measured);
    MeasureTriAngles(expected, measured);
    Click(ui.Check2[1]);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ui.Label5[i]->caption(), measured.rows[i]) << i;
    EXPECT_NE(ui.Label5[0]->caption(), " 95");
    EXPECT_NE(ui.Label5[5]->caption(), " 304");
    EXPECT_TRUE(l.drawing().image() == before); // the fans are not redrawn
}

TEST(ReadoutPanel, HandlersDecideFromStateNotMark)
{
    CoreLesson l;
    Controls &ui = l.ui();
    l.st().OuterShown = 1; // out of step with the clear box
    Click(ui.Check2[0]); // the box gets its mark, the group its other state: hidden
    EXPECT_TRUE(ui.Check2[0]->isChecked());
    EXPECT_EQ(l.st().OuterShown, 0);
    EXPECT_FALSE(ui.Label5[0]->isVisible());
}
