#pragma once

#include "core/base/fontspec.h"
#include "core/base/geometry.h"
#include "core/base/rgb.h"
#include "web/webcore.h"

#include <emscripten/val.h>

#include <string>
#include <vector>

// The overlay records and the corners as the page keeps them, handed over as embind values:
// at each look only what changed since the page's last look, for a drag changes a few of them
// at every step and making all of them again as objects would cost more than drawing them.
class PageRecords
{
public:
    explicit PageRecords(WebCore &web) : m_web(web) { }

    // What changed in the overlay records since the last call, or null when nothing did:
    // {all, lineCount, shapeCount, labelCount, lines, shapes, data, labels}. The changed lines
    // and shapes (all of them where `all`) as numbers, eight a record, in one view of the
    // module's memory, valid until the next call (lines: index, x1, y1, x2, y2, colour, width,
    // visible; shapes: index, left, top, width, height, colour, pen width, visible); the
    // changed labels as objects with their index. Records are only ever added, never removed;
    // where the counts differ from the last call's, every record comes again (a line may have
    // been put between others).
    emscripten::val overlayChanges();
    // Every record as overlayChanges gives them, leaving what changed to the page's next look
    // (for the page's tests: the records the page keeps are the core's).
    emscripten::val overlaySnapshot() { return overlayRecords(true, {}); }

    // The corners for the screen reader, or null when nothing of them changed since the last
    // call: {selected, count, items: the changed ones [{index, name, x, y, valueText}],
    // summary (only when it changed)}. A drag moves one corner and changes a few angles.
    emscripten::val cornerChanges();
    // Every corner, leaving what changed to the page's next look (for the page's tests).
    emscripten::val cornerSnapshot();

private:
    emscripten::val overlayRecords(bool all, const std::vector<const OverlayObject *> &changed);
    emscripten::val label(const OverlayLabel &l, int index, bool visible);

    // What the page was last given of a label: a letter dragged by a fraction of a pixel
    // changes its record but not its whole-pixel place.
    struct SentLabel
    {
        Point at;
        Size size;
        std::string caption;
        FontSpec font;
        Rgb text = 0, background = 0;
        bool visible = false, heightToEm = false;
        bool operator==(const SentLabel &o) const
        {
            return at == o.at && size == o.size && caption == o.caption && font == o.font
                && text == o.text && background == o.background && visible == o.visible
                && heightToEm == o.heightToEm;
        }
    };
    static SentLabel sentOf(const OverlayLabel &l, bool visible);

    WebCore &m_web;
    std::vector<double> m_numbers;
    std::vector<SentLabel> m_labelsSent;
    int m_overlaySent = 0;
    int m_overlayCounts[3] = {-1, -1, -1};
    bool m_cornersSent = false;
    std::vector<WebCore::Corner> m_corners;
    int m_selectedSent = -1;
    std::string m_summarySent;
};

// The page's names and numbers for the core's values.
const char *FaceName(FontSpec::Face face);
unsigned RgbValue(Rgb c); // 0xRRGGBB
emscripten::val FontValue(const FontSpec &f); // {face, points, bold}
