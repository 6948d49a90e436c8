#pragma once

#include <functional>

// What the lesson asks of the face it runs in, besides showing its controls and canvas.
// Nothing here waits: an answer comes through its callback, on the lesson's thread.
class LessonHost
{
public:
    virtual ~LessonHost() = default;
    // 終了: the program ends (a face that cannot end says what it does instead).
    virtual void quit() = 0;
    // After a reset: a check box or option button that has the keyboard's focus loses it, or
    // the next Space would tick it again behind the pupil's back.
    virtual void dropControlFocus() = 0;
    // Whether a pointer button is held anywhere in the window (a gesture is half done).
    virtual bool pointerHeld() const = 0;
    // Runs the callback once, after about the given time, on the lesson's thread.
    virtual void later(int milliseconds, std::function<void()> callback) = 0;
};
