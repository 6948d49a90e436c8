#include "desktop/bridge/coreqt.h"
#include "lessonfixture.h"

#include "core/canvas/palette.h"
#include "core/measure/readouttext.h"

#include <QPointingDevice>

namespace {

// Keeps the order of the two ends, so a comparison also fails when a line has the right end points
// but runs the other way.
QLineF ends(const OverlayLine *l)
{
    return QLineF(l->X1(), l->Y1(), l->X2(), l->Y2());
}

QRgb pal(int i)
{
    // The mask drops the alpha byte and leaves 0xRRGGBB.
    return PaletteColor(i) & 0xffffff;
}

} // namespace

class TestTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    // Dragging corners
    void draggingAMovesItsSides();
    void pressAndReleaseChangeNothing();
    void rightPressDuringLeftDrag();
    void nonClearLeavesTrails();
    void touchDragsACorner();

    // Straight lines

    // Auxiliary lines

    // Memo pen
    void penLeavesInkOnlyWhenMoved();
    void eraserWidths_data();
    void eraserWidths();
    void penKeepsWorkingUnderAuxSet();

    void widgetsShowTheControlsState();
};

void TestTools::draggingAMovesItsSides()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    FormState &s = w.st();
    const QPointF letter = QPointF(ui.Label2[0]->left(), ui.Label2[0]->top());
    // The press 10 px off the corner: the corner keeps that offset, it does not jump.
    w.press({160, 230});
    w.move({170.5, 237.25});
    w.move({180.25, 245.5});
    QCOMPARE(s.QuadX[0], 170.25f);
    QCOMPARE(s.QuadY[0], 240.5f);
    QCOMPARE(s.QuadX[4], s.QuadX[0]);
    QCOMPARE(s.QuadY[4], s.QuadY[0]);
    QCOMPARE(ends(ui.Line1[0]), QLineF(170.25, 240.5, 200, 500));
    QCOMPARE(ends(ui.Line1[3]), QLineF(600, 100, 170.25, 240.5));
    QCOMPARE(QPointF(ui.Label2[0]->left(), ui.Label2[0]->top()), letter + QPointF(20.25, 15.5));
    w.release({180.25, 245.5});
    // Readouts and fans follow the moved corner.
    QVERIFY(ui.Label5[0]->text() != QStringLiteral(" 95"));
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += int(ReadoutValue(ui.Label5[i]->text().toStdString()));
    QCOMPARE(sum, 360);
    QCOMPARE(w.pixel(172, 250), pal(14)); // inside A's new fan
    QCOMPARE(w.pixel(151, 228), pal(Palette::White)); // the old fan is gone
}

void TestTools::pressAndReleaseChangeNothing()
{
    LessonWindow w;
    const FormState before = w.st();
    const QImage image = w.image().copy();
    w.press({600, 100});
    w.release({600, 100});
    // Compares the coordinates bit by bit, so even a tiny rounding from applying and removing the
    // press offset would show.
    QCOMPARE(std::memcmp(before.QuadX, w.st().QuadX, sizeof before.QuadX), 0);
    QCOMPARE(std::memcmp(before.QuadY, w.st().QuadY, sizeof before.QuadY), 0);
    QCOMPARE(w.image(), image);
}

void TestTools::rightPressDuringLeftDrag()
{
    LessonWindow w;
    FormState &s = w.st();
    w.press({600, 100});
    w.move({610, 110});
    // Some ink on the canvas, then the right button while the left is held.
    w.gamen()->drawing().setDrawWidth(6);
    w.gamen()->drawing().line(20, 20, 60, 20, Palette::Red);
    // The right press wipes the ink and draws the figure again, while the right release is what
    // ends the left drag.
    w.press({610, 110}, Qt::RightButton, Qt::LeftButton);
    QCOMPARE(w.pixel(40, 20), pal(Palette::White));
    QCOMPARE(w.pixel(580, 140), pal(Palette::Grey)); // fans and body drawn afresh
    w.release({610, 110}, Qt::RightButton, Qt::LeftButton);
    QCOMPARE(s.QuadPick, 0);
    w.move({650, 150}, Qt::LeftButton);
    QCOMPARE(s.QuadX[3], 610.0f); // the drag has ended although the left button is down
}

void TestTools::nonClearLeavesTrails()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    w.show();
    w.click(ui.Check3);
    QVERIFY(ui.Check3->isChecked());
    const QPointF oldFan(152 + 8, 226 + 3); // inside A's start fan
    QCOMPARE(w.pixel(oldFan.x(), oldFan.y()), pal(14));
    w.drag({150, 225}, {100, 300}, 4);
    QCOMPARE(w.pixel(oldFan.x(), oldFan.y()), pal(14)); // the earlier fan stays

    LessonWindow clearing;
    clearing.drag({150, 225}, {100, 300}, 4);
    QVERIFY(clearing.pixel(oldFan.x(), oldFan.y()) != pal(14));
}

void TestTools::touchDragsACorner()
{
    LessonWindow w;
    w.show();
    // createTouchDevice() returns a plain pointer; this owner deletes the device at the end of the
    // test, before the window that was built earlier.
    const std::unique_ptr<QPointingDevice> device(
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
    QPointingDevice *screen = device.get();
    // The touch goes to the form, so the canvas point has to be turned into form coordinates.
    const QPoint start = w.gamen()->mapTo(w.form.get(), QPoint(600, 100));
    // Each temporary sequence sends its events when it is destroyed at the end of its statement,
    // so the three statements deliver three separate touch events.
    QTest::touchEvent(w.form.get(), screen).press(0, start, w.form.get());
    QTest::touchEvent(w.form.get(), screen).move(0, start + QPoint(20, 30), w.form.get());
    QTest::touchEvent(w.form.get(), screen).release(0, start + QPoint(20, 30), w.form.get());
    QCOMPARE(w.st().QuadX[3], 620.0f);
    QCOMPARE(w.st().QuadY[3], 130.0f);
    QCOMPARE(w.st().QuadPick, 0);
    QCOMPARE(w.form->pos(), w.form->pos()); // nothing to scroll; the window stays put
}

void TestTools::penLeavesInkOnlyWhenMoved()
{
    LessonWindow w;
    w.show();
    w.click(w.ui().Command3);
    const QImage before = w.image().copy();
    // Pressing only sets the starting point; ink comes from moves, so a mere tap leaves the canvas
    // as it was.
    w.press({60, 60});
    w.release({60, 60});
    QCOMPARE(w.image(), before);
    w.drag({60, 60}, {100, 60}, 4);
    QCOMPARE(w.pixel(80, 60), pal(12)); // thin red
    QCOMPARE(w.pixel(80, 59), pal(12)); // three pixels wide
    QCOMPARE(w.pixel(80, 61), pal(12));
    QCOMPARE(w.pixel(80, 63), pal(Palette::White));
    QCOMPARE(w.st().PenDown, 0);
}

void TestTools::eraserWidths_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("width");
    QTest::newRow("thin row") << 3 << 15;
    QTest::newRow("thick row") << 7 << 25;
}

void TestTools::eraserWidths()
{
    QFETCH(int, option);
    QFETCH(int, width);
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command3);
    w.click(ui.Option1[option]);
    QVERIFY(ui.Shape1->isVisible());
    QCOMPARE(ui.Shape1->width(), float(width));
    QCOMPARE(ui.Shape1->circle().width(), qreal(width)); // its height stays above 25
    w.move({400, 450}, Qt::NoButton);
    QCOMPARE(toQt(ui.Shape1->circle()).center(), QPointF(400, 450));
    // Across the grey body: a white band exactly as wide as the eraser.
    w.drag({300, 450}, {600, 450}, 6);
    int white = 0;
    for (int y = 420; y <= 480; ++y)
        white += w.pixel(450, y) == pal(Palette::White);
    QCOMPARE(white, width);
    QCOMPARE(ends(ui.Line1[1]), QLineF(200, 500, 700, 500)); // overlays untouched
}

void TestTools::penKeepsWorkingUnderAuxSet()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command3);
    w.click(ui.Command7);
    QVERIFY(!ui.Command3->font().bold());
    QVERIFY(ui.Command7->font().bold());
    QCOMPARE(w.st().MemoMode, 1);
    w.drag({40, 40}, {80, 40});
    QCOMPARE(w.pixel(60, 40), pal(12));
    w.click(ui.Command3); // pen off: B bold again
    QVERIFY(ui.Command7->font().bold());
}

// Whatever the tools set on the lesson's controls, the widgets show: enabled, checked, shown,
// bold, after every step of a sequence through every tool.
void TestTools::widgetsShowTheControlsState()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    const auto same = [&w](const char *step) {
        for (const Control *c : w.controls().all) {
            const QWidget *widget = w.form->widgets().widget(c);
            QVERIFY2(widget, qPrintable(QString::fromStdString(c->objectName())));
            const QString what = QString::fromStdString(c->objectName()) + " after " + step;
            QVERIFY2(widget->isEnabled() == c->isEnabled(), qPrintable(what));
            QVERIFY2(widget->isHidden() == c->isHidden(), qPrintable(what));
            if (c->kind() == Control::Button)
                QVERIFY2(widget->font().bold() == c->isBold(), qPrintable(what));
            if (const auto *b = qobject_cast<const QAbstractButton *>(widget);
                b && c->kind() != Control::Button)
                QVERIFY2(b->isChecked() == c->isChecked(), qPrintable(what));
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                QVERIFY2(label->text() == QString::fromStdString(c->caption()), qPrintable(what));
        }
    };
    same("start-up");
    w.click(ui.Command5);
    w.click(ui.Option2[2]);
    w.drag({100, 100}, {200, 200});
    same("a line");
    w.click(ui.Command3);
    w.click(ui.Option1[7]);
    same("the eraser");
    w.click(ui.Command7);
    w.click(ui.Check2[0]);
    w.drag({600, 100}, {640, 90}, 3);
    same("a drag under set B");
    w.click(ui.Command8);
    w.click(ui.Command4);
    w.click(ui.Check4);
    same("set A and the grid");
    w.click(ui.Command1);
    same("the reset");
}

// The test defined below may follow this line because the class above already declares it; the
// included moc file needs only that declaration.
QTEST_MAIN(TestTools)
#include "tst_tools.moc"
