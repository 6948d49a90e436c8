#include "desktop/window/controlwidgets.h"

#include "core/controls/controls.h"
#include "desktop/accessibility/accessiblewindow.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/window/controlstyle.h"
#include "desktop/window/fonts.h"
#include "desktop/window/lessonbuttons.h"
#include "desktop/window/lessonstyle.h"

#include <QButtonGroup>
#include <QLabel>
#include <QSignalBlocker>

ControlWidgets::ControlWidgets(QWidget &window, Controls &ui) : m_window(window), m_ui(ui) { }

QFont ControlWidgets::fontOf(const FontSpec &spec) const
{
    if (spec.face == FontSpec::Dialog)
        return m_window.font();
    QFont f(spec.face == FontSpec::Mincho ? MinchoFace : GothicFace);
    f.setPointSizeF(spec.points);
    f.setBold(spec.bold);
    return f;
}

void ControlWidgets::build()
{
    m_widgets.Form1 = &m_window;
    m_widgets.of[m_ui.Form1] = &m_window;
    m_options = new QButtonGroup(&m_window);
    m_options->setExclusive(true); // all seventeen are one choice
    for (Control *c : m_ui.all) {
        switch (c->kind()) {
        case Control::Button:
            file(*c, makeButton(*c));
            break;
        case Control::Option:
            file(*c, makeOption(*c));
            break;
        case Control::Check:
            file(*c, makeCheck(*c));
            break;
        case Control::Label:
            file(*c, makeLabel(*c));
            break;
        default:
            break;
        }
    }
}

QWidget *ControlWidgets::makeButton(Control &c)
{
    auto *button = new LessonPushButton(&m_window);
    button->setProperty(SwitchesModeProperty, c.switchesMode);
    button->setText(toQt(c.caption()));
    button->setAccessibleName(toQt(c.accessibleName));
    if (!c.accessibleDescription.empty())
        button->setAccessibleDescription(toQt(c.accessibleDescription));
    button->setGeometry(toQt(c.place()));
    button->setFont(fontOf(c.font()));
    button->setStyle(LessonStyle::instance()); // its bold caption stays bold at any scale
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QWidget *ControlWidgets::makeOption(Control &c)
{
    auto *radio = new LessonOptionButton(toQt(c.caption()), &m_window);
    radio->setGeometry(toQt(c.place()));
    radio->setAccessibleName(toQt(c.accessibleName));
    m_options->addButton(radio);
    radio->setChecked(c.isChecked());
    return radio;
}

QWidget *ControlWidgets::makeCheck(Control &c)
{
    auto *box = new LessonCheckBox(toQt(c.caption()), &m_window);
    box->setGeometry(toQt(c.place()));
    box->setAccessibleName(toQt(c.accessibleName));
    if (!c.accessibleDescription.empty())
        box->setAccessibleDescription(toQt(c.accessibleDescription));
    box->setChecked(c.isChecked());
    return box;
}

QWidget *ControlWidgets::makeLabel(Control &c)
{
    auto *label = new QLabel(&m_window);
    label->setTextFormat(Qt::PlainText);
    if (c.font().bold)
        label->setStyle(LessonStyle::instance()); // stays bold at any scale
    const QString caption = toQt(c.caption());
    const QFont labelFont = fontOf(c.font());
    // An auto-size label takes the layout's width for its start caption, whatever the face;
    // later captions grow from there.
    label->setFont(c.autoSize ? CondensedToFit(labelFont, caption, c.place().width()) : labelFont);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, QColor(c.textColour));
    if (c.hasBackground) {
        lp.setColor(QPalette::Window, QColor(c.backgroundColour));
        label->setAutoFillBackground(true);
    }
    label->setPalette(lp);
    label->setAlignment((c.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->setGeometry(toQt(c.place()));
    if (c.autoSize)
        SetAutoCaption(label, caption);
    else
        label->setText(caption);
    if (!c.accessibleName.empty())
        label->setAccessibleName(toQt(c.accessibleName));
    // Labels lie beneath every clickable control, which takes the press where they meet.
    label->lower();
    return label;
}

// The widget under its control and under its name in the widget table.
void ControlWidgets::file(Control &c, QWidget *w)
{
    m_widgets.of[&c] = w;
    if (!c.isVisible())
        w->hide();
    if (!c.isEnabled())
        w->setEnabled(false);
    if (c.kind() != Control::Label)
        w->setObjectName(toQt(c.objectName()));
    const std::string &n = c.name();
    const int i = c.index();
    const auto label = [w] { return static_cast<QLabel *>(w); };
    const auto button = [w] { return static_cast<QPushButton *>(w); };
    const auto box = [w] { return static_cast<QCheckBox *>(w); };
    const auto radio = [w] { return static_cast<QRadioButton *>(w); };
    Widgets &t = m_widgets;
    if (n.rfind("Command", 0) == 0) {
        QPushButton **commands[] = {&t.Command1, &t.Command2, &t.Command3, &t.Command4,
                                    &t.Command5, &t.Command6, &t.Command7, &t.Command8};
        *commands[n[7] - '1'] = button();
    } else if (n == "Option1") {
        t.Option1[i] = radio();
    } else if (n == "Option2") {
        t.Option2[i] = radio();
    } else if (n == "Check1") {
        t.Check1[i] = box();
    } else if (n == "Check2") {
        t.Check2[i] = box();
    } else if (n == "Check3") {
        t.Check3 = box();
    } else if (n == "Check4") {
        t.Check4 = box();
    } else if (n == "Label1") {
        t.Label1 = label();
    } else if (n == "Label3") {
        t.Label3[i] = label();
    } else if (n == "Label4") {
        t.Label4[i] = label();
    } else if (n == "Label5") {
        t.Label5[i] = label();
    } else if (n == "Label6") {
        t.Label6[i] = label();
    } else if (n == "Label9") {
        t.Label9[i] = label();
    }
}

void ControlWidgets::showCaption(const Control &c, QWidget *w)
{
    const QString text = toQt(c.caption());
    switch (c.kind()) {
    case Control::Window:
        w->setWindowTitle(text);
        return;
    case Control::Button:
    case Control::Option:
    case Control::Check:
        static_cast<QAbstractButton *>(w)->setText(text);
        return;
    case Control::Label: {
        auto *label = static_cast<QLabel *>(w);
        if (c.name() == "Label5" && c.index() < 7)
            m_values.show(label, text);
        else if (c.autoSize)
            SetAutoCaption(label, text);
        else
            label->setText(text);
        return;
    }
    default:
        return;
    }
}

void ControlWidgets::controlChanged(const Control &c, ControlChange change)
{
    QWidget *w = m_widgets.widget(&c);
    if (!w)
        return;
    const QSignalBlocker quiet(w);
    switch (change) {
    case ControlChange::Caption:
        showCaption(c, w);
        break;
    case ControlChange::Visible:
        w->setVisible(c.isVisible());
        break;
    case ControlChange::Enabled:
        w->setEnabled(c.isEnabled());
        break;
    case ControlChange::Checked:
        // The exclusive group lets the old choice go itself once the new one is checked.
        if (c.kind() == Control::Check || c.isChecked())
            static_cast<QAbstractButton *>(w)->setChecked(c.isChecked());
        if (c.name() == "Check2" || c.name() == "Check4")
            m_cornersChanged = true;
        break;
    case ControlChange::Bold: {
        QFont f = w->font();
        f.setBold(c.isBold());
        w->setFont(f);
        if (c.kind() == Control::Button && !m_quiet)
            NotifyModeSwitched(static_cast<QPushButton *>(w));
        break;
    }
    case ControlChange::Place:
    case ControlChange::Font:
        break; // the layout's, set once; the window's scale places and sizes them
    }
}
