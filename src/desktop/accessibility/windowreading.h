#pragma once

#include <vector>

class Canvas;
class QWidget;

// What the accessibility of the lesson window needs of the window, and nothing more: where
// the canvas is (it is read between the tool row and the panel) and which controls form one
// readout row. The window hands one to InstallWindowAccessible; nothing here knows the window.
class LessonWindowReading
{
public:
    virtual ~LessonWindowReading() = default;
    // The canvas; null while the window is still being built.
    virtual Canvas *canvas() const = 0;
    // The readout rows, each a group: its members in visual order, the first names the group.
    virtual std::vector<std::vector<QWidget *>> readoutGroups() const = 0;
};

// The reading a lesson window was installed with; null for any other widget (the never shown
// copy of the window for the printed page among them).
const LessonWindowReading *WindowReadingOf(const QWidget *window);
