#include "core/tools/linetool.h"

#include "core/canvas/palette.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/tools/keypointer.h"
#include "core/scene/overlay.h"

namespace {

constexpr float ParkedX = 1000;
constexpr int LineColours[5] = {12, 10, 9, 0, 14}; // 赤 緑 青 黒 黄, by index

OverlayLine *currentSlot(Lesson &L)
{
    const int k = L.st.LineCount - 1;
    return k >= 0 && k < int(L.ui.Line4.size()) ? L.ui.Line4[k] : nullptr;
}

} // namespace

void ParkSlot(Controls &ui, int slot)
{
    ui.Line4[slot]->setX1(ParkedX);
    ui.Line4[slot]->setX2(ParkedX);
}

int FindFreeSlot(const Controls &ui)
{
    for (int k = 0; k < int(ui.Check1.size()); ++k)
        if (!ui.Check1[k]->isChecked())
            return k + 1;
    return 0;
}

void Command5_Click(Lesson &L)
{
    FormState &s = L.st;
    Controls &ui = L.ui;
    if (s.LineMode == 0) {
        s.LineCount = FindFreeSlot(ui);
        if (s.LineCount == 0)
            return; // all seven in use: the tool stays off
        for (Control *o : ui.Option2)
            o->setEnabled(true);
        for (Control *o : ui.Option1)
            o->setEnabled(false);
        ui.Shape1->setVisible(false);
        ui.Option2[0]->setChecked(true); // every switching on starts with red
        s.LineMode = 1;
        SetBold(ui.Command5, true);
        SetBold(ui.Command3, false);
        SetBold(ui.Command7, false);
        s.MemoMode = 0;
    } else {
        for (Control *o : ui.Option2)
            o->setEnabled(false);
        s.LineMode = 0;
        SetBold(ui.Command5, false);
        if (s.AuxMode == 1)
            SetBold(ui.Command7, true);
    }
    ShowKeyPointer(L);
}

void Option2_Click(Lesson &L, int index)
{
    L.ui.Shape1->setVisible(false);
    L.st.LineColor = LineColours[index];
}

void Check1_Click(Lesson &L, int index)
{
    if (!L.ui.Check1[index]->isChecked())
        ParkSlot(L.ui, index);
}

void LineStart(Lesson &L, float x, float y)
{
    OverlayLine *line = currentSlot(L);
    if (!line)
        return;
    L.st.LineDragging = 1;
    line->setBorderColor(PaletteColor(L.st.LineColor));
    line->setStart(x, y);
    line->setEnd(x, y);
}

void LineDrag(Lesson &L, float x, float y)
{
    if (OverlayLine *line = currentSlot(L))
        line->setEnd(x, y);
}

void LineFinish(Lesson &L, float x, float y)
{
    OverlayLine *line = currentSlot(L);
    if (!line)
        return;
    line->setEnd(x, y);
    L.ui.Check1[L.st.LineCount - 1]->setChecked(true);
    L.st.LineDragging = 0;
    L.st.LineCount = FindFreeSlot(L.ui);
    if (L.st.LineCount == 0)
        Command5_Click(L); // no slot left: the tool switches itself off
}

void AbandonLine(Lesson &L)
{
    const int k = L.st.LineCount - 1;
    if (k >= 0 && k < int(L.ui.Line4.size()) && !L.ui.Check1[k]->isChecked())
        ParkSlot(L.ui, k);
}
