#include "core/tools/keypointer.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/controls/layout.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/tools/keyboarddrag.h"
#include "core/tools/linetool.h"
#include "core/tools/mousedispatch.h"
#include "core/scene/overlay.h"

#include <algorithm>

namespace {

constexpr float CrossReach = 8; // pixels from the centre to the end of each bar

bool toolOn(const FormState &s)
{
    return s.MemoMode == 1 || s.LineMode == 1;
}

// A gesture of the pointer is held: the keys leave it alone.
bool pointerBusy(const FormState &s)
{
    return s.KeyGesture == 0
        && (s.PenDown == 1 || s.LineDragging == 1 || s.QuadPick + s.TriPick != 0);
}

void place(OverlayLine *l, float x1, float y1, float x2, float y2, bool visible)
{
    // Unchanged, it asks for no repaint.
    if (l->isVisible() != visible)
        l->setVisible(visible);
    if (l->X1() != x1 || l->Y1() != y1)
        l->setStart(x1, y1);
    if (l->X2() != x2 || l->Y2() != y2)
        l->setEnd(x2, y2);
}

// The eraser cursor is centred on the pointer, as the dispatch's first step does for a move.
void cursorTo(Lesson &L, float x, float y)
{
    OverlayShape *cursor = L.ui.Shape1;
    cursor->setPlace(x - cursor->width() / 2, y - cursor->height() / 2);
}

void endGesture(Lesson &L)
{
    FormState &s = L.st;
    gamen_MouseUp(L, 1, s.KeyX, s.KeyY);
    s.KeyGesture = 0;
}

void giveUpLine(Lesson &L)
{
    FormState &s = L.st;
    s.LineDragging = 0;
    AbandonLine(L);
    s.KeyGesture = 0;
}

void moveBy(Lesson &L, float dx, float dy)
{
    FormState &s = L.st;
    // Kept on the canvas: a pointer resting beyond its edge gets no moves either.
    const float x = std::clamp(s.KeyX + dx, 0.0f, float(CanvasPlace.width() - 1));
    const float y = std::clamp(s.KeyY + dy, 0.0f, float(CanvasPlace.height() - 1));
    if (x == s.KeyX && y == s.KeyY)
        return;
    s.KeyX = x;
    s.KeyY = y;
    if (s.KeyGesture == 1)
        gamen_MouseMove(L, 1, x, y); // the held button's move: ink, or the line's end
    else
        cursorTo(L, x, y); // a move with no button held touches only the cursor
}

} // namespace

bool KeyPointerKey(Lesson &L, LessonKey key, int modifiers)
{
    FormState &s = L.st;
    if (!toolOn(s) && s.KeyGesture == 0)
        return false;
    if (modifiers & (ControlKey | AltKey | MetaKey))
        return false;
    const float step = modifiers & ShiftKey ? 10.0f : 1.0f;
    switch (key) {
    case LessonKey::Left:
    case LessonKey::Right:
    case LessonKey::Up:
    case LessonKey::Down:
        if (!pointerBusy(s)) {
            const ArrowMove move = ArrowStep(key, step);
            moveBy(L, move.dx, move.dy);
        }
        break;
    case LessonKey::Space:
    case LessonKey::Return:
    case LessonKey::Enter:
        if (s.KeyGesture == 1) {
            endGesture(L);
        } else if (!pointerBusy(s)) {
            gamen_MouseDown(L, 1, s.KeyX, s.KeyY);
            s.KeyGesture = s.PenDown == 1 || s.LineDragging == 1 ? 1 : 0;
        }
        break;
    case LessonKey::Escape:
        if (s.KeyGesture == 0)
            return false; // the corners' and the window's
        if (s.LineDragging == 1)
            giveUpLine(L);
        else
            endGesture(L);
        break;
    default:
        return false;
    }
    ShowKeyPointer(L);
    return true;
}

void ShowKeyPointer(Lesson &L)
{
    const FormState &s = L.st;
    const bool shown = toolOn(s) || s.KeyGesture == 1;
    const float x = s.KeyX, y = s.KeyY, r = CrossReach;
    for (const auto *bars : {&L.ui.KeyCrossBand, &L.ui.KeyCrossBar}) {
        place((*bars)[0], x - r, y, x + r, y, shown);
        place((*bars)[1], x, y - r, x, y + r, shown);
    }
}

void KeyPointerFocusLeft(Lesson &L)
{
    FormState &s = L.st;
    if (s.KeyGesture == 1) {
        if (s.LineDragging == 1)
            giveUpLine(L);
        else
            endGesture(L);
    }
    ShowKeyPointer(L);
}

void PointerDown(Lesson &L, int button, float x, float y)
{
    L.st.KeyGesture = 0; // the pointer has the gesture from here on
    gamen_MouseDown(L, button, x, y);
}

void PointerMove(Lesson &L, int button, float x, float y)
{
    if (L.st.KeyGesture == 1)
        return;
    gamen_MouseMove(L, button, x, y);
}
