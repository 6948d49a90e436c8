#pragma once

#include "core/base/geometry.h"

#include <vector>

// Changed areas as few boxes: two boxes become the box around both where that covers at most
// `waste` pixels that neither holds, as long as any pair can still be joined. Every pixel of
// the boxes given stays covered. A face that pays for each box (a copy, a clip) wants fewer,
// at the price of a few pixels more.
std::vector<Rect> JoinNearBoxes(const std::vector<Rect> &boxes, long long waste);
