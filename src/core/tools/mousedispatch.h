#pragma once

struct Lesson;

// The three mouse events of the canvas. Button: 1 left, 2 right, 4 middle (for a move, the
// held buttons added up). Coordinates are canvas pixels, used as they come, never clamped.
void gamen_MouseDown(Lesson &L, int button, float x, float y);
void gamen_MouseMove(Lesson &L, int button, float x, float y);
void gamen_MouseUp(Lesson &L, int button, float x, float y);

// After a release: the picks are cleared, and a pen or line gesture whose tool is no longer on
// is ended, so no gesture outlives the press that started it.
void EndStaleGestures(Lesson &L);
