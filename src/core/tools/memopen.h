#pragma once

struct Lesson;

// The memo pen and eraser: free-hand ink on the canvas drawing, under every overlay.
void Command3_Click(Lesson &L); // メモ: on or off
void Option1_Click(Lesson &L, int index); // colour and width, or an eraser

// The pen's part of the canvas mouse events.
void PenPress(Lesson &L);
void PenWrite(Lesson &L, float x, float y);
void PenLift(Lesson &L);
