#include "web/dragsteps.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

// The corner letters' extents in the lesson's fonts, roughly: only where the letters stand
// depends on them, not the cost of a step.
Size LetterSize(const std::string &caption, const FontSpec &, bool)
{
    return caption.empty() ? Size {0, 0} : Size {22, 29};
}

constexpr float CornerX = 600, CornerY = 100; // D at the start

} // namespace

DragSteps::DragSteps(double scale) : m_web(LetterSize)
{
    m_web.start();
    m_web.setScale(scale);
    std::vector<Rect> dirty;
    bool all = false;
    m_web.pixels(dirty, all);
    m_web.pointer(0, 1, CornerX, CornerY);
}

DragSteps::~DragSteps()
{
    m_web.pointer(2, 1, CornerX, CornerY);
}

DragSteps::Changed DragSteps::step()
{
    m_there = !m_there;
    const float d = m_there ? 1.0f : 0.0f;
    m_web.pointer(1, 1, CornerX + d, CornerY + d);
    std::vector<Rect> dirty;
    bool all = false;
    m_web.pixels(dirty, all);
    Changed changed;
    changed.areas = int(dirty.size());
    for (const Rect &r : dirty)
        changed.pixels += (long long)(r.width()) * r.height();
    return changed;
}

double DragSteps::timeSteps(int steps)
{
    for (int i = 0; i < steps; ++i)
        step();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return steps > 0 ? took.count() / steps : 0;
}
