// Writes the shared table of drags: corner D pressed where the lesson starts it and let go at
// each offset, with the ten readout captions the lesson shows afterwards (the seven angles,
// then the inner, outer and whole sums), a fingerprint of the persistent picture at scale 1 and
// where the corner letters stand.
// Every face's tests replay the same drags through their own hands (mouse, touch, pen) and
// must read the same captions and show the same picture.
//   lesson-drag-table            prints the table
//   lesson-drag-table --check F  fails unless F holds exactly what the core gives today
#include "picturefingerprint.h"
#include "web/webcore.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/scene/overlay.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Offset
{
    int dx, dy;
};

// Small and large moves, onto and across the other figure, near the canvas's edges, a fold
// of the quadrilateral into a dart and past its opposite side.
const Offset Offsets[] = {
    {0, 0},      {40, 30},   {-120, 60}, {150, -60},  {200, 300}, {-300, 250},
    {-450, 300}, {240, -90}, {-30, -95}, {-380, 120}, {100, 380}, {-560, 420},
};
constexpr float StartX = 600, StartY = 100; // corner D at the start
constexpr int Steps = 12; // moves between press and release

// The corner letters' extents as the desktop measures them (bold 21.75-point Mincho, as high as
// its em): where a letter goes depends on its size, so every face must measure these alike.
Size DesktopMeasure(const std::string &caption, const FontSpec &, bool)
{
    static const std::pair<const char *, int> widths[]
        = {{"Ａ", 23}, {"Ｂ", 21}, {"Ｃ", 22}, {"D", 23}, {"Ｐ", 19}, {"Ｑ", 23}, {"Ｒ", 21}};
    for (const auto &w : widths)
        if (caption == w.first)
            return {w.second, 29};
    return {0, 0}; // no other label shows in these drags
}

std::string quoted(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The persistent picture at scale 1, as the table names it.
std::string fingerprint(WebCore &web)
{
    std::vector<Rect> dirty;
    bool all = false;
    return PictureFingerprint(web.pixels(dirty, all));
}

// Where the seven letters stand (whole pixels), A..D then P..R.
std::string letters(WebCore &web)
{
    const Controls &ui = web.core().controls();
    std::string out = "[";
    int n = 0;
    const auto add = [&](const OverlayLabel *l) {
        out += (n++ ? ", [" : "[") + std::to_string(l->pos().x) + ", " + std::to_string(l->pos().y)
            + "]";
    };
    for (const OverlayLabel *l : ui.Label2)
        add(l);
    for (const OverlayLabel *l : ui.Label8)
        add(l);
    return out + "]";
}

std::vector<std::string> readouts(WebCore &web)
{
    std::vector<std::string> out;
    for (const Control *c : web.core().controls().Label5)
        out.push_back(c->caption());
    return out;
}

// The readouts after the drag, the moves spread evenly along it; the picture's fingerprint.
std::vector<std::string> drag(const Offset &o, int steps, std::string *picture = nullptr,
                              std::string *places = nullptr)
{
    WebCore web(DesktopMeasure);
    web.start();
    web.pointer(0, 1, StartX, StartY);
    for (int i = 1; i <= steps; ++i)
        web.pointer(1, 1, StartX + o.dx * float(i) / steps, StartY + o.dy * float(i) / steps);
    web.pointer(2, 1, StartX + o.dx, StartY + o.dy);
    if (picture)
        *picture = fingerprint(web);
    if (places)
        *places = letters(web);
    return readouts(web);
}

std::string list(const std::vector<std::string> &items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + quoted(items[i]);
    return out + "]";
}

bool table(std::string &out)
{
    WebCore start(DesktopMeasure);
    start.start();
    std::ostringstream s;
    s << "{\n  \"corner\": \"D\",\n  \"start\": [" << StartX << ", " << StartY
      << "],\n  \"steps\": " << Steps << ",\n  \"readoutsAtStart\": " << list(readouts(start))
      << ",\n  \"pictureAtStart\": " << quoted(fingerprint(start))
      << ",\n  \"lettersAtStart\": " << letters(start) << ",\n  \"drags\": [\n";
    bool ok = true;
    const int n = int(sizeof Offsets / sizeof Offsets[0]);
    for (int i = 0; i < n; ++i) {
        std::string picture, places;
        const std::vector<std::string> r = drag(Offsets[i], Steps, &picture, &places);
        // A face's hands move in other steps (a finger is held back, then jumps): a drag
        // whose answer hangs on the steps would be no test of the face.
        std::string one, many;
        if (r != drag(Offsets[i], 1, &one) || r != drag(Offsets[i], 37, &many) || one != picture
            || many != picture) {
            std::cerr << "drag " << Offsets[i].dx << ", " << Offsets[i].dy
                      << " depends on its steps\n";
            ok = false;
        }
        s << "    {\"dx\": " << Offsets[i].dx << ", \"dy\": " << Offsets[i].dy
          << ", \"readouts\": " << list(r) << ", \"picture\": " << quoted(picture)
          << ", \"letters\": " << places << "}" << (i + 1 < n ? "," : "") << "\n";
    }
    s << "  ]\n}\n";
    out = s.str();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    std::string now;
    const bool ok = table(now);
    if (argc == 3 && std::string(argv[1]) == "--check") {
        std::ifstream in(argv[2], std::ios::binary);
        std::stringstream file;
        file << in.rdbuf();
        if (!in || file.str() != now) {
            std::cerr << argv[2] << " differs from what the core gives now:\n" << now;
            return 1;
        }
        return ok ? 0 : 1;
    }
    if (argc != 1) {
        std::cerr << "usage: lesson-drag-table [--check drags.json]\n";
        return 2;
    }
    std::cout << now;
    return ok ? 0 : 1;
}
