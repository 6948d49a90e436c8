#pragma once

#include <QProxyStyle>

// The look of the layout's check boxes and option buttons over the platform's own style:
// - a control answers a press anywhere on its area and reports that whole area of itself
//   (hit test, accessibility), not only its mark and caption: several boxes of the panel
//   have no caption, and switch access and a finger on a whiteboard aim at the whole area;
// - the caption sits close to the mark, so a one-digit caption fits a 25 pixel box whole;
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
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

protected:
    LessonStyle(); // for a style that builds on this one, owned by whoever makes it
};
