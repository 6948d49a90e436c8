#include "core/tools/mousedispatch.h"

#include "core/canvas/anglemarks.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/tools/linetool.h"
#include "core/tools/memopen.h"
#include "core/tools/vertexdrag.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

void gamen_MouseDown(Lesson &L, int button, float x, float y)
{
    FormState &s = L.st;
    if (button == 1) {
        if (s.MemoMode == 0 && s.LineMode == 0)
            PickCorners(L, x, y);
        if (s.MemoMode == 1)
            PenPress(L);
        if (s.LineMode == 1)
            LineStart(L, x, y);
    }
    if (button == 2) {
        // In every mode: wipes ink and trails and draws the present fans afresh.
        CanvasImage &canvas = L.ui.gamen->drawing();
        canvas.clear();
        DrawAngleMarks(s, L.readouts, canvas);
    }
    s.LastX = x;
    s.LastY = y;
}

void gamen_MouseMove(Lesson &L, int /*button*/, float x, float y)
{
    FormState &s = L.st;
    OverlayShape *cursor = L.ui.Shape1;
    cursor->setPlace(x - cursor->width() / 2, y - cursor->height() / 2); // centred on the pointer

    if (s.QuadPick + s.TriPick != 0 && s.LineMode == 0 && s.MemoMode == 0) {
        DragStep(L, x, y);
    } else {
        if (s.PenDown == 1 && s.MemoMode == 1)
            PenWrite(L, x, y);
        if (s.LineDragging == 1 && s.LineMode == 1)
            LineDrag(L, x, y);
    }
    s.LastX = x;
    s.LastY = y;
}

void gamen_MouseUp(Lesson &L, int /*button*/, float x, float y)
{
    FormState &s = L.st;
    if (s.MemoMode == 0 && s.LineMode == 0) {
        s.QuadPick = 0;
        s.TriPick = 0;
    } else {
        if (s.MemoMode == 1 && s.PenDown == 1)
            PenLift(L);
        if (s.LineMode == 1 && s.LineDragging == 1)
            LineFinish(L, x, y);
    }
    EndStaleGestures(L);
}

void EndStaleGestures(Lesson &L)
{
    // A tool switched on or off while a press was held (a second finger on a button of a
    // touch screen) must not leave its gesture running: a later move with no button held
    // would drag a corner, write ink or pull a line. A release ends whatever is left.
    FormState &s = L.st;
    s.QuadPick = 0;
    s.TriPick = 0;
    if (s.MemoMode == 0)
        s.PenDown = 0;
    if (s.LineMode == 0 && s.LineDragging == 1) {
        s.LineDragging = 0;
        AbandonLine(L);
    }
}
