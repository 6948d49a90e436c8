#pragma once

#include "desktop/accessibility/windowreading.h"

struct ControlRef;
struct Controls;

// The reading of a window built from the control table: its canvas `gamen`, and the readout
// rows of the core's ReadoutRows, each member the table's control of that name.
class ControlsReading : public LessonWindowReading
{
public:
    explicit ControlsReading(const Controls &ui) : m_ui(ui) { }
    Canvas *canvas() const override;
    std::vector<std::vector<QWidget *>> readoutGroups() const override;

private:
    QWidget *control(const ControlRef &c) const;

    const Controls &m_ui;
};
