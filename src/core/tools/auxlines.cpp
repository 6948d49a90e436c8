#include "core/tools/auxlines.h"

#include "core/canvas/palette.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/tools/keypointer.h"
#include "core/tools/linetool.h"
#include "core/scene/overlay.h"

namespace {

void laySlot(Controls &ui, int slot, float x1, float y1, float x2, float y2)
{
    OverlayLine *line = ui.Line4[slot];
    line->setBorderColor(PaletteColor(Palette::Red));
    line->setStart(x1, y1);
    line->setEnd(x2, y2);
    ui.Check1[slot]->setChecked(true);
}

void clearSlots(Controls &ui)
{
    for (int k = 0; k <= 6; ++k) {
        ParkSlot(ui, k);
        ui.Check1[k]->setChecked(false);
    }
}

// Switching a set on takes the line tool off and the other set away.
void switchOn(Lesson &L, int mode, Control *own, Control *other)
{
    L.st.AuxMode = mode;
    L.st.LineMode = 0; // its colour options keep their enabled state
    SetBold(L.ui.Command5, false);
    SetBold(L.ui.Command3, false);
    SetBold(other, false);
    SetBold(own, true);
    clearSlots(L.ui);
    ShowKeyPointer(L);
}

void switchOff(Lesson &L, Control *own)
{
    clearSlots(L.ui);
    SetBold(own, false);
    L.st.AuxMode = 0;
}

} // namespace

void PlaceAuxLineA(Lesson &L)
{
    const FormState &s = L.st;
    for (int i = 0; i <= 2; ++i) {
        // Twice the vertex minus the midpoint of side i.
        const double x
            = double(s.TriX[i]) + (double(s.TriX[i]) - (double(s.TriX[i]) + s.TriX[i + 1]) / 2);
        const double y = (double(s.TriY[i]) - (double(s.TriY[i + 1]) + s.TriY[i]) / 2) + s.TriY[i];
        laySlot(L.ui, i, s.TriX[i], s.TriY[i], float(x), float(y));
    }
}

void PlaceAuxLineB(Lesson &L)
{
    const FormState &s = L.st;
    for (int i = 0; i <= 2; ++i)
        laySlot(L.ui, i, s.QuadX[i], s.QuadY[i], s.TriX[i], s.TriY[i]);
    for (int i = 3; i <= 4; ++i)
        laySlot(L.ui, i, s.QuadX[i - 3], s.QuadY[i - 3], s.TriX[i - 2], s.TriY[i - 2]);
    for (int i = 5; i <= 6; ++i)
        laySlot(L.ui, i, s.QuadX[3], s.QuadY[3], s.TriX[i - 3], s.TriY[i - 3]);
}

void Command7_Click(Lesson &L)
{
    if (L.st.AuxMode != 1) {
        switchOn(L, 1, L.ui.Command7, L.ui.Command8);
        PlaceAuxLineB(L);
    } else {
        switchOff(L, L.ui.Command7);
    }
}

void Command8_Click(Lesson &L)
{
    if (L.st.AuxMode != 2) {
        switchOn(L, 2, L.ui.Command8, L.ui.Command7);
        PlaceAuxLineA(L);
    } else {
        switchOff(L, L.ui.Command8);
    }
}
