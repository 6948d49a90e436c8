#pragma once

#include <QString>

struct Lesson;

void Command1_Click(Lesson &L); // 初期画面: back to the start picture
void Command4_Click(Lesson &L); // 方眼: grid on or off
void Command6_Click(Lesson &L); // 印刷: print with the pupil's name
void Command2_Click(Lesson &L); // 終了: end the program

// A file name for the PDF of a print, built from the pupil's name: path separators and other
// characters unsafe in file names become "_", characters that show nothing or break the line
// are dropped, and the name is cut on a character boundary to a sensible length.
QString SuggestedPdfName(const QString &name);
