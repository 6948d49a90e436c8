#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The program's options, --help, --version and --full-screen, and, hidden from the help, the
// options that Qt itself takes (-platform, -display, -style, ...), so that one parse before
// any window system is opened can tell every option that nobody takes.
void AddLessonOptions(QCommandLineParser &parser);

// What the window is asked to do once the arguments have passed the parser.
struct LessonStart
{
    bool fullScreen = false;
};
LessonStart StartFrom(const QCommandLineParser &parser);

// What the arguments ask for, read without a QCoreApplication and without a display.
struct CommandLine
{
    enum class Answer {
        OpenWindow,
        ShowHelp,
        ShowVersion,
        Refuse, // an option nobody takes, or one without its value
    };
    Answer answer = Answer::OpenWindow;
    QString error; // with Refuse: the parser's sentence naming what it refused
    LessonStart start;
    // -platform or -display names where the window goes: Qt is left to try it.
    bool namesPlatform = false;
};
CommandLine ReadCommandLine(const QStringList &arguments);
