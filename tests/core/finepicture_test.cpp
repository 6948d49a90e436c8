#include "core/canvas/finepicture.h"
#include "pixelrows.h"

#include <gtest/gtest.h>

using namespace PixelRows;

namespace {

// The picture at scale 1 (3 x 3 canvas pixels), the finer drawing at scale 2 and the picture
// shown. Letters as in the fill fixtures; 'F' is grey in the picture shown.
struct ComposeCase
{
    const char *name;
    std::vector<std::string> one, fine, shown;
};

const ComposeCase ComposeCases[] = {
    {"an edge takes the finer drawing's place",
     {"ff.", "ff.", "ff."},
     {"fffff.", "ffff..", "ffff..", "fffff.", "ffff..", "fff..."},
     {"FFFFF.", "FFFF..", "FFFF..", "FFFFF.", "FFFF..", "FFF..."}},
    {"inside a region the finer drawing has no say",
     {"fff", "fff", "fff"},
     {"......", "......", "..##..", "..##..", "......", "......"},
     {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
    {"a colour that is not around at scale 1 is not shown",
     {"f..", "f..", "f.."},
     {"ffoooo", "ffoooo", "ff.o..", "ff.o..", "oooooo", "oooooo"},
     {"FF....", "FF....", "FF....", "FF....", "FF....", "FF...."}},
    {"a region of one pixel lost by the finer drawing is kept",
     {"...", ".f.", "..."},
     {"......", "......", "......", "......", "......", "......"},
     {"......", "......", "..FF..", "..FF..", "......", "......"}},
};

} // namespace

TEST(FinePicture, KeepsTheRegionsOfScaleOne)
{
    for (const ComposeCase &c : ComposeCases) {
        SCOPED_TRACE(c.name);
        const PixelImage oneImage = fixture(c.one), fineImage = fixture(c.fine);
        PixelImage out(fineImage.size());
        FinePicture composed(oneImage.size(), fineImage.size(), 2);
        composed.reset(oneImage, fineImage, out);
        EXPECT_EQ(render(out), c.shown);

        // Kept up to date from what changed, it is the same as put together afresh, and the
        // boxes it reports cover every pixel that changed.
        const PixelImage later = fixture(std::vector<std::string>(3, "fff"));
        const PixelImage laterFine = fixture(std::vector<std::string>(6, "ffffff"));
        const PixelImage before = out;
        composed.oneChanged(Rect(0, 0, 3, 3));
        composed.fineChanged(Rect(0, 0, 3, 3));
        std::vector<Rect> reported;
        composed.update(later, laterFine, out, [&](const Rect &r) { reported.push_back(r); });
        PixelImage afresh(out.size());
        FinePicture(later.size(), laterFine.size(), 2).reset(later, laterFine, afresh);
        EXPECT_EQ(out, afresh);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                bool covered = out.pixel(x, y) == before.pixel(x, y);
                for (const Rect &r : reported)
                    covered = covered || r.contains(x, y);
                EXPECT_TRUE(covered) << x << "," << y;
            }
    }
}
