#pragma once

#include "core/base/geometry.h"

// Cuts a segment to a rectangle (Liang-Barsky); false when nothing of it is inside. Far-off end
// points are cut before anything strokes or rasterises them.
bool ClipLine(LineF &line, const RectF &r);
