#pragma once

#include "core/canvas/palette.h"

#include <QProxyStyle>

// The look of the layout's check boxes and option buttons over the platform's own style:
// - a control answers a press anywhere on its area and reports that whole area of itself
//   (hit test, accessibility), not only its mark and caption: several boxes of the panel
//   have no caption, and switch access and a finger on a whiteboard aim at the whole area;
// - the caption sits close to the mark, so a one-digit caption fits a 25 pixel box whole;
// - the keyboard's focus is a dark band at least 2 pixels wide (on push buttons too): around
//   the inside of a button's edge, over the edge of a check box's or option button's mark.
//   The platform's own marks are a pixel wide and faint on the light green window. As the
//   platform does, a control shows it only once the keyboard has moved the focus in its
//   window, so at start, with the focus on the first button, no control shows it.
// - a bold caption (of any control that uses the style: buttons and labels too) stays bold at
//   every scale and pixel ratio (see canvas/boldtext.h).
class LessonStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // One style for every control of the application; the application owns it.
    static LessonStyle *instance();

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // The colour of every focus mark of the lesson, the canvas's included.
    static QColor focusColour() { return QColor(FocusMarkColour); }
    // Pixels across the mark: 2 at the layout's size, more where the marks are scaled.
    virtual int focusMarkWidth() const { return 2; }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

protected:
    LessonStyle(); // for a style that builds on this one, owned by whoever makes it
};
