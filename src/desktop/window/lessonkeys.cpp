#include "desktop/window/lessonkeys.h"

LessonKey LessonKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_A:
        return LessonKey::A;
    case Qt::Key_B:
        return LessonKey::B;
    case Qt::Key_C:
        return LessonKey::C;
    case Qt::Key_D:
        return LessonKey::D;
    case Qt::Key_P:
        return LessonKey::P;
    case Qt::Key_Q:
        return LessonKey::Q;
    case Qt::Key_R:
        return LessonKey::R;
    case Qt::Key_Left:
        return LessonKey::Left;
    case Qt::Key_Right:
        return LessonKey::Right;
    case Qt::Key_Up:
        return LessonKey::Up;
    case Qt::Key_Down:
        return LessonKey::Down;
    case Qt::Key_Tab:
        return LessonKey::Tab;
    case Qt::Key_Backtab:
        return LessonKey::Backtab;
    case Qt::Key_Home:
        return LessonKey::Home;
    case Qt::Key_End:
        return LessonKey::End;
    case Qt::Key_Escape:
        return LessonKey::Escape;
    case Qt::Key_Delete:
        return LessonKey::Delete;
    case Qt::Key_Space:
        return LessonKey::Space;
    case Qt::Key_Return:
        return LessonKey::Return;
    case Qt::Key_Enter:
        return LessonKey::Enter;
    default:
        return LessonKey::Other;
    }
}

int LessonModifiersOf(Qt::KeyboardModifiers modifiers)
{
    int flags = NoModifier;
    if (modifiers & Qt::ShiftModifier)
        flags |= ShiftKey;
    if (modifiers & Qt::ControlModifier)
        flags |= ControlKey;
    if (modifiers & Qt::AltModifier)
        flags |= AltKey;
    if (modifiers & Qt::MetaModifier)
        flags |= MetaKey;
    return flags;
}
