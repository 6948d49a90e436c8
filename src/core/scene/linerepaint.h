#pragma once

#include "core/base/geometry.h"

#include <functional>

// What decides which pixels an overlay line covers: its ends, its width, whether it shows.
struct LinePlace
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
    bool visible = true;
    friend bool operator==(const LinePlace &a, const LinePlace &b)
    {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.width == b.width
            && a.visible == b.visible;
    }
    friend bool operator!=(const LinePlace &a, const LinePlace &b) { return !(a == b); }
};

// The box around what a line at this place can cover, with room for its width and round ends
// (empty when hidden).
RectF LineBounds(const LinePlace &place);

// The segment a painter is given for a line at this place, seen through `view` (where overlays
// can be seen, canvas pixels); false when none of it can be seen. A painter rasterises a line
// with an end far off with coordinates it has cut down itself, some pixels away from the exact
// line, so such a line is cut to the view first: what shows is then the exact line.
bool DrawnLine(const LinePlace &place, const RectF &view, LineF &line);

// Whether what is drawn of a line at this place comes into the area (canvas pixels).
bool LineReaches(const LinePlace &place, const RectF &view, const RectF &area);

// What to repaint for a line that went from one place to another (restyled: its colour changed,
// so even the same place is painted anew): repaint(old box, new box) for each pair. A moved line
// repaints a chain of small boxes along its old and new place, not the box around both: a side
// pivoting on one end changes a thin wedge of pixels. Nothing is reported when the painter would
// get the same line as before.
void ForEachLineRepaint(
    const LinePlace &before, const LinePlace &after, bool restyled, const RectF &view,
    const std::function<void(const RectF &before, const RectF &after)> &repaint);
