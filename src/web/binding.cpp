// The lesson's core for the page, through embind: the page's LessonCoreBridge (corebinding.js)
// makes one LessonModule and calls it for everything. Embind rather than plain C exports: the
// core calls back into the page (text measure, timers), and the page takes its records as
// ready-made objects, with no JSON written or parsed on either side; the picture is handed
// over as a typed view of the module's memory, never copied here.
#include "web/dragsteps.h"
#include "web/pagerecords.h"
#include "web/webcore.h"

#include "core/controls/controls.h"
#include "core/controls/controltable.h"
#include "core/controls/layout.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

using emscripten::val;

namespace {

const char *kindName(Control::Kind kind)
{
    switch (kind) {
    case Control::Window:
        return "window";
    case Control::Button:
        return "button";
    case Control::Option:
        return "option";
    case Control::Check:
        return "check";
    case Control::Label:
        return "label";
    default:
        return "canvas";
    }
}

const char *changeName(ControlChange change)
{
    switch (change) {
    case ControlChange::Caption:
        return "caption";
    case ControlChange::Visible:
        return "visible";
    case ControlChange::Enabled:
        return "enabled";
    case ControlChange::Checked:
        return "checked";
    case ControlChange::Bold:
        return "bold";
    case ControlChange::Place:
        return "place";
    default:
        return "font";
    }
}

val placeOf(const Rect &r)
{
    val o = val::object();
    o.set("x", r.x);
    o.set("y", r.y);
    o.set("w", r.w);
    o.set("h", r.h);
    return o;
}

int tabIndex(const std::string &id)
{
    const auto &order = TabOrder();
    for (int i = 0; i < int(order.size()); ++i)
        if (id == order[i])
            return i;
    return -1;
}

class LessonModule
{
public:
    // measure(caption, face, points, bold, heightToEm) -> {w, h}: the page's own measure in
    // the fonts it draws the labels with. schedule(id, ms): fireTimer(id) about then.
    LessonModule(val measure, val schedule)
        : m_measure(std::move(measure)), m_schedule(std::move(schedule)),
          m_web([this](const std::string &caption, const FontSpec &font, bool heightToEm) {
              const val size = m_measure(caption, std::string(FaceName(font.face)), font.points,
                                         font.bold, heightToEm);
              return Size {size["w"].as<int>(), size["h"].as<int>()};
          })
    {
        m_web.host().setSchedule([this](int id, int ms) { m_schedule(id, ms); });
    }

    void start() { m_web.start(); }
    void remeasure() { m_web.core().canvas().remeasureLabels(); }

    val table()
    {
        val rows = val::array();
        int n = 0;
        for (const Control *c : m_web.core().controls().all) {
            rows.set(n++, row(*c));
            // The canvas is the table's but not a control: it comes where the layout has it.
            if (c == m_web.core().controls().Command1)
                rows.set(n++, canvasRow());
        }
        return rows;
    }

    val changes()
    {
        val out = val::array();
        int n = 0;
        for (const WebCore::ControlEvent &e : m_web.takeChanges()) {
            const Control &c = *e.control;
            val o = val::object();
            o.set("id", c.objectName());
            o.set("change", changeName(e.change));
            switch (e.change) {
            case ControlChange::Caption:
                o.set("value", c.caption());
                break;
            case ControlChange::Visible:
                o.set("value", c.isVisible());
                break;
            case ControlChange::Enabled:
                o.set("value", c.isEnabled());
                break;
            case ControlChange::Checked:
                o.set("value", c.isChecked());
                break;
            case ControlChange::Bold:
                o.set("value", c.isBold());
                break;
            case ControlChange::Place:
                o.set("value", placeOf(c.place()));
                break;
            case ControlChange::Font:
                o.set("value", FontValue(c.font()));
                break;
            }
            out.set(n++, o);
        }
        return out;
    }

    void setScale(double k) { m_web.setScale(k); }

    void pointer(const std::string &kind, int button, float x, float y)
    {
        m_web.pointer(kind == "down" ? 0 : kind == "move" ? 1 : 2, button, x, y);
    }

    bool click(const std::string &name, int index) { return m_web.core().click(name, index); }
    bool key(const std::string &code, int mods) { return m_web.key(code, mods); }
    void canvasFocus(bool has) { m_web.canvasFocus(has); }

    val pixels()
    {
        std::vector<Rect> dirty;
        bool all = false;
        const PixelImage &image = m_web.pixels(dirty, all);
        val o = val::object();
        o.set("width", image.width());
        o.set("height", image.height());
        // A view of the module's memory: the page converts it before the next call, which
        // may move the buffer.
        o.set("data",
              val(emscripten::typed_memory_view(std::size_t(image.width()) * image.height(),
                                                image.bits())));
        if (all) {
            o.set("dirty", val::null());
        } else {
            // A drag step changes a hundred small areas: four numbers each (x, y, w, h) in
            // one view, which the bridge makes into areas, costs less than an object apiece.
            m_areas.clear();
            for (const Rect &r : dirty)
                m_areas.insert(m_areas.end(), {r.x, r.y, r.w, r.h});
            o.set("dirty", val(emscripten::typed_memory_view(m_areas.size(), m_areas.data())));
        }
        return o;
    }

    val overlayChanges() { return m_records.overlayChanges(); }
    val overlaySnapshot() { return m_records.overlaySnapshot(); }
    val cornerChanges() { return m_records.cornerChanges(); }
    val cornerSnapshot() { return m_records.cornerSnapshot(); }

    val requests()
    {
        static const char *const kinds[] = {"askText", "print", "tell", "quit", "dropFocus"};
        val out = val::array();
        int n = 0;
        for (const WebHost::Request &r : m_web.host().takeRequests()) {
            val o = val::object();
            o.set("id", r.id);
            o.set("kind", kinds[r.kind]);
            if (r.kind == WebHost::Request::AskText) {
                o.set("title", r.title);
                o.set("message", r.text);
            } else if (r.kind == WebHost::Request::Tell) {
                o.set("title", r.title);
                o.set("text", r.text);
            }
            out.set(n++, o);
        }
        return out;
    }

    bool answerText(int id, const std::string &text) { return m_web.host().answerText(id, text); }
    bool answerPrinted(int id, bool opened) { return m_web.host().answerPrinted(id, opened); }
    void fireTimer(int id) { m_web.host().fireTimer(id); }

    // The caption of a control of the table, for tests and the page's checks.
    std::string caption(const std::string &name, int index)
    {
        const Control *c = FindControl(m_web.core().controls(), name.c_str(), index);
        return c ? c->caption() : std::string();
    }

    // The core's drag step alone, timed inside the module: microseconds a step of a lesson of
    // its own (this one is left as it is), as lesson-bench's BM_CoreDragStep times it natively.
    double benchDragStep(int steps, double scale)
    {
        DragSteps d(scale);
        return d.timeSteps(steps);
    }

private:
    static val row(const Control &c)
    {
        val o = val::object();
        o.set("id", c.objectName());
        o.set("name", c.name());
        o.set("index", c.index());
        o.set("kind", kindName(c.kind()));
        o.set("caption", c.caption());
        o.set("place", placeOf(c.place()));
        o.set("font", FontValue(c.font()));
        o.set("textColour", RgbValue(c.textColour));
        o.set("background", c.hasBackground ? val(RgbValue(c.backgroundColour)) : val::null());
        o.set("autoSize", c.autoSize);
        o.set("alignRight", c.alignRight);
        o.set("switchesMode", c.switchesMode);
        o.set("visible", c.isVisible());
        o.set("enabled", c.isEnabled());
        o.set("checked", c.isChecked());
        o.set("accessibleName", c.accessibleName);
        o.set("accessibleDescription", c.accessibleDescription);
        o.set("tab", tabIndex(c.objectName()));
        return o;
    }

    static val canvasRow()
    {
        val o = val::object();
        o.set("id", "gamen");
        o.set("name", "gamen");
        o.set("index", -1);
        o.set("kind", "canvas");
        o.set("caption", "");
        o.set("place", placeOf(CanvasPlace));
        o.set("font", FontValue(FontSpec {}));
        o.set("textColour", 0);
        o.set("background", RgbValue(MakeRgb(255, 255, 255)));
        o.set("autoSize", false);
        o.set("alignRight", false);
        o.set("switchesMode", false);
        o.set("visible", true);
        o.set("enabled", true);
        o.set("checked", false);
        o.set("accessibleName", std::string("作図画面"));
        o.set("accessibleDescription",
              std::string("Ａ、Ｂ、Ｃ、Ｄ、Ｐ、Ｑ、Ｒのキーか Tab "
                          "で頂点を選び、矢印キーで1ピクセル、Shift と矢印キーで"
                          "10ピクセル動かします。Esc で選択をやめ、Delete でメモと跡を消します。"
                          "直線とメモでは矢印キーで十字を動かし、Space か Enter "
                          "で引き始めと引き終わりを決めます。Esc で引きかけの直線をやめます。"));
        o.set("tab", tabIndex("gamen"));
        return o;
    }

    val m_measure;
    val m_schedule;
    std::vector<int> m_areas;
    WebCore m_web;
    PageRecords m_records {m_web};
};

} // namespace

EMSCRIPTEN_BINDINGS(lesson)
{
    emscripten::class_<LessonModule>("LessonModule")
        .constructor<val, val>()
        .function("start", &LessonModule::start)
        .function("remeasure", &LessonModule::remeasure)
        .function("table", &LessonModule::table)
        .function("changes", &LessonModule::changes)
        .function("setScale", &LessonModule::setScale)
        .function("pointer", &LessonModule::pointer)
        .function("click", &LessonModule::click)
        .function("key", &LessonModule::key)
        .function("canvasFocus", &LessonModule::canvasFocus)
        .function("pixels", &LessonModule::pixels)
        .function("overlayChanges", &LessonModule::overlayChanges)
        .function("overlaySnapshot", &LessonModule::overlaySnapshot)
        .function("cornerChanges", &LessonModule::cornerChanges)
        .function("cornerSnapshot", &LessonModule::cornerSnapshot)
        .function("requests", &LessonModule::requests)
        .function("answerText", &LessonModule::answerText)
        .function("answerPrinted", &LessonModule::answerPrinted)
        .function("fireTimer", &LessonModule::fireTimer)
        .function("caption", &LessonModule::caption)
        .function("benchDragStep", &LessonModule::benchDragStep);
}
