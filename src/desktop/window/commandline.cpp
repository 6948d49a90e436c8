#include "desktop/window/commandline.h"

#include <QCommandLineParser>

namespace {

const QString FullScreenOption = QStringLiteral("full-screen");

// The options QGuiApplication, QApplication and the X11 platform take out of the arguments
// when the application is created, and whether each one takes a value.
struct QtOption
{
    const char *name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"nograb", false},
    {"dograb", false},
    {"widgetcount", false},
    {"testability", false},
};

} // namespace

void AddLessonOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("多角形の性質の利用 — an interactive geometry lesson on the angle sums "
                       "of polygons."));
    // Qt's own options are single-dash words (-platform, -reverse); read as bundles of short
    // options they would spell -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Our own help option: Qt's would add --help-all, which lists the window system's options
    // only once a QApplication exists, and that needs a display.
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                           QStringLiteral("Displays help on the options.")));
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        FullScreenOption, QStringLiteral("Open the lesson window full screen (for a board).")));
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

LessonStart StartFrom(const QCommandLineParser &parser)
{
    LessonStart start;
    start.fullScreen = parser.isSet(FullScreenOption);
    return start;
}

CommandLine ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddLessonOptions(parser);
    CommandLine command;
    if (!parser.parse(arguments)) {
        command.answer = CommandLine::Answer::Refuse;
        command.error = parser.errorText();
        return command;
    }
    if (parser.isSet(QStringLiteral("version")))
        command.answer = CommandLine::Answer::ShowVersion;
    else if (parser.isSet(QStringLiteral("help")))
        command.answer = CommandLine::Answer::ShowHelp;
    command.start = StartFrom(parser);
    command.namesPlatform
        = parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"));
    return command;
}
