#pragma once

#include "core/base/rgb.h"

// The 16-colour palette every stored colour indexes into. Out-of-range indices wrap.
Rgb PaletteColor(int index);

namespace Palette {
constexpr int Black = 0;
constexpr int Grey = 7;
constexpr int Red = 12;
constexpr int White = 15;
} // namespace Palette

// Not a palette colour, and never drawn into the image: the keyboard's focus marks, on the
// canvas and on the controls. Dark enough for 3 : 1 against white, the grey body and the
// light green window; beside a white band, one of the two has 3 : 1 against any colour.
constexpr Rgb FocusMarkColour = MakeRgb(0, 0, 160);
