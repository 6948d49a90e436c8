#include "desktop/accessibility/lessoncorners.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/speech/picturesummary.h"
#include "core/speech/spokencorners.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/canvas/canvas.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <string>

// What is read of the controls is gathered here, so the rest is the core's: the shown readout
// rows and the ticked line boxes.

int LessonCorners::count() const
{
    return LessonCornerCount(m_lesson.st);
}

CanvasCorner LessonCorners::corner(int i) const
{
    std::string shown;
    bool rowShown = false;
    if (i >= 0 && i < count() && i < int(m_lesson.ui.Label5.size())) {
        const Control *readout = m_lesson.ui.Label5[i];
        rowShown = !readout->isHidden();
        if (rowShown)
            shown = readout->caption();
    }
    const SpokenCorner c = LessonCorner(m_lesson.st, i, rowShown ? &shown : nullptr);
    CanvasCorner out;
    out.name = toQt(c.name);
    out.position = toQt(c.position);
    out.valueText = toQt(c.valueText);
    out.value = c.value;
    return out;
}

int LessonCorners::selected() const
{
    return m_lesson.st.KeyPick - 1;
}

QString LessonCorners::summary() const
{
    const Controls &ui = m_lesson.ui;
    const auto lines = std::count_if(ui.Check1.begin(), ui.Check1.end(),
                                     [](const Control *b) { return b->isChecked(); });
    return toQt(PictureSummary(m_lesson.st, int(lines), ui.gamen->drawing().hasInk()));
}
