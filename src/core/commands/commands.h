#pragma once

struct Lesson;

void Command1_Click(Lesson &L); // 初期画面: back to the start picture
void Command4_Click(Lesson &L); // 方眼: grid on or off
void Command6_Click(Lesson &L); // 印刷: print with the pupil's name
void Command2_Click(Lesson &L); // 終了: end the program
