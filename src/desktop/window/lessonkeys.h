#pragma once

#include "core/tools/lessonkey.h"

#include <Qt>

// Qt's key codes and modifiers as the lesson names them.
LessonKey LessonKeyOf(int qtKey);
int LessonModifiersOf(Qt::KeyboardModifiers modifiers);
