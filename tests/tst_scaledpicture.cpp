// What a larger window or a denser screen may change of the window's picture, and what not:
// bold captions stay bold, and every grid line keeps one width.
#include "core/controls/layout.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/window/controlstyle.h"
#include "lessonfixture.h"

#include <QScreen>

#include <cmath>
#include <functional>

namespace {

// The caption bold or regular, as the lesson shows a mode switched on.
void setBold(QWidget *w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

QImage grabbed(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far a picture lies from the same control without its caption: the caption's ink.
double inkAgainst(const QImage &picture, const QImage &blank)
{
    double ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = blank.pixel(x, y);
            ink += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        }
    return ink;
}

// Bold ink over regular ink of a widget's caption; setBold switches the caption's weight.
double widgetRatio(QWidget *w, const std::function<void(bool)> &setBold,
                   const std::function<QString(const QString &)> &setText)
{
    setBold(true);
    const QImage bold = grabbed(w);
    setBold(false);
    const QImage regular = grabbed(w);
    const QString caption = setText(QString());
    const QImage blank = grabbed(w);
    setText(caption);
    return inkAgainst(bold, blank) / inkAgainst(regular, blank);
}

double letterInk(const Canvas &canvas, const OverlayLabel *letter)
{
    const QImage &r = canvas.rendered(letter);
    double ink = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            ink += 255 - qGray(r.pixel(x, y));
    return ink;
}

struct Window : LessonWindow
{
    explicit Window(QSize size)
    {
        form->resize(size);
        show();
    }
};

// Window sizes from the layout's own to a 3840 x 2160 board; on a dense screen (the run with
// a scale factor) the smaller ones, which the ratio makes as large.
void addWindowSizes()
{
    QTest::addColumn<QSize>("size");
    const bool dense = QGuiApplication::primaryScreen()->devicePixelRatio() > 1;
    QTest::newRow("1024 x 687") << QSize(1024, 687);
    QTest::newRow("1.5") << QSize(1536, 1031);
    if (dense)
        return;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("2") << QSize(2048, 1374);
    QTest::newRow("3") << QSize(3072, 2061);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
}

// The lengths of the runs of one colour along a row or column of a picture, leaving out runs
// that touch its ends (a line cut by the edge).
QList<int> runsOf(const QImage &picture, QRgb colour, bool alongColumn, int at)
{
    QList<int> runs;
    const int n = alongColumn ? picture.height() : picture.width();
    int start = -1;
    for (int i = 0; i <= n; ++i) {
        const bool on = i < n
            && (picture.pixel(alongColumn ? at : i, alongColumn ? i : at) & 0xffffff) == colour;
        if (on && start < 0)
            start = i;
        if (!on && start >= 0) {
            if (start > 0 && i < n)
                runs << i - start;
            start = -1;
        }
    }
    return runs;
}

} // namespace

class TestScaledPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void boldCaptionsStayBold_data();
    void boldCaptionsStayBold();
    void gridLinesShareOneWidth_data() { addWindowSizes(); }
    void gridLinesShareOneWidth();
};

void TestScaledPicture::boldCaptionsStayBold_data()
{
    addWindowSizes();
}

void TestScaledPicture::boldCaptionsStayBold()
{
    QFETCH(QSize, size);
    Window w(size);
    TestUi &ui = w.ui();
    QStringList report;
    const auto check = [&report](const QString &what, double ratio) {
        report << QStringLiteral("%1 %2").arg(what).arg(ratio, 0, 'f', 2);
        return ratio;
    };
    double least = 99;

    // The mode buttons' bold caption is the one sign that a tool is on.
    for (QPushButton *b : {ui.Command3, ui.Command5, ui.Command4, ui.Command8, ui.Command7}) {
        least = std::min(least,
                         check(b->text(),
                               widgetRatio(
                                   b, [b](bool on) { setBold(b, on); },
                                   [b](const QString &t) {
                                       const QString old = b->text();
                                       b->setText(t);
                                       return old;
                                   })));
        setBold(b, false);
    }
    // The title and the group titles are bold in the layout.
    for (QLabel *l : {ui.Label1, ui.Label9[0], ui.Label9[1], ui.Label9[2]}) {
        least = std::min(least,
                         check(l->text(),
                               widgetRatio(
                                   l,
                                   [l](bool on) {
                                       QFont f = l->font();
                                       f.setBold(on);
                                       l->setFont(f);
                                   },
                                   [l](const QString &t) {
                                       const QString old = l->text();
                                       l->setText(t);
                                       return old;
                                   })));
    }
    // The corner letters, rendered at the canvas's screen resolution.
    for (OverlayLabel *letter : {ui.Label2[0], ui.Label2[3], ui.Label8[1]}) {
        const FontSpec bold = letter->font();
        FontSpec regular = bold;
        regular.bold = false;
        const double boldInk = letterInk(*w.gamen(), letter);
        letter->setFont(regular);
        const double regularInk = letterInk(*w.gamen(), letter);
        letter->setFont(bold);
        least = std::min(least, check(toQt(letter->caption()), boldInk / regularInk));
    }
    qInfo("%s", qPrintable(report.join(QStringLiteral(", "))));
    QVERIFY2(least >= 1.5, qPrintable(report.join(QStringLiteral(", "))));
}

void TestScaledPicture::gridLinesShareOneWidth()
{
    QFETCH(QSize, size);
    Window w(size);
    LessonWindow::click(w.ui().Command4); // 方眼
    const QImage picture = grabbed(w.gamen());
    const double k = double(picture.width()) / 846; // screen pixels per canvas pixel
    const QRgb grey = 0xc0c0c0;
    // Across the horizontal lines near the left edge, across the vertical ones near the top,
    // away from the figures.
    const QList<int> across[]
        = {runsOf(picture, grey, true, int(3 * k)), runsOf(picture, grey, false, int(12 * k))};
    for (const QList<int> &runs : across) {
        QVERIFY2(runs.size() >= 20, qPrintable(QString::number(runs.size())));
        const int expected = std::max(1, int(std::lround(k)));
        for (int run : runs)
            QVERIFY2(run == expected, qPrintable(QStringLiteral("widths at k = %1: ").arg(k) + [&] {
                         QStringList t;
                         for (int r : runs)
                             t << QString::number(r);
                         return t.join(u' ');
                     }()));
    }
}

QTEST_MAIN(TestScaledPicture)
#include "tst_scaledpicture.moc"
