#include "core/commands/lessoncore.h"

#include "core/commands/commands.h"
#include "core/commands/readoutpanel.h"
#include "core/commands/startup.h"
#include "core/controls/control.h"
#include "core/controls/controltable.h"
#include "core/controls/layout.h"
#include "core/tools/auxlines.h"
#include "core/tools/keyboarddrag.h"
#include "core/tools/keypointer.h"
#include "core/tools/linetool.h"
#include "core/tools/memopen.h"
#include "core/tools/mousedispatch.h"

LessonCore::LessonCore(LessonHost *host, PrintHost *print)
    : m_readouts(m_ui.Label5), m_lesson {m_state, m_ui, m_readouts, host, print}
{
    BuildControls(m_ui);
    connectHandlers();
}

void LessonCore::connectHandlers()
{
    Lesson &L = m_lesson;
    const auto onClick = [&L](Control *c, void (*handler)(Lesson &)) {
        c->setHandler([&L, handler] { handler(L); });
    };
    onClick(m_ui.Command1, Command1_Click);
    onClick(m_ui.Command2, Command2_Click);
    onClick(m_ui.Command3, Command3_Click);
    onClick(m_ui.Command4, Command4_Click);
    onClick(m_ui.Command5, Command5_Click);
    onClick(m_ui.Command6, Command6_Click);
    onClick(m_ui.Command7, Command7_Click);
    onClick(m_ui.Command8, Command8_Click);

    // A change of value, by the pupil or from code, runs the handler (the change rule is the
    // control's); option handlers run for the newly chosen button.
    const auto onIndexed = [&L](auto &array, void (*handler)(Lesson &, int)) {
        for (int i = 0; i < int(array.size()); ++i)
            array[i]->setHandler([&L, handler, i] { handler(L, i); });
    };
    onIndexed(m_ui.Option1, Option1_Click);
    onIndexed(m_ui.Option2, Option2_Click);
    onIndexed(m_ui.Check1, Check1_Click);
    onIndexed(m_ui.Check2, Check2_Click);
    onClick(m_ui.Check4, Check4_Click);
    // Check3 (nonClear) has no handler: the drag reads its value.
}

void LessonCore::start()
{
    Form_Load(m_lesson);
}

void LessonCore::setObserver(ControlObserver *observer)
{
    for (Control *c : m_ui.all)
        c->setObserver(observer);
}

void LessonCore::pointerDown(int button, float x, float y)
{
    PointerDown(m_lesson, button, x, y);
}

void LessonCore::pointerMove(int button, float x, float y)
{
    PointerMove(m_lesson, button, x, y);
}

void LessonCore::pointerUp(int button, float x, float y)
{
    gamen_MouseUp(m_lesson, button, x, y);
}

bool LessonCore::click(const std::string &name, int index)
{
    Control *c = FindControl(m_ui, name.c_str(), index);
    if (!c)
        return false;
    c->click();
    return true;
}

bool LessonCore::key(LessonKey key, int modifiers)
{
    return gamen_KeyDown(m_lesson, key, modifiers);
}

void LessonCore::focusLeft()
{
    gamen_FocusLeft(m_lesson);
}

const std::vector<const char *> &LessonCore::tabOrder()
{
    return TabOrder();
}
