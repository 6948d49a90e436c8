#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Whether the scale factor the environment gives the toolkit (QT_SCALE_FACTOR) and the room
// it leaves on the screen allow a window that shows the lesson. Each answer is empty when it
// does, or one line saying why not, in Japanese and English, for standard error.

// A factor the toolkit would take but cannot draw at: zero, negative, not a number, infinite,
// or so far from 1 that the screen in the program's pixels overflows the toolkit's sizes (below)
// or has no room for any window (above; a screen of 7680 pixels is 120 of them at 64). Unset,
// empty and text that is no number the toolkit ignores itself (scale 1). Ask before the
// application object is made: the toolkit divides by the factor at once.
constexpr double SmallestScaleFactor = 0.1;
constexpr double LargestScaleFactor = 64;
QString ScaleFactorProblem(const QByteArray &setting);

// Available: the screen's available area in the program's pixels; frame: what the window's
// frame takes of it; ratio: screen pixels per program pixel. The lesson needs its layout at one
// eighth at least in the program's pixels (so its controls stay apart) and at a quarter at least on
// the screen (so it can be read).
QString ScreenRoomProblem(const QSize &available, const QSize &frame, double ratio);
