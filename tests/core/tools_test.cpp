// The four canvas tools on the lesson's core: corners dragged, straight lines in their seven
// slots, the auxiliary sets, the memo pen's switching; pointer events as a face hands them
// over (1 left, 2 right, 4 middle).

#include "lessoncorefixture.h"

#include "core/canvas/palette.h"
#include "core/measure/readouttext.h"

#include <gtest/gtest.h>

namespace {

void expectConsistent(CoreLesson &l)
{
    const FormState &s = l.st();
    EXPECT_EQ(s.QuadX[4], s.QuadX[0]);
    EXPECT_EQ(s.QuadY[4], s.QuadY[0]);
    EXPECT_EQ(s.TriX[3], s.TriX[0]);
    EXPECT_EQ(s.TriY[3], s.TriY[0]);
    EXPECT_LE(s.MemoMode + s.LineMode, 1);
    if (s.LineMode == 1)
        EXPECT_TRUE(s.LineCount >= 1 && s.LineCount <= 7);
}

} // namespace

TEST(VertexDrag, PickSquareIsThirtyEachWay)
{
    const struct
    {
        const char *what;
        float dx, dy;
        bool picks;
    } cases[] = {
        {"30 left, 30 up", -30, -30, true}, {"30 right, 30 down", 30, 30, true},
        {"31 left", -31, 0, false},         {"31 down", 0, 31, false},
        {"30.5 right", 30.5f, 0, false},
    };
    for (const auto &c : cases) {
        CoreLesson l;
        l.press(150 + c.dx, 225 + c.dy);
        EXPECT_EQ(l.st().QuadPick, c.picks ? 1 : 0) << c.what;
        l.move(155 + c.dx, 230 + c.dy);
        EXPECT_EQ(l.st().QuadX[0], c.picks ? 155.0f : 150.0f) << c.what;
        l.release(155 + c.dx, 230 + c.dy);
        EXPECT_EQ(l.st().QuadPick, 0) << c.what;
    }
}

TEST(VertexDrag, HighestIndexWinsAndTheQuadrilateralMoves)
{
    CoreLesson l;
    FormState &s = l.st();
    s.QuadX[1] = 170; // B within reach of a press at A
    s.QuadY[1] = 240;
    l.press(155, 230);
    EXPECT_EQ(s.QuadPick, 2);
    l.release(155, 230);
    s.TriX[2] = 430; // R within reach of a press at P
    s.TriY[2] = 255;
    l.press(428, 252);
    EXPECT_EQ(int(s.TriPick), 3);
    l.release(428, 252);

    CoreLesson both;
    FormState &t = both.st();
    t.TriX[0] = t.TriX[3] = 160;
    t.TriY[0] = t.TriY[3] = 235;
    both.press(150, 225);
    EXPECT_EQ(t.QuadPick, 1);
    EXPECT_EQ(int(t.TriPick), 1);
    both.move(160, 235);
    EXPECT_EQ(t.QuadX[0], 160.0f);
    EXPECT_EQ(t.TriX[0], 160.0f); // unmoved
    EXPECT_EQ(t.TriY[0], 235.0f);
    both.release(160, 235);
    EXPECT_EQ(t.QuadPick + t.TriPick, 0);
}

TEST(VertexDrag, DraggingPMovesItsSides)
{
    CoreLesson l;
    Controls &ui = l.ui();
    l.drag(425, 250, 445, 230, 3);
    EXPECT_EQ(ui.Line5[0]->X1(), 445.0f);
    EXPECT_EQ(ui.Line5[0]->Y1(), 230.0f);
    EXPECT_EQ(ui.Line5[2]->X2(), 445.0f);
    EXPECT_EQ(ui.Line5[2]->Y2(), 230.0f);
    EXPECT_EQ(EndsOf(ui.Line5[1]), (Ends {325, 400, 525, 400}));
    EXPECT_EQ(l.st().TriX[3], 445.0f);
    int sum = 0;
    for (int i = 4; i < 7; ++i)
        sum += int(ReadoutValue(ui.Label5[i]->caption()));
    EXPECT_EQ(sum, 900);
}

TEST(VertexDrag, EraserCursorFollowsThePointer)
{
    CoreLesson l;
    OverlayShape *cursor = l.ui().Shape1;
    l.move(300.5f, 200, 0);
    EXPECT_EQ(cursor->left(), 300.5f - 49 / 2.0f);
    EXPECT_EQ(cursor->top(), 200 - 33 / 2.0f);
    EXPECT_FALSE(cursor->isVisible());
}

TEST(VertexDrag, ToolsBlockDragging)
{
    CoreLesson l;
    Click(l.ui().Command3); // pen on
    l.drag(150, 225, 200, 250);
    EXPECT_EQ(l.st().QuadX[0], 150.0f);
    Click(l.ui().Command5); // line tool on instead
    l.drag(600, 100, 650, 150);
    EXPECT_EQ(l.st().QuadX[3], 600.0f);
}

TEST(LineTool, SlotSequence)
{
    CoreLesson l;
    Controls &ui = l.ui();
    FormState &s = l.st();
    Click(ui.Command5);
    EXPECT_TRUE(ui.Command5->isBold());
    EXPECT_EQ(s.LineColor, 12);
    EXPECT_EQ(s.LineCount, 1);
    for (const Control *o : ui.Option2)
        EXPECT_TRUE(o->isEnabled());
    for (const Control *o : ui.Option1)
        EXPECT_FALSE(o->isEnabled());
    for (int i = 0; i < 3; ++i)
        l.drag(100.0f + i * 50, 100, 120.0f + i * 50, 300, 2);
    EXPECT_EQ(EndsOf(ui.Line4[1]), (Ends {150, 100, 170, 300}));
    EXPECT_TRUE(ui.Check1[0]->isChecked() && ui.Check1[1]->isChecked()
                && ui.Check1[2]->isChecked());
    EXPECT_EQ(ui.Line4[0]->borderColor(), MakeRgb(255, 0, 0));

    Click(ui.Check1[1]); // box "2": its line is parked at once
    EXPECT_TRUE(Parked(ui.Line4[1]));
    EXPECT_EQ(s.LineCount, 4); // the next line still goes to slot 3
    l.drag(300, 300, 400, 400);
    EXPECT_TRUE(ui.Check1[3]->isChecked());
    EXPECT_EQ(EndsOf(ui.Line4[3]), (Ends {300, 300, 400, 400}));
    EXPECT_EQ(s.LineCount, 2); // then the lowest free slot
    l.press(500, 500);
    l.release(500, 500); // a zero-length line uses up its slot
    EXPECT_TRUE(ui.Check1[1]->isChecked());
    EXPECT_EQ(EndsOf(ui.Line4[1]), (Ends {500, 500, 500, 500}));

    // A box ticked by hand: no line comes back, and the next search skips the slot.
    EXPECT_EQ(s.LineCount, 5);
    Click(ui.Check1[5]);
    EXPECT_TRUE(Parked(ui.Line4[5]));
    l.drag(10, 10, 20, 20);
    EXPECT_EQ(EndsOf(ui.Line4[4]), (Ends {10, 10, 20, 20}));
    EXPECT_EQ(s.LineCount, 7);
    EXPECT_TRUE(Parked(ui.Line4[5]));
    expectConsistent(l);
}

TEST(LineTool, SevenLinesThenOff)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command5);
    for (int i = 0; i < 7; ++i)
        l.drag(50.0f + 40 * i, 50, 50.0f + 40 * i, 500);
    EXPECT_EQ(l.st().LineMode, 0);
    EXPECT_FALSE(ui.Command5->isBold());
    for (const Control *o : ui.Option2)
        EXPECT_FALSE(o->isEnabled());
    Click(ui.Command5); // nothing free: nothing changes
    EXPECT_EQ(l.st().LineMode, 0);
    EXPECT_FALSE(ui.Command5->isBold());
    Click(ui.Check1[6]);
    Click(ui.Command5);
    EXPECT_EQ(l.st().LineCount, 7);
}

TEST(LineTool, ColourResetsToRed)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command5);
    Click(ui.Option2[2]); // 青
    EXPECT_EQ(l.st().LineColor, 9);
    l.drag(100, 100, 200, 200);
    EXPECT_EQ(ui.Line4[0]->borderColor(), MakeRgb(0, 0, 255));
    Click(ui.Option2[4]); // 黄: only the following lines
    EXPECT_EQ(ui.Line4[0]->borderColor(), MakeRgb(0, 0, 255));
    Click(ui.Command5);
    Click(ui.Command5);
    EXPECT_TRUE(ui.Option2[0]->isChecked());
    EXPECT_EQ(l.st().LineColor, 12);
    // Lines are overlays: a right press clears the canvas but keeps them.
    l.press(300, 300, 2);
    EXPECT_EQ(EndsOf(ui.Line4[0]), (Ends {100, 100, 200, 200}));
}

TEST(LineTool, RightReleaseFixesTheLine)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command5);
    l.press(100, 100);
    l.move(150, 150);
    l.press(150, 150, 2);
    l.release(160, 170, 2);
    EXPECT_TRUE(ui.Check1[0]->isChecked());
    EXPECT_EQ(EndsOf(ui.Line4[0]), (Ends {100, 100, 160, 170}));
    EXPECT_EQ(l.st().LineDragging, 0);
}

TEST(AuxLines, SetAForTheStartFigure)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command8);
    EXPECT_EQ(EndsOf(ui.Line4[0]), (Ends {425, 250, 475, 175}));
    EXPECT_EQ(EndsOf(ui.Line4[1]), (Ends {325, 400, 225, 400}));
    EXPECT_EQ(EndsOf(ui.Line4[2]), (Ends {525, 400, 575, 475}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ui.Check1[i]->isChecked());
        EXPECT_EQ(ui.Line4[i]->borderColor(), MakeRgb(255, 0, 0));
    }
    for (int i = 3; i < 7; ++i)
        EXPECT_TRUE(Parked(ui.Line4[i]) && !ui.Check1[i]->isChecked());
    EXPECT_TRUE(ui.Command8->isBold());
    EXPECT_EQ(l.st().AuxMode, 2);
}

TEST(AuxLines, BThenA)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command7);
    EXPECT_EQ(l.st().AuxMode, 1);
    EXPECT_EQ(EndsOf(ui.Line4[0]), (Ends {150, 225, 425, 250})); // A-P
    EXPECT_EQ(EndsOf(ui.Line4[4]), (Ends {200, 500, 525, 400})); // B-R
    EXPECT_EQ(EndsOf(ui.Line4[6]), (Ends {600, 100, 425, 250})); // D-P
    for (const Control *c : ui.Check1)
        EXPECT_TRUE(c->isChecked());
    Click(ui.Command8); // A replaces B
    EXPECT_TRUE(ui.Command8->isBold());
    EXPECT_FALSE(ui.Command7->isBold());
    EXPECT_EQ(EndsOf(ui.Line4[0]), (Ends {425, 250, 475, 175}));
    for (int i = 3; i < 7; ++i)
        EXPECT_TRUE(Parked(ui.Line4[i]) && !ui.Check1[i]->isChecked());
    Click(ui.Command8); // off: every slot cleared
    EXPECT_EQ(l.st().AuxMode, 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Parked(ui.Line4[i]) && !ui.Check1[i]->isChecked());
    EXPECT_FALSE(ui.Command8->isBold());
}

TEST(AuxLines, FollowTheDrag)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command7);
    Click(ui.Check1[2]); // removes C-R
    EXPECT_TRUE(Parked(ui.Line4[2]));
    l.drag(700, 500, 720, 520);
    EXPECT_TRUE(ui.Check1[2]->isChecked()); // laid again at the drag step
    EXPECT_EQ(EndsOf(ui.Line4[2]), (Ends {720, 520, 525, 400}));
    EXPECT_EQ(ui.Line4[5]->X1(), 600.0f);
    EXPECT_EQ(ui.Line4[5]->Y1(), 100.0f);

    Click(ui.Command8);
    l.drag(525, 400, 545, 380, 2); // R moves: A's line at Q ends toward R's mirror
    EXPECT_EQ(EndsOf(ui.Line4[1]), (Ends {325, 400, 215, 410}));
    EXPECT_EQ(ui.Line4[2]->X1(), 545.0f);
    EXPECT_EQ(ui.Line4[2]->Y1(), 380.0f);
}

TEST(AuxLines, LineToolTakesTheFreeSlots)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command7);
    Click(ui.Command5); // B holds all seven slots
    EXPECT_EQ(l.st().LineMode, 0);
    Click(ui.Command8);
    Click(ui.Command5);
    EXPECT_EQ(l.st().LineCount, 4); // A leaves slots 3..6 free
    l.drag(50, 50, 80, 90);
    Click(ui.Command5);
    l.drag(425, 250, 430, 260); // A re-laid; the straight line stays
    EXPECT_EQ(EndsOf(ui.Line4[3]), (Ends {50, 50, 80, 90}));
    EXPECT_TRUE(ui.Command8->isBold());
}

TEST(MemoPen, SwitchingOnGivesThinRed)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command3);
    EXPECT_TRUE(ui.Command3->isBold());
    Click(ui.Option1[6]); // thick blue
    EXPECT_EQ(l.st().PenColor, 9);
    EXPECT_EQ(l.drawing().drawWidth(), 6);
    Click(ui.Command3);
    EXPECT_FALSE(ui.Command3->isBold());
    for (const Control *o : ui.Option1)
        EXPECT_FALSE(o->isEnabled());
    Click(ui.Command3);
    EXPECT_TRUE(ui.Option1[0]->isChecked());
    EXPECT_EQ(l.st().PenColor, 12);
    EXPECT_EQ(l.drawing().drawWidth(), 3);
}

TEST(MemoPen, PenAndLineToolExcludeEachOther)
{
    CoreLesson l;
    Controls &ui = l.ui();
    Click(ui.Command5);
    Click(ui.Command3);
    EXPECT_EQ(l.st().LineMode, 0);
    EXPECT_EQ(l.st().MemoMode, 1);
    EXPECT_FALSE(ui.Command5->isBold());
    for (const Control *o : ui.Option2)
        EXPECT_FALSE(o->isEnabled());
    Click(ui.Option1[7]); // eraser shown ...
    EXPECT_TRUE(ui.Shape1->isVisible());
    Click(ui.Command5); // ... and hidden by the line tool
    EXPECT_FALSE(ui.Shape1->isVisible());
    EXPECT_EQ(l.st().MemoMode, 0);
    for (const Control *o : ui.Option1)
        EXPECT_FALSE(o->isEnabled());
}

TEST(Tools, WildInputKeepsStateConsistent)
{
    CoreLesson l;
    Controls &ui = l.ui();
    const float far[][2] = {{1e6, -1e6}, {-1e6, 1e6}, {1e6, 1e6}, {600, 100}};
    l.press(600, 100);
    for (const auto &p : far) {
        l.move(p[0], p[1]);
        expectConsistent(l);
    }
    l.release(600, 100);
    EXPECT_EQ(l.st().QuadX[3], 600.0f);
    // Corners on top of each other, with every tool in turn.
    l.drag(200, 500, 150, 225, 2);
    l.drag(325, 400, 525, 400, 2);
    for (Control *b : {ui.Command7, ui.Command8, ui.Command5, ui.Command3}) {
        Click(b);
        for (int button : {1, 2, 4}) {
            l.press(150, 225, button);
            l.move(-5e5f, 3e5f, button);
            l.release(2e5f, -1e5f, button);
            expectConsistent(l);
        }
    }
}

TEST(Tools, ToolSwitchedDuringPressEndsItsGesture)
{
    // A second finger on a button while the first is on the canvas.
    CoreLesson l;
    Controls &ui = l.ui();
    FormState &s = l.st();
    l.press(600, 100); // D picked
    Click(ui.Command3); // pen on
    l.release(600, 100);
    Click(ui.Command3); // pen off
    l.move(650, 150, 0);
    EXPECT_EQ(s.QuadX[3], 600.0f); // no drag without a press

    Click(ui.Command5); // line tool on
    l.press(100, 100);
    l.move(200, 200);
    Click(ui.Command3); // pen on: the line tool goes off mid-line
    l.release(200, 200);
    EXPECT_EQ(s.LineDragging, 0);
    EXPECT_EQ(ui.Line4[0]->X1(), 1000.0f); // the unfinished line is gone
    EXPECT_FALSE(ui.Check1[0]->isChecked());
    Click(ui.Command5);
    l.move(300, 300, 0);
    EXPECT_EQ(ui.Line4[0]->X1(), 1000.0f);

    l.press(50, 50); // writing ...
    Click(ui.Command5); // ... the line tool takes over ...
    l.release(50, 50);
    Click(ui.Command3); // ... and the pen comes back
    const auto before = l.drawing().image();
    l.move(90, 50, 0);
    EXPECT_TRUE(l.drawing().image() == before); // no ink without a press
    EXPECT_EQ(s.PenDown, 0);
}
