#pragma once

struct Lesson;

// Ready-made auxiliary lines laid into the line slots. A: three lines prolonging the
// triangle's sides backwards beyond their first vertex. B: seven lines joining the figures.
void PlaceAuxLineA(Lesson &L);
void PlaceAuxLineB(Lesson &L);

void Command8_Click(Lesson &L); // 補助線Ａ: on or off
void Command7_Click(Lesson &L); // 補助線B: on or off
