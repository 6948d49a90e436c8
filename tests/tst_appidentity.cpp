// The program's face to the desktop: its command line and its window icon.
#include "lessonfixture.h"

#include "window/appicon.h"
#include "window/commandline.h"

#include <QCommandLineParser>

class TestAppIdentity : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void windowIcon();
};

void TestAppIdentity::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("onTerminal");
    QTest::addColumn<bool>("fullScreen");

    const QString exe = QStringLiteral("polygon-angles");
    QTest::newRow("plain start") << QStringList {exe} << false << false;
    QTest::newRow("full screen") << QStringList {exe, "--full-screen"} << false << true;
    QTest::newRow("--version") << QStringList {exe, "--version"} << true << false;
    QTest::newRow("-v") << QStringList {exe, "-v"} << true << false;
    QTest::newRow("--help") << QStringList {exe, "--help"} << true << false;
    QTest::newRow("-h") << QStringList {exe, "-h"} << true << false;
    QTest::newRow("-?") << QStringList {exe, "-?"} << true << false;
    QTest::newRow("help beside full screen")
        << QStringList {exe, "--full-screen", "--help"} << true << true;
    // Qt's own options come before QApplication has removed them; they must neither fail the
    // early look nor be read as bundles of short options ("-reverse" holds a v, "-hint" an h).
    QTest::newRow("Qt option, then version")
        << QStringList {exe, "-platform", "offscreen", "--version"} << true << false;
    QTest::newRow("-reverse is not -v") << QStringList {exe, "-reverse"} << false << false;
    QTest::newRow("-visual is not -v") << QStringList {exe, "-visual", "24"} << false << false;
    QTest::newRow("unknown option is left for the full parse")
        << QStringList {exe, "--bogus"} << false << false;
}

void TestAppIdentity::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, onTerminal);
    QFETCH(bool, fullScreen);

    QCOMPARE(AnswersWithoutWindow(args), onTerminal);

    QCommandLineParser parser;
    AddLessonOptions(parser);
    parser.parse(args);
    QCOMPARE(StartFrom(parser).fullScreen, fullScreen);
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
