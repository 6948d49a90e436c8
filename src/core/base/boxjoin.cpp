#include "core/base/boxjoin.h"

std::vector<Rect> JoinNearBoxes(const std::vector<Rect> &boxes, long long waste)
{
    std::vector<Rect> joined;
    joined.reserve(boxes.size());
    for (const Rect &given : boxes) {
        if (given.isEmpty())
            continue;
        Rect box = given;
        // One look along the boxes so far: a join can make the box reach one already passed,
        // which is left as it is (looking again costs more than the few pixels it saves).
        for (std::size_t i = 0; i < joined.size();) {
            Rect both;
            if (!JoinsNear(box, joined[i], waste, both)) {
                ++i;
                continue;
            }
            box = both;
            joined[i] = joined.back();
            joined.pop_back();
        }
        joined.push_back(box);
    }
    return joined;
}
