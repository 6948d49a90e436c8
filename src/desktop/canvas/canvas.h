#pragma once

#include "core/canvas/canvasimage.h"
#include "core/scene/lessoncanvas.h"
#include "desktop/accessibility/canvascorners.h"
#include "desktop/accessibility/cornerspeech.h"
#include "desktop/canvas/overlay.h"
#include "desktop/canvas/repaintareas.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

// The picture box the lesson happens on: it shows a LessonCanvas, its persistent drawing with
// the overlay lines and shapes above it and the overlay labels above those. Only what changed
// is repainted.
//
// Everything inside is in canvas pixels, the layout's own. On screen the widget may be larger
// or smaller by the layout scale: pointer positions are mapped back by it, overlays are drawn
// as vectors at the screen's resolution, and the drawing is made at the scale times the
// device pixel ratio (never coarser than one image pixel per canvas pixel, so the regions it
// fills stay those of the layout).
class Canvas : public QWidget, private LessonCanvasObserver
{
    Q_OBJECT
public:
    // Over a canvas of its own.
    explicit Canvas(QWidget *parent = nullptr);
    // Over the lesson's canvas, which must outlive it.
    explicit Canvas(LessonCanvas *scene, QWidget *parent = nullptr);
    ~Canvas() override;

    LessonCanvas &scene() { return *m_scene; }
    const LessonCanvas &scene() const { return *m_scene; }
    CanvasImage &drawing() { return m_scene->drawing(); }
    const CanvasImage &drawing() const { return m_scene->drawing(); }

    // The scene's records, made here for code that still holds the widget.
    OverlayLine *addLine(int layer) { return m_scene->addLine(layer); }
    OverlayShape *addShape() { return m_scene->addShape(); }
    OverlayLabel *addLabel() { return m_scene->addLabel(); }

    // Where overlays can be seen, in canvas pixels.
    QRectF overlayArea() const
    {
        return QRectF(QPointF(0, 0), QSizeF(size()) / m_scale).adjusted(-1, -1, 1, 1);
    }

    // The font a label's FontSpec names; the window's own lookup where it gives one (the
    // Japanese faces, its dialog font), else the application's font at the size asked.
    using FontLookup = std::function<QFont(const FontSpec &)>;
    void setFontLookup(FontLookup lookup);
    QFont fontFor(const FontSpec &spec) const;
    // A label's caption as drawn, at the canvas's screen resolution (canvas pixels at scale 1):
    // rendered once per caption, font, colours and resolution, not at every repaint.
    const QImage &rendered(const OverlayLabel *label) const;

    // Widget pixels per canvas pixel. The widget's size is set by its owner.
    double layoutScale() const { return m_scale; }
    void setLayoutScale(double scale);
    // Screen pixels per canvas pixel: what text and the drawing are rendered at.
    double screenScale() const { return m_scale * devicePixelRatioF(); }
    // What the overlay labels are rendered at now.
    double labelScale() const { return m_labelScale; }
    QPointF toCanvas(const QPointF &widgetPos) const { return widgetPos / m_scale; }
    QRect toWidget(const QRectF &canvasArea) const;

    // What has been asked to repaint since the last paint, in widget pixels (canvas pixels at
    // scale 1).
    QRect pendingUpdate() const { return pendingRegion().boundingRect(); }
    // The same as the few rectangles it is made of.
    QRegion pendingRegion() const { return m_updated + m_unflushed.region(); }

    // The corners a screen reader hears and the keyboard moves. The canvas takes them again
    // after every change of its picture (once the event that changed it has run), or at once
    // through syncCorners(): the focus mark follows the chosen corner, and a changed corner
    // is announced.
    void setCorners(const CanvasCorners *corners);
    const CanvasCorners *corners() const { return m_corners; }
    void syncCorners();
    // The same once the present event has run: for a change that does not touch the picture
    // (a tool switched on) but is part of what the canvas tells.
    void scheduleSync();
    const OverlayShape *focusMark() const { return m_mark; }

    // A key pressed while the canvas has focus; Tab and Backtab come here first, and
    // leave the canvas only when the handler declines them. Escape that the handler
    // declines goes on to the window. Focus coming in by Backtab is handed on as End.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }
    // The focus went to another control of the window.
    void setFocusLeftHandler(std::function<void()> handler)
    {
        m_focusLeftHandler = std::move(handler);
    }

    // Shows every overlay as another canvas shows it now, the keyboard's marks aside. Both
    // canvases must have been given the same overlays in the same order.
    void copyOverlays(const Canvas &from);

    // Ends every press still held as a release at the pointer's last place: a dialog that
    // takes the pointer gets its release, and a corner must not stay stuck to a pointer that
    // no longer holds it. The canvas does this itself when its window is blocked by a dialog.
    void letGo();

signals:
    void mouseDown(int button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseMove(int button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseUp(int button, Qt::KeyboardModifiers shift, float x, float y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void overlayChanged(const OverlayChange &change) override;
    void repaintOverlay(const QRectF &before, const QRectF &after);
    void requestRepaint(const QRect &area);
    void scheduleFlush();
    void flush();
    // Follows the layout scale and the screen's pixel ratio; true when it changed.
    bool syncImageScale();
    void placeFocusMark(int selected);
    void announce(const std::vector<CanvasCorner> &now, int selected);
    // screen: screen pixels per canvas pixel.
    static void paintLine(QPainter &p, const OverlayLine &line, double screen);

    std::unique_ptr<LessonCanvas> m_ownScene;
    LessonCanvas *m_scene;
    double m_scale = 1;
    double m_labelScale = 1;
    RepaintAreas m_unflushed; // asked for since the last update()
    QRegion m_updated; // handed to update() since the last paint
    QRegion m_paintedEarly; // asked for before a paint, not yet handed to update()
    std::vector<QRectF> m_paintAreas; // a paint's rectangles in canvas pixels, kept for reuse
    bool m_flushQueued = false;

    FontLookup m_fontLookup;
    int m_fontsChanged = 0; // counts changes of the lookup, so old renderings are known
    // What a label was rendered from, and the rendering.
    struct LabelPicture
    {
        std::string caption;
        FontSpec font;
        Rgb text = 0, background = 0;
        bool heightToEm = false;
        Size size;
        double scale = 0;
        int fonts = -1;
        QImage image;
    };
    mutable std::unordered_map<const OverlayLabel *, LabelPicture> m_labelPictures;

    const CanvasCorners *m_corners = nullptr;
    std::vector<CanvasCorner> m_shownCorners; // as last announced
    QString m_shownSummary;
    CornerSpeech m_speech {this};
    int m_shownSelected = -1;
    bool m_syncPending = false;
    OverlayShape *m_markHalo = nullptr; // the white bands each side of the ring
    OverlayShape *m_mark = nullptr;
    KeyHandler m_keyHandler;
    std::function<void()> m_focusLeftHandler;

    Qt::MouseButtons m_held; // pressed on the canvas and not released there
    QPointF m_lastPointer; // canvas pixels
    QPointer<QObject> m_watchedWindow;
};
