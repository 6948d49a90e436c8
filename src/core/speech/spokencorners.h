#pragma once

#include "core/base/geometry.h"

#include <string>

struct FormState;

// A corner of the figures as a screen reader is told it.
struct SpokenCorner
{
    std::string name; // "頂点Ａ"
    PointF position; // canvas pixels
    std::string valueText; // "95度"; empty while the angle's readout row is hidden
    int value = 0; // the same angle as a number, while shown

    // The value follows its text; what is told is the name, the place and the text.
    friend bool operator==(const SpokenCorner &a, const SpokenCorner &b)
    {
        return a.name == b.name && a.position == b.position && a.valueText == b.valueText;
    }
    friend bool operator!=(const SpokenCorner &a, const SpokenCorner &b) { return !(a == b); }
};

// How many corners the figures have: A..D, then P..R.
int LessonCornerCount(const FormState &s);

// Corner i (0..3 the quadrilateral's, then the triangle's) at its vertex. shownReadout is the
// text its readout row shows (" 95"), or null while the row is hidden: a sighted pupil sees
// the angle only while the row is shown, and so it is told only then. Out of range: an empty
// corner.
SpokenCorner LessonCorner(const FormState &s, int i, const std::string *shownReadout);

// The name a screen reader speaks: the corner with its angle, "頂点Ａ 95度", or the corner
// alone while the angle is hidden.
std::string CornerSpokenName(const SpokenCorner &c);

// The corner's place on the canvas in whole pixels, "x 120、y 85": its description.
std::string CornerPlaceText(const SpokenCorner &c);
