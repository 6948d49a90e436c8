#include "core/print/pageplan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double MmPerInch = 25.4;
// The largest standard sheet (A0 and its like are 841 x 1189 mm) with room to spare.
constexpr double LargestSideMm = 1300;

struct Pixels
{
    int width = 0;
    int height = 0;
};

// Whole pixels within a length, never more than it holds: the picture then fits the page's
// printable area at any rounding the page itself is laid out with.
int pixelsIn(double mm, int dpi)
{
    return int(std::floor(mm / MmPerInch * dpi + 1e-9));
}

// The proportions at their largest within the area, kept as whole pixels do (the side that
// does not fill is cut down).
Pixels fit(int contentWidth, int contentHeight, Pixels area)
{
    const std::int64_t widthAtFullHeight = std::int64_t(area.height) * contentWidth / contentHeight;
    if (widthAtFullHeight <= area.width)
        return {int(widthAtFullHeight), area.height};
    return {area.width, int(std::int64_t(area.width) * contentHeight / contentWidth)};
}

} // namespace

bool UsableSheet(PaperSheet sheet)
{
    const double least = 2 * PageMarginMm + MmPerInch;
    return std::isfinite(sheet.widthMm) && std::isfinite(sheet.heightMm)
        && std::min(sheet.widthMm, sheet.heightMm) >= least
        && std::max(sheet.widthMm, sheet.heightMm) <= LargestSideMm;
}

PagePlan PlanPage(int contentWidth, int contentHeight, PaperSheet sheet, int printerDpi)
{
    // Landscape: the long side across.
    const double across = std::max(sheet.widthMm, sheet.heightMm) - 2 * PageMarginMm;
    const double down = std::min(sheet.widthMm, sheet.heightMm) - 2 * PageMarginMm;
    auto sizeAt = [&](int dpi) {
        return fit(contentWidth, contentHeight, {pixelsIn(across, dpi), pixelsIn(down, dpi)});
    };
    int dpi = std::clamp(printerDpi, PageDpi, MostPageDpi);
    Pixels size = sizeAt(dpi);
    if (std::int64_t(size.width) * size.height > MostPagePixels) {
        // Pixels grow with the square of the resolution: start just above the budget's and go
        // down to the first that holds.
        const double share = double(MostPagePixels) / (double(size.width) * size.height);
        dpi = std::max(1, std::min(dpi, int(std::ceil(dpi * std::sqrt(share))) + 1));
        for (size = sizeAt(dpi); dpi > 1 && std::int64_t(size.width) * size.height > MostPagePixels;
             size = sizeAt(dpi))
            --dpi;
    }
    return {sheet, dpi, size.width, size.height};
}
