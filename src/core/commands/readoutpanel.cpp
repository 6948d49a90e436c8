#include "core/commands/readoutpanel.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/measure/anglemeasure.h"

void Check2_Click(Lesson &L, int index)
{
    Controls &ui = L.ui;
    const bool outer = index == 0;
    int &shown = outer ? L.st.OuterShown : L.st.InnerShown;
    const int first = outer ? 0 : 4;
    const int last = outer ? 3 : 6;
    const int sum = outer ? 8 : 7;
    const bool show = shown == 0;

    for (int i = first; i <= last; ++i) {
        ui.Label3[i]->setVisible(show);
        ui.Label5[i]->setVisible(show);
        ui.Label6[i]->setVisible(show);
    }
    ui.Label5[sum]->setVisible(show);
    ui.Label6[sum]->setVisible(show);
    if (show) {
        // Both figures, whichever group came on, so what appears is current.
        MeasureQuadAngles(L.st, L.readouts);
        MeasureTriAngles(L.st, L.readouts);
    }
    shown = show ? 1 : 0;
}

void Check4_Click(Lesson &L)
{
    Controls &ui = L.ui;
    const bool show = ui.Label5[9]->isHidden();
    ui.Label5[9]->setVisible(show);
    ui.Label6[9]->setVisible(show);
}

void HideAllReadouts(Controls &ui)
{
    for (Control *l : ui.Label3)
        l->hide();
    for (int i = 0; i <= 9; ++i) {
        ui.Label5[i]->hide();
        ui.Label6[i]->hide();
    }
}
