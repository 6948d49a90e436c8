#include "core/commands/commands.h"

#include "core/commands/readoutpanel.h"
#include "core/commands/scenerebuild.h"
#include "core/commands/startup.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/lesson/lessonhost.h"
#include "core/scene/overlay.h"

namespace {

void showGrid(Controls &ui, bool show)
{
    for (int i = 0; i <= 25; ++i)
        (*ui.Line2)[i]->setVisible(show);
    for (int i = 0; i <= 35; ++i)
        (*ui.Line3)[i]->setVisible(show);
}

} // namespace

void Command1_Click(Lesson &L)
{
    Controls &ui = L.ui;
    showGrid(ui, false);
    SetBold(ui.Command4, false);
    HideAllReadouts(ui);
    // Each box that was ticked runs its handler; the joint sum's handler shows its label
    // again, which the last step hides.
    ui.Check2[0]->setChecked(false);
    ui.Check2[1]->setChecked(false);
    ui.Check4->setChecked(false);
    ui.Check3->setChecked(false);
    SetStartValues(L);
    RebuildScene(L);
    ui.Label5[9]->hide();
    ui.Label6[9]->hide();
    // A box clicked before the reset would keep the focus, and the next Space would tick it
    // again behind the pupil's back.
    if (L.host)
        L.host->dropControlFocus();
}

void Command4_Click(Lesson &L)
{
    const bool show = L.st.GridShown == 0;
    showGrid(L.ui, show);
    SetBold(L.ui.Command4, show);
    L.st.GridShown = show ? 1 : 0;
}

void Command2_Click(Lesson &L)
{
    if (L.host)
        L.host->quit();
}
