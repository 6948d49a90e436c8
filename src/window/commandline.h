#pragma once

#include <QStringList>

class QCommandLineParser;

// The program's options: --help, --version and --full-screen.
void AddLessonOptions(QCommandLineParser &parser);

// True when the arguments ask for --help or --version: those are answered on the terminal
// before any window system is opened, so they work without a display. Qt's own options
// (-platform, -style, ...) may be among the arguments; they are not errors here.
bool AnswersWithoutWindow(const QStringList &arguments);

// What the window is asked to do once the arguments have passed the parser.
struct LessonStart
{
    bool fullScreen = false;
};
LessonStart StartFrom(const QCommandLineParser &parser);
