#pragma once

// The shared table of drags names a picture by this fingerprint: FNV-1a over every pixel's
// colour (0xRRGGBB, low byte first: blue, green, red), rows top to bottom. The table's writer
// and the desktop's test both take it from here; the page's test computes the same in script.

#include "core/canvas/pixelimage.h"

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string PictureFingerprint(const PixelImage &image)
{
    std::uint32_t h = 2166136261u;
    for (int y = 0; y < image.height(); ++y) {
        const Rgb *row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            for (int shift = 0; shift < 24; shift += 8) {
                h ^= (row[x] >> shift) & 0xff;
                h *= 16777619u;
            }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%08x", unsigned(h));
    return text;
}
