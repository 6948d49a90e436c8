#include "window/commandline.h"

#include <QCommandLineParser>

namespace {

const QString FullScreenOption = QStringLiteral("full-screen");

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
}

bool AnswersWithoutWindow(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddLessonOptions(parser);
    // Unknown options are left for the full parse after QApplication has taken its own.
    parser.parse(arguments);
    return parser.isSet(QStringLiteral("version")) || parser.isSet(QStringLiteral("help"));
}

LessonStart StartFrom(const QCommandLineParser &parser)
{
    LessonStart start;
    start.fullScreen = parser.isSet(FullScreenOption);
    return start;
}
