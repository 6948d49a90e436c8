#include "desktop/canvas/canvas.h"

#include "core/canvas/palette.h"
#include "desktop/bridge/coreqt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The lesson's button numbers: 1 left, 2 right, 4 middle, added up for several held buttons.
int lessonButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace

namespace {

// The focus mark: a dark ring just outside the sides' width, between two white bands, so
// that on white, on the grey body, on any fan and across a side one of them stands out
// at 3 : 1 or more. The frame along the edge is a dark band with a white one inside.
// (The frame is painted in canvaspaint.cpp.)
constexpr float MarkDiameter = 34;
constexpr int MarkWidth = 2;

} // namespace

Canvas::Canvas(QWidget *parent) : Canvas(nullptr, parent) { }

Canvas::Canvas(LessonCanvas *scene, QWidget *parent)
    : QWidget(parent), m_ownScene(scene ? nullptr : std::make_unique<LessonCanvas>()),
      m_scene(scene ? scene : m_ownScene.get())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the eraser cursor follows the pointer with no button held
    // Tab reaches it; a click does not take the focus from where the keyboard left it.
    setFocusPolicy(Qt::TabFocus);
    // Letters select corners: no input method may take them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_scene->addObserver(this);
    m_scene->setViewArea([this] { return fromQt(overlayArea()); });
    m_scene->setTextMeasure(
        [this](const std::string &caption, const FontSpec &font, bool heightToEm) {
            return MeasureCaption(caption, fontFor(font), heightToEm);
        });
    drawing().setChangeHook([this](const Rect &area) {
        const QRect r = toQt(area);
        // Image pixels to widget pixels; a reduced image's smoothing reaches a pixel further.
        const double toWidget = m_scale / drawing().scale();
        if (toWidget == 1) {
            requestRepaint(r);
            return;
        }
        const int pad = toWidget < 1 ? 1 : 0;
        requestRepaint(
            QRectF(r.x() * toWidget, r.y() * toWidget, r.width() * toWidget, r.height() * toWidget)
                .toAlignedRect()
                .adjusted(-pad, -pad, pad, pad));
    });
    // Drawing that waits to be settled (a clear with nothing after it) reaches the screen
    // once the present event is done.
    drawing().setPendingHook([this] { scheduleFlush(); });

    m_markHalo = addShape();
    m_markHalo->setVisible(false);
    m_markHalo->setBorderColor(MakeRgb(255, 255, 255));
    m_markHalo->setPenWidth(3 * MarkWidth);
    m_markHalo->setWidth(MarkDiameter);
    m_markHalo->setHeight(MarkDiameter);
    m_mark = addShape();
    m_mark->setVisible(false);
    m_mark->setBorderColor(FocusMarkColour);
    m_mark->setPenWidth(MarkWidth);
    m_mark->setWidth(MarkDiameter);
    m_mark->setHeight(MarkDiameter);
}

void Canvas::setLayoutScale(double scale)
{
    if (!(scale > 0) || scale == m_scale)
        return;
    m_scale = scale;
    syncImageScale();
    update();
}

bool Canvas::syncImageScale()
{
    const double screen = screenScale();
    bool changed = false;
    if (screen != m_labelScale) {
        m_labelScale = screen; // the labels are rendered again as they are next painted
        changed = true;
    }
    const double image = std::max(1.0, screen);
    if (image != drawing().scale()) {
        drawing().setScale(image);
        changed = true;
    }
    return changed;
}

QRect Canvas::toWidget(const QRectF &canvasArea) const
{
    if (m_scale == 1)
        return canvasArea.toAlignedRect();
    if (canvasArea.isEmpty())
        return {};
    const QRectF r(canvasArea.x() * m_scale, canvasArea.y() * m_scale, canvasArea.width() * m_scale,
                   canvasArea.height() * m_scale);
    return r.toAlignedRect().adjusted(-1, -1, 1, 1);
}

Canvas::~Canvas()
{
    m_scene->removeObserver(this);
    if (!m_ownScene) {
        m_scene->setViewArea({});
        m_scene->setTextMeasure({});
        m_scene->drawing().setChangeHook({});
        m_scene->drawing().setPendingHook({});
    }
}

void Canvas::overlayChanged(const OverlayChange &change)
{
    if (!change.linePlaces) {
        repaintOverlay(toQt(change.before), toQt(change.after));
        return;
    }
    ForEachLineRepaint(change.from, change.to, change.restyled, fromQt(overlayArea()),
                       [this](const RectF &before, const RectF &after) {
                           repaintOverlay(toQt(before), toQt(after));
                       });
}

void Canvas::repaintOverlay(const QRectF &before, const QRectF &after)
{
    // Intersect in floating point first: far-off overlays must not overflow integer geometry.
    const QRectF visible = QRectF(QPointF(0, 0), QSizeF(size()) / m_scale).adjusted(-1, -1, 1, 1);
    const QRect area = (toWidget(before & visible) | toWidget(after & visible)) & rect();
    if (!area.isEmpty())
        requestRepaint(area);
}

void Canvas::requestRepaint(const QRect &area)
{
    m_unflushed.add(area);
    scheduleFlush();
    // Whatever changed the picture may have moved a corner or changed an angle: look once
    // the event that did it has run to its end.
    scheduleSync();
}

void Canvas::scheduleSync()
{
    if (m_follower && !m_syncPending) {
        m_syncPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_syncPending)
                syncCorners();
        });
    }
}

void Canvas::scheduleFlush()
{
    // One update for everything an event asked for, once the event is done.
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void Canvas::flush()
{
    m_flushQueued = false;
    drawing().settle();
    if (!m_unflushed.isEmpty() || !m_paintedEarly.isEmpty()) {
        QRegion areas = m_unflushed.region();
        m_updated += areas;
        areas += m_paintedEarly;
        m_paintedEarly = QRegion();
        update(areas);
    }
    m_unflushed.clear();
}

void Canvas::setFollower(CanvasFollower *follower)
{
    m_follower = follower;
    syncCorners();
}

void Canvas::syncCorners()
{
    m_syncPending = false;
    if (m_follower)
        m_follower->sync();
}

void Canvas::setFocusMark(bool shown, const QPointF &at)
{
    for (OverlayShape *ring : {m_markHalo, m_mark}) {
        if (!shown) {
            ring->setVisible(false);
            continue;
        }
        // Whole pixels: the ring looks the same wherever the corner's fraction lies.
        ring->setPlace(std::round(at.x()) - MarkDiameter / 2,
                       std::round(at.y()) - MarkDiameter / 2);
        ring->setVisible(true);
    }
}

void Canvas::keyPressEvent(QKeyEvent *event)
{
    // Space and Return press and let go a button of the keyboard's pointer: held down, they
    // must not start and end line after line. Arrows repeat, as a pointer keeps moving.
    const int key = event->key();
    if (event->isAutoRepeat()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    if (m_keyHandler && m_keyHandler(event->key(), event->modifiers())) {
        event->accept();
        // A key pressed once is a settled step, told at once; a held key's repeats go at the
        // pace of speech, as a drag does.
        if (!event->isAutoRepeat() && m_follower)
            m_follower->settle();
    } else
        event->ignore(); // Escape with nothing chosen still leaves full screen
}

bool Canvas::focusNextPrevChild(bool next)
{
    // Tab walks the corners; past the last one it leaves the canvas like any other Tab.
    if (hasFocus() && m_keyHandler
        && m_keyHandler(next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void Canvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Coming back with Shift+Tab lands on the last corner, so the corners are walked
    // backwards as they are forwards.
    // Once the focus event is out, so the screen reader hears the corner after the canvas.
    if (event->reason() == Qt::BacktabFocusReason && m_keyHandler) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus())
                    m_keyHandler(Qt::Key_End, Qt::NoModifier);
            },
            Qt::QueuedConnection);
    }
    update(); // the focus frame
    syncCorners();
}

void Canvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The keyboard went elsewhere in the window: its choice of corner goes with it. A
    // window left for another, or a popup, keeps it for the return.
    if (m_focusLeftHandler && event->reason() != Qt::ActiveWindowFocusReason
        && event->reason() != Qt::PopupFocusReason)
        m_focusLeftHandler();
    update();
    syncCorners();
}

void Canvas::copyOverlays(const Canvas &from)
{
    m_scene->copyOverlays(from.scene());
    // The keyboard's marks belong to the canvas that has the keyboard.
    m_markHalo->setVisible(false);
    m_mark->setVisible(false);
}

void Canvas::letGo()
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (!(m_held & button))
            continue;
        m_held &= ~button;
        emit mouseUp(lessonButtons(button), Qt::NoModifier, float(m_lastPointer.x()),
                     float(m_lastPointer.y()));
    }
}

bool Canvas::eventFilter(QObject *watched, QEvent *event)
{
    // A modal dialog opened while a button is held (印刷 from the keyboard during a drag): the
    // release will go to the dialog, or nowhere.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowBlocked)
        letGo();
    return QWidget::eventFilter(watched, event);
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    const QPointF pos = toCanvas(event->position());
    m_held |= event->button();
    m_lastPointer = pos;
    emit mouseDown(lessonButtons(event->button()), event->modifiers(), float(pos.x()),
                   float(pos.y()));
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is an ordinary press for the lesson.
    mousePressEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = toCanvas(event->position());
    m_lastPointer = pos;
    emit mouseMove(lessonButtons(event->buttons()), event->modifiers(), float(pos.x()),
                   float(pos.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = toCanvas(event->position());
    m_held &= ~event->button();
    m_lastPointer = pos;
    emit mouseUp(lessonButtons(event->button()), event->modifiers(), float(pos.x()),
                 float(pos.y()));
    // The gesture has ended: its last angle is told now.
    syncCorners();
    if (m_follower)
        m_follower->settle();
}
