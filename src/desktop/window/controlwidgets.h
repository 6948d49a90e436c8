#pragma once

#include "core/controls/control.h"
#include "desktop/bridge/widgettable.h"
#include "desktop/window/valuelabels.h"

#include <QFont>

struct Controls;
class QButtonGroup;

// The window's widgets made from the core's control table, and kept in step with it: every
// change of a control is shown on its widget with the widget's own signals quiet, so nothing
// the lesson sets comes back to it as the pupil's input.
class ControlWidgets : public ControlObserver
{
public:
    ControlWidgets(QWidget &window, Controls &ui);

    // Creates the widget of every control of the table (the canvas is made apart), in the
    // table's order, showing each control's state as it is now.
    void build();
    Widgets &widgets() { return m_widgets; }

    void controlChanged(const Control &control, ControlChange change) override;

    // A copy that is never shown tells no screen reader of its changes.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // The value labels' font changed: widths measured before no longer hold.
    void forgetWidths() { m_values.forgetWidths(); }
    // Whether a change since the last call may have changed what the canvas's corners say
    // (a readout shown or hidden, a value written).
    bool takeCornersChanged()
    {
        const bool was = m_cornersChanged;
        m_cornersChanged = false;
        return was;
    }

    // The font a layout's font spec stands for, the window's dialog font for Dialog.
    QFont fontOf(const FontSpec &spec) const;

private:
    QWidget *makeButton(Control &c);
    QWidget *makeOption(Control &c);
    QWidget *makeCheck(Control &c);
    QWidget *makeLabel(Control &c);
    void file(Control &c, QWidget *w);
    void showCaption(const Control &c, QWidget *w);

    QWidget &m_window;
    Controls &m_ui;
    Widgets m_widgets;
    QButtonGroup *m_options = nullptr;
    ValueLabels m_values;
    bool m_cornersChanged = false;
    bool m_quiet = false;
};
