#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The two Japanese faces the layout names.
extern const QString GothicFace; // ＭＳ Ｐゴシック
extern const QString MinchoFace; // ＭＳ Ｐ明朝

// Where the named faces are missing, points them at the closest installed Japanese Gothic and
// Mincho (the IPA fonts first), so no caption falls back to a Latin face or to empty boxes.
// Needs a QGuiApplication; call before the first control is created.
void InstallFontSubstitutes();

// The layout's faces that no installed Japanese font stands in for, after the substitutes are
// installed (empty when every caption can show).
QStringList MissingJapaneseFaces();

// Where Japanese fonts are missing, says so once, in Japanese and English, on standard error
// and in a message box that does not hold up the lesson, with how to install them. Call once
// after the window is shown.
void ReportMissingFonts(QWidget *window);
