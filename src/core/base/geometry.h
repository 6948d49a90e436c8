#pragma once

#include <algorithm>
#include <cmath>

// Plain geometry of the lesson, in the conventions the layout and the drawing were made with:
// a Rect is whole pixels from (x, y), `right()` and `bottom()` name its last pixel (so a
// 1 × 1 rect has right() == left()), a null or empty rect covers nothing and vanishes from a
// union. Faces convert at their edge; nothing here knows a toolkit.

struct Point
{
    int x = 0, y = 0;
    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(Point a, Point b) { return !(a == b); }
};

struct PointF
{
    double x = 0, y = 0;
    friend bool operator==(PointF a, PointF b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(PointF a, PointF b) { return !(a == b); }
};

struct Size
{
    int width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
    friend bool operator!=(Size a, Size b) { return !(a == b); }
};

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;

    constexpr Rect() = default;
    constexpr Rect(int left, int top, int width, int height) : x(left), y(top), w(width), h(height)
    {
    }
    // From the first pixel to the last, both included.
    static constexpr Rect fromCorners(int left, int top, int right, int bottom)
    {
        return Rect(left, top, right - left + 1, bottom - top + 1);
    }
    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + w - 1; }
    constexpr int bottom() const { return y + h - 1; }
    constexpr int width() const { return w; }
    constexpr int height() const { return h; }
    constexpr Size size() const { return {w, h}; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr bool isEmpty() const { return w <= 0 || h <= 0; }
    constexpr bool isNull() const { return w == 0 && h == 0; }
    constexpr bool contains(int px, int py) const
    {
        return !isEmpty() && px >= x && px < x + w && py >= y && py < y + h;
    }
    constexpr bool contains(const Rect &r) const
    {
        return !isEmpty() && !r.isEmpty() && r.x >= x && r.y >= y && r.x + r.w <= x + w
            && r.y + r.h <= y + h;
    }
    constexpr bool intersects(const Rect &r) const
    {
        return !isEmpty() && !r.isEmpty() && r.x < x + w && x < r.x + r.w && r.y < y + h
            && y < r.y + r.h;
    }
    // Empty where they do not meet.
    Rect intersected(const Rect &r) const
    {
        if (!intersects(r))
            return {};
        const int l = std::max(x, r.x), t = std::max(y, r.y);
        return Rect(l, t, std::min(x + w, r.x + r.w) - l, std::min(y + h, r.y + r.h) - t);
    }
    // The box around both; an empty one adds nothing.
    Rect united(const Rect &r) const
    {
        if (isEmpty())
            return r;
        if (r.isEmpty())
            return *this;
        const int l = std::min(x, r.x), t = std::min(y, r.y);
        return Rect(l, t, std::max(x + w, r.x + r.w) - l, std::max(y + h, r.y + r.h) - t);
    }
    constexpr Rect adjusted(int dl, int dt, int dr, int db) const
    {
        return Rect(x + dl, y + dt, w - dl + dr, h - dt + db);
    }
    constexpr Rect translated(int dx, int dy) const { return Rect(x + dx, y + dy, w, h); }
    Rect operator|(const Rect &r) const { return united(r); }
    Rect operator&(const Rect &r) const { return intersected(r); }
    Rect &operator|=(const Rect &r) { return *this = united(r); }
    Rect &operator&=(const Rect &r) { return *this = intersected(r); }
    friend constexpr bool operator==(const Rect &a, const Rect &b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    friend constexpr bool operator!=(const Rect &a, const Rect &b) { return !(a == b); }
};

// A continuous rectangle: (x, y) its top-left corner, right() = x + w.
struct RectF
{
    double x = 0, y = 0, w = 0, h = 0;

    constexpr RectF() = default;
    constexpr RectF(double left, double top, double width, double height)
        : x(left), y(top), w(width), h(height)
    {
    }
    constexpr double left() const { return x; }
    constexpr double top() const { return y; }
    constexpr double right() const { return x + w; }
    constexpr double bottom() const { return y + h; }
    constexpr double width() const { return w; }
    constexpr double height() const { return h; }
    constexpr bool isEmpty() const { return !(w > 0) || !(h > 0); }
    constexpr RectF adjusted(double dl, double dt, double dr, double db) const
    {
        return RectF(x + dl, y + dt, w - dl + dr, h - dt + db);
    }
    RectF united(const RectF &r) const
    {
        if (isEmpty())
            return r;
        if (r.isEmpty())
            return *this;
        const double l = std::min(x, r.x), t = std::min(y, r.y);
        return RectF(l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t);
    }
    bool intersects(const RectF &r) const
    {
        return !isEmpty() && !r.isEmpty() && r.x < right() && x < r.right() && r.y < bottom()
            && y < r.bottom();
    }
    // The whole pixels it touches.
    Rect toAlignedRect() const
    {
        const int l = int(std::floor(x)), t = int(std::floor(y));
        return Rect(l, t, int(std::ceil(right())) - l, int(std::ceil(bottom())) - t);
    }
    friend constexpr bool operator==(const RectF &a, const RectF &b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    friend constexpr bool operator!=(const RectF &a, const RectF &b) { return !(a == b); }
};

struct LineF
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const LineF &a, const LineF &b)
    {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    }
    friend bool operator!=(const LineF &a, const LineF &b) { return !(a == b); }
};
