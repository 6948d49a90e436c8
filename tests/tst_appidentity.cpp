// The program's face to the desktop: its command line and its window icon.
#include "lessonfixture.h"

#include "desktop/window/appicon.h"
#include "desktop/window/commandline.h"
#include "desktop/window/platformstart.h"

#include <QProcessEnvironment>

Q_DECLARE_METATYPE(CommandLine::Answer)

class TestAppIdentity : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void noDisplay_data();
    void noDisplay();
    void windowIcon();
};

void TestAppIdentity::commandLine_data()
{
    using Answer = CommandLine::Answer;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("namesPlatform");
    QTest::addColumn<QString>("refused"); // what the error names, as it quotes it

    const QString exe = QStringLiteral("polygon-angles");
    const Answer open = Answer::OpenWindow;
    QTest::newRow("plain start") << QStringList {exe} << open << false << false << "";
    QTest::newRow("full screen") << QStringList {exe, "--full-screen"} << open << true << false
                                 << "";
    QTest::newRow("--version") << QStringList {exe, "--version"} << Answer::ShowVersion << false
                               << false << "";
    QTest::newRow("-v") << QStringList {exe, "-v"} << Answer::ShowVersion << false << false << "";
    QTest::newRow("--help") << QStringList {exe, "--help"} << Answer::ShowHelp << false << false
                            << "";
    QTest::newRow("-h") << QStringList {exe, "-h"} << Answer::ShowHelp << false << false << "";
    QTest::newRow("-?") << QStringList {exe, "-?"} << Answer::ShowHelp << false << false << "";
    QTest::newRow("help beside full screen")
        << QStringList {exe, "--full-screen", "--help"} << Answer::ShowHelp << true << false << "";
    // Qt's own options are read before any QApplication has removed them: they must neither be
    // refused nor be read as bundles of short options ("-reverse" holds a v, "-hint" an h), and
    // their values must not be taken for options or arguments of ours.
    QTest::newRow("Qt option, then version")
        << QStringList {exe, "-platform", "offscreen", "--version"} << Answer::ShowVersion << false
        << true << "";
    QTest::newRow("-reverse is not -v")
        << QStringList {exe, "-reverse"} << open << false << false << "";
    QTest::newRow("-visual is not -v")
        << QStringList {exe, "-visual", "24"} << open << false << false << "";
    QTest::newRow("X11 display") << QStringList {exe, "-display", ":3", "--full-screen"} << open
                                 << true << true << "";
    QTest::newRow("Qt options with = and --")
        << QStringList {exe, "-style=fusion", "--platform=offscreen", "-qwindowtitle", "x"} << open
        << false << true << "";
    QTest::newRow("a value that looks like an option")
        << QStringList {exe, "-qwindowtitle", "--full-screen"} << open << false << false << "";
    QTest::newRow("unknown long option")
        << QStringList {exe, "--bogus"} << Answer::Refuse << false << false << "'bogus'";
    QTest::newRow("unknown single-dash word")
        << QStringList {exe, "-fullscreen"} << Answer::Refuse << false << false << "'fullscreen'";
    QTest::newRow("unknown option beside --help")
        << QStringList {exe, "--help", "--bogus"} << Answer::Refuse << false << false << "'bogus'";
    QTest::newRow("unknown option beside a Qt option")
        << QStringList {exe, "-platform", "xcb", "--fast"} << Answer::Refuse << false << false
        << "'fast'";
    QTest::newRow("Qt option without its value")
        << QStringList {exe, "-platform"} << Answer::Refuse << false << false << "'-platform'";
    QTest::newRow("our option given a value")
        << QStringList {exe, "--full-screen=yes"} << Answer::Refuse << false << false
        << "'--full-screen'";
}

void TestAppIdentity::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Answer, answer);
    QFETCH(bool, fullScreen);
    QFETCH(bool, namesPlatform);
    QFETCH(QString, refused);

    const CommandLine command = ReadCommandLine(args);
    QCOMPARE(command.answer, answer);
    if (answer == CommandLine::Answer::Refuse) {
        QVERIFY2(command.error.contains(refused), qPrintable(command.error));
        return;
    }
    QCOMPARE(command.start.fullScreen, fullScreen);
    QCOMPARE(command.namesPlatform, namesPlatform);
}

void TestAppIdentity::noDisplay_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<bool>("namesPlatform");
    QTest::addColumn<bool>("noDisplay");

    QTest::newRow("nothing at all") << QStringList {} << false << true;
    QTest::newRow("empty values count as none")
        << QStringList {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="} << false << true;
    QTest::newRow("a text console") << QStringList {"XDG_SESSION_TYPE=tty"} << false << true;
    QTest::newRow("X11") << QStringList {"DISPLAY=:0"} << false << false;
    QTest::newRow("Wayland") << QStringList {"WAYLAND_DISPLAY=wayland-0"} << false << false;
    QTest::newRow("a platform in the environment")
        << QStringList {"QT_QPA_PLATFORM=offscreen"} << false << false;
    QTest::newRow("a platform on the command line") << QStringList {} << true << false;
    QTest::newRow("a graphical session finds its own display")
        << QStringList {"XDG_SESSION_TYPE=wayland"} << false << false;
}

void TestAppIdentity::noDisplay()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, namesPlatform);
    QFETCH(bool, noDisplay);

    QProcessEnvironment env;
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QCOMPARE(NoDisplayToOpen(namesPlatform, env), noDisplay);
#else
    QVERIFY(!NoDisplayToOpen(namesPlatform, env)); // the system's own window system is always there
#endif
}

void TestAppIdentity::windowIcon()
{
    LessonWindow w;
    const QIcon icon = w.form->windowIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Each size comes from its own picture, not from scaling another.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Transparent beyond the rounded corner, drawn in the middle.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
    // A dialog of the window (the print prompt) shows the same icon.
    QWidget dialog(w.form.get(), Qt::Dialog);
    QCOMPARE(dialog.windowIcon().cacheKey(), icon.cacheKey());
}

QTEST_MAIN(TestAppIdentity)
#include "tst_appidentity.moc"
