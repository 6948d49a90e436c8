#pragma once

// The keys the canvas answers, as every face names them to the lesson; a face maps its own
// key codes onto these and passes any other key as Other.
enum class LessonKey {
    Other,
    A,
    B,
    C,
    D,
    P,
    Q,
    R,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Backtab,
    Home,
    End,
    Escape,
    Delete,
    Space,
    Return,
    Enter,
};

// The modifier keys held with a key, as plain flags.
enum KeyModifier { NoModifier = 0, ShiftKey = 1, ControlKey = 2, AltKey = 4, MetaKey = 8 };
