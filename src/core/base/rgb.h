#pragma once

#include <cstdint>

// A colour as the canvas stores it: 0xAARRGGBB, alpha 0xff for every colour the lesson draws
// (the layout of a 32-bit RGB pixel on a little-endian machine, which both faces show directly).
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b)
{
    return 0xff000000u | (Rgb(r & 0xff) << 16) | (Rgb(g & 0xff) << 8) | Rgb(b & 0xff);
}
constexpr int RgbRed(Rgb c)
{
    return int((c >> 16) & 0xff);
}
constexpr int RgbGreen(Rgb c)
{
    return int((c >> 8) & 0xff);
}
constexpr int RgbBlue(Rgb c)
{
    return int(c & 0xff);
}
