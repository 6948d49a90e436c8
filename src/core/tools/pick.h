#pragma once

// The corner a press picks: 1-based, 0 for none. A corner is within reach when the press lies
// in the closed square 30 pixels to each side of it; of several, the highest index wins.
int PickVertex(const float *xs, const float *ys, int count, float x, float y);
