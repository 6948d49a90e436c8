// The keyboard's focus as a user sees it: measured on pictures of the window, each control
// focused from the keyboard against the same place without the focus.
#include "contrast.h"
#include "lessonfixture.h"

#include "core/canvas/palette.h"

#include <QApplication>

namespace {

bool marked(const QImage &focused, const QImage &unfocused, QPoint p)
{
    return ContrastRatio(focused.pixel(p), unfocused.pixel(p)) >= 3;
}

// Along a ray, the first run of pixels whose focused colour stands 3 : 1 or more from the
// unfocused one: how long it is, whether it is 2 pixels wide there, and the contrast of its
// first pixel with what was just before it without the focus (what the mark is seen against).
struct Run
{
    int length = 0;
    double againstBefore = 0;
    bool thick = false; // its first pixel lies in a marked square of 2 x 2 pixels
};

bool thickAt(const QImage &focused, const QImage &unfocused, QPoint p)
{
    for (const QPoint corner : {QPoint(0, 0), QPoint(-1, 0), QPoint(0, -1), QPoint(-1, -1)}) {
        const QRect square(p + corner, QSize(2, 2));
        if (!focused.rect().contains(square))
            continue;
        if (marked(focused, unfocused, square.topLeft())
            && marked(focused, unfocused, square.topRight())
            && marked(focused, unfocused, square.bottomLeft())
            && marked(focused, unfocused, square.bottomRight()))
            return true;
    }
    return false;
}

Run firstRun(const QImage &focused, const QImage &unfocused, QPoint from, QPoint step, int reach)
{
    Run run;
    QPoint p = from;
    for (int i = 0; i < reach; ++i, p += step) {
        if (!focused.rect().contains(p))
            break;
        if (!marked(focused, unfocused, p)) {
            if (run.length)
                break;
            continue;
        }
        if (run.length++ == 0) {
            const QPoint before = p - step;
            run.againstBefore = focused.rect().contains(before)
                ? ContrastRatio(focused.pixel(p), unfocused.pixel(before))
                : 21;
            run.thick = thickAt(focused, unfocused, p);
        }
    }
    return run;
}

// A mark around a centre: in each of eight directions a band at least 2 pixels wide at 3 : 1
// against the unfocused look and against what lies inside it.
void verifyMarkAround(const QImage &focused, const QImage &unfocused, QPoint centre, int reach,
                      const QString &what)
{
    static const QPoint steps[]
        = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const QPoint step : steps) {
        const Run run = firstRun(focused, unfocused, centre, step, reach);
        const QString where = QStringLiteral("%1 towards (%2, %3): %4 px, %5 : 1")
                                  .arg(what)
                                  .arg(step.x())
                                  .arg(step.y())
                                  .arg(run.thick ? run.length : 0)
                                  .arg(run.againstBefore, 0, 'f', 2);
        QVERIFY2(run.thick, qPrintable(where));
        QVERIFY2(run.againstBefore >= 3, qPrintable(where));
    }
}

// The centre of the pixels that changed by 3 : 1 or more: the middle of a ring or a frame.
bool markCentre(const QImage &focused, const QImage &unfocused, QPoint &centre)
{
    QRect box;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (marked(focused, unfocused, {x, y}))
                box |= QRect(x, y, 1, 1);
    centre = box.center();
    return box.isValid();
}

void focusWindow(LessonWindow &w)
{
    w.show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
}

} // namespace

class TestFocusMarks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void startPictureShowsNoFocus();
    void everyControlShowsTheKeyboardFocus_data();
    void everyControlShowsTheKeyboardFocus();
    void canvasMarksStandOutOnWhiteAndGrey();
    void aClickShowsNoMarkTheKeysDo();
    void thePrintedWindowShowsNoMark();
};

void TestFocusMarks::startPictureShowsNoFocus()
{
    const QImage committed(QStringLiteral(LESSON_START_PICTURE));
    QVERIFY(!committed.isNull());
    Form1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_RGB32),
             committed.convertToFormat(QImage::Format_RGB32));

    // Active, with the focus on 直線 where start-up leaves it, still no mark: the keyboard has
    // not moved the focus yet.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.widgets().Command5->hasFocus());
    QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_RGB32),
             committed.convertToFormat(QImage::Format_RGB32));
}

void TestFocusMarks::everyControlShowsTheKeyboardFocus_data()
{
    // The tool's colour options are Tab stops only while their tool is on.
    QTest::addColumn<bool>("pen");
    QTest::newRow("line tool on") << false;
    QTest::newRow("memo pen on") << true;
}

void TestFocusMarks::everyControlShowsTheKeyboardFocus()
{
    QFETCH(bool, pen);
    LessonWindow w;
    focusWindow(w);
    w.click(pen ? w.ui().Command3 : w.ui().Command5);
    QCoreApplication::processEvents();
    const QImage unfocused = w.form->grab().toImage();

    // Once round the whole Tab order from the keyboard.
    int buttons = 0, boxes = 0, options = 0;
    QWidget *first = w.ui().Command5;
    first->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *c = QApplication::focusWidget();
        QVERIFY(c);
        if (c == w.gamen())
            continue; // its own test below
        const QRect place = c->geometry();
        const QImage focused = w.form->grab(place).toImage();
        const QImage before = unfocused.copy(place);
        QPoint centre;
        QVERIFY2(markCentre(focused, before, centre), qPrintable(c->objectName()));
        verifyMarkAround(focused, before, centre, std::max(place.width(), place.height()),
                         c->objectName());
        buttons += qobject_cast<QPushButton *>(c) != nullptr;
        boxes += qobject_cast<QCheckBox *>(c) != nullptr;
        options += qobject_cast<QRadioButton *>(c) != nullptr;
        if (c == first)
            break;
    }
    QCOMPARE(buttons, 8);
    QCOMPARE(boxes, 11);
    QCOMPARE(options, pen ? 12 : 5);
}

void TestFocusMarks::canvasMarksStandOutOnWhiteAndGrey()
{
    LessonWindow w;
    focusWindow(w);
    // The grey body under corner B and along the left and the bottom edge; white elsewhere.
    CanvasImage &drawing = w.gamen()->drawing();
    drawing.setDrawWidth(70);
    drawing.line(199, 500, 201, 500, Palette::Grey);
    drawing.line(0, 0, 0, 629, Palette::Grey);
    drawing.line(0, 629, 845, 629, Palette::Grey);
    drawing.setDrawWidth(3);
    QCoreApplication::processEvents();
    const QImage unfocused = w.gamen()->grab().toImage();
    COMPARE_PIXEL(unfocused.pixel(200, 500 + 17), PaletteColor(Palette::Grey));

    // From the keyboard into the canvas, then to B and to D, which stands on white.
    w.ui().Command1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.ui().Command1, Qt::Key_Tab);
    QVERIFY(w.gamen()->hasFocus());
    const QImage framed = w.gamen()->grab().toImage();
    const QSize size = framed.size();
    struct
    {
        QPoint from, step;
        const char *what;
    } edges[] = {
        {{40, 300}, {-1, 0}, "frame, left, on grey"},
        {{400, size.height() - 41}, {0, 1}, "frame, bottom, on grey"},
        {{400, 40}, {0, -1}, "frame, top, on white"},
        {{size.width() - 41, 300}, {1, 0}, "frame, right, on white"},
    };
    for (const auto &e : edges) {
        const Run run = firstRun(framed, unfocused, e.from, e.step, 45);
        QVERIFY2(run.length >= 2 && run.thick && run.againstBefore >= 3,
                 qPrintable(QStringLiteral("%1: %2 px, %3 : 1")
                                .arg(QLatin1String(e.what))
                                .arg(run.thick ? run.length : 0)
                                .arg(run.againstBefore, 0, 'f', 2)));
    }

    QTest::keyClick(w.gamen(), Qt::Key_B);
    verifyMarkAround(w.gamen()->grab().toImage(), unfocused, {200, 500}, 30,
                     QStringLiteral("ring on grey"));
    QTest::keyClick(w.gamen(), Qt::Key_D);
    verifyMarkAround(w.gamen()->grab().toImage(), unfocused, {600, 100}, 30,
                     QStringLiteral("ring on white, fan and sides"));
}

void TestFocusMarks::aClickShowsNoMarkTheKeysDo()
{
    LessonWindow w;
    focusWindow(w);
    QCheckBox *box = w.ui().Check3;
    const QRect place = box->geometry();
    const QImage plain = w.form->grab(place).toImage();
    // After the keyboard has been used, a click gives the box the focus and its tick, no mark.
    QTest::keyClick(w.ui().Command5, Qt::Key_Tab);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(w.form->grab(place).toImage(), plain);
    // The keys bring the mark back.
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(box->hasFocus());
    QVERIFY(w.form->grab(place).toImage() != plain);
}

void TestFocusMarks::thePrintedWindowShowsNoMark()
{
    LessonWindow w;
    focusWindow(w);
    w.dialogs.answer = QStringLiteral("yamada");
    QPushButton *print = w.ui().Command6;
    const QImage plain = w.form->grab(print->geometry()).toImage();
    // 印刷 from the keyboard: it has the focus and shows it, the page does not.
    w.ui().Check3->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.ui().Check3, Qt::Key_Tab);
    QVERIFY(print->hasFocus());
    QTest::keyClick(print, Qt::Key_Space);
    QTRY_COMPARE(w.printer.pages, 1);
    const QImage shown
        = w.form->grab(print->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown != plain.convertToFormat(QImage::Format_RGB32));
    int shownMarked = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            shownMarked += shown.pixel(x, y) == FocusMarkColour;
    QVERIFY(shownMarked > 0);
    // The page is drawn at its own resolution: the button's place there, scaled, holds no
    // pixel of the mark's colour.
    const QImage page = w.printer.last.convertToFormat(QImage::Format_RGB32);
    const double s = page.width() / double(w.form->width());
    const QRect r = print->geometry();
    const QRect onPage(QPoint(int(r.left() * s), int(r.top() * s)),
                       QPoint(int((r.right() + 1) * s) - 1, int((r.bottom() + 1) * s) - 1));
    int marked = 0;
    for (int y = onPage.top(); y <= onPage.bottom(); ++y)
        for (int x = onPage.left(); x <= onPage.right(); ++x)
            marked += page.pixel(x, y) == FocusMarkColour;
    QCOMPARE(marked, 0);
}

QTEST_MAIN(TestFocusMarks)
#include "tst_focusmarks.moc"
