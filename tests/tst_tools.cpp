#include "lessonfixture.h"
#include "desktop/bridge/coreqt.h"

#include "core/canvas/palette.h"
#include "core/measure/readouttext.h"

#include <QPointingDevice>

namespace {

QLineF ends(const OverlayLine *l)
{
    return QLineF(l->X1(), l->Y1(), l->X2(), l->Y2());
}

QRgb pal(int i)
{
    return PaletteColor(i) & 0xffffff;
}

bool parked(const OverlayLine *l)
{
    return l->X1() == 1000 && l->X2() == 1000;
}

// The consistency every event must keep.
void checkInvariants(LessonWindow &w)
{
    const FormState &s = w.st();
    QCOMPARE(s.QuadX[4], s.QuadX[0]);
    QCOMPARE(s.QuadY[4], s.QuadY[0]);
    QCOMPARE(s.TriX[3], s.TriX[0]);
    QCOMPARE(s.TriY[3], s.TriY[0]);
    QVERIFY(s.MemoMode + s.LineMode <= 1);
    if (s.LineMode == 1)
        QVERIFY(s.LineCount >= 1 && s.LineCount <= 7);
}

} // namespace

class TestTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    // Dragging corners
    void pickSquare_data();
    void pickSquare();
    void highestIndexWins();
    void quadrilateralBeforeTriangle();
    void draggingAMovesItsSides();
    void draggingPMovesItsSides();
    void pressAndReleaseChangeNothing();
    void rightPressDuringLeftDrag();
    void nonClearLeavesTrails();
    void eraserCursorFollowsPointer();
    void toolsBlockDragging();
    void touchDragsACorner();

    // Straight lines
    void lineSlotSequence();
    void sevenLinesThenOff();
    void lineColourResetsToRed();
    void rightReleaseFixesLine();

    // Auxiliary lines
    void auxLinesAForStartFigure();
    void auxBThenA();
    void auxFollowsDrag();
    void lineToolWithAuxSets();

    // Memo pen
    void penLeavesInkOnlyWhenMoved();
    void eraserWidths_data();
    void eraserWidths();
    void penSwitchingOnGivesThinRed();
    void penAndLineToolExcludeEachOther();
    void penKeepsWorkingUnderAuxSet();

    void wildInputKeepsStateConsistent();
    void toolSwitchedDuringPressEndsItsGesture();
};

void TestTools::pickSquare_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("picks");
    QTest::newRow("30 left, 30 up") << QPointF(-30, -30) << true;
    QTest::newRow("30 right, 30 down") << QPointF(30, 30) << true;
    QTest::newRow("31 left") << QPointF(-31, 0) << false;
    QTest::newRow("31 down") << QPointF(0, 31) << false;
    QTest::newRow("30.5 right") << QPointF(30.5, 0) << false;
}

void TestTools::pickSquare()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, picks);
    LessonWindow w;
    const QPointF a(150, 225);
    w.press(a + offset);
    QCOMPARE(w.st().QuadPick, picks ? 1 : 0);
    w.move(a + offset + QPointF(5, 5));
    QCOMPARE(w.st().QuadX[0], picks ? 155.0f : 150.0f);
    w.release(a + offset + QPointF(5, 5));
    QCOMPARE(w.st().QuadPick, 0);
}

void TestTools::highestIndexWins()
{
    LessonWindow w;
    FormState &s = w.st();
    s.QuadX[1] = 170; // B within reach of a press at A
    s.QuadY[1] = 240;
    w.press({155, 230});
    QCOMPARE(s.QuadPick, 2);
    w.release({155, 230});
    s.TriX[2] = 430; // R within reach of a press at P
    s.TriY[2] = 255;
    w.press({428, 252});
    QCOMPARE(int(s.TriPick), 3);
}

void TestTools::quadrilateralBeforeTriangle()
{
    LessonWindow w;
    FormState &s = w.st();
    s.TriX[0] = s.TriX[3] = 160;
    s.TriY[0] = s.TriY[3] = 235;
    w.press({150, 225});
    QCOMPARE(s.QuadPick, 1);
    QCOMPARE(int(s.TriPick), 1);
    w.move({160, 235});
    QCOMPARE(s.QuadX[0], 160.0f);
    QCOMPARE(s.TriX[0], 160.0f); // unmoved
    QCOMPARE(s.TriY[0], 235.0f);
    w.release({160, 235});
    QCOMPARE(s.QuadPick + s.TriPick, 0);
}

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

void TestTools::draggingPMovesItsSides()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    w.drag({425, 250}, {445, 230}, 3);
    QCOMPARE(ends(ui.Line5[0]).p1(), QPointF(445, 230));
    QCOMPARE(ends(ui.Line5[2]).p2(), QPointF(445, 230));
    QCOMPARE(ends(ui.Line5[1]), QLineF(325, 400, 525, 400));
    QCOMPARE(w.st().TriX[3], 445.0f);
}

void TestTools::pressAndReleaseChangeNothing()
{
    LessonWindow w;
    const FormState before = w.st();
    const QImage image = w.image().copy();
    w.press({600, 100});
    w.release({600, 100});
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

void TestTools::eraserCursorFollowsPointer()
{
    LessonWindow w;
    OverlayShape *cursor = w.ui().Shape1;
    w.move({300.5, 200}, Qt::NoButton);
    QCOMPARE(cursor->left(), 300.5f - 49 / 2.0f);
    QCOMPARE(cursor->top(), 200 - 33 / 2.0f);
    QVERIFY(!cursor->isVisible());
}

void TestTools::toolsBlockDragging()
{
    LessonWindow w;
    w.show();
    w.click(w.ui().Command3); // pen on
    w.drag({150, 225}, {200, 250});
    QCOMPARE(w.st().QuadX[0], 150.0f);
    w.click(w.ui().Command5); // line tool on instead
    w.drag({600, 100}, {650, 150});
    QCOMPARE(w.st().QuadX[3], 600.0f);
}

void TestTools::touchDragsACorner()
{
    LessonWindow w;
    w.show();
    const std::unique_ptr<QPointingDevice> device(
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
    QPointingDevice *screen = device.get();
    const QPoint start = w.gamen()->mapTo(w.form.get(), QPoint(600, 100));
    QTest::touchEvent(w.form.get(), screen).press(0, start, w.form.get());
    QTest::touchEvent(w.form.get(), screen).move(0, start + QPoint(20, 30), w.form.get());
    QTest::touchEvent(w.form.get(), screen).release(0, start + QPoint(20, 30), w.form.get());
    QCOMPARE(w.st().QuadX[3], 620.0f);
    QCOMPARE(w.st().QuadY[3], 130.0f);
    QCOMPARE(w.st().QuadPick, 0);
    QCOMPARE(w.form->pos(), w.form->pos()); // nothing to scroll; the window stays put
}

void TestTools::lineSlotSequence()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    FormState &s = w.st();
    w.click(ui.Command5);
    QVERIFY(ui.Command5->font().bold());
    QCOMPARE(s.LineColor, 12);
    QCOMPARE(s.LineCount, 1);
    for (QRadioButton *o : ui.Option2)
        QVERIFY(o->isEnabled());
    for (QRadioButton *o : ui.Option1)
        QVERIFY(!o->isEnabled());
    for (int i = 0; i < 3; ++i)
        w.drag({100.0 + i * 50, 100}, {120.0 + i * 50, 300}, 2);
    QCOMPARE(ends(ui.Line4[1]), QLineF(150, 100, 170, 300));
    QVERIFY(ui.Check1[0]->isChecked() && ui.Check1[1]->isChecked() && ui.Check1[2]->isChecked());
    QCOMPARE(QColor(ui.Line4[0]->borderColor()), QColor(255, 0, 0));

    w.click(ui.Check1[1]); // box "2": its line is parked at once
    QVERIFY(parked(ui.Line4[1]));
    QCOMPARE(s.LineCount, 4); // the next line still goes to slot 3
    w.drag({300, 300}, {400, 400});
    QVERIFY(ui.Check1[3]->isChecked());
    QCOMPARE(ends(ui.Line4[3]), QLineF(300, 300, 400, 400));
    QCOMPARE(s.LineCount, 2); // then the lowest free slot
    w.press({500, 500});
    w.release({500, 500}); // a zero-length line uses up its slot
    QVERIFY(ui.Check1[1]->isChecked());
    QCOMPARE(ends(ui.Line4[1]), QLineF(500, 500, 500, 500));

    // A box ticked by hand: no line comes back, and the next search skips the slot.
    QCOMPARE(s.LineCount, 5);
    w.click(ui.Check1[5]);
    QVERIFY(parked(ui.Line4[5]));
    w.drag({10, 10}, {20, 20});
    QCOMPARE(ends(ui.Line4[4]), QLineF(10, 10, 20, 20));
    QCOMPARE(s.LineCount, 7);
    QVERIFY(parked(ui.Line4[5]));
    checkInvariants(w);
}

void TestTools::sevenLinesThenOff()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command5);
    for (int i = 0; i < 7; ++i)
        w.drag({50.0 + 40 * i, 50}, {50.0 + 40 * i, 500});
    QCOMPARE(w.st().LineMode, 0);
    QVERIFY(!ui.Command5->font().bold());
    for (QRadioButton *o : ui.Option2)
        QVERIFY(!o->isEnabled());
    w.click(ui.Command5); // nothing free: nothing changes
    QCOMPARE(w.st().LineMode, 0);
    QVERIFY(!ui.Command5->font().bold());
    w.click(ui.Check1[6]);
    w.click(ui.Command5);
    QCOMPARE(w.st().LineCount, 7);
}

void TestTools::lineColourResetsToRed()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command5);
    w.click(ui.Option2[2]); // 青
    QCOMPARE(w.st().LineColor, 9);
    w.drag({100, 100}, {200, 200});
    QCOMPARE(QColor(ui.Line4[0]->borderColor()), QColor(0, 0, 255));
    w.click(ui.Option2[4]); // 黄: only the following lines
    QCOMPARE(QColor(ui.Line4[0]->borderColor()), QColor(0, 0, 255));
    w.click(ui.Command5);
    w.click(ui.Command5);
    QVERIFY(ui.Option2[0]->isChecked());
    QCOMPARE(w.st().LineColor, 12);
    // Lines are overlays: a right press clears the canvas but keeps them.
    w.press({300, 300}, Qt::RightButton);
    QCOMPARE(ends(ui.Line4[0]), QLineF(100, 100, 200, 200));
}

void TestTools::rightReleaseFixesLine()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command5);
    w.press({100, 100});
    w.move({150, 150});
    w.press({150, 150}, Qt::RightButton, Qt::LeftButton);
    w.release({160, 170}, Qt::RightButton, Qt::LeftButton);
    QVERIFY(ui.Check1[0]->isChecked());
    QCOMPARE(ends(ui.Line4[0]), QLineF(100, 100, 160, 170));
    QCOMPARE(w.st().LineDragging, 0);
}

void TestTools::auxLinesAForStartFigure()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command8);
    QCOMPARE(ends(ui.Line4[0]), QLineF(425, 250, 475, 175));
    QCOMPARE(ends(ui.Line4[1]), QLineF(325, 400, 225, 400));
    QCOMPARE(ends(ui.Line4[2]), QLineF(525, 400, 575, 475));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(ui.Check1[i]->isChecked());
        QCOMPARE(QColor(ui.Line4[i]->borderColor()), QColor(255, 0, 0));
    }
    for (int i = 3; i < 7; ++i)
        QVERIFY(parked(ui.Line4[i]) && !ui.Check1[i]->isChecked());
    QVERIFY(ui.Command8->font().bold());
    QCOMPARE(w.st().AuxMode, 2);
}

void TestTools::auxBThenA()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command7);
    QCOMPARE(w.st().AuxMode, 1);
    QCOMPARE(ends(ui.Line4[0]), QLineF(150, 225, 425, 250)); // A-P
    QCOMPARE(ends(ui.Line4[4]), QLineF(200, 500, 525, 400)); // B-R
    QCOMPARE(ends(ui.Line4[6]), QLineF(600, 100, 425, 250)); // D-P
    for (QCheckBox *c : ui.Check1)
        QVERIFY(c->isChecked());
    w.click(ui.Command8); // A replaces B
    QVERIFY(ui.Command8->font().bold());
    QVERIFY(!ui.Command7->font().bold());
    QCOMPARE(ends(ui.Line4[0]), QLineF(425, 250, 475, 175));
    for (int i = 3; i < 7; ++i)
        QVERIFY(parked(ui.Line4[i]) && !ui.Check1[i]->isChecked());
    w.click(ui.Command8); // off: every slot cleared
    QCOMPARE(w.st().AuxMode, 0);
    for (int i = 0; i < 7; ++i)
        QVERIFY(parked(ui.Line4[i]) && !ui.Check1[i]->isChecked());
    QVERIFY(!ui.Command8->font().bold());
}

void TestTools::auxFollowsDrag()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command7);
    w.click(ui.Check1[2]); // removes C-R
    QVERIFY(parked(ui.Line4[2]));
    w.drag({700, 500}, {720, 520});
    QVERIFY(ui.Check1[2]->isChecked()); // laid again at the drag step
    QCOMPARE(ends(ui.Line4[2]), QLineF(720, 520, 525, 400));
    QCOMPARE(ends(ui.Line4[5]).p1(), QPointF(600, 100));

    w.click(ui.Command8);
    w.drag({525, 400}, {545, 380}, 2); // R moves: A's line at Q ends toward R's mirror
    QCOMPARE(ends(ui.Line4[1]), QLineF(325, 400, 215, 410));
    QCOMPARE(ends(ui.Line4[2]).p1(), QPointF(545, 380));
}

void TestTools::lineToolWithAuxSets()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command7);
    w.click(ui.Command5); // B holds all seven slots
    QCOMPARE(w.st().LineMode, 0);
    w.click(ui.Command8);
    w.click(ui.Command5);
    QCOMPARE(w.st().LineCount, 4); // A leaves slots 3..6 free
    w.drag({50, 50}, {80, 90});
    w.click(ui.Command5);
    w.drag({425, 250}, {430, 260}); // A re-laid; the straight line stays
    QCOMPARE(ends(ui.Line4[3]), QLineF(50, 50, 80, 90));
    QVERIFY(ui.Command8->font().bold());
}

void TestTools::penLeavesInkOnlyWhenMoved()
{
    LessonWindow w;
    w.show();
    w.click(w.ui().Command3);
    const QImage before = w.image().copy();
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

void TestTools::penSwitchingOnGivesThinRed()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command3);
    QVERIFY(ui.Command3->font().bold());
    w.click(ui.Option1[6]); // thick blue
    QCOMPARE(w.st().PenColor, 9);
    QCOMPARE(w.gamen()->drawing().drawWidth(), 6);
    w.click(ui.Command3);
    QVERIFY(!ui.Command3->font().bold());
    for (QRadioButton *o : ui.Option1)
        QVERIFY(!o->isEnabled());
    w.click(ui.Command3);
    QVERIFY(ui.Option1[0]->isChecked());
    QCOMPARE(w.st().PenColor, 12);
    QCOMPARE(w.gamen()->drawing().drawWidth(), 3);
}

void TestTools::penAndLineToolExcludeEachOther()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Command5);
    w.click(ui.Command3);
    QCOMPARE(w.st().LineMode, 0);
    QCOMPARE(w.st().MemoMode, 1);
    QVERIFY(!ui.Command5->font().bold());
    for (QRadioButton *o : ui.Option2)
        QVERIFY(!o->isEnabled());
    w.click(ui.Option1[7]); // eraser shown ...
    w.click(ui.Command5); // ... and hidden by the line tool
    QVERIFY(!ui.Shape1->isVisible());
    QCOMPARE(w.st().MemoMode, 0);
    for (QRadioButton *o : ui.Option1)
        QVERIFY(!o->isEnabled());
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

void TestTools::wildInputKeepsStateConsistent()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    const QPointF far[] = {{1e6, -1e6}, {-1e6, 1e6}, {1e6, 1e6}, {600, 100}};
    w.press({600, 100});
    for (QPointF p : far) {
        w.move(p);
        checkInvariants(w);
    }
    w.release({600, 100});
    QCOMPARE(w.st().QuadX[3], 600.0f);
    // Corners on top of each other, with every tool in turn.
    w.drag({200, 500}, {150, 225}, 2);
    w.drag({325, 400}, {525, 400}, 2);
    for (QPushButton *b : {ui.Command7, ui.Command8, ui.Command5, ui.Command3}) {
        w.click(b);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            w.press({150, 225}, button);
            w.move({-5e5, 3e5}, button);
            w.release({2e5, -1e5}, button);
            checkInvariants(w);
        }
    }
}

QTEST_MAIN(TestTools)
#include "tst_tools.moc"

void TestTools::toolSwitchedDuringPressEndsItsGesture()
{
    // A second finger on a button while the first is on the canvas.
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    FormState &s = w.st();
    w.press({600, 100}); // D picked
    w.click(ui.Command3); // pen on
    w.release({600, 100});
    w.click(ui.Command3); // pen off
    w.move({650, 150}, Qt::NoButton);
    QCOMPARE(s.QuadX[3], 600.0f); // no drag without a press

    w.click(ui.Command5); // line tool on
    w.press({100, 100});
    w.move({200, 200});
    w.click(ui.Command3); // pen on: the line tool goes off mid-line
    w.release({200, 200});
    QCOMPARE(s.LineDragging, 0);
    QCOMPARE(ui.Line4[0]->X1(), 1000.0f); // the unfinished line is gone
    QVERIFY(!ui.Check1[0]->isChecked());
    w.click(ui.Command5);
    w.move({300, 300}, Qt::NoButton);
    QCOMPARE(ui.Line4[0]->X1(), 1000.0f);

    w.press({50, 50}); // writing ...
    w.click(ui.Command5); // ... the line tool takes over ...
    w.release({50, 50});
    w.click(ui.Command3); // ... and the pen comes back
    const QImage before = w.image().copy();
    w.move({90, 50}, Qt::NoButton);
    QCOMPARE(w.image(), before); // no ink without a press
    QCOMPARE(s.PenDown, 0);
}
