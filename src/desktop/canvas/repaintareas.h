#pragma once

#include <QRect>
#include <QRegion>

#include <vector>

// The areas asked to repaint, kept as a few rectangles: one that touches or nearly covers
// another is joined with it when that adds little area. A QRegion built from every request of
// a drag step (a hundred small boxes) costs more than painting them.
class RepaintAreas
{
public:
    void add(const QRect &r);
    void clear() { m_rects.clear(); }
    bool isEmpty() const { return m_rects.empty(); }
    const std::vector<QRect> &rects() const { return m_rects; }
    QRegion region() const;

private:
    std::vector<QRect> m_rects;
};
