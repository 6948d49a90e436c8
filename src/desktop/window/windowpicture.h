#pragma once

#include "desktop/print/pagepicture.h"
#include "desktop/print/printthread.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class CanvasImage;
class Form1;

// The window as its printed page shows it, at the page's resolution. A copy of the window that
// is never shown is given what the window shows at this moment and laid out at the page's size,
// through the same scaling the window itself goes through on a screen of that size (controls
// and fonts placed at the scale, the canvas's drawing made again at it), so the page is the
// same whatever the window's size on screen. The window goes on meanwhile: the canvas's
// drawing, which may have thousands of operations to draw again, is made on a thread of its
// own, and the widgets, which only the window's thread may draw, a band at a time, each band on
// a turn of the event loop of its own.
class WindowPicture : public PagePicture
{
public:
    explicit WindowPicture(Form1 &window);
    ~WindowPicture() override;
    WindowPicture(const WindowPicture &) = delete;
    WindowPicture &operator=(const WindowPicture &) = delete;

    void take(const PagePlan &page, Done done) override;
    bool isTaking() const override { return m_copy != nullptr; }

private:
    void layOut(CanvasImage &drawing);
    void drawBand();

    Form1 &m_window;
    std::unique_ptr<Form1> m_copy;
    QImage m_picture;
    int m_nextRow = 0; // in the copy's pixels
    Done m_done;
    std::unique_ptr<QObject> m_steps; // the pending steps of the picture being drawn
    PrintThread m_drawingThread; // last: it is waited for before the rest goes
};
