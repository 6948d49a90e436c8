#pragma once

#include <QRect>

class QWidget;

// A rectangle in the program's global coordinates, as the accessibility bus wants it: in the
// screen's own pixels. Qt's bridge to the bus (AT-SPI, Qt 6.4) hands on the program's pixels
// unchanged, so under a scale factor every place it reports would be a fraction of the real
// one, and a magnifier would follow the wrong spot. Every rectangle the lesson's own
// accessibility interfaces report goes through here; at a ratio of 1 it is unchanged.
QRect AccessibleScreenRect(const QRect &global, const QWidget *on);
