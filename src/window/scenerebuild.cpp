#include "window/scenerebuild.h"

#include "canvas/anglemarks.h"
#include "canvas/canvas.h"
#include "canvas/overlay.h"
#include "figure/formstate.h"
#include "measure/anglemeasure.h"
#include "tools/linetool.h"
#include "window/controls.h"
#include "window/controlstyle.h"
#include "window/lesson.h"
#include "window/letterplacement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

void RebuildScene(Lesson &L)
{
    FormState &s = L.st;
    Controls &ui = L.ui;
    CanvasImage &canvas = ui.gamen->drawing();

    canvas.setDrawWidth(3);
    canvas.clear();
    ui.Shape1->setVisible(false);
    SetBold(ui.Command4, false);
    for (QRadioButton *o : ui.Option1)
        o->setEnabled(false);
    for (QRadioButton *o : ui.Option2)
        o->setEnabled(false);
    for (QCheckBox *c : ui.Check1)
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

    for (int i = 0; i <= 3; ++i) {
        ui.Line1[i]->setVisible(true);
        ui.Line1[i]->setStart(s.QuadX[i], s.QuadY[i]);
        ui.Line1[i]->setEnd(s.QuadX[i + 1], s.QuadY[i + 1]);
        const QPointF at = QuadLetterPlace(s.QuadX[i], s.QuadY[i]);
        ui.Label2[i]->setVisible(true);
        ui.Label2[i]->setLeft(float(at.x()));
        ui.Label2[i]->setTop(float(at.y()));
    }
    for (int i = 0; i <= 2; ++i) {
        ui.Line5[i]->setVisible(true);
        ui.Line5[i]->setStart(s.TriX[i], s.TriY[i]);
        ui.Line5[i]->setEnd(s.TriX[i + 1], s.TriY[i + 1]);
        const QPointF at = TriLetterPlace(s.TriX[i], s.TriY[i]);
        ui.Label8[i]->setVisible(true);
        ui.Label8[i]->setLeft(float(at.x()));
        ui.Label8[i]->setTop(float(at.y()));
    }
    for (int i = 0; i <= 6; ++i)
        ParkSlot(ui, i);
    SetBold(ui.Command7, false);
    SetBold(ui.Command8, false);
}
