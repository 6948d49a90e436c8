#include "core/tools/keyboarddrag.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/tools/keypointer.h"
#include "core/tools/mousedispatch.h"
#include "core/scene/overlay.h"

namespace {

int cornerCount(const FormState &s)
{
    return s.QuadCount + s.TriCount;
}

// The corner a letter names, 1-based as KeyPick; 0 for any other key.
int cornerOfKey(LessonKey key)
{
    switch (key) {
    case LessonKey::A:
        return 1;
    case LessonKey::B:
        return 2;
    case LessonKey::C:
        return 3;
    case LessonKey::D:
        return 4;
    case LessonKey::P:
        return 5;
    case LessonKey::Q:
        return 6;
    case LessonKey::R:
        return 7;
    default:
        return 0;
    }
}

void choose(Lesson &L, int corner)
{
    L.st.KeyPick = corner; // the face shows the mark and tells the screen reader after the key
}

} // namespace

bool gamen_KeyDown(Lesson &L, LessonKey key, int modifiers)
{
    FormState &s = L.st;
    // With the pen or the line tool on, the arrows, Space and Return are the pointer's.
    if (KeyPointerKey(L, key, modifiers))
        return true;
    const int chords = modifiers & (ControlKey | AltKey | MetaKey);
    if (const int corner = cornerOfKey(key); corner != 0 && !chords) {
        if (corner <= cornerCount(s))
            choose(L, corner);
        return true;
    }
    const float step = modifiers & ShiftKey ? 10.0f : 1.0f;
    switch (key) {
    case LessonKey::Tab:
        if (s.KeyPick < cornerCount(s)) {
            choose(L, s.KeyPick + 1);
            return true;
        }
        choose(L, 0); // past R: on to the next control
        return false;
    case LessonKey::Backtab:
        if (s.KeyPick > 1) {
            choose(L, s.KeyPick - 1);
            return true;
        }
        choose(L, 0);
        return false;
    case LessonKey::Home:
        choose(L, 1);
        return true;
    case LessonKey::End:
        choose(L, cornerCount(s));
        return true;
    case LessonKey::Escape:
        if (s.KeyPick == 0)
            return false; // the window's: it leaves full screen
        choose(L, 0);
        return true;
    case LessonKey::Delete:
        gamen_MouseDown(L, 2, s.LastX, s.LastY);
        return true;
    case LessonKey::Left:
    case LessonKey::Right:
    case LessonKey::Up:
    case LessonKey::Down:
        if (s.KeyPick == 0)
            return false;
        {
            const ArrowMove move = ArrowStep(key, step);
            KeyboardStep(L, move.dx, move.dy);
            return true;
        }
    default:
        return false;
    }
}

void gamen_FocusLeft(Lesson &L)
{
    L.st.KeyPick = 0;
    KeyPointerFocusLeft(L);
}

void KeyboardStep(Lesson &L, float dx, float dy)
{
    FormState &s = L.st;
    if (s.KeyPick < 1 || s.KeyPick > cornerCount(s))
        return;
    // A held pointer gesture owns the picks and the last position; the pen and the line
    // tool never drag.
    if (s.QuadPick + s.TriPick != 0 || s.PenDown == 1 || s.LineDragging == 1 || s.MemoMode == 1
        || s.LineMode == 1)
        return;
    const bool quad = s.KeyPick <= s.QuadCount;
    const int p = quad ? s.KeyPick - 1 : s.KeyPick - 1 - s.QuadCount;
    const float x = quad ? s.QuadX[p] : s.TriX[p];
    const float y = quad ? s.QuadY[p] : s.TriY[p];

    // The press on the corner, without the pointer's pick: the key names the corner, so no
    // neighbour within reach takes it over.
    s.QuadPick = quad ? p + 1 : 0;
    s.TriPick = quad ? 0 : static_cast<short>(p + 1);
    s.LastX = x;
    s.LastY = y;
    // The eraser cursor follows the pointer, not the keys.
    OverlayShape *cursor = L.ui.Shape1;
    const float cursorLeft = cursor->left(), cursorTop = cursor->top();
    gamen_MouseMove(L, 1, x + dx, y + dy);
    gamen_MouseUp(L, 1, x + dx, y + dy);
    cursor->setPlace(cursorLeft, cursorTop);
}

ArrowMove ArrowStep(LessonKey key, int step)
{
    switch (key) {
    case LessonKey::Left:
        return {-step, 0};
    case LessonKey::Right:
        return {step, 0};
    case LessonKey::Up:
        return {0, -step};
    case LessonKey::Down:
        return {0, step};
    default:
        return {};
    }
}
