#include "desktop/accessibility/cornerteller.h"

#include "desktop/accessibility/accessibleevents.h"
#include "desktop/accessibility/canvasaccessible.h"
#include "desktop/accessibility/canvascorners.h"
#include "desktop/accessibility/cornerspeech.h"
#include "desktop/canvas/canvas.h"

#include <QAccessible>

#include <map>
#include <memory>
#include <vector>

namespace {

class CornerTeller;
// Every canvas that tells corners, with its follower.
std::map<const Canvas *, std::unique_ptr<CornerTeller>> &tellers();

// Follows one canvas: what it told last, so that only changes are told.
class CornerTeller : public CanvasFollower
{
public:
    CornerTeller(Canvas *canvas, const CanvasCorners *corners);
    ~CornerTeller() override { QObject::disconnect(m_gone); }

    const CanvasCorners *corners() const { return m_corners; }
    void sync() override;
    void settle() override { m_speech.settle(); }

private:
    void announce(const std::vector<CanvasCorner> &now, int selected);

    Canvas *m_canvas;
    const CanvasCorners *m_corners;
    std::vector<CanvasCorner> m_shownCorners; // as last announced
    QString m_shownSummary;
    CornerSpeech m_speech;
    int m_shownSelected = -1;
    QMetaObject::Connection m_gone;
};

std::map<const Canvas *, std::unique_ptr<CornerTeller>> &tellers()
{
    static std::map<const Canvas *, std::unique_ptr<CornerTeller>> t;
    return t;
}

CornerTeller::CornerTeller(Canvas *canvas, const CanvasCorners *corners)
    : m_canvas(canvas), m_corners(corners), m_speech(canvas)
{
    // A canvas that goes without a word takes its follower along.
    m_gone = QObject::connect(canvas, &QObject::destroyed, [canvas] { tellers().erase(canvas); });
}

void CornerTeller::sync()
{
    std::vector<CanvasCorner> now;
    const int n = m_corners->count();
    now.reserve(n);
    for (int i = 0; i < n; ++i)
        now.push_back(m_corners->corner(i));
    const int selected = m_corners->selected();
    m_shownCorners.resize(n);
    const bool marked = selected >= 0 && selected < n && m_canvas->hasFocus();
    m_canvas->setFocusMark(marked, marked ? now[selected].position : QPointF());
    announce(now, selected);
}

void CornerTeller::announce(const std::vector<CanvasCorner> &now, int selected)
{
    // Events are cheap when nothing listens: the platform drops them unread.
    for (int i = 0; i < int(now.size()); ++i) {
        const CanvasCorner before = m_shownCorners[i];
        m_shownCorners[i] = now[i];
        if (before == now[i])
            continue;
        if (before.valueText.isEmpty() != now[i].valueText.isEmpty())
            CanvasAccessible::renewCorner(m_canvas, i);
        QAccessibleInterface *corner = CanvasAccessible::cornerInterface(m_canvas, i);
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
        QAccessibleEvent described(m_canvas, QAccessible::DescriptionChanged);
        RaiseAccessibleEvent(described);
    }
    if (selected == m_shownSelected)
        return;
    const int previous = m_shownSelected;
    m_shownSelected = selected;
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = true;
    if (QAccessibleInterface *old = CanvasAccessible::cornerInterface(m_canvas, previous)) {
        QAccessibleStateChangeEvent e(old, changed);
        RaiseAccessibleEvent(e);
    }
    if (QAccessibleInterface *chosen = CanvasAccessible::cornerInterface(m_canvas, selected)) {
        QAccessibleStateChangeEvent e(chosen, changed);
        RaiseAccessibleEvent(e);
        if (m_canvas->hasFocus()) {
            QAccessibleEvent focus(chosen, QAccessible::Focus);
            RaiseAccessibleEvent(focus);
        }
    } else if (m_canvas->hasFocus()) {
        // Back to the canvas itself.
        QAccessibleEvent focus(m_canvas, QAccessible::Focus);
        RaiseAccessibleEvent(focus);
    }
}

} // namespace

void TellCorners(Canvas *canvas, const CanvasCorners *corners)
{
    if (!canvas)
        return;
    // The canvas lets go of the old follower before it goes.
    canvas->setFollower(nullptr);
    tellers().erase(canvas);
    if (!corners)
        return;
    auto &teller = tellers()[canvas];
    teller = std::make_unique<CornerTeller>(canvas, corners);
    canvas->setFollower(teller.get());
}

const CanvasCorners *CornersOf(const Canvas *canvas)
{
    const auto found = tellers().find(canvas);
    return found == tellers().end() ? nullptr : found->second->corners();
}
