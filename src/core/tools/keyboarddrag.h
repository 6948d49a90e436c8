#pragma once

#include "core/tools/lessonkey.h"

struct Lesson;

// A key on the focused canvas. With the pen or the line tool on, the arrows, Space, Return
// and Escape during a gesture are the keyboard's pointer (tools/keypointer.h). Letters A B C D P Q
// R choose a corner, Tab and Backtab walk through them, arrows move the chosen one by 1 pixel (10
// with Shift) as one drag step of the pointer, Escape drops the choice, Delete wipes the canvas as
// the right button does. Returns false for a key it leaves to others: Escape or an arrow with
// nothing chosen, Tab past the last corner, Backtab before the first. Home and End choose the
// first and the last corner (End is also how the canvas hands on being entered by Backtab).
bool gamen_KeyDown(Lesson &L, LessonKey key, int modifiers);

// The keyboard left the canvas for another control: no corner stays chosen.
void gamen_FocusLeft(Lesson &L);

// One keyboard step of the chosen corner, through the pointer's own dispatch: as if the
// pointer had been pressed on the corner and moved by (dx, dy). Nothing moves while a
// pointer gesture is held or the pen or the line tool is on, as for the pointer.
void KeyboardStep(Lesson &L, float dx, float dy);

// The displacement an arrow key stands for, step pixels along its direction; (0, 0) for any
// other key.
struct ArrowMove
{
    int dx = 0, dy = 0;
};
ArrowMove ArrowStep(LessonKey key, int step);
