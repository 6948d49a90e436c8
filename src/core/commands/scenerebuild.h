#pragma once

struct Lesson;

// Brings the window into its start state for the present figure: canvas cleared, every tool
// off, both figures measured and marked, sides and letters laid over the figure.
void RebuildScene(Lesson &L);
