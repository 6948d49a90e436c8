#pragma once

#include <QCheckBox>
#include <QRadioButton>

// Check boxes and option buttons that answer a press anywhere on their area, not only on the
// mark and caption: several boxes of the panel have no caption, and a finger on a whiteboard
// is not as precise as a mouse.
template<typename Button> class WholeAreaButton : public Button
{
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

using LessonCheckBox = WholeAreaButton<QCheckBox>;
using LessonOptionButton = WholeAreaButton<QRadioButton>;
