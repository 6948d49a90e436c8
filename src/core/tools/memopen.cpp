#include "core/tools/memopen.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/tools/keypointer.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

namespace {

struct PenOption
{
    int colour;
    int width;
    bool eraser;
};

// By option index; the erasers are the pen in white, the canvas's own colour.
constexpr PenOption PenOptions[12] = {
    {12, 3, false}, {14, 3, false}, {9, 3, false},  {15, 15, true}, {12, 6, false}, {14, 6, false},
    {9, 6, false},  {15, 25, true}, {10, 3, false}, {13, 3, false}, {10, 6, false}, {13, 6, false},
};

} // namespace

void Command3_Click(Lesson &L)
{
    FormState &s = L.st;
    Controls &ui = L.ui;
    if (s.MemoMode == 0) {
        for (Control *o : ui.Option1)
            o->setEnabled(true);
        for (Control *o : ui.Option2)
            o->setEnabled(false);
        ui.Option1[0]->setChecked(true); // every switching on starts with the thin red pen
        s.MemoMode = 1;
        SetBold(ui.Command3, true);
        SetBold(ui.Command5, false);
        SetBold(ui.Command7, false);
        s.LineMode = 0;
    } else {
        for (Control *o : ui.Option1)
            o->setEnabled(false);
        s.MemoMode = 0;
        SetBold(ui.Command3, false);
        if (s.AuxMode == 1)
            SetBold(ui.Command7, true);
        ui.Shape1->setVisible(false);
        s.LineMode = 0;
    }
    ShowKeyPointer(L);
}

void Option1_Click(Lesson &L, int index)
{
    const PenOption &o = PenOptions[index];
    L.ui.Shape1->setVisible(false);
    L.st.PenColor = o.colour;
    L.ui.gamen->drawing().setDrawWidth(o.width);
    if (o.eraser) {
        // The circle shows exactly the band that is erased: its height stays above 25.
        L.ui.Shape1->setWidth(float(o.width));
        L.ui.Shape1->setVisible(true);
    }
}

void PenPress(Lesson &L)
{
    L.st.PenDown = 1; // the press position starts the first segment through LastX, LastY
}

void PenWrite(Lesson &L, float x, float y)
{
    L.ui.gamen->drawing().line(L.st.LastX, L.st.LastY, x, y, L.st.PenColor);
}

void PenLift(Lesson &L)
{
    L.st.PenDown = 0;
}
