#include "core/scene/lessoncanvas.h"

#include <algorithm>

LessonCanvas::LessonCanvas(int width, int height)
    : m_width(width), m_height(height), m_drawing(width, height)
{
}

LessonCanvas::~LessonCanvas() = default;

OverlayLine *LessonCanvas::addLine(int layer)
{
    auto line = std::unique_ptr<OverlayLine>(new OverlayLine(this, layer));
    OverlayLine *raw = line.get();
    auto pos = std::upper_bound(m_lines.begin(), m_lines.end(), layer,
                                [](int l, const auto &item) { return l < item->layer(); });
    m_lines.insert(pos, std::move(line));
    return raw;
}

OverlayShape *LessonCanvas::addShape()
{
    m_shapes.push_back(std::unique_ptr<OverlayShape>(new OverlayShape(this)));
    return m_shapes.back().get();
}

OverlayLabel *LessonCanvas::addLabel()
{
    m_labels.push_back(std::unique_ptr<OverlayLabel>(new OverlayLabel(this)));
    return m_labels.back().get();
}

void LessonCanvas::copyOverlays(const LessonCanvas &from)
{
    const std::size_t lines = std::min(m_lines.size(), from.m_lines.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const OverlayLine &a = *from.m_lines[i];
        OverlayLine &b = *m_lines[i];
        b.setStart(a.X1(), a.Y1());
        b.setEnd(a.X2(), a.Y2());
        b.setBorderColor(a.borderColor());
        b.setBorderWidth(a.borderWidth());
        b.setVisible(a.isVisible());
    }
    const std::size_t shapes = std::min(m_shapes.size(), from.m_shapes.size());
    for (std::size_t i = 0; i < shapes; ++i) {
        const OverlayShape &a = *from.m_shapes[i];
        OverlayShape &b = *m_shapes[i];
        b.setPlace(a.left(), a.top());
        b.setWidth(a.width());
        b.setHeight(a.height());
        b.setPenWidth(a.penWidth());
        b.setBorderColor(a.borderColor());
        b.setVisible(a.isVisible());
    }
    const std::size_t labels = std::min(m_labels.size(), from.m_labels.size());
    for (std::size_t i = 0; i < labels; ++i) {
        const OverlayLabel &a = *from.m_labels[i];
        OverlayLabel &b = *m_labels[i];
        b.setFont(a.font());
        b.setCaption(a.caption());
        b.setColours(a.textColour(), a.backgroundColour());
        b.setHeightToEm(a.heightToEm());
        b.setPlace(a.left(), a.top());
        b.setVisible(a.isVisible());
    }
}

void LessonCanvas::addObserver(LessonCanvasObserver *observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void LessonCanvas::removeObserver(LessonCanvasObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void LessonCanvas::setKeepChanges(bool keep)
{
    m_keepChanges = keep;
    if (!keep)
        m_changes.clear();
}

std::vector<OverlayChange> LessonCanvas::takeChanges()
{
    std::vector<OverlayChange> taken;
    taken.swap(m_changes);
    return taken;
}

void LessonCanvas::setTextMeasure(TextMeasure measure)
{
    m_measure = std::move(measure);
    remeasureLabels();
}

void LessonCanvas::remeasureLabels()
{
    for (const auto &label : m_labels)
        label->remeasure();
}

Size LessonCanvas::measureText(const std::string &caption, const FontSpec &font,
                               bool heightToEm) const
{
    return m_measure ? m_measure(caption, font, heightToEm) : Size();
}

RectF LessonCanvas::viewArea() const
{
    if (m_viewArea)
        return m_viewArea();
    return RectF(0, 0, m_width, m_height).adjusted(-1, -1, 1, 1);
}

void LessonCanvas::overlayChanged(const OverlayChange &change)
{
    if (m_keepChanges)
        m_changes.push_back(change);
    for (LessonCanvasObserver *observer : m_observers)
        observer->overlayChanged(change);
}
