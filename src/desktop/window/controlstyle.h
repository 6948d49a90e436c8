#pragma once

#include <QFont>

class QLabel;
class QString;

// Sets an auto-size label's caption and fits the label to it; a right-aligned label keeps
// its right edge where it is. A caller that knows the text's width in the label's font may
// pass it. With refit the label is fitted again even when its caption stays (a new font).
void SetAutoCaption(QLabel *label, const QString &text, int width = -1, bool refit = false);

// The font condensed horizontally so that the caption takes at most the given width: where a
// substitute face renders a caption wider than the layout gives it. The condensing is a
// property of the font, so it holds at any point size; a caption that fits leaves the font as
// it is.
QFont CondensedToFit(const QFont &font, const QString &caption, int width);
