#pragma once

#include <QString>

// The two Japanese faces the layout names.
extern const QString GothicFace; // ＭＳ Ｐゴシック
extern const QString MinchoFace; // ＭＳ Ｐ明朝

// Where the named faces are missing, points them at the closest installed Japanese Gothic and
// Mincho (the IPA fonts first), so no caption falls back to a Latin face or to empty boxes.
// Needs a QGuiApplication; call before the first control is created.
void InstallFontSubstitutes();
