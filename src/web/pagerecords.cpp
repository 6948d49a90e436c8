#include "web/pagerecords.h"

#include "core/controls/layout.h"
#include "core/scene/lessoncanvas.h"

#include <algorithm>
#include <functional>
#include <utility>

using emscripten::val;

namespace {

bool sameCorner(const WebCore::Corner &a, const WebCore::Corner &b)
{
    return a.x == b.x && a.y == b.y && a.name == b.name && a.valueText == b.valueText;
}

val cornerOf(const WebCore::Corner &c, int index)
{
    val o = val::object();
    o.set("index", index);
    o.set("name", c.name);
    o.set("x", c.x);
    o.set("y", c.y);
    o.set("valueText", c.valueText);
    return o;
}

} // namespace

const char *FaceName(FontSpec::Face face)
{
    switch (face) {
    case FontSpec::Gothic:
        return "gothic";
    case FontSpec::Mincho:
        return "mincho";
    default:
        return "dialog";
    }
}

unsigned RgbValue(Rgb c)
{
    return c & 0xffffffu;
}

val FontValue(const FontSpec &f)
{
    val o = val::object();
    o.set("face", FaceName(f.face));
    o.set("points", f.face == FontSpec::Dialog && f.points <= 0 ? DialogFontPoints : f.points);
    o.set("bold", f.bold);
    return o;
}

val PageRecords::overlayChanges()
{
    if (m_web.overlayVersion() == m_overlaySent)
        return val::null();
    m_overlaySent = m_web.overlayVersion();
    bool all = false;
    const std::vector<const OverlayObject *> changed = m_web.takeOverlayChanges(all);
    const LessonCanvas &canvas = m_web.core().canvas();
    const int counts[3]
        = {int(canvas.lines().size()), int(canvas.shapes().size()), int(canvas.labels().size())};
    if (!std::equal(counts, counts + 3, m_overlayCounts))
        all = true;
    std::copy(counts, counts + 3, m_overlayCounts);
    // Labels whose shown look did not change stay as the page has them.
    const bool focus = m_web.canvasHasFocus();
    m_labelsSent.resize(std::size_t(counts[2]));
    std::vector<const OverlayObject *> wanted;
    for (const OverlayObject *o : changed) {
        if (o->kind() == OverlayObject::Label) {
            const auto &labels = canvas.labels();
            const auto at = std::find_if(labels.begin(), labels.end(),
                                         [o](const auto &l) { return l.get() == o; });
            if (at != labels.end()) {
                const auto &l = static_cast<const OverlayLabel &>(*o);
                SentLabel now = sentOf(l, l.isVisible() && (focus || !l.onlyWithFocus()));
                SentLabel &sent = m_labelsSent[std::size_t(at - labels.begin())];
                if (!all && now == sent)
                    continue;
                sent = std::move(now);
            }
        }
        wanted.push_back(o);
    }
    if (all)
        for (int i = 0; i < counts[2]; ++i) {
            const OverlayLabel &l = *canvas.labels()[i];
            m_labelsSent[i] = sentOf(l, l.isVisible() && (focus || !l.onlyWithFocus()));
        }
    return overlayRecords(all, wanted);
}

PageRecords::SentLabel PageRecords::sentOf(const OverlayLabel &l, bool visible)
{
    return {l.pos(),        l.shownSize(),        l.caption(), l.font(),
            l.textColour(), l.backgroundColour(), visible,     l.heightToEm()};
}

val PageRecords::overlayRecords(bool all, const std::vector<const OverlayObject *> &changed)
{
    const LessonCanvas &canvas = m_web.core().canvas();
    const int counts[3]
        = {int(canvas.lines().size()), int(canvas.shapes().size()), int(canvas.labels().size())};
    const auto wanted = [&](const OverlayObject *o) {
        return all
            || std::binary_search(changed.begin(), changed.end(), o,
                                  std::less<const OverlayObject *>());
    };
    // What shows only on the focused canvas (the keyboard's crosshair) is hidden without it.
    const bool focus = m_web.canvasHasFocus();
    const auto shows = [focus](const OverlayObject &o) {
        return o.isVisible() && (focus || !o.onlyWithFocus()) ? 1.0 : 0.0;
    };
    m_numbers.clear();
    int lines = 0, shapes = 0;
    for (int i = 0; i < counts[0]; ++i) {
        const OverlayLine &l = *canvas.lines()[i];
        if (!wanted(&l))
            continue;
        m_numbers.insert(m_numbers.end(),
                         {double(i), l.X1(), l.Y1(), l.X2(), l.Y2(),
                          double(RgbValue(l.borderColor())), double(l.borderWidth()), shows(l)});
        ++lines;
    }
    for (int i = 0; i < counts[1]; ++i) {
        const OverlayShape &sh = *canvas.shapes()[i];
        if (!wanted(&sh))
            continue;
        m_numbers.insert(m_numbers.end(),
                         {double(i), sh.left(), sh.top(), sh.width(), sh.height(),
                          double(RgbValue(sh.borderColor())), double(sh.penWidth()), shows(sh)});
        ++shapes;
    }
    val labels = val::array();
    int n = 0;
    for (int i = 0; i < counts[2]; ++i) {
        const OverlayLabel &l = *canvas.labels()[i];
        if (wanted(&l))
            labels.set(n++, label(l, i, shows(l) != 0));
    }
    val o = val::object();
    o.set("all", all);
    o.set("lineCount", counts[0]);
    o.set("shapeCount", counts[1]);
    o.set("labelCount", counts[2]);
    o.set("lines", lines);
    o.set("shapes", shapes);
    o.set("data", val(emscripten::typed_memory_view(m_numbers.size(), m_numbers.data())));
    o.set("labels", labels);
    return o;
}

val PageRecords::label(const OverlayLabel &l, int index, bool visible)
{
    val o = val::object();
    const std::string name = m_web.labelName(&l);
    o.set("index", index);
    o.set("id", name.empty() ? "label" + std::to_string(index) : name);
    const Point at = l.pos();
    o.set("left", at.x);
    o.set("top", at.y);
    o.set("width", l.shownSize().width);
    o.set("height", l.shownSize().height);
    o.set("caption", l.caption());
    o.set("font", FontValue(l.font()));
    o.set("colour", RgbValue(l.textColour()));
    o.set("background", RgbValue(l.backgroundColour()));
    o.set("visible", visible);
    o.set("heightToEm", l.heightToEm());
    return o;
}

val PageRecords::cornerChanges()
{
    const std::vector<WebCore::Corner> corners = m_web.corners();
    const int selected = m_web.selectedCorner();
    std::string summary = m_web.summary();
    const bool sameSummary = m_cornersSent && summary == m_summarySent;
    if (m_cornersSent && selected == m_selectedSent && sameSummary
        && corners.size() == m_corners.size()
        && std::equal(corners.begin(), corners.end(), m_corners.begin(), sameCorner))
        return val::null();
    const bool all = !m_cornersSent || corners.size() != m_corners.size();
    val items = val::array();
    int n = 0;
    for (int i = 0; i < int(corners.size()); ++i)
        if (all || !sameCorner(corners[i], m_corners[i]))
            items.set(n++, cornerOf(corners[i], i));
    val o = val::object();
    o.set("selected", selected);
    o.set("count", int(corners.size()));
    o.set("items", items);
    if (!sameSummary)
        o.set("summary", summary);
    m_cornersSent = true;
    m_corners = corners;
    m_selectedSent = selected;
    m_summarySent = std::move(summary);
    return o;
}

val PageRecords::cornerSnapshot()
{
    val items = val::array();
    int n = 0;
    for (const WebCore::Corner &c : m_web.corners()) {
        items.set(n, cornerOf(c, n));
        ++n;
    }
    val o = val::object();
    o.set("selected", m_web.selectedCorner());
    o.set("count", n);
    o.set("items", items);
    o.set("summary", m_web.summary());
    return o;
}
