#pragma once

#include <QPointF>
#include <QString>

// The corners of the figures as the canvas tells them to a screen reader and marks the one
// chosen from the keyboard. The canvas knows nothing of the figures; the window supplies them
// (TellCorners), and their words are the core's (core/speech).
struct CanvasCorner
{
    QString name; // "頂点Ａ"
    QPointF position; // canvas pixels
    QString valueText; // "95度"; empty while the angle's readout is hidden
    int value = 0; // the same angle as a number, while shown

    bool operator==(const CanvasCorner &o) const
    {
        return name == o.name && position == o.position && valueText == o.valueText;
    }
    bool operator!=(const CanvasCorner &o) const { return !(*this == o); }
};

class CanvasCorners
{
public:
    virtual ~CanvasCorners() = default;
    virtual int count() const = 0;
    virtual CanvasCorner corner(int i) const = 0;
    virtual int selected() const = 0; // -1: none
    // What the picture holds besides the figures, in a few words: the tool that is on, the
    // lines, the grid, the ink.
    virtual QString summary() const = 0;
};
