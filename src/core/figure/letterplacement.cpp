#include "core/figure/letterplacement.h"

namespace {

float band(float v, float low, float high, float below, float inside, float above)
{
    if (v < low)
        return v + below;
    if (v > high)
        return v + above;
    return v + inside;
}

} // namespace

PointF QuadLetterPlace(float x, float y)
{
    return {band(x, 400, 450, -40, -20, 0), band(y, 300, 350, -30, -10, 10)};
}

PointF TriLetterPlace(float x, float y)
{
    return {band(x, 400, 450, 30, -10, -50), band(y, 200, 350, 60, 20, -30)};
}
