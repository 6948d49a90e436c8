#pragma once

#include "core/tools/lessonkey.h"

struct Lesson;

// The keyboard's pointer for the memo pen and the straight-line tool. While either is on, a
// crosshair on the focused canvas stands for the pointer: the arrows move it by 1 pixel (10
// with Shift), Space or Return is the left button going down there and, the next time, coming
// up, with the arrows between them as the pointer's moves, all through the pointer's own
// dispatch; so a line or a stroke from the keys is the one the same gesture of the pointer
// draws. Escape gives up a line being drawn and ends a stroke.
// Returns false for a key it leaves to the corners' keys.
bool KeyPointerKey(Lesson &L, LessonKey key, int modifiers);

// The crosshair follows the tools: shown (on the focused canvas) while the pen or the line
// tool is on or a gesture of the keys is held, at the keyboard's place.
void ShowKeyPointer(Lesson &L);

// The keyboard left the canvas: a line it was drawing is given up, a stroke ends.
void KeyPointerFocusLeft(Lesson &L);

// The pointer's events on the canvas pass here on their way to the dispatch: a press takes
// over a gesture the keys began, and while the keys hold one the pointer's moves (no button
// is held then) neither write nor pull the line to wherever the pointer rests.
void PointerDown(Lesson &L, int button, float x, float y);
void PointerMove(Lesson &L, int button, float x, float y);
