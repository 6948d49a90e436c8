/*
 * Overrides two answers of the platform's style, the click area and the caption gap, and passes
 * other queries on to QProxyStyle.
 */
#include "window/lessonstyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

namespace {

// Pixels between the mark and the caption's box.
constexpr int CaptionSpacing = 3;

} // namespace

LessonStyle::LessonStyle() = default;

LessonStyle *LessonStyle::instance()
{
    // Qt clears this pointer when the application deletes the style, so a later call makes a new
    // one instead of returning a dangling pointer.
    static QPointer<LessonStyle> style;
    if (!style) {
        style = new LessonStyle;
        style->setParent(qApp);
    }
    return style;
}

QRect LessonStyle::subElementRect(SubElement element, const QStyleOption *option,
                                  const QWidget *widget) const
{
    switch (element) {
    case SE_CheckBoxClickRect:
    case SE_RadioButtonClickRect:
        return option->rect;
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

int LessonStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    switch (metric) {
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        // ScaledMarks multiplies this 3 by its scale: 1.5 gives 4.5, rounded to 5.
        return CaptionSpacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
