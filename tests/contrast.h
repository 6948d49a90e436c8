#pragma once

// Contrast of colours as the web's accessibility guidelines measure it: relative luminance
// of sRGB, ratio (lighter + 0.05) / (darker + 0.05), from 1 (same) to 21 (black on white).

#include <QRgb>

#include <algorithm>
#include <cmath>

inline double RelativeLuminance(QRgb c)
{
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

inline double ContrastRatio(QRgb a, QRgb b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
