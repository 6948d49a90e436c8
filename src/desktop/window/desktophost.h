#pragma once

#include "core/lesson/lessonhost.h"

class QWidget;

// What the lesson asks of the desktop: ending the program, the focus of the window's check
// boxes and option buttons, the mouse's buttons, and timers on the window's thread.
class DesktopHost : public LessonHost
{
public:
    explicit DesktopHost(QWidget &window) : m_window(window) { }
    void quit() override;
    void dropControlFocus() override;
    bool pointerHeld() const override;
    void later(int milliseconds, std::function<void()> callback) override;

private:
    QWidget &m_window;
};
