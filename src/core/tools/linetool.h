#pragma once

struct Controls;
struct Lesson;

// The straight-line tool: up to seven lines in the slots Line4(0..6), each with its box.
void Command5_Click(Lesson &L); // 直線: on or off
void Option2_Click(Lesson &L, int index); // colour of new lines
void Check1_Click(Lesson &L, int index); // an unchecked box removes its line

// A removed line is never destroyed: it is moved out of sight to the right of the canvas.
void ParkSlot(Controls &ui, int slot);
// The 1-based number of the first slot whose box is clear, 0 when all seven are in use.
int FindFreeSlot(const Controls &ui);

// The tool's part of the canvas mouse events.
void LineStart(Lesson &L, float x, float y);
void LineDrag(Lesson &L, float x, float y);
void LineFinish(Lesson &L, float x, float y);
// A line whose tool went off before it was finished: removed, its slot left free.
void AbandonLine(Lesson &L);
