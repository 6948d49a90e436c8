#pragma once

#include <QIcon>

// The lesson's own icon at every size it ships (16 to 256 pixels), built into the program.
QIcon LessonIcon();
