#include "core/tools/keyboarddrag.h"

#include "desktop/canvas/canvas.h"
#include "core/scene/overlay.h"
#include "core/figure/formstate.h"
#include "core/tools/keypointer.h"
#include "core/tools/mousedispatch.h"
#include "core/controls/controls.h"
#include "core/lesson/lesson.h"

namespace {

int cornerCount(const FormState &s)
{
    return s.QuadCount + s.TriCount;
}

// The corner a letter names, 1-based as KeyPick; 0 for any other key.
int cornerOfKey(int key)
{
    switch (key) {
    case Qt::Key_A:
        return 1;
    case Qt::Key_B:
        return 2;
    case Qt::Key_C:
        return 3;
    case Qt::Key_D:
        return 4;
    case Qt::Key_P:
        return 5;
    case Qt::Key_Q:
        return 6;
    case Qt::Key_R:
        return 7;
    default:
        return 0;
    }
}

void choose(Lesson &L, int corner)
{
    L.st.KeyPick = corner;
    L.ui.gamen->syncCorners(); // the mark and the screen reader follow at once
}

} // namespace

bool gamen_KeyDown(Lesson &L, int key, Qt::KeyboardModifiers modifiers)
{
    FormState &s = L.st;
    // With the pen or the line tool on, the arrows, Space and Return are the pointer's.
    if (KeyPointerKey(L, key, modifiers))
        return true;
    const Qt::KeyboardModifiers chords
        = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (const int corner = cornerOfKey(key); corner != 0 && !chords) {
        if (corner <= cornerCount(s))
            choose(L, corner);
        return true;
    }
    const float step = modifiers & Qt::ShiftModifier ? 10.0f : 1.0f;
    switch (key) {
    case Qt::Key_Tab:
        if (s.KeyPick < cornerCount(s)) {
            choose(L, s.KeyPick + 1);
            return true;
        }
        choose(L, 0); // past R: on to the next control
        return false;
    case Qt::Key_Backtab:
        if (s.KeyPick > 1) {
            choose(L, s.KeyPick - 1);
            return true;
        }
        choose(L, 0);
        return false;
    case Qt::Key_Home:
        choose(L, 1);
        return true;
    case Qt::Key_End:
        choose(L, cornerCount(s));
        return true;
    case Qt::Key_Escape:
        if (s.KeyPick == 0)
            return false; // the window's: it leaves full screen
        choose(L, 0);
        return true;
    case Qt::Key_Delete:
        gamen_MouseDown(L, 2, s.LastX, s.LastY);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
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
    L.ui.gamen->syncCorners();
}

ArrowMove ArrowStep(int key, int step)
{
    switch (key) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}
