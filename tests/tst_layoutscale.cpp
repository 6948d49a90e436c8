#include "core/controls/layout.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/print/pagepicture.h"
#include "desktop/window/layoutscale.h"
#include "desktop/window/screenroom.h"
#include "lessonfixture.h"
#include "picturecompare.h"

#include <QAccessible>
#include <QPointingDevice>
#include <QScreen>

#include <cmath>

namespace {

// A lesson window at a given size, shown, with the hands working in canvas pixels: every
// position is turned into the widget pixels a user's pointer would have at that size.
struct ScaledWindow : LessonWindow
{
    explicit ScaledWindow(QSize size = QSize(ClientWidth, ClientHeight))
    {
        form->resize(size);
        show();
    }
    double s() const { return form->layoutScale().scale; }
    QPointF at(QPointF canvas) { return canvas * s(); }
    void dragCanvas(QPointF from, QPointF to, int steps)
    {
        press(at(from));
        for (int i = 1; i <= steps; ++i)
            move(at(from + (to - from) * (double(i) / steps)));
        release(at(to));
    }
    QStringList readouts()
    {
        QStringList texts;
        for (int r = 0; r < 7; ++r)
            texts << ui().Label5[r]->text();
        return texts;
    }
    QImage canvasPicture()
    {
        return gamen()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

QSize layoutSize(double s)
{
    return QSize(int(std::floor(ClientWidth * s + 0.5)), int(std::floor(ClientHeight * s + 0.5)));
}

} // namespace

class TestLayoutScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void layoutFillsTheWindow_data();
    void layoutFillsTheWindow();
    void startSizeFitsTheScreen_data();
    void startSizeFitsTheScreen();
    void scaleFactorAndRoomDecideWhetherAWindowOpens_data();
    void scaleFactorAndRoomDecideWhetherAWindowOpens();
    void pointerAndTouchMapBackToLayoutPixels_data();
    void pointerAndTouchMapBackToLayoutPixels();
    void sameDragGivesTheSameReadoutsAtEveryScale();
    void largerWindowShowsTheSameRegionsSharper_data();
    void largerWindowShowsTheSameRegionsSharper();
    void dragStepRepaintsOnlyWhatChanged_data();
    void dragStepRepaintsOnlyWhatChanged();
    void memoInkAndTrailsSurviveAResize();
    void canvasIsSharpOnADenseScreen();
    void fullScreenByKeyAndBack();
    void fullScreenChangesOncePerPress();
    void pageIsTheSameAtEveryWindowSize();
    void resetEqualsAFreshStartAtThisScale();
};

void TestLayoutScale::layoutFillsTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::newRow("layout size") << QSize(1024, 687) << 1.0;
    QTest::newRow("double") << QSize(2048, 1374) << 2.0;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1080.0 / 687;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 2160.0 / 687;
    QTest::newRow("800 x 600") << QSize(800, 600) << 800.0 / 1024;
    QTest::newRow("tall 700 x 900") << QSize(700, 900) << 700.0 / 1024;
}

void TestLayoutScale::layoutFillsTheWindow()
{
    QFETCH(QSize, window);
    QFETCH(double, scale);
    ScaledWindow w(window);
    QCOMPARE(w.form->size(), window);
    QVERIFY(std::abs(w.s() - scale) < 1e-9);
    QCOMPARE(w.gamen()->layoutScale(), w.s());

    // Centred: the margin is split evenly and shows the window colour.
    const QSize used = layoutSize(scale);
    const QPoint offset((window.width() - used.width()) / 2, (window.height() - used.height()) / 2);
    QCOMPARE(w.form->layoutScale().offset, offset);
    const QRect layout(offset, used);
    const QImage shot = w.form->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    if (offset.x() > 0)
        COMPARE_PIXEL(shot.pixel(QPointF(offset.x() / 2, window.height() / 2).toPoint() * ratio),
                      WindowColour);
    if (offset.y() > 0)
        COMPARE_PIXEL(shot.pixel(QPointF(window.width() / 2, offset.y() / 2).toPoint() * ratio),
                      WindowColour);

    // Every control where the layout puts it, scaled, inside the layout; no two buttons meet.
    auto scaled = [&](const QRect &r) {
        return QRect(QPoint(int(std::floor(r.x() * scale + 0.5)),
                            int(std::floor(r.y() * scale + 0.5))),
                     QPoint(int(std::floor((r.x() + r.width()) * scale + 0.5)) - 1,
                            int(std::floor((r.y() + r.height()) * scale + 0.5)) - 1))
            .translated(offset);
    };
    QCOMPARE(w.gamen()->geometry(), scaled(toQt(CanvasPlace)));
    QVector<QRect> buttons;
    for (const ButtonSpec &b : ButtonTable()) {
        auto *button = static_cast<QPushButton *>(w.form->widgets().widget(w.controls().*b.member));
        QCOMPARE(button->geometry(), scaled(toQt(b.place)));
        QCOMPARE(button->font().pointSizeF(), 12 * scale);
        for (const QRect &other : buttons)
            QVERIFY(!other.intersects(button->geometry()));
        buttons << button->geometry();
    }
    for (QWidget *child : w.form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        QVERIFY2(layout.contains(child->geometry()), qPrintable(child->metaObject()->className()));
    }

    // Fonts are the layout's, scaled; their other properties stay.
    QCOMPARE(w.ui().Label5[9]->font().pointSizeF(), 36 * scale);
    QCOMPARE(w.ui().Label3[0]->font().pointSizeF(), 21.75 * scale);
    QVERIFY(w.ui().Label9[0]->font().bold());
    QCOMPARE(w.ui().Check3->font().pointSizeF(), 9 * scale);
    // A right-aligned readout keeps its right edge at the layout's place.
    QCOMPARE(w.ui().Label5[9]->geometry().right(), scaled(QRect(912, 560, 96, 48)).right());
    QVERIFY(w.ui().Label5[9]->width()
            >= QFontMetrics(w.ui().Label5[9]->font()).horizontalAdvance("1260"));

    // A screen reader finds corner B where it is shown, its box scaled with it, in the
    // screen's own pixels (on a screen of ratio 1 the window's).
    QAccessibleInterface *b = QAccessible::queryAccessibleInterface(w.gamen())->child(1);
    const QPoint shownB
        = (QPointF(w.gamen()->mapToGlobal(QPointF(200 * scale, 500 * scale).toPoint())) * ratio)
              .toPoint();
    QVERIFY((b->rect().center() - shownB).manhattanLength() <= 2 * ratio);
    QVERIFY(std::abs(b->rect().width() - 17 * scale * ratio) <= 3 * ratio);
    // So are the canvas, the window and the buttons.
    const auto onScreen = [ratio](const QWidget *widget) {
        const QRect g(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        return QRectF(QPointF(g.topLeft()) * ratio, QSizeF(g.size()) * ratio).toAlignedRect();
    };
    QCOMPARE(QAccessible::queryAccessibleInterface(w.gamen())->rect(), onScreen(w.gamen()));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.form.get())->rect(), onScreen(w.form.get()));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ui().Command1)->rect(),
             onScreen(w.ui().Command1));

    // The canvas keeps its own size in canvas pixels; its drawing is made at the screen's
    // resolution, never coarser than the layout.
    QCOMPARE(toQt(w.gamen()->drawing().size()), QSize(846, 630));
    const double k = std::max(1.0, scale * w.gamen()->devicePixelRatioF());
    QCOMPARE(w.image().size(),
             QSize(int(std::ceil(846 * k - 1e-9)), int(std::ceil(630 * k - 1e-9))));
}

void TestLayoutScale::startSizeFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("start");
    QTest::newRow("1920 x 1080") << QSize(1920, 1040) << QSize(0, 30) << QSize(1024, 687);
    QTest::newRow("exactly room") << QSize(1024, 717) << QSize(0, 30) << QSize(1024, 687);
    QTest::newRow("800 x 600 projector") << QSize(800, 600) << QSize(0, 0) << QSize(800, 536);
    QTest::newRow("800 x 600 with a frame") << QSize(800, 560) << QSize(8, 30) << QSize(789, 530);
    // 1366 x 768 with large text: a taller panel and title bar leave less room.
    QTest::newRow("1366 x 768 large text") << QSize(1366, 700) << QSize(0, 40) << QSize(983, 660);
    // Scale factor 2 on 1920 x 1080: 960 x 540 in the program's pixels, less a panel.
    QTest::newRow("1920 x 1080 at 2") << QSize(960, 510) << QSize(0, 30) << QSize(715, 480);
}

void TestLayoutScale::startSizeFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, frame);
    QFETCH(QSize, start);
    const QSize size = StartSize(available, frame);
    QCOMPARE(size, start);
    QVERIFY(size.width() + frame.width() <= available.width());
    QVERIFY(size.height() + frame.height() <= available.height());
    // The layout then fills that size along one side.
    const LayoutScale l = ScaleToFit(size);
    QVERIFY(l.scale <= 1);
    QVERIFY(std::abs(l.scale * 1024 - size.width()) < 1.5
            || std::abs(l.scale * 687 - size.height()) < 1.5);
}

void TestLayoutScale::scaleFactorAndRoomDecideWhetherAWindowOpens_data()
{
    QTest::addColumn<QByteArray>("factor");
    QTest::addColumn<QSize>("available"); // in the program's pixels at that factor
    QTest::addColumn<bool>("opens");
    // Unset, or text the toolkit ignores: scale 1.
    QTest::newRow("unset") << QByteArray() << QSize(1920, 1170) << true;
    QTest::newRow("text") << QByteArray("large") << QSize(1920, 1170) << true;
    QTest::newRow("hex is text") << QByteArray("0x10") << QSize(1920, 1170) << true;
    QTest::newRow("spaces around 2") << QByteArray(" 2 ") << QSize(960, 585) << true;
    QTest::newRow("10 on 1920 x 1200") << QByteArray("10") << QSize(192, 120) << true;
    QTest::newRow("64 on 7680 x 4320") << QByteArray("64") << QSize(120, 67) << false;
    QTest::newRow("0.25 on 1920 x 1200") << QByteArray("0.25") << QSize(7680, 4800) << true;
    QTest::newRow("0.2 on 1920 x 1200") << QByteArray("0.2") << QSize(9600, 6000) << false;
    // The toolkit's own sizes at the ends of int.
    QTest::newRow("overflowed room")
        << QByteArray("1") << QSize(-2147483647 - 1, 2147483647) << false;
    // Refused before the toolkit divides by them.
    for (const char *bad : {"0", "-0", "-2", "nan", "inf", "-inf", "1e-9", "0.09", "65", "1e308"})
        QTest::newRow(bad) << QByteArray(bad) << QSize(1920, 1170) << false;
}

void TestLayoutScale::scaleFactorAndRoomDecideWhetherAWindowOpens()
{
    QFETCH(QByteArray, factor);
    QFETCH(QSize, available);
    QFETCH(bool, opens);
    bool isNumber = false;
    const double f = factor.trimmed().toDouble(&isNumber);
    QString why = ScaleFactorProblem(factor);
    if (why.isEmpty())
        why = ScreenRoomProblem(available, QSize(0, 30), isNumber ? f : 1.0);
    QCOMPARE(why.isEmpty(), opens);
    if (!opens) // one line, for standard error
        QVERIFY2(!why.contains(QLatin1Char('\n')) && why.size() > 20, qPrintable(why));
    if (opens) { // and the window then fits that room
        const QSize start = StartSize(available, QSize(0, 30));
        QVERIFY(start.width() <= available.width());
        QVERIFY(start.height() + 30 <= available.height());
    }
}

void TestLayoutScale::pointerAndTouchMapBackToLayoutPixels_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("touch");
    QTest::newRow("mouse at 1.5") << QSize(1536, 1031) << false;
    QTest::newRow("mouse at 0.78") << QSize(800, 600) << false;
    QTest::newRow("touch at 2") << QSize(2048, 1374) << true;
    QTest::newRow("touch at 0.78") << QSize(800, 600) << true;
}

void TestLayoutScale::pointerAndTouchMapBackToLayoutPixels()
{
    QFETCH(QSize, window);
    QFETCH(bool, touch);
    ScaledWindow w(window);
    // A press 25 canvas pixels right of B and above it picks B (reach 30); the pointer then
    // moves by (-40, 20) canvas pixels.
    const QPointF press(225, 475), to(185, 495);
    if (touch) {
        static QPointingDevice *screen = QTest::createTouchDevice();
        auto onForm = [&](QPointF canvas) {
            return w.gamen()->mapTo(w.form.get(), w.at(canvas).toPoint());
        };
        QTest::touchEvent(w.form.get(), screen).press(0, onForm(press));
        QCOMPARE(w.st().QuadPick, 2);
        QTest::touchEvent(w.form.get(), screen).move(0, onForm(to));
        QTest::touchEvent(w.form.get(), screen).release(0, onForm(to));
        // Touch positions are whole widget pixels: the corner moved by them, mapped back.
        const QPointF moved = QPointF(onForm(to) - onForm(press)) / w.s();
        QVERIFY(std::abs(w.st().QuadX[1] - (200 + moved.x())) < 1e-3);
        QVERIFY(std::abs(w.st().QuadY[1] - (500 + moved.y())) < 1e-3);
    } else {
        w.press(w.at(press));
        QCOMPARE(w.st().QuadPick, 2);
        QCOMPARE(w.st().LastX, 225.0f);
        w.move(w.at(to));
        QCOMPARE(w.st().QuadX[1], 160.0f);
        QCOMPARE(w.st().QuadY[1], 520.0f);
        QCOMPARE(w.st().LastY, 495.0f);
        w.release(w.at(to));
    }
    QCOMPARE(w.st().QuadPick, 0);
    // The side and letter follow in canvas pixels too.
    QCOMPARE(w.ui().Line1[1]->X1(), w.st().QuadX[1]);
    // A press just out of reach, in canvas pixels, picks nothing.
    w.press(w.at(QPointF(w.st().QuadX[1] + 31, w.st().QuadY[1])));
    QCOMPARE(w.st().QuadPick, 0);
}

void TestLayoutScale::sameDragGivesTheSameReadoutsAtEveryScale()
{
    // One logical path through several corners; every readout and corner after every step is
    // the same at every scale.
    struct Step
    {
        QStringList readouts;
        QPointF d, p;
    };
    auto run = [](QSize size) {
        ScaledWindow w(size);
        QVector<Step> steps;
        const QPointF path[][2] = {{{600, 100}, {713.3, 455.7}},
                                   {{425, 250}, {150.25, 230.5}},
                                   {{150, 225}, {380.6, 330.1}}};
        for (const auto &leg : path) {
            const QPointF from = leg[0], to = leg[1];
            w.press(w.at(from));
            for (int i = 1; i <= 12; ++i) {
                w.move(w.at(from + (to - from) * (i / 12.0)));
                steps.push_back({w.readouts(), QPointF(w.st().QuadX[3], w.st().QuadY[3]),
                                 QPointF(w.st().TriX[0], w.st().TriY[0])});
            }
            w.release(w.at(to));
        }
        return steps;
    };
    const QVector<Step> one = run(QSize(1024, 687));
    for (QSize size : {QSize(1536, 1031), QSize(2048, 1374), QSize(800, 600)}) {
        const QVector<Step> other = run(size);
        QCOMPARE(other.size(), one.size());
        for (int i = 0; i < one.size(); ++i) {
            QCOMPARE(other[i].readouts, one[i].readouts);
            QVERIFY(std::abs(other[i].d.x() - one[i].d.x()) < 1e-3);
            QVERIFY(std::abs(other[i].p.y() - one[i].p.y()) < 1e-3);
        }
    }
}

void TestLayoutScale::largerWindowShowsTheSameRegionsSharper_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<QPointF>("to"); // none when equal to corner
    QTest::newRow("start at 2") << 2 << QPointF(600, 100) << QPointF(600, 100);
    QTest::newRow("start at 3") << 3 << QPointF(600, 100) << QPointF(600, 100);
    QTest::newRow("D dragged at 2") << 2 << QPointF(600, 100) << QPointF(690.5, 260.25);
    QTest::newRow("P across AB at 2") << 2 << QPointF(425, 250) << QPointF(380.75, 180.5);
    QTest::newRow("concave D at 3") << 3 << QPointF(600, 100) << QPointF(400.2, 330.6);
}

void TestLayoutScale::largerWindowShowsTheSameRegionsSharper()
{
    QFETCH(int, factor);
    QFETCH(QPointF, corner);
    QFETCH(QPointF, to);
    ScaledWindow one, fine(QSize(1024, 687) * factor);
    QCOMPARE(fine.s(), double(factor));
    for (ScaledWindow *w : {&one, &fine})
        if (to != corner)
            w->dragCanvas(corner, to, 5);
    const QImage reference = one.canvasPicture();
    const QImage picture = fine.canvasPicture();
    QCOMPARE(picture.size(), reference.size() * factor);
    const PictureDifference d
        = ComparePictures(reference, ReducedPicture(picture, reference.size(), factor));
    QVERIFY2(d.equalShare() >= 0.99, qPrintable(QString::number(d.equalShare())));
    QVERIFY2(d.awayFromEdges == 0, qPrintable(QString::number(d.awayFromEdges)));
    if (factor == 2) {
        // Edges of fans, body, sides and letters at the screen's own resolution, not doubled.
        const double share = UniformBlockShareAlongEdges(picture);
        QVERIFY2(share < 0.8, qPrintable(QString::number(share)));
    }
}

void TestLayoutScale::dragStepRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<double>("scale");
    for (double k : {1.5, 2.0, 3.0})
        QTest::addRow("%g", k) << k;
}

void TestLayoutScale::dragStepRepaintsOnlyWhatChanged()
{
    QFETCH(double, scale);
    ScaledWindow one, scaled(QSize(1024, 687) * scale);
    QRect areas[2];
    for (ScaledWindow *w : {&one, &scaled}) {
        w->press(w->at(QPointF(600, 100)));
        w->move(w->at(QPointF(620, 130)));
        w->gamen()->repaint(); // what the first step left
        w->move(w->at(QPointF(621.5, 131)));
        areas[w == &scaled] = w->gamen()->pendingUpdate();
    }
    QVERIFY(!areas[0].isEmpty());
    // The step's area at scale 1, scaled, with a pixel of rounding around it: nothing more.
    const QRectF expected(QPointF(areas[0].topLeft()) * scale, QSizeF(areas[0].size()) * scale);
    QVERIFY2(expected.adjusted(-2, -2, 2, 2).contains(areas[1]),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(areas[1].x())
                            .arg(areas[1].y())
                            .arg(areas[1].width())
                            .arg(areas[1].height())));
    QVERIFY(areas[1].width() >= expected.width() - 2 && areas[1].height() >= expected.height() - 2);
}

void TestLayoutScale::memoInkAndTrailsSurviveAResize()
{
    // Ink and "nonClear" trails are drawn again at the new size, not lost and not blocky.
    ScaledWindow w;
    w.click(w.ui().Check3);
    w.dragCanvas(QPointF(600, 100), QPointF(640, 160), 4);
    w.click(w.ui().Command3); // the memo pen
    w.dragCanvas(QPointF(300, 600), QPointF(500, 560), 3);
    const QImage before = w.canvasPicture();
    w.form->resize(2048, 1374);
    QTRY_COMPARE(w.s(), 2.0);
    const QImage after = w.canvasPicture();
    const PictureDifference d = ComparePictures(before, ReducedPicture(after, before.size(), 2));
    QVERIFY2(d.equalShare() >= 0.99 && d.awayFromEdges == 0,
             qPrintable(QString("%1 %2").arg(d.equalShare()).arg(d.awayFromEdges)));
    w.form->resize(1024, 687);
    QTRY_COMPARE(w.s(), 1.0);
    QCOMPARE(w.canvasPicture(), before);
}

void TestLayoutScale::canvasIsSharpOnADenseScreen()
{
    ScaledWindow w;
    if (w.gamen()->devicePixelRatioF() != 2)
        QSKIP("needs a screen of pixel ratio 2 (QT_SCALE_FACTOR=2)");
    QCOMPARE(w.image().size(), QSize(1692, 1260));
    w.dragCanvas(QPointF(600, 100), QPointF(640.5, 150.25), 3);
    const QImage shown = w.canvasPicture();
    QCOMPARE(shown.size(), QSize(1692, 1260));
    // Fans, body, sides and letters at the screen's resolution, not doubled from the layout's.
    const double share = UniformBlockShareAlongEdges(shown);
    QVERIFY2(share < 0.8, qPrintable(QString::number(share)));
}

void TestLayoutScale::fullScreenByKeyAndBack()
{
    ScaledWindow w;
    const QSize screen = w.form->screen()->geometry().size();
    QTest::keyClick(w.form.get(), Qt::Key_F11);
    QTRY_VERIFY(w.form->isFullScreen());
    QTRY_COMPARE(w.form->size(), screen);
    QCOMPARE(w.form->layoutScale(), ScaleToFit(screen));
    QCOMPARE(w.gamen()->geometry(), w.form->layoutScale().map(toQt(CanvasPlace)));

    // Escape reaches the window through a focused control that has no use for it.
    w.ui().Check3->setFocus();
    QTest::keyClick(w.ui().Check3, Qt::Key_Escape);
    QTRY_VERIFY(!w.form->isFullScreen());
    QTRY_COMPARE(w.form->size(), QSize(1024, 687));
    QCOMPARE(w.gamen()->geometry(), toQt(CanvasPlace));
    QVERIFY(!w.ui().Check3->isChecked());

    // Escape outside full screen changes nothing; F11 from a focused control toggles too.
    QTest::keyClick(w.form.get(), Qt::Key_Escape);
    QVERIFY(w.form->isVisible());
    QCOMPARE(w.form->size(), QSize(1024, 687));
    QTest::keyClick(w.ui().Check3, Qt::Key_F11);
    QTRY_VERIFY(w.form->isFullScreen());
    QTest::keyClick(w.ui().Check3, Qt::Key_F11);
    QTRY_VERIFY(!w.form->isFullScreen());

    // On the focused canvas Escape first drops the chosen corner, then leaves full screen;
    // arrow keys move the corner by canvas pixels at any scale.
    QTest::keyClick(w.form.get(), Qt::Key_F11);
    QTRY_VERIFY(w.form->isFullScreen());
    w.gamen()->setFocus();
    QTest::keyClick(w.gamen(), Qt::Key_A);
    QCOMPARE(w.st().KeyPick, 1);
    const float ax = w.st().QuadX[0];
    QTest::keyClick(w.gamen(), Qt::Key_Right);
    QCOMPARE(w.st().QuadX[0], ax + 1);
    QTest::keyClick(w.gamen(), Qt::Key_Escape);
    QCOMPARE(w.st().KeyPick, 0);
    QVERIFY(w.form->isFullScreen());
    QTest::keyClick(w.gamen(), Qt::Key_Escape);
    QTRY_VERIFY(!w.form->isFullScreen());

    // Started in full screen (a board's launcher), Escape leaves it.
    w.form->showFullScreen();
    QTRY_VERIFY(w.form->isFullScreen());
    QTest::keyClick(w.form.get(), Qt::Key_Escape);
    QTRY_VERIFY(!w.form->isFullScreen());
}

void TestLayoutScale::fullScreenChangesOncePerPress()
{
    ScaledWindow w;
    int changes = 0;
    struct Counter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            *count += e->type() == QEvent::WindowStateChange;
            return false;
        }
    } counter;
    counter.count = &changes;
    w.form->installEventFilter(&counter);
    const auto f11 = [&](bool repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(w.form.get(), &press);
    };

    // F11 held: one press, then the keyboard's repeats.
    f11(false);
    for (int i = 0; i < 30; ++i) {
        f11(true);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(w.form->isFullScreen());
    QTest::qWait(50);
    QCOMPARE(changes, 1);
    QVERIFY(w.form->isFullScreen());

    // Three quick presses, the window system's answer to the first arriving after the second:
    // the late answer is no press, and three presses from full screen leave it.
    f11(false);
    f11(false);
    w.form->setWindowState(w.form->windowState() & ~Qt::WindowFullScreen); // the late answer
    f11(false);
    QTest::qWait(50);
    QTRY_VERIFY(!w.form->isFullScreen());
    QTRY_COMPARE(w.form->size(), QSize(1024, 687));
    // Settled, the next press counts from there.
    f11(false);
    QTRY_VERIFY(w.form->isFullScreen());
    f11(false);
    QTRY_VERIFY(!w.form->isFullScreen());
}

// The printed page is made at the page's resolution from what the window shows, not from the
// screen: a window on an 800 x 600 projector and one filling a 1920 x 1080 screen, showing the
// same lesson, print the same page. It is the window's picture: reduced to the layout's size it
// matches the window at scale 1 but for the edges of text and lines.
void TestLayoutScale::pageIsTheSameAtEveryWindowSize()
{
    ScaledWindow small(StartSize(QSize(800, 600), QSize())), one, wide(QSize(1920, 1080));
    QList<QImage> pages;
    for (ScaledWindow *w : {&small, &one, &wide}) {
        QVERIFY(w->s() != 1 || w == &one);
        w->dragCanvas(QPointF(600, 100), QPointF(640.5, 150.25), 3);
        w->click(w->ui().Command3); // a memo stroke beside the figure
        w->dragCanvas(QPointF(40, 300), QPointF(100, 320), 4);
        w->click(w->ui().Command3);
        w->click(w->ui().Check2[0]); // the outer readouts
        w->click(w->ui().Command4); // the grid
        w->dialogs.answer = QStringLiteral("Hanako");
        w->print();
        QCOMPARE(w->printer.pages, 1);
        pages << w->printer.last.convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(pages[0].size(), PagePicture::pictureSize());
    // The same but for the glyph cache: a glyph drawn at nearly the same fraction of a pixel as
    // one drawn before may be taken from the cache, a few levels of grey along its edge apart.
    for (const QImage &page : {pages[0], pages[2]}) {
        QCOMPARE(page.size(), pages[1].size());
        int differing = 0, most = 0;
        for (int y = 0; y < page.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(page.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(pages[1].constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                if (a[x] == b[x])
                    continue;
                ++differing;
                most = std::max({most, std::abs(qRed(a[x]) - qRed(b[x])),
                                 std::abs(qGreen(a[x]) - qGreen(b[x])),
                                 std::abs(qBlue(a[x]) - qBlue(b[x]))});
            }
        }
        QVERIFY2(most <= 8, qPrintable(QString::number(most)));
        QVERIFY2(differing < page.width() * page.height() / 500,
                 qPrintable(QString::number(differing)));
    }

    const QImage window = one.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage reduced = pages[1]
                               .scaled(window.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    const PictureDifference d = ComparePictures(window, reduced);
    // Text is laid out afresh at each size, so edges move; no region changes colour.
    QVERIFY2(d.equalShare() >= 0.9, qPrintable(QString::number(d.equalShare())));
    QVERIFY2(d.awayFromEdges < d.total / 10000, qPrintable(QString::number(d.awayFromEdges)));
}

void TestLayoutScale::resetEqualsAFreshStartAtThisScale()
{
    // A window smaller than the layout (900 x 604: s about 0.88), or the layout's own size on
    // a screen scaled by the platform: the start picture after a session and one or two resets
    // is that of a window started afresh at the same size, pixel for pixel, letters included.
    const bool platformScaled = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QSize size = platformScaled ? QSize(ClientWidth, ClientHeight) : QSize(900, 604);
    ScaledWindow fresh(size);
    const QImage start = fresh.form->grab().toImage().convertToFormat(QImage::Format_RGB32);

    ScaledWindow w(size);
    TestUi &ui = w.ui();
    LessonWindow::click(ui.Command4); // grid
    LessonWindow::click(ui.Check2[0]);
    LessonWindow::click(ui.Check2[1]);
    w.dragCanvas({600, 100}, {652.5, 141.25}, 5); // D
    w.dragCanvas({150, 225}, {502, 225}, 7); // A far to the right
    w.dragCanvas({525, 400}, {553.3, 371.6}, 3); // R
    w.dragCanvas({325, 400}, {410, 262}, 4); // Q next to P
    LessonWindow::click(ui.Check4); // the joint sum
    LessonWindow::click(ui.Check3); // nonClear: trails of a drag
    w.dragCanvas({600, 100}, {612.7, 93.4}, 3);
    LessonWindow::click(ui.Command5); // a straight line in another colour
    LessonWindow::click(ui.Option2[2]);
    w.dragCanvas({50, 50}, {300.5, 300.25}, 2);
    LessonWindow::click(ui.Command8); // an auxiliary set
    LessonWindow::click(ui.Command3); // memo ink
    LessonWindow::click(ui.Option1[7]);
    w.dragCanvas({300, 400}, {500, 450}, 3);
    w.move(w.at({100, 100}), Qt::NoButton);
    // A larger window for a while: the drawing is made at a finer scale, then back.
    w.form->resize(size * 1.37);
    QCoreApplication::processEvents();
    w.dragCanvas({150, 225}, {182.3, 241.7}, 3);
    w.form->resize(size);
    QCoreApplication::processEvents();
    for (int reset = 1; reset <= 2; ++reset) {
        LessonWindow::click(ui.Command1);
        const QImage after = w.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(after.size(), start.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != start.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        QVERIFY2(differing == 0,
                 qPrintable(QString("reset %1: %2 pixels differ, the first at %3,%4")
                                .arg(reset)
                                .arg(differing)
                                .arg(first.x())
                                .arg(first.y())));
    }
}

QTEST_MAIN(TestLayoutScale)
#include "tst_layoutscale.moc"
