#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

struct Controls;
struct Widgets;
class QWidget;

// The whole layout, every control with its font and the canvas, scaled uniformly to the
// window and centred in it; the margin shows the window colour. Scale 1 is the layout as
// drawn. The lesson's own arithmetic never sees the scale: the canvas maps pointer positions
// back into layout pixels.
struct LayoutScale
{
    double scale = 1;
    QPoint offset; // where the layout's origin lies in the window

    // A rectangle of the layout in window pixels. Edges are rounded, not sizes, so controls
    // that touch in the layout still touch and never overlap.
    QRect map(const QRect &layoutRect) const;
    bool operator==(const LayoutScale &o) const { return scale == o.scale && offset == o.offset; }
};

// The smallest scales the lesson opens at: in the program's pixels, where controls are placed
// on whole pixels and would run together below it, and on the screen, where text would be too
// small to read.
constexpr double SmallestLayoutScale = 1.0 / 8;
constexpr double SmallestScreenScale = 1.0 / 4;

// The largest scale at which the layout fits a window of this size.
LayoutScale ScaleToFit(const QSize &window);

// The size a window opens at on a screen with this much room (its frame included): the
// layout's own size where it fits, else the largest smaller scale that fits.
QSize StartSize(const QSize &available, const QSize &frame);

// Places every control from the layout tables at the given scale and scales its font.
void ApplyLayoutScale(Widgets &widgets, const Controls &ui, const LayoutScale &layout);

// Gives a top-level window its start size on its screen, and a minimum size no larger. Where
// the screen leaves no room for a readable window (see ScreenRoomProblem), changes nothing and
// says why.
QString FitToScreen(QWidget &window);
