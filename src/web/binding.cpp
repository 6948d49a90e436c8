// The lesson's core for the page, through embind: the page's LessonCoreBridge (corebinding.js)
// makes one LessonModule and calls it for everything. Embind rather than plain C exports: the
// core calls back into the page (text measure, timers), and the page takes its records as
// ready-made objects (only the control table, read once at the start, comes as one JSON text:
// a hundred records set field by field cost the first frame several milliseconds); the
// picture is handed over as typed views of the module's memory: the core's own words, and the
// same as the canvas takes them, converted here where they changed.
#include "web/dragsteps.h"
#include "web/jsontext.h"
#include "web/pagerecords.h"
#include "web/webcore.h"

#include "core/controls/controls.h"
#include "core/controls/controltable.h"
#include "core/controls/layout.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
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

void writePlace(JsonText &json, const Rect &r)
{
    json.open('{').key("x").value(r.x).key("y").value(r.y).key("w").value(r.w).key("h").value(r.h);
    json.close('}');
}

void writeFont(JsonText &json, const FontSpec &f)
{
    json.open('{').key("face").value(FaceName(f.face));
    json.key("points").value(f.face == FontSpec::Dialog && f.points <= 0 ? DialogFontPoints
                                                                         : f.points);
    json.key("bold").value(f.bold).close('}');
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

    // The table as JSON text: the page parses it in one piece (a hundred records of eighteen
    // fields each, set one by one from here, took longer than the rest of the first frame's
    // records together).
    std::string table()
    {
        JsonText json;
        json.open('[');
        for (const Control *c : m_web.core().controls().all) {
            row(json, *c);
            // The canvas is the table's but not a control: it comes where the layout has it.
            if (c == m_web.core().controls().Command1)
                canvasRow(json);
        }
        json.close(']');
        return json.text();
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
        const std::size_t count = std::size_t(image.width()) * image.height();
        if (all || m_bytesWidth != image.width() || m_bytesCount != count) {
            // Not filled first: every pixel is written at once below.
            if (m_bytesCount != count)
                m_bytes.reset(new std::uint32_t[count]);
            m_bytesCount = count;
            m_bytesWidth = image.width();
            toCanvasBytes(image, Rect(0, 0, image.width(), image.height()));
        } else {
            for (const Rect &r : dirty)
                toCanvasBytes(image, r);
        }
        val o = val::object();
        o.set("width", image.width());
        o.set("height", image.height());
        // Views of the module's memory, made after everything above that may have moved it:
        // the page reads them before its next call into the module.
        o.set("data", val(emscripten::typed_memory_view(count, image.bits())));
        o.set("rgba",
              val(emscripten::typed_memory_view(
                  count * 4, reinterpret_cast<const unsigned char *>(m_bytes.get()))));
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

    // The picture's pixels in an area as a canvas's image data holds them: the bytes R, G, B, A,
    // which read as one little-endian word (as wasm's always are) are 0xAABBGGRR, so red and
    // blue swap; opaque, as the desktop's RGB32 shows whatever its alpha byte holds. Done here
    // rather than by the page's script: at the first frame, before either is optimised, the
    // module's baseline code does it several times faster.
    void toCanvasBytes(const PixelImage &image, const Rect &area)
    {
        const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
        const int x1 = std::min(image.width(), area.x + area.w);
        const int y1 = std::min(image.height(), area.y + area.h);
        const std::uint32_t *src = image.bits();
        std::uint32_t *dst = m_bytes.get();
        // Two pixels a step in one 64-bit word: half the steps, which counts while the
        // code is still the browser's first, unoptimised compile.
        constexpr std::uint64_t green = 0x0000ff000000ff00u, low = 0x000000ff000000ffu;
        constexpr std::uint64_t opaque = 0xff000000ff000000u;
        for (int y = y0; y < y1; ++y) {
            const std::size_t row = std::size_t(y) * image.width();
            std::size_t i = row + x0;
            const std::size_t end = row + std::max(x0, x1);
            for (; i + 2 <= end; i += 2) {
                std::uint64_t p;
                std::memcpy(&p, src + i, sizeof p);
                p = opaque | (p & green) | ((p >> 16) & low) | ((p & low) << 16);
                std::memcpy(dst + i, &p, sizeof p);
            }
            if (i < end) {
                const std::uint32_t p = src[i];
                dst[i]
                    = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
        }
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
    static void row(JsonText &json, const Control &c)
    {
        json.open('{');
        json.key("id").value(c.objectName());
        json.key("name").value(c.name());
        json.key("index").value(c.index());
        json.key("kind").value(kindName(c.kind()));
        json.key("caption").value(c.caption());
        writePlace(json.key("place"), c.place());
        writeFont(json.key("font"), c.font());
        json.key("textColour").value(RgbValue(c.textColour));
        if (c.hasBackground)
            json.key("background").value(RgbValue(c.backgroundColour));
        else
            json.key("background").null();
        json.key("autoSize").value(c.autoSize);
        json.key("alignRight").value(c.alignRight);
        json.key("switchesMode").value(c.switchesMode);
        json.key("visible").value(c.isVisible());
        json.key("enabled").value(c.isEnabled());
        json.key("checked").value(c.isChecked());
        json.key("accessibleName").value(c.accessibleName);
        json.key("accessibleDescription").value(c.accessibleDescription);
        json.key("tab").value(tabIndex(c.objectName()));
        json.close('}');
    }

    static void canvasRow(JsonText &json)
    {
        json.open('{');
        json.key("id").value("gamen");
        json.key("name").value("gamen");
        json.key("index").value(-1);
        json.key("kind").value("canvas");
        json.key("caption").value("");
        writePlace(json.key("place"), CanvasPlace);
        writeFont(json.key("font"), FontSpec {});
        json.key("textColour").value(0);
        json.key("background").value(RgbValue(MakeRgb(255, 255, 255)));
        json.key("autoSize").value(false);
        json.key("alignRight").value(false);
        json.key("switchesMode").value(false);
        json.key("visible").value(true);
        json.key("enabled").value(true);
        json.key("checked").value(false);
        json.key("accessibleName").value("作図画面");
        json.key("accessibleDescription")
            .value("Ａ、Ｂ、Ｃ、Ｄ、Ｐ、Ｑ、Ｒのキーか Tab "
                   "で頂点を選び、矢印キーで1ピクセル、Shift と矢印キーで"
                   "10ピクセル動かします。Esc で選択をやめ、Delete でメモと跡を消します。"
                   "直線とメモでは矢印キーで十字を動かし、Space か Enter "
                   "で引き始めと引き終わりを決めます。Esc で引きかけの直線をやめます。");
        json.key("tab").value(tabIndex("gamen"));
        json.close('}');
    }

    val m_measure;
    val m_schedule;
    std::vector<int> m_areas;
    std::unique_ptr<std::uint32_t[]> m_bytes; // the picture as the canvas takes it
    std::size_t m_bytesCount = 0;
    int m_bytesWidth = 0;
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
