#include "desktop/window/windowpicture.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/controls/layout.h"
#include "core/scene/lessoncanvas.h"
#include "desktop/canvas/canvas.h"
#include "desktop/window/form1.h"
#include "desktop/window/layoutscale.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Pixels of the copy drawn on one turn of the event loop: a few milliseconds' worth (192 rows
// of the usual page), whatever the page's resolution.
constexpr int BandPixels = 192 * 3272;

// What the controls show: captions, bold, checks, what is enabled and shown, taken over with
// no handler of the copy running; the canvas's overlays as they are. Places and font sizes come
// from the layout at the copy's own scale.
void copyControls(const Controls &from, Controls &to)
{
    for (std::size_t i = 0; i < from.all.size(); ++i)
        to.all[i]->showStateOf(*from.all[i]);
    to.gamen->copyOverlays(*from.gamen);
}

} // namespace

WindowPicture::WindowPicture(Form1 &window) : m_window(window) { }

WindowPicture::~WindowPicture() = default;

void WindowPicture::take(const PagePlan &page, Done done)
{
    m_steps = std::make_unique<QObject>();
    m_done = std::move(done);
    m_copy = std::make_unique<Form1>(Form1::PageCopy {});
    copyControls(m_window.controls(), m_copy->controls());
    // On a screen of another pixel ratio the copy is laid out in that screen's pixels, so that
    // the canvas's drawing and the text come out at the page's pixels all the same.
    const double ratio = m_copy->devicePixelRatioF();
    const QSize pixels(page.width, page.height);
    m_copy->resize(
        QSize(int(std::lround(pixels.width() / ratio)), int(std::lround(pixels.height() / ratio))));
    m_nextRow = 0;

    // The scale the copy's canvas will ask of its drawing once laid out, exactly.
    const double scale = std::max(1.0, ScaleToFit(m_copy->size()).scale * ratio);
    auto drawing = std::make_shared<CanvasImage>();
    drawing->copyDrawing(m_window.controls().gamen->drawing());
    QPointer<QObject> steps = m_steps.get();
    // The page's pixels are made there too: tens of megabytes the window's thread need not
    // wait for.
    m_drawingThread.run([this, drawing, scale, steps, pixels, ratio] {
        drawing->setScale(scale);
        auto picture = std::make_shared<QImage>(pixels, QImage::Format_RGB32);
        picture->setDevicePixelRatio(ratio);
        picture->fill(Qt::white);
        m_drawingThread.answer([this, drawing, picture, steps] {
            if (!steps) // dropped for a newer picture meanwhile
                return;
            m_picture = std::move(*picture);
            layOut(*drawing);
        });
    });
}

void WindowPicture::layOut(CanvasImage &drawing)
{
    // A window never shown is laid out when it is first drawn; here it is done on a turn of
    // its own, with the drawing already at the page's scale.
    m_copy->controls().gamen->drawing().takeDrawing(std::move(drawing));
    QResizeEvent resized(m_copy->size(), QSize());
    QCoreApplication::sendEvent(m_copy.get(), &resized);
    QTimer::singleShot(0, m_steps.get(), [this] { drawBand(); });
}

void WindowPicture::drawBand()
{
    const int height = m_copy->height();
    // Rows of the copy, each as many rows of the picture as its pixel ratio.
    const double rowPixels = std::max(1.0, m_picture.width() * m_picture.devicePixelRatio());
    const int rows = std::min(std::max(1, int(BandPixels / rowPixels)), height - m_nextRow);
    {
        QPainter painter(&m_picture);
        m_copy->render(&painter, QPoint(0, m_nextRow),
                       QRegion(0, m_nextRow, m_copy->width(), rows));
    }
    m_nextRow += rows;
    if (m_nextRow < height) {
        QTimer::singleShot(0, m_steps.get(), [this] { drawBand(); });
        return;
    }
    m_copy.reset();
    QImage picture = std::move(m_picture);
    picture.setDevicePixelRatio(1);
    const Done done = std::move(m_done);
    m_steps.release()->deleteLater(); // this very step runs from it
    done(picture);
}
