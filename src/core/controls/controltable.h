#pragma once

struct Controls;
class Control;

// Fills the control table from the layout tables: every control under its name and index, with
// its caption, place, font, colours and what a screen reader says of it, the seventeen option
// buttons as one choice with Option1(0) chosen as in the design, the window itself under
// "Form1" with its design caption. No handler is set yet. The table must stay where it is
// afterwards: the options' group lives in it.
void BuildControls(Controls &ui);

// The control of that name and index ("Check1", 3; "Command6", -1), or null.
Control *FindControl(const Controls &ui, const char *name, int index = -1);
