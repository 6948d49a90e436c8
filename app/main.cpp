#include "desktop/window/appicon.h"
#include "desktop/window/commandline.h"
#include "desktop/window/fonts.h"
#include "desktop/window/form1.h"
#include "desktop/window/layoutscale.h"
#include "desktop/window/platformstart.h"
#include "desktop/window/screenroom.h"
#include "desktop/window/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// --help, --version and a refused option are answered by a console application that never
// touches the window system, so they work without a display.
int AnswerOnTerminal(int argc, char *argv[], const CommandLine &command)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    AddLessonOptions(parser);
    switch (command.answer) {
    case CommandLine::Answer::ShowVersion:
        parser.showVersion();
    case CommandLine::Answer::ShowHelp:
        parser.showHelp(0);
    default:
        break;
    }
    // One line naming what was refused, then the usage.
    std::fputs(qPrintable(QCoreApplication::applicationName() + QStringLiteral(": ") + command.error
                          + QLatin1Char('\n') + parser.helpText()),
               stderr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("polygon-angles"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LESSON_VERSION));
    const CommandLine command = ReadCommandLine(ArgumentsOf(argc, argv));
    if (command.answer != CommandLine::Answer::OpenWindow)
        return AnswerOnTerminal(argc, argv, command);
    if (NoDisplayToOpen(command.namesPlatform, QProcessEnvironment::systemEnvironment())) {
        std::fputs(qPrintable(NoDisplayMessage() + QLatin1Char('\n')), stderr);
        return 1;
    }

    // The toolkit divides by the scale factor as the application object is made.
    if (const QString problem = ScaleFactorProblem(qgetenv("QT_SCALE_FACTOR"));
        !problem.isEmpty()) {
        std::fprintf(stderr, "polygon-angles: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    PlatformStartGuard guard;
    QApplication app(argc, argv);
    guard.release();
    // Ties the window to polygon-angles.desktop (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("polygon-angles"));

    InstallQtJapanese();
    InstallFontSubstitutes();
    Form1 window;
    if (const QString problem = FitToScreen(window); !problem.isEmpty()) {
        std::fprintf(stderr, "polygon-angles: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    if (command.start.fullScreen)
        window.showFullScreen();
    else
        window.show();
    ReportMissingFonts(&window);
    return app.exec();
}
