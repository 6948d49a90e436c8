#include "core/measure/sidedirection.h"

#include <cmath>

std::optional<double> SideDirection(double xFrom, double yFrom, double xTo, double yTo)
{
    if (xFrom == xTo) {
        if (yFrom > yTo)
            return 90.0;
        if (yFrom < yTo)
            return 270.0;
        return std::nullopt;
    }
    const double a = std::atan(-(yTo - yFrom) / (xTo - xFrom)) * 180 / LessonPi;
    if (xFrom > xTo)
        return a + 180;
    if (yFrom == yTo)
        return 0.0;
    return yFrom > yTo ? a : a + 360;
}

int RoundedTurn(double d)
{
    return static_cast<int>(std::floor(d >= 0 ? d + 0.5 : d + 360.5));
}
