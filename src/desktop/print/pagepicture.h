#pragma once

#include "core/print/pageplan.h"
#include "desktop/print/printthread.h"

#include <QImage>
#include <QObject>
#include <QSize>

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
class PagePicture
{
public:
    using Done = std::function<void(const QImage &)>;

    explicit PagePicture(Form1 &window);
    ~PagePicture();
    PagePicture(const PagePicture &) = delete;
    PagePicture &operator=(const PagePicture &) = delete;

    // Takes what the window shows now, for the page of the plan; the picture comes later, on
    // the window's thread. A picture still being drawn is dropped for the new one.
    void take(const PagePlan &page, Done done);
    // Whether a picture is being drawn.
    bool isTaking() const { return m_copy != nullptr; }
    // The page for the printer that says this of itself: the layout at its largest on the
    // printer's sheet, at its resolution within the bounds of PlanPage. With nothing said (and
    // for a PDF file), the usual sheet at 300 dpi.
    static PagePlan planFor(const PrinterDefaults &printer);
    // The picture's size on the usual sheet at 300 dpi.
    static QSize pictureSize();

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
