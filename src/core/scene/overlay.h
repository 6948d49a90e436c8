#pragma once

#include "core/base/fontspec.h"
#include "core/base/geometry.h"
#include "core/base/rgb.h"
#include "core/scene/linerepaint.h"

#include <string>
#include <vector>

class LessonCanvas;

// Light objects floating above the canvas drawing, placed in canvas pixels. Clearing and
// filling the canvas neither see nor change them; every property change is told to the
// canvas that owns them (LessonCanvas), whose face shows it at once.

// What every overlay shares: a change tells where the object was and where it is now.
class OverlayObject
{
public:
    enum Kind { Line, Shape, Label };
    virtual ~OverlayObject() = default;
    OverlayObject(const OverlayObject &) = delete;
    OverlayObject &operator=(const OverlayObject &) = delete;

    Kind kind() const { return m_kind; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v)
    {
        change([&] { m_visible = v; });
    }
    // Painted only while the canvas has the focus, as the keyboard's own marks are; the
    // face repaints all of the canvas when the focus comes or goes.
    bool onlyWithFocus() const { return m_onlyWithFocus; }
    void setOnlyWithFocus(bool on)
    {
        change([&] { m_onlyWithFocus = on; });
    }
    // The area it covers on the canvas while visible (empty when hidden).
    virtual RectF bounds() const = 0;

protected:
    OverlayObject(LessonCanvas *owner, Kind kind) : m_owner(owner), m_kind(kind) { }
    template<typename F> void change(F &&f)
    {
        const RectF before = bounds();
        f();
        notify(before);
    }
    void notify(const RectF &before);
    LessonCanvas *owner() const { return m_owner; }
    bool m_visible = true;
    bool m_onlyWithFocus = false;

private:
    LessonCanvas *m_owner;
    Kind m_kind;
};

class OverlayLine : public OverlayObject
{
public:
    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }
    Rgb borderColor() const { return m_colour; }
    int borderWidth() const { return m_width; }
    int layer() const { return m_layer; }
    LinePlace place() const { return {m_x1, m_y1, m_x2, m_y2, m_width, m_visible}; }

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
    void setBorderColor(Rgb c)
    {
        change([&] { m_colour = c; });
    }
    void setBorderWidth(int w)
    {
        change([&] { m_width = w; });
    }

    RectF bounds() const override { return LineBounds(place()); }
    // The segment the painter is given; false when none of it can be seen (DrawnLine).
    bool drawnLine(LineF &line) const;
    // Whether what is drawn of it comes into the area (canvas pixels).
    bool reaches(const RectF &area) const;

private:
    friend class LessonCanvas;
    OverlayLine(LessonCanvas *owner, int layer) : OverlayObject(owner, Line), m_layer(layer) { }

    // A line's own changes tell its places, so that a moved line repaints along them.
    template<typename F> void change(F &&f)
    {
        const LinePlace before = place();
        const Rgb colour = m_colour;
        f();
        moved(before, colour != m_colour);
    }
    void moved(const LinePlace &before, bool restyled);

    int m_layer;
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    Rgb m_colour = MakeRgb(0, 0, 0);
    int m_width = 1;
};

// A control array of lines: element 0 exists from the start, further elements are created
// as copies of element 0 (colour, width, hidden).
class OverlayLineArray
{
public:
    OverlayLineArray(LessonCanvas *owner, int layer);
    OverlayLine *operator[](int i) const { return m_items.at(i); }
    int size() const { return int(m_items.size()); }
    OverlayLine *load(int i);

private:
    LessonCanvas *m_owner;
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
    Rgb borderColor() const { return m_colour; }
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
    void setBorderColor(Rgb c)
    {
        change([&] { m_colour = c; });
    }

    RectF circle() const; // the drawn circle's bounding square
    RectF bounds() const override;

private:
    friend class LessonCanvas;
    explicit OverlayShape(LessonCanvas *owner) : OverlayObject(owner, Shape) { }

    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    Rgb m_colour = MakeRgb(0, 0, 0);
    int m_penWidth = 1;
};

// A text label on the canvas with a fractional place: drags move letters by fractional
// displacements, which must accumulate without rounding drift. Always plain text (UTF-8),
// auto-sized to its caption as the canvas's face measures it; a line break of any kind starts
// a new line (CaptionLines).
class OverlayLabel : public OverlayObject
{
public:
    // Only this much of a label can ever show on the canvas, however long its caption: a face
    // renders no more of it.
    static constexpr int MaxShown = 2048;

    float left() const { return m_left; }
    float top() const { return m_top; }
    Point pos() const; // the whole pixel it is drawn at
    Size size() const { return m_size; } // the caption's extent in its font
    Size shownSize() const; // the part of size() that can show
    const std::string &caption() const { return m_caption; }
    const FontSpec &font() const { return m_font; }
    Rgb textColour() const { return m_text; }
    Rgb backgroundColour() const { return m_background; }
    bool heightToEm() const { return m_heightToEm; }

    void setPlace(float left, float top)
    {
        change([&] { m_left = left, m_top = top; });
    }
    void setCaption(const std::string &text);
    void setFont(const FontSpec &font);
    void setColours(Rgb text, Rgb background);
    // Makes the label as high as its font's em instead of the font's line height, the glyphs
    // on the same baseline: a substitute face with a taller line than the layout's face would
    // otherwise cover more of what lies beneath.
    void setHeightToEm(bool on);

    RectF bounds() const override;

private:
    friend class LessonCanvas;
    explicit OverlayLabel(LessonCanvas *owner);
    void measure();
    void remeasure()
    {
        change([&] { measure(); });
    }

    float m_left = 0, m_top = 0;
    std::string m_caption;
    FontSpec m_font;
    Rgb m_text = MakeRgb(0, 0, 0), m_background = MakeRgb(255, 255, 255);
    bool m_heightToEm = false;
    Size m_size;
};

// A caption's lines: a line break of any kind (CR LF, CR, LF, U+2028, U+2029; also pasted
// ones) starts a new line. An empty caption is one empty line.
std::vector<std::string> CaptionLines(const std::string &caption);
