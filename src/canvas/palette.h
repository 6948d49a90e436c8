#pragma once

#include <QRgb>

// The 16-colour palette every stored colour indexes into. Out-of-range indices wrap.
QRgb PaletteColor(int index);

namespace Palette {
constexpr int Black = 0;
constexpr int Grey = 7;
constexpr int Red = 12;
constexpr int White = 15;
} // namespace Palette
