#pragma once

#include "core/scene/clipline.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class Canvas;

// Light objects floating above the canvas drawing, placed in canvas pixels. Clearing and
// filling the canvas neither see nor change them; a property change shows at once.

// What every overlay shares: a change repaints where the object was and where it is now.
class OverlayObject
{
public:
    virtual ~OverlayObject() = default;
    bool isVisible() const { return m_visible; }
    void setVisible(bool v)
    {
        change([&] { m_visible = v; });
    }
    // Painted only while the canvas has the focus, as the keyboard's own marks are; the
    // canvas repaints all of itself when the focus comes or goes.
    bool onlyWithFocus() const { return m_onlyWithFocus; }
    void setOnlyWithFocus(bool on)
    {
        change([&] { m_onlyWithFocus = on; });
    }
    // The area it covers on the canvas while visible (empty when hidden).
    virtual QRectF bounds() const = 0;

protected:
    explicit OverlayObject(Canvas *owner) : m_owner(owner) { }
    template<typename F> void change(F &&f)
    {
        const QRectF before = bounds();
        f();
        notify(before);
    }
    Canvas *owner() const { return m_owner; }
    bool m_visible = true;
    bool m_onlyWithFocus = false;
    void notify(const QRectF &before);
    Canvas *m_owner;
};

class OverlayLine : public OverlayObject
{
public:
    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }
    QColor borderColor() const { return m_colour; }
    int borderWidth() const { return m_width; }
    int layer() const { return m_layer; }

    void setX1(float v)
    {
        change([&] { m_x1 = v; });
    }
    void setX2(float v)
    {
        change([&] { m_x2 = v; });
    }
    void setStart(float x, float y)
    {
        change([&] { m_x1 = x, m_y1 = y; });
    }
    void setEnd(float x, float y)
    {
        change([&] { m_x2 = x, m_y2 = y; });
    }
    void setBorderColor(const QColor &c)
    {
        change([&] { m_colour = c; });
    }
    void setBorderWidth(int w)
    {
        change([&] { m_width = w; });
    }

    QRectF bounds() const override;
    // The segment the painter is given; false when none of it can be seen. The painter
    // rasterises a line with an end far off with coordinates it has cut down itself, some
    // pixels away from the exact line, so such a line is cut to the visible area first
    // (with room for its width and round ends): what shows is then the exact line.
    bool drawnLine(QLineF &line) const { return drawnLineOf(place(), line); }
    // Whether what is drawn of it comes into the area (canvas pixels).
    bool reaches(const QRectF &area) const;

private:
    friend class Canvas;
    OverlayLine(Canvas *owner, int layer) : OverlayObject(owner), m_layer(layer) { }

    // A moved line repaints a chain of small boxes along its old and new place, not the box
    // around both: a side pivoting on one end changes a thin wedge of pixels.
    struct Place
    {
        float x1, y1, x2, y2;
        int width;
        bool visible;
    };
    Place place() const { return {m_x1, m_y1, m_x2, m_y2, m_width, m_visible}; }
    template<typename F> void change(F &&f)
    {
        const Place before = place();
        f();
        moved(before);
    }
    void moved(const Place &before);
    static QRectF boundsOf(const Place &p);
    bool drawnLineOf(const Place &p, QLineF &line) const;

    int m_layer;
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_colour = Qt::black;
    int m_width = 1;
};

// A control array of lines: element 0 exists from the start, further elements are created
// as copies of element 0 (colour, width, hidden).
class OverlayLineArray
{
public:
    OverlayLineArray(Canvas *owner, int layer);
    OverlayLine *operator[](int i) const { return m_items.at(i); }
    int size() const { return int(m_items.size()); }
    OverlayLine *load(int i);

private:
    Canvas *m_owner;
    int m_layer;
    std::vector<OverlayLine *> m_items;
};

// A circle outline centred in its box, its diameter the smaller of width and height.
class OverlayShape : public OverlayObject
{
public:
    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    QColor borderColor() const { return m_colour; }
    int penWidth() const { return m_penWidth; }

    void setPlace(float left, float top)
    {
        change([&] { m_left = left, m_top = top; });
    }
    void setPenWidth(int w)
    {
        change([&] { m_penWidth = w; });
    }
    void setWidth(float v)
    {
        change([&] { m_width = v; });
    }
    void setHeight(float v)
    {
        change([&] { m_height = v; });
    }
    void setBorderColor(const QColor &c)
    {
        change([&] { m_colour = c; });
    }

    QRectF circle() const; // the drawn circle's bounding square
    QRectF bounds() const override;

private:
    friend class Canvas;
    explicit OverlayShape(Canvas *owner) : OverlayObject(owner) { }

    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    QColor m_colour = Qt::black;
    int m_penWidth = 1;
};

// A text label on the canvas with a fractional place: drags move letters by fractional
// displacements, which must accumulate without rounding drift. Always plain text, auto-sized
// to its caption. The text is rendered once per caption, not at every repaint.
class OverlayLabel : public OverlayObject
{
public:
    float left() const { return m_left; }
    float top() const { return m_top; }
    QPoint pos() const; // the whole pixel it is drawn at
    QSize size() const { return m_size; }
    QString caption() const { return m_caption; }
    QFont font() const { return m_font; }
    // The caption as drawn, at the canvas's screen resolution (canvas pixels at scale 1).
    const QImage &rendered() const { return m_rendered; }

    void setPlace(float left, float top)
    {
        change([&] { m_left = left, m_top = top; });
    }
    void setCaption(const QString &text);
    void setFont(const QFont &font);
    void setColours(const QColor &text, const QColor &background);
    // Makes the label as high as its font's em instead of the font's line height, the glyphs
    // on the same baseline: a substitute face with a taller line than the layout's face would
    // otherwise cover more of what lies beneath.
    void setHeightToEm(bool on);

    QRectF bounds() const override;

private:
    friend class Canvas;
    explicit OverlayLabel(Canvas *owner);
    void render();

    float m_left = 0, m_top = 0;
    QString m_caption;
    QFont m_font;
    QColor m_text = Qt::black, m_background = Qt::white;
    bool m_heightToEm = false;
    QSize m_size;
    QSize m_shown; // the part of m_size that is rendered, in canvas pixels
    QImage m_rendered;
};
