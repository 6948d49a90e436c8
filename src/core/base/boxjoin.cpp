#include "core/base/boxjoin.h"

namespace {

long long area(const Rect &r)
{
    return (long long)(r.width()) * r.height();
}

} // namespace

std::vector<Rect> JoinNearBoxes(const std::vector<Rect> &boxes, long long waste)
{
    std::vector<Rect> joined;
    joined.reserve(boxes.size());
    for (const Rect &given : boxes) {
        if (given.isEmpty())
            continue;
        Rect box = given;
        // A join can make the box reach others; keep joining until none is close enough.
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < joined.size(); ++i) {
                const Rect both = box | joined[i];
                if (area(both) > area(box) + area(joined[i]) + waste)
                    continue;
                box = both;
                joined[i] = joined.back();
                joined.pop_back();
                again = true;
                break;
            }
        }
        joined.push_back(box);
    }
    return joined;
}
