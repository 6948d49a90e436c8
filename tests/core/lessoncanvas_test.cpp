#include "core/scene/lessoncanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Heard : LessonCanvasObserver
{
    std::vector<OverlayChange> changes;
    void overlayChanged(const OverlayChange &change) override { changes.push_back(change); }
};

// A face's measure in miniature: 10 pixels a byte, 20 a line (16 to the em).
Size measure(const std::string &caption, const FontSpec &font, bool heightToEm)
{
    std::size_t widest = 0;
    const std::vector<std::string> lines = CaptionLines(caption);
    for (const std::string &line : lines)
        widest = std::max(widest, line.size());
    const int scale = font.bold ? 2 : 1;
    return {int(widest) * 10 * scale, (heightToEm ? 16 : 20) * int(lines.size())};
}

} // namespace

// Every change is told with where the record was and is: a shape's and a label's boxes, a
// line's places (for the chain of boxes) as well as its boxes.
TEST(LessonCanvas, TellsEveryChangeWithBeforeAndAfter)
{
    LessonCanvas canvas;
    Heard heard;
    canvas.addObserver(&heard);
    canvas.setTextMeasure(measure);

    OverlayShape *ring = canvas.addShape();
    ring->setWidth(30);
    ring->setHeight(20);
    heard.changes.clear();
    ring->setPlace(100, 50);
    ASSERT_EQ(heard.changes.size(), 1u);
    EXPECT_EQ(heard.changes[0].object, ring);
    EXPECT_FALSE(heard.changes[0].linePlaces);
    EXPECT_EQ(heard.changes[0].before, RectF(3, -2, 24, 24)); // the circle plus pen and a pixel
    EXPECT_EQ(heard.changes[0].after, RectF(103, 48, 24, 24));
    ring->setVisible(false);
    EXPECT_TRUE(heard.changes.back().after.isEmpty());

    OverlayLine *side = canvas.addLine(0);
    side->setBorderWidth(4);
    side->setStart(150, 225);
    heard.changes.clear();
    side->setEnd(600, 100);
    ASSERT_EQ(heard.changes.size(), 1u);
    const OverlayChange &moved = heard.changes[0];
    EXPECT_TRUE(moved.linePlaces);
    EXPECT_FALSE(moved.restyled);
    EXPECT_EQ(moved.from, (LinePlace {150, 225, 0, 0, 4, true}));
    EXPECT_EQ(moved.to, (LinePlace {150, 225, 600, 100, 4, true}));
    EXPECT_EQ(moved.after, side->bounds());
    side->setBorderColor(MakeRgb(255, 0, 0));
    EXPECT_TRUE(heard.changes.back().restyled);
    side->setBorderColor(MakeRgb(255, 0, 0));
    EXPECT_FALSE(heard.changes.back().restyled); // the same colour again

    OverlayLabel *name = canvas.addLabel();
    name->setPlace(8.4f, 7.6f);
    heard.changes.clear();
    name->setCaption("abc");
    ASSERT_EQ(heard.changes.size(), 1u);
    EXPECT_TRUE(heard.changes[0].before.isEmpty()); // an empty caption shows nothing
    EXPECT_EQ(heard.changes[0].after, RectF(8, 8, 30, 20));

    canvas.removeObserver(&heard);
    name->setVisible(false);
    EXPECT_EQ(heard.changes.size(), 1u);
}

// A face that looks once a frame takes what gathered since its last look, and only while it
// keeps them.
TEST(LessonCanvas, APollingFaceTakesTheChanges)
{
    LessonCanvas canvas;
    OverlayLine *line = canvas.addLine(0);
    line->setEnd(10, 10);
    EXPECT_TRUE(canvas.takeChanges().empty()); // nobody keeps them: nothing piles up
    canvas.setKeepChanges(true);
    line->setEnd(20, 20);
    line->setVisible(false);
    const std::vector<OverlayChange> taken = canvas.takeChanges();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].to.x2, 20);
    EXPECT_FALSE(taken[1].linePlaces);
    EXPECT_TRUE(canvas.takeChanges().empty());
}

// A label's size is its face's measure of caption and font, taken again at each change of
// them; without a measure it has none and shows nothing. What can show is capped.
TEST(LessonCanvas, LabelsAreMeasuredByTheFace)
{
    LessonCanvas canvas;
    OverlayLabel *letter = canvas.addLabel();
    letter->setCaption("A");
    EXPECT_EQ(letter->size(), (Size {0, 0}));
    EXPECT_TRUE(letter->bounds().isEmpty());

    canvas.setTextMeasure(measure); // measured again at once
    EXPECT_EQ(letter->size(), (Size {10, 20}));
    letter->setHeightToEm(true);
    EXPECT_EQ(letter->size(), (Size {10, 16}));
    letter->setFont(FontSpec {FontSpec::Mincho, 21.75, true});
    EXPECT_EQ(letter->size(), (Size {20, 16}));
    letter->setCaption("two\r\nlines");
    EXPECT_EQ(letter->size(), (Size {100, 32}));

    letter->setCaption(std::string(1000, 'x'));
    EXPECT_EQ(letter->size().width, 20000);
    EXPECT_EQ(letter->shownSize(), (Size {OverlayLabel::MaxShown, 16}));
    EXPECT_EQ(letter->bounds().width(), OverlayLabel::MaxShown);

    letter->setPlace(-3e9f, 5e9f); // far off: still whole pixels, no overflow
    EXPECT_EQ(letter->pos(), (Point {-10000000, 10000000}));
}

TEST(LessonCanvas, CaptionLinesBreakAtEveryKindOfBreak)
{
    const struct
    {
        std::string caption;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"名前：花子", {"名前：花子"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c",
         {"a", "b", "c"}},
        {"a\xe2\x80\xa7"
         "b",
         {"a\xe2\x80\xa7"
          "b"}}, // U+2027 is no break
        {"end\n", {"end", ""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CaptionLines(c.caption), c.lines) << c.caption;
}

// Lines paint by layer, then in the order they were made; a line array grows by copies of
// its first element.
TEST(LessonCanvas, LinesPaintByLayerAndArraysCopyTheirFirst)
{
    LessonCanvas canvas;
    OverlayLine *side = canvas.addLine(2);
    OverlayLine *grid = canvas.addLine(0);
    OverlayLine *slot = canvas.addLine(1);
    OverlayLine *side2 = canvas.addLine(2);
    OverlayLine *grid2 = canvas.addLine(0);
    std::vector<const OverlayLine *> order;
    for (const auto &l : canvas.lines())
        order.push_back(l.get());
    EXPECT_EQ(order, (std::vector<const OverlayLine *> {grid, grid2, slot, side, side2}));

    OverlayLineArray array(&canvas, 0);
    array[0]->setBorderColor(MakeRgb(192, 192, 192));
    array[0]->setBorderWidth(1);
    array[0]->setEnd(840, 0);
    OverlayLine *copy = array.load(3);
    EXPECT_EQ(array.size(), 4);
    EXPECT_EQ(copy->borderColor(), MakeRgb(192, 192, 192));
    EXPECT_EQ(copy->borderWidth(), 1);
    EXPECT_EQ(copy->X2(), 840);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(array.load(2), array[2]); // loading an existing element creates nothing
    EXPECT_EQ(copy->layer(), 0);
}

// The printed page's canvas shows the records as the window's shows them.
TEST(LessonCanvas, CopiesAnotherCanvasRecords)
{
    auto build = [](LessonCanvas &c) {
        c.setTextMeasure(measure);
        c.addLine(0);
        c.addShape();
        c.addLabel();
    };
    LessonCanvas window, page;
    build(window);
    build(page);
    OverlayLine &line = *window.lines()[0];
    line.setStart(1, 2);
    line.setEnd(3, 4);
    line.setBorderColor(MakeRgb(0, 0, 255));
    line.setBorderWidth(4);
    line.setVisible(false);
    window.shapes()[0]->setPlace(5, 6);
    window.shapes()[0]->setWidth(49);
    OverlayLabel &name = *window.labels()[0];
    name.setFont(FontSpec {FontSpec::Gothic, 12, true});
    name.setCaption("名前：花子");
    name.setPlace(8, 8);
    page.copyOverlays(window);
    const OverlayLine &l = *page.lines()[0];
    EXPECT_EQ(l.place(), line.place());
    EXPECT_EQ(l.borderColor(), MakeRgb(0, 0, 255));
    EXPECT_EQ(page.shapes()[0]->circle(), window.shapes()[0]->circle());
    const OverlayLabel &n = *page.labels()[0];
    EXPECT_EQ(n.caption(), name.caption());
    EXPECT_EQ(n.font(), name.font());
    EXPECT_EQ(n.bounds(), name.bounds());
}

TEST(LessonCanvas, FarOffLinesAreCutToWhatTheFaceShows)
{
    LessonCanvas canvas(200, 100);
    OverlayLine *line = canvas.addLine(0);
    line->setStart(50, 50);
    line->setEnd(1e6f, 50);
    LineF drawn;
    ASSERT_TRUE(line->drawnLine(drawn));
    EXPECT_LT(drawn.x2, 210); // the canvas, a pixel around it, and room for the width
    canvas.setViewArea([] { return RectF(0, 0, 400, 100); }); // a face showing more
    ASSERT_TRUE(line->drawnLine(drawn));
    EXPECT_GT(drawn.x2, 400);
    EXPECT_LT(drawn.x2, 410);
    EXPECT_TRUE(line->reaches(RectF(380, 40, 10, 20)));
}
