#pragma once

#include <string>

struct FormState;

// What the canvas holds besides the figures, in a few words, as a screen reader hears it
// before the canvas's own description: the tool that is on, an auxiliary set, how many
// straight lines are drawn, the grid and the ink. linesShown: line slots in use; ink: the
// memo pen has left something on the drawing.
std::string PictureSummary(const FormState &s, int linesShown, bool ink);
