#pragma once

struct FormState;
class Readouts;
class CanvasImage;

// Marks every angle of both figures with a coloured fan and paints the body between them grey.
// Reads the directions and readouts the two measurements have just written; leaves the draw
// width as it found it and the fill style transparent. It does not clear the canvas.
void DrawAngleMarks(FormState &s, const Readouts &readouts, CanvasImage &canvas);

// The pieces of the pass, for tests: a fan's radius for its readout value, the middle
// direction of a fan, and a seed point d pixels from a vertex along a direction.
float FanRadius(double readoutValue);
double FanMidDirection(double dirNext, double dirPrev);
void FanSeed(double x, double y, double distance, double direction, int &seedX, int &seedY);
