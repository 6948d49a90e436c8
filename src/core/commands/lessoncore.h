#pragma once

#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/labelreadouts.h"
#include "core/lesson/lesson.h"
#include "core/scene/lessoncanvas.h"
#include "core/tools/lessonkey.h"

#include <memory>
#include <string>
#include <vector>

class ControlObserver;
class LessonHost;
class PrintHost;

// The whole lesson without a face: the window's state, its control table with every handler
// wired, the canvas with its overlays, the readouts (the value labels' captions) and the
// context the handlers share. A face builds its controls from controls(), watches them through
// setObserver, shows the canvas, and hands its input here; the lesson answers through the
// controls, the canvas and the host.
class LessonCore
{
public:
    explicit LessonCore(LessonHost *host = nullptr, PrintHost *print = nullptr);
    LessonCore(const LessonCore &) = delete;
    LessonCore &operator=(const LessonCore &) = delete;

    // Start-up: the canvas's overlays are made (after anything the face put on the canvas
    // itself, which paints beneath them), then the window's Load runs: caption, grid, start
    // state and figure, default colours, the scene. Once, after the face has built its
    // controls and set its observer.
    void start();

    FormState &state() { return m_state; }
    Controls &controls() { return m_ui; }
    Lesson &lesson() { return m_lesson; }
    Readouts &readouts() { return m_readouts; }
    LessonCanvas &canvas() { return m_canvas; }
    // Told of every change of every control of the table (not the canvas's overlays).
    void setObserver(ControlObserver *observer);
    void setHost(LessonHost *host) { m_lesson.host = host; }
    void setPrintHost(PrintHost *print) { m_lesson.print = print; }

    // Input, in layout coordinates of the canvas (pixels). Button: 1 left, 2 right, 4 middle;
    // for a move, the held buttons added up.
    void pointerDown(int button, float x, float y);
    void pointerMove(int button, float x, float y);
    void pointerUp(int button, float x, float y);
    // A click on the control of that name and index, as the pupil's; false for no such
    // control. A disabled control takes no click.
    bool click(const std::string &name, int index = -1);
    // A key on the canvas; false for a key the lesson leaves to the face.
    bool key(LessonKey key, int modifiers = NoModifier);
    // The keyboard left the canvas for another control.
    void focusLeft();

    // The order Tab visits the controls, by name ("Option2(3)"; "gamen" is the canvas).
    static const std::vector<const char *> &tabOrder();

private:
    void connectHandlers();
    void createOverlays();

    FormState m_state;
    Controls m_ui;
    LessonCanvas m_canvas;
    std::unique_ptr<OverlayLineArray> m_grid[2];
    LabelReadouts m_readouts;
    Lesson m_lesson;
};
