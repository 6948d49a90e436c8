#include "desktop/window/layoutscale.h"

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/controls/layout.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/bridge/widgettable.h"
#include "desktop/canvas/canvas.h"
#include "desktop/window/controlstyle.h"
#include "desktop/window/lessonstyle.h"
#include "desktop/window/screenroom.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

// The font a control has now (bold, stretch and the rest kept), at the layout's size scaled.
void scaleFont(QWidget *w, double layoutPoints, double scale)
{
    QFont f = w->font();
    if (f.pointSizeF() == layoutPoints * scale)
        return;
    f.setPointSizeF(layoutPoints * scale);
    w->setFont(f);
}

// The lesson's style for check boxes and option buttons with their marks scaled with the
// layout, so a box and its caption keep their proportions at every size.
class ScaledMarks : public LessonStyle
{
public:
    explicit ScaledMarks(QObject *owner)
    {
        setParent(owner); // lives as long as the window, after its controls
    }
    double scale = 1;

    int focusMarkWidth() const override
    {
        return std::max(LessonStyle::focusMarkWidth(), roundHalfUp(2 * scale));
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int base = LessonStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return std::max(1, roundHalfUp(base * scale));
        default:
            return base;
        }
    }
};

const QString MarksStyleName = QStringLiteral("layoutScaleMarks");

// The style is put on the boxes only once the layout is first scaled: at the layout's own
// size the controls keep the lesson's style untouched. Later scales only change its factor;
// the new places and fonts repaint the boxes.
void scaleMarks(Widgets &ui, double scale)
{
    auto *style = dynamic_cast<ScaledMarks *>(
        ui.Form1->findChild<QObject *>(MarksStyleName, Qt::FindDirectChildrenOnly));
    if (style) {
        style->scale = scale;
        return;
    }
    if (scale == 1)
        return;
    style = new ScaledMarks(ui.Form1);
    style->setObjectName(MarksStyleName);
    style->scale = scale;
    for (QCheckBox *box :
         ui.Form1->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly))
        box->setStyle(style);
    for (QRadioButton *radio :
         ui.Form1->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
        radio->setStyle(style);
}

} // namespace

QRect LayoutScale::map(const QRect &r) const
{
    if (scale == 1)
        return r.translated(offset);
    const int left = roundHalfUp(r.x() * scale), top = roundHalfUp(r.y() * scale);
    const int right = roundHalfUp((r.x() + r.width()) * scale);
    const int bottom = roundHalfUp((r.y() + r.height()) * scale);
    return QRect(left, top, std::max(right - left, 1), std::max(bottom - top, 1))
        .translated(offset);
}

LayoutScale ScaleToFit(const QSize &window)
{
    LayoutScale l;
    l.scale
        = std::min(double(window.width()) / ClientWidth, double(window.height()) / ClientHeight);
    if (!(l.scale > 0))
        l.scale = 1.0 / 64; // a window with no room at all still gets a sane layout
    const QRect all = l.map(QRect(0, 0, ClientWidth, ClientHeight));
    l.offset = QPoint((window.width() - all.width()) / 2, (window.height() - all.height()) / 2);
    return l;
}

QSize StartSize(const QSize &available, const QSize &frame)
{
    const double room = std::min((double(available.width()) - frame.width()) / ClientWidth,
                                 (double(available.height()) - frame.height()) / ClientHeight);
    // Also for a room of no size, or none that is a number.
    const double scale = room >= 1.0 / 64 ? std::min(room, 1.0) : 1.0 / 64;
    return QSize(int(std::floor(ClientWidth * scale)), int(std::floor(ClientHeight * scale)));
}

void ApplyLayoutScale(Widgets &widgets, const Controls &ui, const LayoutScale &layout)
{
    const double s = layout.scale;
    scaleFont(widgets.Form1, DialogFontPoints, s); // options and boxes take the window's font
    scaleMarks(widgets, s);

    for (const Control *c : ui.all) {
        QWidget *w = widgets.widget(c);
        if (!w || c->kind() == Control::Window)
            continue;
        // Buttons and labels have fonts of their own; options and boxes take the window's.
        if (c->kind() == Control::Button || c->kind() == Control::Label) {
            const FontSpec &f = c->font();
            scaleFont(w, f.face == FontSpec::Dialog ? DialogFontPoints : f.points, s);
        }
        w->setGeometry(layout.map(toQt(c->place())));
        if (c->kind() == Control::Label && c->autoSize) {
            // Fitted to its caption in the scaled font, right edge kept.
            auto *label = static_cast<QLabel *>(w);
            SetAutoCaption(label, label->text(), -1, true);
        }
    }

    widgets.gamen->setGeometry(layout.map(toQt(CanvasPlace)));
    widgets.gamen->setLayoutScale(s);
}

QString FitToScreen(QWidget &window)
{
    const QRect room = window.screen()->availableGeometry();
    // Before the window is first shown its frame is not known; a title bar stands in for it.
    const QSize frame = window.isVisible()
        ? window.frameGeometry().size() - window.size()
        : QSize(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    const QString problem = ScreenRoomProblem(room.size(), frame, window.devicePixelRatioF());
    if (!problem.isEmpty())
        return problem;
    const QSize start = StartSize(room.size(), frame);
    window.setMinimumSize(window.minimumSize().boundedTo(start));
    // Where it opens stays the platform's choice.
    window.resize(start);
    return QString();
}
