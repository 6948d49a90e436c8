#include "core/tools/vertexdrag.h"

#include "core/canvas/anglemarks.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/measure/anglemeasure.h"
#include "core/tools/auxlines.h"
#include "core/tools/pick.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

void PickCorners(Lesson &L, float x, float y)
{
    FormState &s = L.st;
    s.QuadPick = 0;
    s.TriPick = 0;
    s.QuadPick = PickVertex(s.QuadX, s.QuadY, s.QuadCount, x, y);
    s.TriPick = static_cast<short>(PickVertex(s.TriX, s.TriY, s.TriCount, x, y));
}

void DragStep(Lesson &L, float x, float y)
{
    FormState &s = L.st;
    Controls &ui = L.ui;
    const float dx = x - s.LastX;
    const float dy = y - s.LastY;

    // With corners of both figures picked, only the quadrilateral's moves.
    const bool quad = s.QuadPick != 0;
    const int p = quad ? s.QuadPick - 1 : s.TriPick - 1;
    const int n = quad ? s.QuadCount : s.TriCount;
    float *xs = quad ? s.QuadX : s.TriX;
    float *ys = quad ? s.QuadY : s.TriY;
    OverlayLabel *letter = quad ? ui.Label2[p] : ui.Label8[p];
    OverlayLine *const *sides = quad ? ui.Line1.data() : ui.Line5.data();

    xs[p] = xs[p] + dx;
    ys[p] = ys[p] + dy;
    xs[n] = xs[0];
    ys[n] = ys[0];
    letter->setPlace(letter->left() + dx, letter->top() + dy);
    sides[p]->setStart(xs[p], ys[p]);
    sides[(p - 1 + n) % n]->setEnd(xs[p], ys[p]);

    CanvasImage &canvas = ui.gamen->drawing();
    if (!ui.Check3->isChecked())
        canvas.clear();
    MeasureQuadAngles(s, L.readouts);
    MeasureTriAngles(s, L.readouts);
    DrawAngleMarks(s, L.readouts, canvas);
    if (s.AuxMode == 1)
        PlaceAuxLineB(L);
    if (s.AuxMode == 2)
        PlaceAuxLineA(L);
}
