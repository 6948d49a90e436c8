#pragma once

#include "desktop/accessibility/canvascorners.h"

struct Lesson;

// The seven corners as the canvas reports them: A..D, then P..R, each at its vertex, with
// the angle its readout row shows while that row is shown.
class LessonCorners : public CanvasCorners
{
public:
    explicit LessonCorners(const Lesson &lesson) : m_lesson(lesson) { }
    int count() const override;
    CanvasCorner corner(int i) const override;
    int selected() const override;
    QString summary() const override;

private:
    const Lesson &m_lesson;
};
