#pragma once

struct Controls;
struct Lesson;

// The boxes that show and hide the readout groups. They decide from the group's own state
// (OuterShown, InnerShown, the visibility of the joint sum), never from the box's mark.
void Check2_Click(Lesson &L, int index);
void Check4_Click(Lesson &L);

// Every angle name, value and degree sign of the panel hidden (start-up and reset).
void HideAllReadouts(Controls &ui);
