#include "window/appicon.h"
#include "window/commandline.h"
#include "window/fonts.h"
#include "window/form1.h"
#include "window/layoutscale.h"
#include "window/screenroom.h"
#include "window/translations.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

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

    // The toolkit divides by the scale factor as the application object is made.
    if (const QString problem = ScaleFactorProblem(qgetenv("QT_SCALE_FACTOR"));
        !problem.isEmpty()) {
        std::fprintf(stderr, "polygon-angles: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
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
    if (const QString problem = FitToScreen(window); !problem.isEmpty()) {
        std::fprintf(stderr, "polygon-angles: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    if (start.fullScreen)
        window.showFullScreen();
    else
        window.show();
    ReportMissingFonts(&window);
    return app.exec();
}
