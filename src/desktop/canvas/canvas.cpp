#include "desktop/canvas/canvas.h"

#include "core/canvas/palette.h"
#include "desktop/accessibility/accessibleevents.h"
#include "desktop/accessibility/canvasaccessible.h"
#include "desktop/bridge/coreqt.h"

#include <QAccessible>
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
constexpr float MarkDiameter = 34;
const QColor MarkColour(FocusMarkColour);
constexpr int MarkWidth = 2;
constexpr int FocusFrameWidth = 2; // each band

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

void Canvas::setFontLookup(FontLookup lookup)
{
    m_fontLookup = std::move(lookup);
    ++m_fontsChanged;
    m_scene->remeasureLabels();
}

QFont Canvas::fontFor(const FontSpec &spec) const
{
    if (m_fontLookup)
        return m_fontLookup(spec);
    QFont font;
    if (spec.points > 0)
        font.setPointSizeF(spec.points);
    if (spec.bold)
        font.setBold(true);
    return font;
}

const QImage &Canvas::rendered(const OverlayLabel *label) const
{
    LabelPicture &picture = m_labelPictures[label];
    if (picture.caption != label->caption() || picture.font != label->font()
        || picture.text != label->textColour() || picture.background != label->backgroundColour()
        || picture.heightToEm != label->heightToEm() || picture.size != label->size()
        || picture.scale != m_labelScale || picture.fonts != m_fontsChanged) {
        picture.caption = label->caption();
        picture.font = label->font();
        picture.text = label->textColour();
        picture.background = label->backgroundColour();
        picture.heightToEm = label->heightToEm();
        picture.size = label->size();
        picture.scale = m_labelScale;
        picture.fonts = m_fontsChanged;
        picture.image = RenderLabel(*label, fontFor(label->font()), m_labelScale);
    }
    return picture.image;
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
    if (m_corners && !m_syncPending) {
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

void Canvas::setCorners(const CanvasCorners *corners)
{
    m_corners = corners;
    m_shownCorners.clear();
    m_shownSelected = -1;
    syncCorners();
}

void Canvas::syncCorners()
{
    m_syncPending = false;
    if (!m_corners)
        return;
    std::vector<CanvasCorner> now;
    const int n = m_corners->count();
    now.reserve(n);
    for (int i = 0; i < n; ++i)
        now.push_back(m_corners->corner(i));
    const int selected = m_corners->selected();
    m_shownCorners.resize(n);
    placeFocusMark(selected >= 0 && selected < n && hasFocus() ? selected : -1);
    announce(now, selected);
}

void Canvas::placeFocusMark(int selected)
{
    for (OverlayShape *ring : {m_markHalo, m_mark}) {
        if (selected < 0) {
            ring->setVisible(false);
            continue;
        }
        const QPointF at = m_corners->corner(selected).position;
        // Whole pixels: the ring looks the same wherever the corner's fraction lies.
        ring->setPlace(std::round(at.x()) - MarkDiameter / 2,
                       std::round(at.y()) - MarkDiameter / 2);
        ring->setVisible(true);
    }
}

void Canvas::announce(const std::vector<CanvasCorner> &now, int selected)
{
    // Events are cheap when nothing listens: the platform drops them unread.
    for (int i = 0; i < int(now.size()); ++i) {
        const CanvasCorner before = m_shownCorners[i];
        m_shownCorners[i] = now[i];
        if (before == now[i])
            continue;
        if (before.valueText.isEmpty() != now[i].valueText.isEmpty())
            CanvasAccessible::renewCorner(this, i);
        QAccessibleInterface *corner = CanvasAccessible::cornerInterface(this, i);
        if (!corner)
            continue;
        const bool moved = before.position != now[i].position;
        if (moved) {
            QAccessibleEvent location(corner, QAccessible::LocationChanged);
            RaiseAccessibleEvent(location);
        }
        // What is spoken goes at the pace of speech, not of the pointer.
        m_speech.changed(i, before.valueText != now[i].valueText, moved);
    }
    m_speech.speak();
    const QString summary = m_corners->summary();
    if (summary != m_shownSummary) {
        m_shownSummary = summary;
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        RaiseAccessibleEvent(described);
    }
    if (selected == m_shownSelected)
        return;
    const int previous = m_shownSelected;
    m_shownSelected = selected;
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = true;
    if (QAccessibleInterface *old = CanvasAccessible::cornerInterface(this, previous)) {
        QAccessibleStateChangeEvent e(old, changed);
        RaiseAccessibleEvent(e);
    }
    if (QAccessibleInterface *chosen = CanvasAccessible::cornerInterface(this, selected)) {
        QAccessibleStateChangeEvent e(chosen, changed);
        RaiseAccessibleEvent(e);
        if (hasFocus()) {
            QAccessibleEvent focus(chosen, QAccessible::Focus);
            RaiseAccessibleEvent(focus);
        }
    } else if (hasFocus()) {
        // Back to the canvas itself.
        QAccessibleEvent focus(this, QAccessible::Focus);
        RaiseAccessibleEvent(focus);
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
        if (!event->isAutoRepeat())
            m_speech.settle();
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

void Canvas::paintLine(QPainter &p, const OverlayLine &line, double screen)
{
    LineF cut;
    if (!line.drawnLine(cut))
        return;
    const QLineF drawn = toQt(cut);
    const qreal w = line.borderWidth();
    if (w > 1) { // round ends, as the layout's lines have
        p.setPen(QPen(toQColor(line.borderColor()), w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(drawn);
        return;
    }
    // Width 1 is one screen pixel at scale 1, and a whole number of screen pixels near the
    // scale otherwise: a width of 1.57 pixels would cover one or two rows by where the line
    // falls, and the grid's lines would alternate.
    QPen pen(toQColor(line.borderColor()), screen == 1 ? 0 : std::max(1.0, std::round(screen)));
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(drawn);
}

void Canvas::paintEvent(QPaintEvent *event)
{
    QRect area = event->rect();
    QRegion region = event->region();
    if (syncImageScale()) {
        // Moved to a screen of another pixel ratio: everything was made again.
        area = rect();
        region = QRegion(area);
        update();
    }
    // The core's pixels as they lie, settled first (what waits is drawn now).
    const QImage image = wrapPixels(drawing().image());
    // What was asked for is painted, but this paint may be a grab for the printer and not the
    // screen's: asked-for areas not yet handed to update() still go to the next one.
    m_updated = QRegion();
    if (!m_unflushed.isEmpty()) {
        m_paintedEarly += m_unflushed.region();
        m_unflushed.clear();
    }
    QPainter p(this);
    const double toImage = drawing().scale() / m_scale; // image pixels per widget pixel
    // Only the rectangles asked for: a drag step changes a few small areas far apart. Each is
    // drawn clipped to its own rectangle, since under a clip of many rectangles the painter
    // blends through its general span path on worker threads, at a far higher cost per call.
    if (toImage == 1) {
        // Each handed over as an image of just that part (sharing the pixels), since a
        // painter on a device of another format converts the whole source image it is given.
        for (const QRect &r : region &image.rect()) {
            const QImage part(image.constBits() + r.y() * image.bytesPerLine() + r.x() * 4,
                              r.width(), r.height(), image.bytesPerLine(), image.format());
            p.setClipRect(r);
            p.drawImage(r.topLeft(), part);
        }
    } else {
        // At the screen's own resolution a plain copy, below it (a small window) a smooth
        // reduction.
        p.setRenderHint(QPainter::SmoothPixmapTransform, toImage > devicePixelRatioF());
        for (const QRect &r : region) {
            p.setClipRect(r);
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / toImage), image);
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    p.setClipping(false);

    p.setRenderHint(QPainter::Antialiasing, false);
    const double screen = screenScale();
    const QRectF clip = m_scale == 1
        ? QRectF(area)
        : QRectF(QPointF(area.topLeft()) / m_scale, QSizeF(area.size()) / m_scale)
              .adjusted(-1, -1, 1, 1);
    p.save();
    if (m_scale != 1)
        p.scale(m_scale, m_scale);
    // A line is drawn where one of the rectangles is near it, not where merely its box meets
    // theirs: a side across the canvas meets the box of every area.
    std::vector<QRectF> &areas = m_paintAreas;
    areas.clear();
    for (const QRect &r : region)
        areas.push_back(m_scale == 1
                            ? QRectF(r)
                            : QRectF(QPointF(r.topLeft()) / m_scale, QSizeF(r.size()) / m_scale)
                                  .adjusted(-1, -1, 1, 1));
    const bool focused = hasFocus();
    for (const auto &line : m_scene->lines()) {
        if (!line->isVisible() || (line->onlyWithFocus() && !focused)
            || !toQt(line->bounds()).intersects(clip))
            continue;
        if (std::any_of(areas.begin(), areas.end(),
                        [&](const QRectF &a) { return line->reaches(fromQt(a)); }))
            paintLine(p, *line, screen);
    }
    p.setBrush(Qt::NoBrush);
    auto paintShape = [&](const OverlayShape &shape) {
        if (!shape.isVisible() || !toQt(shape.bounds()).intersects(clip))
            return;
        p.setPen(QPen(toQColor(shape.borderColor()), shape.penWidth()));
        p.drawEllipse(toQt(shape.circle()));
    };
    for (const auto &shape : m_scene->shapes())
        if (shape.get() != m_markHalo && shape.get() != m_mark)
            paintShape(*shape);
    p.restore();
    // Labels are rendered at the screen's resolution: placed, not scaled.
    const double ratio = devicePixelRatioF();
    for (const auto &label : m_scene->labels()) {
        if (!label->isVisible() || !toQt(label->bounds()).intersects(clip))
            continue;
        const QImage &picture = rendered(label.get());
        const QPoint at = toQt(label->pos());
        if (m_scale == 1 && ratio == 1)
            p.drawImage(at, picture);
        else
            p.drawImage(QRectF(QPointF(at) * m_scale, QSizeF(picture.size()) / ratio), picture);
    }
    // The focus ring above the letters too: a letter's white box must not cut it.
    if (m_mark->isVisible()) {
        p.save();
        if (m_scale != 1)
            p.scale(m_scale, m_scale);
        p.setBrush(Qt::NoBrush);
        paintShape(*m_markHalo);
        paintShape(*m_mark);
        p.restore();
    }
    if (hasFocus()) {
        // The keyboard is here: a frame along the inner edge, above everything, never in
        // the drawing.
        const qreal w = FocusFrameWidth * m_scale;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(MarkColour, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2));
        p.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(rect()).adjusted(1.5 * w, 1.5 * w, -1.5 * w, -1.5 * w));
    }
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
    m_speech.settle();
}
