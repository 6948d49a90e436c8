#pragma once

#include "web/webcore.h"

// The page's drag step without the page: corner D of the start figure held and moved back and
// forth by a pixel, each step settled into the pixels the page reads, at image scale k. The
// same steps run natively (lesson-bench) and in the browser's wasm, so their times compare
// like for like.
class DragSteps
{
public:
    explicit DragSteps(double scale);
    ~DragSteps();
    DragSteps(const DragSteps &) = delete;
    DragSteps &operator=(const DragSteps &) = delete;

    // What one step changed, as the page is told it.
    struct Changed
    {
        int areas = 0;
        long long pixels = 0; // in the areas, image pixels
    };
    // One pointer move and the settled picture.
    Changed step();
    // Microseconds a step over `steps` steps, after as many unmeasured ones to warm up.
    double timeSteps(int steps);

private:
    WebCore m_web;
    bool m_there = false;
};
