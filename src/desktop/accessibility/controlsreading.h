#pragma once

#include "desktop/accessibility/windowreading.h"

struct ControlRef;
struct Widgets;

// The reading of a window built from the control table, through the widgets that show it: its canvas `gamen`, and the readout
// rows of the core's ReadoutRows, each member the table's control of that name.
class ControlsReading : public LessonWindowReading
{
public:
    // The window's widgets once they are made; until then there is nothing to read.
    void setWidgets(const Widgets *ui) { m_ui = ui; }
    Canvas *canvas() const override;
    std::vector<std::vector<QWidget *>> readoutGroups() const override;

private:
    QWidget *control(const ControlRef &c) const;

    const Widgets *m_ui = nullptr;
};
