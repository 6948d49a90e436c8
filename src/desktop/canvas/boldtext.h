#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// Bold that stays bold at every resolution. Where a face has no bold of its own the toolkit
// emboldens the glyphs itself, but it loses part or all of that when the text goes through a
// scaling painter (a screen's pixel ratio, the canvas letters at the screen's resolution) or is
// large enough to be drawn as outlines: bold then looks nearly regular. There the text is drawn
// again, shifted by whole device pixels, until its ink is as much heavier than the regular
// face's as the toolkit's own bold is at the layout's size. Where the toolkit's bold holds
// (the layout at its own size among them) nothing changes.

// How many device pixels the caption, drawn in this bold font through a painter of this scale
// (device pixels per unit), is widened by; 0 when the toolkit's bold holds. Measured once per
// font, size, scale and caption.
int BoldWidening(const QFont &font, double scale, const QString &text);

// Draws a caption: draw(offset) draws it once, offset in the painter's units; it is called once
// for a regular font and wherever the toolkit's bold holds, else once for each shift.
void DrawBoldable(QPainter &painter, const QString &text,
                  const std::function<void(QPointF offset)> &draw);
