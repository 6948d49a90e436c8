#include "core/canvas/finepicture.h"
#include "pixelrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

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

// The picture shown, straight from its rule, pixel by pixel: the reference the kept-up-to-date
// picture must equal.
PixelImage composedByRule(const PixelImage &one, const PixelImage &fine, double k)
{
    const int w = one.width(), h = one.height();
    auto first = [&](int p, int canvas, int image) {
        return p >= canvas ? image : std::clamp(int(std::ceil(p * k - 0.5)), 0, image);
    };
    PixelImage out(fine.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb own = one.pixel(x, y);
            std::set<Rgb> around;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                    around.insert(one.pixel(nx, ny));
            const int fx0 = first(x, w, fine.width()), fx1 = first(x + 1, w, fine.width());
            const int fy0 = first(y, h, fine.height()), fy1 = first(y + 1, h, fine.height());
            bool kept = false;
            for (int fy = fy0; fy < fy1; ++fy)
                for (int fx = fx0; fx < fx1; ++fx) {
                    const Rgb c = fine.pixel(fx, fy);
                    kept = kept || c == own;
                    out.setPixel(fx, fy, around.size() > 1 && around.count(c) ? c : own);
                }
            if (!kept && own != White)
                for (int fy = fy0; fy < fy1; ++fy)
                    for (int fx = fx0; fx < fx1; ++fx)
                        out.setPixel(fx, fy, own);
        }
    return out;
}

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

TEST(FinePicture, KeptUpToDateItIsThePictureOfTheRule)
{
    // Blobs of colour moved about at both scales, told as areas (some of the finer one exact,
    // with the runs that changed): after every update the picture is the rule's, and the
    // boxes reported cover every pixel that changed.
    const Rgb colours[] = {White, Grey, Red, Black};
    for (const double k : {1.572, 2.5}) {
        SCOPED_TRACE(testing::Message() << "scale " << k);
        std::mt19937 rng(unsigned(k * 1000));
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const Size canvas {40, 30};
        const Size image {int(std::ceil(canvas.width * k)), int(std::ceil(canvas.height * k))};
        PixelImage one(canvas), fine(image), out(image);
        one.fill(White);
        fine.fill(White);
        FinePicture picture(canvas, image, k);
        picture.reset(one, fine, out);
        auto toCanvas = [&](int v, int limit) {
            return std::clamp(int(std::floor((v + 0.5) / k)), 0, limit - 1);
        };
        for (int round = 0; round < 200; ++round) {
            // A block of one colour at scale 1, and at the finer scale the same block a little
            // off, or a speck of a colour of its own; or either alone, as when a fine edge
            // moves within the same canvas pixels.
            const int what = pick(3); // both, scale 1 alone, the finer alone
            const Rgb c = colours[pick(4)];
            const Rect at(pick(canvas.width - 4), pick(canvas.height - 4), 1 + pick(4),
                          1 + pick(4));
            if (what != 2) {
                for (int y = at.top(); y <= at.bottom(); ++y)
                    for (int x = at.left(); x <= at.right(); ++x)
                        one.setPixel(x, y, c);
                picture.oneChanged(at);
            }
            const PixelImage fineBefore = fine;
            const int fx = std::max(0, int(at.x * k) + pick(3) - 1);
            const int fy = std::max(0, int(at.y * k) + pick(3) - 1);
            const Rect fineAt
                = Rect(fx, fy, int(at.w * k) + pick(2), int(at.h * k) + pick(2)) & fine.rect();
            const Rgb fineColour = what == 1 ? White : pick(5) ? c : colours[pick(4)];
            for (int y = fineAt.top(); what != 1 && y <= fineAt.bottom(); ++y)
                for (int x = fineAt.left(); x <= fineAt.right(); ++x)
                    fine.setPixel(x, y, fineColour);
            const Rect area = Rect::fromCorners(
                toCanvas(fineAt.left(), canvas.width), toCanvas(fineAt.top(), canvas.height),
                toCanvas(fineAt.right(), canvas.width), toCanvas(fineAt.bottom(), canvas.height));
            const bool exact = pick(2);
            if (what != 1)
                picture.fineChanged(area, exact);
            for (int y = 0; exact && y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    if (fine.pixel(x, y) == fineBefore.pixel(x, y))
                        continue;
                    int end = x;
                    while (end + 1 < image.width
                           && fine.pixel(end + 1, y) != fineBefore.pixel(end + 1, y))
                        ++end;
                    picture.fineRun(
                        Rect::fromCorners(toCanvas(x, canvas.width), toCanvas(y, canvas.height),
                                          toCanvas(end, canvas.width), toCanvas(y, canvas.height)));
                    x = end;
                }
            const PixelImage before = out;
            std::vector<Rect> reported;
            picture.update(one, fine, out, [&](const Rect &r) { reported.push_back(r); });
            ASSERT_EQ(out, composedByRule(one, fine, k)) << "round " << round;
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x) {
                    bool covered = out.pixel(x, y) == before.pixel(x, y);
                    for (const Rect &r : reported)
                        covered = covered || r.contains(x, y);
                    ASSERT_TRUE(covered) << "round " << round << " at " << x << "," << y;
                }
        }
    }
}
