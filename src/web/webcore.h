#pragma once

#include "core/commands/lessoncore.h"
#include "core/controls/control.h"
#include "core/scene/lessoncanvas.h"
#include "web/webhost.h"

#include <string>
#include <vector>

// The lesson as a page drives it: one LessonCore with the page's host, the changes of its
// controls and its picture gathered between the page's looks, and the page's words for keys
// and corners. Free of the browser, so that a native program can drive it the same way.
class WebCore : private ControlObserver, private LessonCanvasObserver
{
public:
    struct ControlEvent
    {
        const Control *control;
        ControlChange change;
    };
    struct Corner
    {
        std::string name;
        float x, y;
        std::string valueText; // "95度"; empty while its readout row is hidden
    };

    explicit WebCore(LessonCanvas::TextMeasure measure);
    ~WebCore() override;

    void start() { m_core.start(); }
    LessonCore &core() { return m_core; }
    WebHost &host() { return m_host; }

    std::vector<ControlEvent> takeChanges();
    // The canvas image's pixels per layout pixel; the image never goes below the layout's own
    // resolution, as on the desktop (a smaller screen shows it scaled down).
    void setScale(double k);

    // kind: 0 down, 1 move, 2 up.
    void pointer(int kind, int button, float x, float y);
    bool key(const std::string &code, int modifiers);
    void canvasFocus(bool has);
    bool canvasHasFocus() const { return m_focus; }

    // The settled image; the areas changed since the last call (image pixels), or all of it.
    const PixelImage &pixels(std::vector<Rect> &dirty, bool &all);
    // Counts every change of an overlay record and of the canvas's focus.
    int overlayVersion() const { return m_overlayVersion; }
    // The overlay records changed since the last call, each once; or all of them (the first
    // call, the canvas's focus came or went, too many to be worth listing).
    std::vector<const OverlayObject *> takeOverlayChanges(bool &all);
    // The control table's name of an overlay label ("Label2(0)", "Label7"), or "".
    std::string labelName(const OverlayLabel *label);

    int selectedCorner();
    std::vector<Corner> corners();
    std::string summary();

private:
    void controlChanged(const Control &control, ControlChange change) override;
    void overlayChanged(const OverlayChange &change) override;

    WebHost m_host;
    LessonCore m_core;
    std::vector<ControlEvent> m_changes;
    std::vector<Rect> m_dirty;
    bool m_allDirty = true;
    int m_overlayVersion = 1;
    std::vector<const OverlayObject *> m_overlayChanged;
    bool m_overlayAll = true;
    bool m_focus = false;
    int m_held = 0;
};

// The page's key names ("A", "ArrowLeft", "Backtab", ...) as the lesson's.
LessonKey WebKey(const std::string &code);
