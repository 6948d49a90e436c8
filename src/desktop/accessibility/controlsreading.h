#pragma once

#include "desktop/accessibility/windowreading.h"

struct Controls;

// The reading of a window built from the control table: its canvas `gamen`, and the readout
// rows: the three sums under their titles, then the seven angles.
class ControlsReading : public LessonWindowReading
{
public:
    explicit ControlsReading(const Controls &ui) : m_ui(ui) { }
    Canvas *canvas() const override;
    std::vector<std::vector<QWidget *>> readoutGroups() const override;

private:
    const Controls &m_ui;
};
