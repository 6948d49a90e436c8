#pragma once

struct Lesson;

// The window's Load event: caption, grid lines, start state, start figure, default colours,
// then the scene rebuild. Runs once, before the window is first shown.
void Form_Load(Lesson &L);

// The start values of the state, the start figure and the default colour buttons, as start-up
// and the reset both set them before the scene rebuild.
void SetStartValues(Lesson &L);
