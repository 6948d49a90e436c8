#pragma once

#include <functional>

class QAccessibleEvent;

// Every accessibility event the lesson raises itself goes through here: on to the platform,
// and to a listener where one is set. Platforms without an accessibility bridge (the
// offscreen one of the tests) drop events unseen, so the tests listen here.
void RaiseAccessibleEvent(QAccessibleEvent &event);
void SetAccessibleEventListener(std::function<void(QAccessibleEvent &)> listener);
