#include "desktop/window/lessonstyle.h"

#include "desktop/canvas/boldtext.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>

namespace {

// Pixels between the mark and the caption's box.
constexpr int CaptionSpacing = 3;

// Shown only where the platform would show its own mark: the control has the focus and the
// keyboard moved it there (or anywhere in the window before).
bool showsFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus)
        && (option->state & QStyle::State_KeyboardFocusChange);
}

// A band of the given width along the inside of a rectangle's edge.
void drawBand(QPainter *painter, const QRect &r, int width, const QColor &colour)
{
    const int w = std::min(width, std::min(r.width(), r.height()) / 2);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    painter->fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), colour);
    painter->fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), colour);
}

} // namespace

LessonStyle::LessonStyle() = default;

LessonStyle *LessonStyle::instance()
{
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
        return CaptionSpacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void LessonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || !showsFocus(option)
        || (element != CE_PushButton && element != CE_CheckBox && element != CE_RadioButton)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The control as it looks without the focus, then the mark over it: everywhere but the
    // mark the focused control looks as it does unfocused.
    QStyleOptionButton plain(*button);
    plain.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &plain, painter, widget);

    const int w = focusMarkWidth();
    painter->save();
    switch (element) {
    case CE_PushButton:
        // Inside the button's own outline, clear of the caption.
        drawBand(painter, option->rect.adjusted(1, 1, -1, -1), w, focusColour());
        break;
    case CE_CheckBox:
        drawBand(painter, subElementRect(SE_CheckBoxIndicator, &plain, widget), w, focusColour());
        break;
    default: {
        // The ring of an option button's round mark, its outline covered.
        const QRectF mark = QRectF(subElementRect(SE_RadioButtonIndicator, &plain, widget));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        // Half a pixel wider than the band, for the smoothing along its slanted parts; a
        // pixel clear of the dot of a chosen button.
        painter->setPen(QPen(focusColour(), w + 0.5));
        const qreal inset = (w + 0.5) / 2;
        painter->drawEllipse(mark.adjusted(inset, inset, -inset, -inset));
        break;
    }
    }
    painter->restore();
}

void LessonStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                               const QPalette &palette, bool enabled, const QString &text,
                               QPalette::ColorRole textRole) const
{
    DrawBoldable(*painter, text, [&](QPointF offset) {
        if (offset.isNull()) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        painter->translate(offset);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->translate(-offset);
    });
}
