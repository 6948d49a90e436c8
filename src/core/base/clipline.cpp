#include "core/base/clipline.h"

#include <algorithm>

bool ClipLine(LineF &line, const RectF &r)
{
    double t0 = 0, t1 = 1;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4]
        = {line.x1 - r.left(), r.right() - line.x1, line.y1 - r.top(), r.bottom() - line.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double x = line.x1, y = line.y1;
    line = {x + dx * t0, y + dy * t0, x + dx * t1, y + dy * t1};
    return true;
}
