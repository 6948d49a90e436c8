#pragma once

#include <optional>

// Degrees and radians are converted with 3.14 throughout the lesson, not the full value of pi:
// the readouts pupils have seen for years come from this constant.
constexpr double LessonPi = 3.14;

// Direction from one point towards another, in degrees counted counter-clockwise as seen on
// screen (0 right, 90 up, 180 left, 270 down), in [0, 360). Canvas y grows downwards.
// No value when the points coincide: callers keep the direction they stored before.
std::optional<double> SideDirection(double xFrom, double yFrom, double xTo, double yTo);

// The counter-clockwise turn d (strictly between -360 and 360) brought into 0..360 and rounded
// to a whole degree, halves up.
int RoundedTurn(double d);
