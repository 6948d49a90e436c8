#include "web/webcore.h"

#include "core/base/boxjoin.h"
#include "core/canvas/canvasimage.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/speech/picturesummary.h"
#include "core/speech/spokencorners.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace {

// Pixels a join of two dirty boxes may add that neither holds: about what one box more costs
// the page (its conversion and its hand-over to the canvas).
constexpr long long DirtyWaste = 256;

} // namespace

WebCore::WebCore(LessonCanvas::TextMeasure measure) : m_core(&m_host, &m_host)
{
    LessonCanvas &canvas = m_core.canvas();
    canvas.setTextMeasure(std::move(measure));
    canvas.addObserver(this);
    canvas.drawing().setChangeHook([this](const Rect &area) {
        if (!m_allDirty)
            m_dirty.push_back(area);
    });
    m_core.setObserver(this);
}

WebCore::~WebCore()
{
    m_core.canvas().removeObserver(this);
    m_core.canvas().drawing().setChangeHook({});
}

void WebCore::controlChanged(const Control &control, ControlChange change)
{
    m_changes.push_back({&control, change});
}

std::vector<WebCore::ControlEvent> WebCore::takeChanges()
{
    return std::exchange(m_changes, {});
}

void WebCore::overlayChanged(const OverlayChange &change)
{
    ++m_overlayVersion;
    if (m_overlayAll)
        return;
    // A page that does not look for a long while gets everything again instead of a list
    // growing without end.
    const LessonCanvas &canvas = m_core.canvas();
    const std::size_t records
        = canvas.lines().size() + canvas.shapes().size() + canvas.labels().size();
    if (m_overlayChanged.size() >= 4 * records + 64) {
        m_overlayAll = true;
        m_overlayChanged.clear();
        return;
    }
    m_overlayChanged.push_back(change.object);
}

std::vector<const OverlayObject *> WebCore::takeOverlayChanges(bool &all)
{
    all = std::exchange(m_overlayAll, false);
    std::vector<const OverlayObject *> changed = std::exchange(m_overlayChanged, {});
    std::sort(changed.begin(), changed.end(), std::less<const OverlayObject *>());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

void WebCore::setScale(double k)
{
    if (!(k > 0))
        return;
    CanvasImage &d = m_core.canvas().drawing();
    const double image = std::max(1.0, k);
    if (image == d.scale())
        return;
    d.setScale(image);
    m_allDirty = true;
    m_dirty.clear();
}

void WebCore::pointer(int kind, int button, float x, float y)
{
    // The held buttons as the lesson counts them: a press adds its button, a release takes
    // its own away, a move says them all.
    switch (kind) {
    case 0:
        m_held |= button;
        m_host.setHeld(m_held);
        m_core.pointerDown(button, x, y);
        break;
    case 1:
        m_held = button;
        m_host.setHeld(m_held);
        m_core.pointerMove(button, x, y);
        break;
    default:
        m_held &= ~button;
        m_host.setHeld(m_held);
        m_core.pointerUp(button, x, y);
        break;
    }
}

bool WebCore::key(const std::string &code, int modifiers)
{
    const LessonKey k = WebKey(code);
    return k != LessonKey::Other && m_core.key(k, modifiers);
}

void WebCore::canvasFocus(bool has)
{
    if (has == m_focus)
        return;
    m_focus = has;
    // The keyboard's marks show only on the focused canvas.
    ++m_overlayVersion;
    m_overlayAll = true;
    m_overlayChanged.clear();
    if (!has)
        m_core.focusLeft();
}

const PixelImage &WebCore::pixels(std::vector<Rect> &dirty, bool &all)
{
    // Settling draws what waits, which reports its areas first.
    const PixelImage &image = m_core.canvas().drawing().image();
    all = m_allDirty;
    // The page copies and hands over each box on its own: a few more pixels cost less than a
    // box more. A step's drawing reports a hundred small boxes, many next to each other.
    dirty = JoinNearBoxes(m_dirty, DirtyWaste);
    m_dirty.clear();
    m_allDirty = false;
    return image;
}

std::string WebCore::labelName(const OverlayLabel *label)
{
    Controls &ui = m_core.controls();
    const auto at = [label](const auto &array, const char *name) -> std::string {
        for (int i = 0; i < int(array.size()); ++i)
            if (array[i] == label)
                return std::string(name) + "(" + std::to_string(i) + ")";
        return {};
    };
    if (label == ui.Label7)
        return "Label7";
    std::string name = at(ui.Label2, "Label2");
    return name.empty() ? at(ui.Label8, "Label8") : name;
}

int WebCore::selectedCorner()
{
    return m_core.state().KeyPick - 1;
}

std::vector<WebCore::Corner> WebCore::corners()
{
    // The words are the core's, as the desktop's screen reader hears them.
    const FormState &s = m_core.state();
    Controls &ui = m_core.controls();
    std::vector<Corner> out;
    const int count = std::min(LessonCornerCount(s), int(ui.Label5.size()));
    for (int i = 0; i < count; ++i) {
        const Control *readout = ui.Label5[i];
        const std::string shown = readout->caption();
        const SpokenCorner c = LessonCorner(s, i, readout->isHidden() ? nullptr : &shown);
        out.push_back({c.name, float(c.position.x), float(c.position.y), c.valueText});
    }
    return out;
}

std::string WebCore::summary()
{
    Controls &ui = m_core.controls();
    const auto lines = std::count_if(ui.Check1.begin(), ui.Check1.end(),
                                     [](const Control *b) { return b->isChecked(); });
    return PictureSummary(m_core.state(), int(lines), ui.gamen->drawing().hasInk());
}

LessonKey WebKey(const std::string &code)
{
    static const std::map<std::string, LessonKey> keys {
        {"A", LessonKey::A},
        {"B", LessonKey::B},
        {"C", LessonKey::C},
        {"D", LessonKey::D},
        {"P", LessonKey::P},
        {"Q", LessonKey::Q},
        {"R", LessonKey::R},
        {"ArrowLeft", LessonKey::Left},
        {"ArrowRight", LessonKey::Right},
        {"ArrowUp", LessonKey::Up},
        {"ArrowDown", LessonKey::Down},
        {"Tab", LessonKey::Tab},
        {"Backtab", LessonKey::Backtab},
        {"Home", LessonKey::Home},
        {"End", LessonKey::End},
        {"Escape", LessonKey::Escape},
        {"Delete", LessonKey::Delete},
        {"Space", LessonKey::Space},
        {"Enter", LessonKey::Return},
    };
    const auto it = keys.find(code);
    return it == keys.end() ? LessonKey::Other : it->second;
}
