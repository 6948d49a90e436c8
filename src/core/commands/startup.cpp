#include "core/commands/startup.h"

#include "core/commands/readoutpanel.h"
#include "core/commands/scenerebuild.h"
#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/controls/layout.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

namespace {

// The grid templates, then their copies 25 pixels apart (copies take colour, width and the
// hidden state from the template).
void createGrid(Controls &ui)
{
    OverlayLine *h = (*ui.Line2)[0];
    h->setStart(0, 0);
    h->setEnd(840, 0);
    h->setVisible(false);
    for (int i = 1; i <= 25; ++i) {
        OverlayLine *l = ui.Line2->load(i);
        l->setStart(0, 25.0f * i);
        l->setEnd(840, 25.0f * i);
    }
    OverlayLine *v = (*ui.Line3)[0];
    v->setStart(0, 0);
    v->setEnd(0, 625);
    v->setVisible(false);
    for (int i = 1; i <= 35; ++i) {
        OverlayLine *l = ui.Line3->load(i);
        l->setStart(25.0f * i, 0);
        l->setEnd(25.0f * i, 625);
    }
}

} // namespace

void Form_Load(Lesson &L)
{
    Controls &ui = L.ui;
    ui.Form1->setCaption(WindowCaption);
    // Window and canvas measure in pixels throughout. The canvas fore colour (white) is never
    // drawn with; the draw width is.
    ui.gamen->drawing().setDrawWidth(3);
    createGrid(ui);
    HideAllReadouts(ui);
    SetStartValues(L);
    RebuildScene(L);
}

void SetStartValues(Lesson &L)
{
    FormState &s = L.st;
    s.OuterShown = 0;
    s.InnerShown = 0;
    s.QuadCount = 4;
    s.TriCount = 3;
    InitFigures(s);
    s.PenColor = 12;
    s.LineColor = 15;
    // Selecting the thin red pen runs its handler only if another button was selected; then
    // black for lines always changes the selection, and its handler sets LineColor to 0.
    L.ui.Option1[0]->setChecked(true);
    L.ui.Option2[3]->setChecked(true);
}
