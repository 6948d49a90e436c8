#include "core/tools/pick.h"

#include <cmath>

int PickVertex(const float *xs, const float *ys, int count, float x, float y)
{
    constexpr float Reach = 30;
    int pick = 0;
    for (int i = 0; i < count; ++i) {
        const float dx = x - xs[i];
        const float dy = y - ys[i];
        if (std::fabs(dx) <= Reach && std::fabs(dy) <= Reach)
            pick = i + 1;
    }
    return pick;
}
