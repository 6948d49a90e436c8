#pragma once

#include "canvas/canvasimage.h"
#include "canvas/overlay.h"
#include "canvas/repaintareas.h"

#include <QRegion>
#include <QWidget>

class QPainter;

#include <memory>
#include <vector>

// The picture box the lesson happens on: it owns the persistent drawing and paints it, with
// the overlay lines and shapes above it and the overlay labels above those.
// Only what changed is repainted.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);
    ~Canvas() override;

    CanvasImage &drawing() { return m_drawing; }
    const CanvasImage &drawing() const { return m_drawing; }

    // Overlays live as long as the canvas. Lines paint in layer order, then in creation order.
    OverlayLine *addLine(int layer);
    OverlayShape *addShape();
    OverlayLabel *addLabel();

    void overlayChanged(const QRectF &before, const QRectF &after);
    // Where overlays can be seen, in canvas pixels.
    QRectF overlayArea() const { return QRectF(rect()).adjusted(-1, -1, 1, 1); }

    // What has been asked to repaint since the last paint, in canvas pixels.
    QRegion pendingUpdate() const { return m_pending.region(); }

signals:
    void mouseDown(int button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseMove(int button, Qt::KeyboardModifiers shift, float x, float y);
    void mouseUp(int button, Qt::KeyboardModifiers shift, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void requestRepaint(const QRect &area);
    void scheduleFlush();
    void flush();
    static void paintLine(QPainter &p, const OverlayLine &line);

    CanvasImage m_drawing;
    RepaintAreas m_pending; // since the last paint
    RepaintAreas m_unflushed; // since the last update()
    bool m_flushQueued = false;
    std::vector<std::unique_ptr<OverlayLine>> m_lines; // kept sorted by layer
    std::vector<std::unique_ptr<OverlayShape>> m_shapes;
    std::vector<std::unique_ptr<OverlayLabel>> m_labels;
};
