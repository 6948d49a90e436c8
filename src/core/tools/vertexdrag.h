#pragma once

struct Lesson;

// A left press with no pen or line tool on: picks the corners within reach of both figures.
void PickCorners(Lesson &L, float x, float y);
// One pointer step of a drag: the picked corner moves by the pointer's displacement, and its
// sides, its letter, the readouts, the fans and an active auxiliary set follow.
void DragStep(Lesson &L, float x, float y);
