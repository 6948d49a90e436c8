#pragma once

#include "core/base/fontspec.h"
#include "core/base/geometry.h"
#include "core/canvas/canvasimage.h"
#include "core/scene/overlay.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One change of an overlay record, as its canvas tells it.
struct OverlayChange
{
    const OverlayObject *object = nullptr;
    // The area it covered before and covers now, canvas pixels (empty where hidden).
    RectF before, after;
    // A line's own change (ends, width, colour) also tells both places: a face repaints along
    // them (ForEachLineRepaint) rather than the box around both. Restyled: its colour changed.
    bool linePlaces = false;
    LinePlace from, to;
    bool restyled = false;
};

// What a face hears from the canvas.
class LessonCanvasObserver
{
public:
    virtual ~LessonCanvasObserver() = default;
    // Told at once, for every change of every overlay record.
    virtual void overlayChanged(const OverlayChange &change) = 0;
};

// The lesson's canvas as data: the persistent drawing and the overlay records above it, in
// the order they are painted (lines by layer, then in creation order; then shapes; then
// labels). Records live as long as the canvas. A face shows it: it draws the image, paints
// the records, and answers the two things the core cannot know, how large a caption is in a
// font, and which part of the canvas can be seen.
class LessonCanvas
{
public:
    explicit LessonCanvas(int width = CanvasImage::DefaultWidth,
                          int height = CanvasImage::DefaultHeight);
    ~LessonCanvas();
    LessonCanvas(const LessonCanvas &) = delete;
    LessonCanvas &operator=(const LessonCanvas &) = delete;

    CanvasImage &drawing() { return m_drawing; }
    const CanvasImage &drawing() const { return m_drawing; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    OverlayLine *addLine(int layer);
    OverlayShape *addShape();
    OverlayLabel *addLabel();

    // The records in paint order.
    const std::vector<std::unique_ptr<OverlayLine>> &lines() const { return m_lines; }
    const std::vector<std::unique_ptr<OverlayShape>> &shapes() const { return m_shapes; }
    const std::vector<std::unique_ptr<OverlayLabel>> &labels() const { return m_labels; }

    // Shows every record as another canvas shows it now. Both canvases must have been given
    // the same records in the same order.
    void copyOverlays(const LessonCanvas &from);

    // Observers hear every change as it happens; each must outlive the canvas or leave first.
    void addObserver(LessonCanvasObserver *observer);
    void removeObserver(LessonCanvasObserver *observer);
    // A face that looks once a frame instead: while kept, changes gather until taken.
    void setKeepChanges(bool keep);
    std::vector<OverlayChange> takeChanges();

    // The extent of a caption in a font, with heightToEm as OverlayLabel::setHeightToEm says;
    // the face's own measure. Every label is measured again when it is set. Without one every
    // label has size 0 and shows nothing.
    using TextMeasure
        = std::function<Size(const std::string &caption, const FontSpec &font, bool heightToEm)>;
    void setTextMeasure(TextMeasure measure);
    // The fonts behind the measure changed: every label is measured again.
    void remeasureLabels();
    Size measureText(const std::string &caption, const FontSpec &font, bool heightToEm) const;

    // Where overlays can be seen, canvas pixels: far-off lines are cut to it. The face's
    // answer where it gives one, else the canvas with a pixel's margin.
    void setViewArea(std::function<RectF()> area) { m_viewArea = std::move(area); }
    RectF viewArea() const;

private:
    friend class OverlayObject;
    friend class OverlayLine;
    void overlayChanged(const OverlayChange &change);

    int m_width, m_height;
    CanvasImage m_drawing;
    std::vector<std::unique_ptr<OverlayLine>> m_lines; // kept sorted by layer
    std::vector<std::unique_ptr<OverlayShape>> m_shapes;
    std::vector<std::unique_ptr<OverlayLabel>> m_labels;
    std::vector<LessonCanvasObserver *> m_observers;
    bool m_keepChanges = false;
    std::vector<OverlayChange> m_changes;
    TextMeasure m_measure;
    std::function<RectF()> m_viewArea;
};
