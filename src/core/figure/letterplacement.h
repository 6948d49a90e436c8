#pragma once

#include "core/base/geometry.h"

// Where a vertex letter goes (left and top edge) for a vertex at (x, y). The quadrilateral's
// letters move outwards, away from the bands 400..450 and 300..350; the triangle's inwards,
// towards 400..450 and 200..350. Band edges belong to the band.
PointF QuadLetterPlace(float x, float y);
PointF TriLetterPlace(float x, float y);
