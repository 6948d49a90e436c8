#pragma once

// Small pictures written as rows of letters, and the comparisons the pixel tests share.

#include "core/canvas/palette.h"
#include "core/canvas/pixelimage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace PixelRows {

inline const Rgb Black = PaletteColor(Palette::Black);
inline const Rgb White = PaletteColor(Palette::White);
inline const Rgb Grey = PaletteColor(Palette::Grey);
inline const Rgb Red = PaletteColor(Palette::Red);

// '#' border (black), '.' white, 'o' another colour (red), 'f' already the fill colour (grey).
inline PixelImage fixture(const std::vector<std::string> &rows)
{
    PixelImage img(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const char c = rows[std::size_t(y)][std::size_t(x)];
            img.setPixel(x, y, c == '#' ? Black : c == 'o' ? Red : c == 'f' ? Grey : White);
        }
    return img;
}

// The same picture written back: 'F' where the fill colour now is.
inline std::vector<std::string> render(const PixelImage &img)
{
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string row;
        for (int x = 0; x < img.width(); ++x) {
            const Rgb p = img.pixel(x, y);
            row += p == Black ? '#' : p == Red ? 'o' : p == Grey ? 'F' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

inline int countColour(const PixelImage &img, Rgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

// The first pixel where two pictures differ, for a failure message; empty when they are equal.
inline std::string firstDifference(const PixelImage &a, const PixelImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d: #%08x instead of #%08x", x, y,
                              unsigned(a.pixel(x, y)), unsigned(b.pixel(x, y)));
                return text;
            }
    return {};
}

} // namespace PixelRows
