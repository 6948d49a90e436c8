#pragma once

#include "core/base/geometry.h"

#include <vector>

// Changed areas as few boxes: each box given joins, in one look along those kept so far, every
// one where the box around both covers at most `waste` pixels that neither holds. Every pixel
// of the boxes given stays covered. A face that pays for each box (a copy, a clip) wants fewer,
// at the price of a few pixels more.
std::vector<Rect> JoinNearBoxes(const std::vector<Rect> &boxes, long long waste);
