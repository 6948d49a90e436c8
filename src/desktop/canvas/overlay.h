#pragma once

#include "core/scene/overlay.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <string>

// How the desktop shows the core's overlay records: colours, fonts and the captions' pixels.

inline QColor toQColor(Rgb c)
{
    return QColor::fromRgb(c);
}

// The extent of a caption in a font, as an auto-size label has it (OverlayLabel's size).
Size MeasureCaption(const std::string &caption, const QFont &font, bool heightToEm);

// A label's caption as drawn, of its shown size, at `scale` screen pixels per canvas pixel;
// null when nothing of it shows.
QImage RenderLabel(const OverlayLabel &label, const QFont &font, double scale);
