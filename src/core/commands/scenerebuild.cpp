#include "core/commands/scenerebuild.h"

#include "core/canvas/anglemarks.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/figure/letterplacement.h"
#include "core/lesson/lesson.h"
#include "core/measure/anglemeasure.h"
#include "core/tools/keypointer.h"
#include "core/tools/linetool.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

namespace {

// Side i from vertex i to vertex i + 1 (the closing copy for the last side), and the letter of
// vertex i where the figure's placement rule puts it.
void laySide(OverlayLine *side, OverlayLabel *letter, const float *x, const float *y, int i,
             PointF (*place)(float, float))
{
    side->setVisible(true);
    side->setStart(x[i], y[i]);
    side->setEnd(x[i + 1], y[i + 1]);
    const PointF at = place(x[i], y[i]);
    letter->setVisible(true);
    letter->setPlace(float(at.x), float(at.y));
}

} // namespace

void RebuildScene(Lesson &L)
{
    FormState &s = L.st;
    Controls &ui = L.ui;
    CanvasImage &canvas = ui.gamen->drawing();

    canvas.setDrawWidth(3);
    canvas.clear();
    ui.Shape1->setVisible(false);
    SetBold(ui.Command4, false);
    for (Control *o : ui.Option1)
        o->setEnabled(false);
    for (Control *o : ui.Option2)
        o->setEnabled(false);
    for (Control *c : ui.Check1)
        c->setChecked(false); // a box that was checked parks its line
    SetBold(ui.Command3, false);
    SetBold(ui.Command4, false);
    SetBold(ui.Command5, false);
    s.MemoMode = 0;
    s.LineMode = 0;
    s.AuxMode = 0;
    s.LineCount = 0;
    s.QuadPick = 0;
    s.GridShown = 0;

    MeasureQuadAngles(s, L.readouts);
    MeasureTriAngles(s, L.readouts);
    DrawAngleMarks(s, L.readouts, canvas);

    for (int i = 0; i <= 3; ++i)
        laySide(ui.Line1[i], ui.Label2[i], s.QuadX, s.QuadY, i, QuadLetterPlace);
    for (int i = 0; i <= 2; ++i)
        laySide(ui.Line5[i], ui.Label8[i], s.TriX, s.TriY, i, TriLetterPlace);
    for (int i = 0; i <= 6; ++i)
        ParkSlot(ui, i);
    SetBold(ui.Command7, false);
    SetBold(ui.Command8, false);
    ShowKeyPointer(L); // the tools are off
}
