#include "window/appicon.h"
#include "window/commandline.h"
#include "window/fonts.h"
#include "window/form1.h"
#include "window/layoutscale.h"
#include "window/translations.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// --help and --version: a QApplication would abort without a display, so they are answered
// by a console application that never touches the window system.
[[noreturn]] void AnswerOnTerminal(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    AddLessonOptions(parser);
    parser.parse(app.arguments());
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    parser.showHelp(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("polygon-angles"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LESSON_VERSION));
    if (AnswersWithoutWindow(ArgumentsOf(argc, argv)))
        AnswerOnTerminal(argc, argv);

    QApplication app(argc, argv);
    // Ties the window to polygon-angles.desktop (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("polygon-angles"));
    QCommandLineParser parser;
    AddLessonOptions(parser);
    parser.process(app); // unknown options: a message and exit code 1
    const LessonStart start = StartFrom(parser);

    InstallQtJapanese();
    InstallFontSubstitutes();
    Form1 window;
    FitToScreen(window);
    if (start.fullScreen)
        window.showFullScreen();
    else
        window.show();
    ReportMissingFonts(&window);
    return app.exec();
}
