#pragma once

struct Lesson;

// The window's Load event: caption, grid lines, start state, start figure, default colours,
// then the scene rebuild. Runs once, before the window is first shown.
void Form_Load(Lesson &L);
