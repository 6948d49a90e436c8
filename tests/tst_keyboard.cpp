#include "accessibilityprobe.h"
#include "desktop/accessibility/cornerspeech.h"
#include "lessonfixture.h"

#include "core/canvas/palette.h"

#include <QAccessible>

namespace {

const QRgb MarkColour = FocusMarkColour;

// Pixels of the focus mark's colour in a square around a canvas point, on screen.
int markPixels(LessonWindow &w, QPoint around)
{
    const QImage shown = w.gamen()->grab().toImage();
    int n = 0;
    // The square is 41 pixels on a side and is not clipped, so the point must lie at least 20
    // pixels inside the canvas. Around 200,500 it spans x 180 to 220 and y 480 to 520.
    for (int y = around.y() - 20; y <= around.y() + 20; ++y)
        for (int x = around.x() - 20; x <= around.x() + 20; ++x)
            n += (shown.pixel(x, y) & 0xffffff) == (MarkColour & 0xffffff);
    return n;
}

// Reads the drawing itself, not the grabbed widget, so a mark painted as an overlay is not found
// here while markPixels still counts it.
bool drawingHolds(LessonWindow &w, QRgb colour)
{
    const QImage &img = w.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return true;
    return false;
}

// Focus takes effect only in an active window, hence the wait for activation before setFocus. A
// failed check returns from this helper alone; the calling test runs on with the failure recorded.
void focusCanvas(LessonWindow &w)
{
    w.show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.gamen()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w.gamen()->hasFocus());
}

// 1 to 4 index the quadrilateral and 5 to 7 the triangle, so 6 reads TriX[1]. 0, the value for no
// choice, would index before the array; check KeyPick first.
QPointF cornerAt(LessonWindow &w, int corner) // 1-based as the keys choose them
{
    const FormState &s = w.st();
    return corner <= 4 ? QPointF(s.QuadX[corner - 1], s.QuadY[corner - 1])
                       : QPointF(s.TriX[corner - 5], s.TriY[corner - 5]);
}

// Everything a drag step touches, as a user and the next step see it.
void compareScenes(LessonWindow &a, LessonWindow &b)
{
    const FormState &s = a.st(), &t = b.st();
    // The bound is inclusive: one element beyond the four corners that cornerAt reads is compared
    // too, and likewise one beyond the three of the triangle.
    for (int i = 0; i <= 4; ++i) {
        QCOMPARE(s.QuadX[i], t.QuadX[i]);
        QCOMPARE(s.QuadY[i], t.QuadY[i]);
    }
    for (int i = 0; i <= 3; ++i) {
        QCOMPARE(s.TriX[i], t.TriX[i]);
        QCOMPARE(s.TriY[i], t.TriY[i]);
    }
    QCOMPARE(s.QuadPick, t.QuadPick);
    QCOMPARE(s.TriPick, t.TriPick);
    for (int r = 0; r < 10; ++r)
        QCOMPARE(a.ui().Label5[r]->text(), b.ui().Label5[r]->text());
    // Ends must agree exactly, and so must visibility: a line hidden in one window and shown in
    // the other is a mismatch even when it lies in the same place.
    auto sameLine = [](const OverlayLine *l, const OverlayLine *m) {
        return l->X1() == m->X1() && l->Y1() == m->Y1() && l->X2() == m->X2() && l->Y2() == m->Y2()
            && l->isVisible() == m->isVisible();
    };
    for (int i = 0; i < 4; ++i) {
        QVERIFY(sameLine(a.ui().Line1[i], b.ui().Line1[i]));
        QCOMPARE(a.ui().Label2[i]->pos(), b.ui().Label2[i]->pos());
    }
    for (int i = 0; i < 3; ++i) {
        QVERIFY(sameLine(a.ui().Line5[i], b.ui().Line5[i]));
        QCOMPARE(a.ui().Label8[i]->pos(), b.ui().Label8[i]->pos());
    }
    for (int i = 0; i < 7; ++i)
        QVERIFY2(sameLine(a.ui().Line4[i], b.ui().Line4[i]), qPrintable(QString::number(i)));
    QVERIFY(a.image() == b.image());
}

using Setup = void (*)(LessonWindow &);

// A gesture written as keys: R L U D are the arrows (lower case with Shift), S is Space and E
// is Return, the button going down and, the next time, coming up. Played on the keys of the
// focused canvas, or as the same path of the pointer from the keyboard's start place.
void playKeys(LessonWindow &w, const QString &script)
{
    for (const QChar c : script) {
        const Qt::KeyboardModifiers shift = c.isLower() ? Qt::ShiftModifier : Qt::NoModifier;
        switch (c.toUpper().unicode()) {
        case 'R':
            QTest::keyClick(w.gamen(), Qt::Key_Right, shift);
            break;
        case 'L':
            QTest::keyClick(w.gamen(), Qt::Key_Left, shift);
            break;
        case 'U':
            QTest::keyClick(w.gamen(), Qt::Key_Up, shift);
            break;
        case 'D':
            QTest::keyClick(w.gamen(), Qt::Key_Down, shift);
            break;
        case 'S':
            QTest::keyClick(w.gamen(), Qt::Key_Space);
            break;
        case 'E':
            QTest::keyClick(w.gamen(), Qt::Key_Return);
            break;
        }
    }
}

void playPointer(LessonWindow &w, const QString &script)
{
    QPointF at(w.st().KeyX, w.st().KeyY);
    bool held = false;
    for (const QChar c : script) {
        const double step = c.isLower() ? 10 : 1;
        switch (c.toUpper().unicode()) {
        case 'R':
            at.rx() += step;
            break;
        case 'L':
            at.rx() -= step;
            break;
        case 'U':
            at.ry() -= step;
            break;
        case 'D':
            at.ry() += step;
            break;
        default:
            held ? w.release(at) : w.press(at);
            held = !held;
            continue;
        }
        w.move(at, held ? Qt::LeftButton : Qt::NoButton);
    }
}

// Pixels of the focus colour around a canvas point, on screen.
int crossPixels(LessonWindow &w, QPointF at)
{
    return markPixels(w, at.toPoint());
}

} // namespace

// Lets a function pointer travel through the QVariant behind addColumn and QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void keyMoveEqualsPointerDrag_data();
    void keyMoveEqualsPointerDrag();
    void tabWalksTheCornersAndLeaves();
    void escapeDropsTheChoiceOrGoesOn();
    void focusMarkIsAnOverlayThatFollows();
    void deleteWipesLikeTheRightButton();
    void keysLeaveToolsAndPointerAlone_data();
    void keysLeaveToolsAndPointerAlone();
    void screenReaderHearsTheChoiceAndTheMove();
    void keyPointerEqualsPointerGesture_data();
    void keyPointerEqualsPointerGesture();
    void escapeOrLeavingGivesUpTheLine();
    void pointerLeavesAKeyStrokeAloneUntilItPresses();
};

void TestKeyboard::keyMoveEqualsPointerDrag_data()
{
    // A plain arrow is worth one pixel and a shifted one ten. The y axis grows downwards, so shift
    // with Up expects -10.
    QTest::addColumn<int>("letter");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<Setup>("setup");

    // The lambda must become a Setup before it is streamed into a row, since the type of each
    // value has to match its column. The rows below convert theirs explicitly for the same reason.
    const Setup none = [](LessonWindow &) {};
    QTest::newRow("A right") << int(Qt::Key_A) << int(Qt::Key_Right) << false << QPointF(1, 0)
                             << none;
    QTest::newRow("B shift down") << int(Qt::Key_B) << int(Qt::Key_Down) << true << QPointF(0, 10)
                                  << none;
    QTest::newRow("C shift up, auxiliary A")
        << int(Qt::Key_C) << int(Qt::Key_Up) << true << QPointF(0, -10)
        << Setup([](LessonWindow &w) { w.click(w.ui().Command8); });
    QTest::newRow("P left, auxiliary B")
        << int(Qt::Key_P) << int(Qt::Key_Left) << false << QPointF(-1, 0)
        << Setup([](LessonWindow &w) { w.click(w.ui().Command7); });
    QTest::newRow("Q shift left, auxiliary A")
        << int(Qt::Key_Q) << int(Qt::Key_Left) << true << QPointF(-10, 0)
        << Setup([](LessonWindow &w) { w.click(w.ui().Command8); });
    QTest::newRow("R down, nonClear with ink")
        << int(Qt::Key_R) << int(Qt::Key_Down) << false << QPointF(0, 1)
        << Setup([](LessonWindow &w) {
               w.click(w.ui().Check3);
               w.click(w.ui().Command3); // a stroke of memo ink that must stay
               w.drag({380, 300}, {460, 330}, 3);
               // The second click puts the pen away again. With it still on, the letter and arrow
               // keys would leave the corners alone.
               w.click(w.ui().Command3);
           });
}

void TestKeyboard::keyMoveEqualsPointerDrag()
{
    QFETCH(int, letter);
    QFETCH(int, arrow);
    QFETCH(bool, shift);
    QFETCH(QPointF, delta);
    QFETCH(Setup, setup);

    LessonWindow keys, pointer;
    setup(keys);
    setup(pointer);
    focusCanvas(keys);

    QTest::keyClick(keys.gamen(), Qt::Key(letter));
    const int corner = keys.st().KeyPick;
    QVERIFY(corner != 0);
    // Taken from the pointer window before anything moves. Both windows had the same setup, so
    // this is also where the key-driven corner starts.
    const QPointF from = cornerAt(pointer, corner);
    QTest::keyClick(keys.gamen(), Qt::Key(arrow), shift ? Qt::ShiftModifier : Qt::NoModifier);
    pointer.drag(from, from + delta);

    // For B with shift and Down, 200,500 becomes 200,510. Checking the distance here keeps two
    // windows that both failed to move from passing as equal.
    QCOMPARE(cornerAt(keys, corner), from + delta);
    compareScenes(keys, pointer);
    // Without the mark and the focus frame the two canvases look the same to the pixel.
    QTest::keyClick(keys.gamen(), Qt::Key_Escape);
    // Escape has removed the corner mark; moving the focus away removes the frame as well. The
    // pointer window was never given focus, so only then can the grabs match.
    keys.ui().Command1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(keys.gamen()->grab().toImage() == pointer.gamen()->grab().toImage());
}

void TestKeyboard::tabWalksTheCornersAndLeaves()
{
    LessonWindow w;
    focusCanvas(w);
    // The canvas sits in the Tab order after the tool row and before the panel.
    w.ui().Command1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ui().Command1, Qt::Key_Tab);
    QVERIFY(w.gamen()->hasFocus());
    // Arriving by Tab chooses nothing yet. The full walk takes nine Tabs: one in, seven for the
    // corners, one out.
    QCOMPARE(w.st().KeyPick, 0);
    for (int corner = 1; corner <= 7; ++corner) {
        QTest::keyClick(w.gamen(), Qt::Key_Tab);
        QCOMPARE(w.st().KeyPick, corner);
        QVERIFY(w.gamen()->hasFocus());
    }
    // Past R the keyboard goes on to the next control, never trapped.
    QTest::keyClick(w.gamen(), Qt::Key_Tab);
    QCOMPARE(w.st().KeyPick, 0);
    QVERIFY(w.ui().Command8->hasFocus());

    // Backwards the same way: from C to B to A, then out before the canvas.
    w.gamen()->setFocus(Qt::OtherFocusReason);
    // The letter jumps straight to corner 3, so three steps back pass 2 and 1 and then leave.
    QTest::keyClick(w.gamen(), Qt::Key_C);
    QTest::keyClick(w.gamen(), Qt::Key_Backtab);
    QCOMPARE(w.st().KeyPick, 2);
    QTest::keyClick(w.gamen(), Qt::Key_Backtab);
    QCOMPARE(w.st().KeyPick, 1);
    QTest::keyClick(w.gamen(), Qt::Key_Backtab);
    QCOMPARE(w.st().KeyPick, 0);
    QVERIFY(!w.gamen()->hasFocus());
}

// Installed on the form, it sees a key only when the canvas ignores it and Qt passes it up to the
// parent. Returning false lets the event go on to the form, so counting changes nothing.
class KeyCounter : public QObject
{
public:
    int escapes = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
            ++escapes;
        return false;
    }
};

void TestKeyboard::escapeDropsTheChoiceOrGoesOn()
{
    LessonWindow w;
    focusCanvas(w);
    KeyCounter window;
    w.form->installEventFilter(&window);

    QTest::keyClick(w.gamen(), Qt::Key_Q);
    QCOMPARE(w.st().KeyPick, 6);
    QTest::keyClick(w.gamen(), Qt::Key_Escape);
    QCOMPARE(w.st().KeyPick, 0);
    QCOMPARE(window.escapes, 0); // the canvas used it

    // With nothing chosen, Escape is the window's (it leaves full screen there).
    QTest::keyClick(w.gamen(), Qt::Key_Escape);
    QCOMPARE(window.escapes, 1);
    // So are arrows: nothing moves.
    const QPointF a = cornerAt(w, 1);
    QTest::keyClick(w.gamen(), Qt::Key_Right);
    QCOMPARE(cornerAt(w, 1), a);
}

void TestKeyboard::focusMarkIsAnOverlayThatFollows()
{
    LessonWindow w;
    w.show();
    const QImage unfocused = w.gamen()->grab().toImage();
    focusCanvas(w);
    // The focused canvas wears a frame along its edge, and no corner mark yet.
    const QImage focused = w.gamen()->grab().toImage();
    // One pixel on the left edge and the last pixel of the bottom right corner stand for the whole
    // frame.
    COMPARE_PIXEL(focused.pixel(0, 300), MarkColour);
    COMPARE_PIXEL(focused.pixel(845, 629), MarkColour);
    QVERIFY(unfocused.pixel(0, 300) != focused.pixel(0, 300));
    QCOMPARE(markPixels(w, {200, 500}), 0);

    QTest::keyClick(w.gamen(), Qt::Key_B);
    QVERIFY(markPixels(w, {200, 500}) > 40);
    QVERIFY(!drawingHolds(w, MarkColour)); // never in the image the fills read

    // Five steps of ten carry B from x 200 to x 250. The squares counted around the two places,
    // 180 to 220 and 230 to 270, do not overlap, so a mark left behind would show up as a nonzero
    // count.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w.gamen(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(markPixels(w, {200, 500}), 0);
    QVERIFY(markPixels(w, {250, 500}) > 40);
    QVERIFY(!drawingHolds(w, MarkColour));

    // The reset puts B back; the mark goes with it.
    w.click(w.ui().Command1);
    // No letter is pressed again: the choice outlives the reset, and the focused canvas draws the
    // mark at the restored place.
    w.gamen()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(markPixels(w, {200, 500}) > 40);
    QCOMPARE(markPixels(w, {250, 500}), 0);

    // A pointer drag of the chosen corner carries the mark too.
    w.drag({200, 500}, {200, 440});
    QTRY_VERIFY(markPixels(w, {200, 440}) > 40);

    // Only the focused canvas shows it; away from it, the canvas looks as before.
    w.ui().Command1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(markPixels(w, {200, 440}), 0);
    QCOMPARE(w.gamen()->grab().toImage().pixel(0, 300), unfocused.pixel(0, 300));
    QCOMPARE(w.st().KeyPick, 0); // and coming back by Tab starts afresh
}

void TestKeyboard::deleteWipesLikeTheRightButton()
{
    LessonWindow keys, pointer;
    for (LessonWindow *w : {&keys, &pointer}) {
        w->click(w->ui().Command3); // the memo pen, thin red
        w->drag({380, 600}, {470, 610}, 3);
        // The stroke runs from 380,600 to 470,610, so its midpoint is 425,605. Finding red here
        // proves there is ink to wipe before the white check below means anything.
        QCOMPARE(w->pixel(425, 605), qRgb(255, 0, 0) & 0xffffff);
    }
    focusCanvas(keys);
    QTest::keyClick(keys.gamen(), Qt::Key_Delete);
    pointer.press({600, 300}, Qt::RightButton);
    pointer.release({600, 300}, Qt::RightButton);

    QCOMPARE(keys.pixel(425, 605), qRgb(255, 255, 255) & 0xffffff);
    QVERIFY(keys.image() == pointer.image());
    QCOMPARE(keys.st().MemoMode, 1); // the pen stays on
}

void TestKeyboard::keysLeaveToolsAndPointerAlone_data()
{
    // Two rows leave the mouse button down on purpose, because a key pressed in the middle of a
    // drag or a stroke must not disturb it.
    QTest::addColumn<Setup>("setup");
    QTest::newRow("memo pen on") << Setup([](LessonWindow &w) { w.click(w.ui().Command3); });
    QTest::newRow("line tool on") << Setup([](LessonWindow &w) { w.click(w.ui().Command5); });
    QTest::newRow("pointer dragging D") << Setup([](LessonWindow &w) { w.press({600, 100}); });
    QTest::newRow("pen held down") << Setup([](LessonWindow &w) {
        w.click(w.ui().Command3);
        w.press({380, 600});
    });
}

void TestKeyboard::keysLeaveToolsAndPointerAlone()
{
    QFETCH(Setup, setup);
    LessonWindow w;
    focusCanvas(w);
    setup(w);
    // State and picture are copied after the setup, so a tool switched on or a press still held
    // belongs to what must stay unchanged.
    const FormState before = w.st();
    const QImage picture = w.image();

    QTest::keyClick(w.gamen(), Qt::Key_B);
    QTest::keyClick(w.gamen(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.gamen(), Qt::Key_Down);

    // Had the keys been obeyed, B would now be at 210,501.
    QCOMPARE(cornerAt(w, 2), QPointF(200, 500));
    QCOMPARE(w.st().QuadPick, before.QuadPick); // a held drag keeps its corner
    QCOMPARE(w.st().PenDown, before.PenDown);
    QCOMPARE(w.st().LastX, before.LastX);
    QVERIFY(w.image() == picture);
}

void TestKeyboard::screenReaderHearsTheChoiceAndTheMove()
{
    LessonWindow w;
    w.click(w.ui().Check2[0]);
    focusCanvas(w);
    QTest::qWait(2 * CornerSpeech::GapMs); // the angles just shown have been told
    AccessibilityProbe probe;
    QAccessibleInterface *canvas = QAccessible::queryAccessibleInterface(w.gamen());
    QAccessibleInterface *b = canvas->child(1);

    QTest::keyClick(w.gamen(), Qt::Key_B);
    QCOMPARE(probe.count(QAccessible::Focus, u"頂点Ｂ"_qs), 1);
    QCOMPARE(canvas->focusChild(), b);
    QVERIFY(b->state().selected);
    QVERIFY(b->state().focused);

    const QString before = b->text(QAccessible::Value);
    QTest::keyClick(w.gamen(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(probe.count(QAccessible::NameChanged, u"頂点Ｂ"_qs), 1); // its angle
    QCOMPARE(probe.count(QAccessible::LocationChanged, u"頂点Ｂ"_qs), 1);
    QVERIFY(b->text(QAccessible::Value) != before);
    QCOMPARE(b->text(QAccessible::Value), w.ui().Label5[1]->text().trimmed() + u"度"_qs);
    QCOMPARE(b->text(QAccessible::Description), QStringLiteral("x 210、y 500"));

    QTest::keyClick(w.gamen(), Qt::Key_Escape);
    QCOMPARE(probe.count(QAccessible::Focus, u"作図画面"_qs), 1);
    QVERIFY(!b->state().selected);
    QCOMPARE(canvas->focusChild(), nullptr);
}

void TestKeyboard::keyPointerEqualsPointerGesture_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("script");

    QTest::newRow("line") << Setup([](LessonWindow &w) { w.click(w.ui().Command5); })
                          << QStringLiteral("RRuuSrrrrrRRddddDS");
    QTest::newRow("blue line, Return, back over the start") << Setup([](LessonWindow &w) {
        w.click(w.ui().Command5);
        w.click(w.ui().Option2[2]);
    }) << QStringLiteral("lllDEuuuuLLLrrE");
    QTest::newRow("zero length line")
        << Setup([](LessonWindow &w) { w.click(w.ui().Command5); }) << QStringLiteral("ddSS");
    QTest::newRow("the seventh line switches the tool off") << Setup([](LessonWindow &w) {
        w.click(w.ui().Command5);
        for (int i = 0; i < 6; ++i)
            w.drag({100.0 + 20 * i, 560}, {120.0 + 20 * i, 610});
    }) << QStringLiteral("RRSdddRS");
    QTest::newRow("thin red pen") << Setup([](LessonWindow &w) { w.click(w.ui().Command3); })
                                  << QStringLiteral("SrrrRRdddDuuuS");
    QTest::newRow("thick eraser over P's fan") << Setup([](LessonWindow &w) {
        w.click(w.ui().Command3);
        w.click(w.ui().Option1[7]);
    }) << QStringLiteral("uuuuuuSrrRRRdS");
    QTest::newRow("two strokes, pen on over auxiliary A") << Setup([](LessonWindow &w) {
        w.click(w.ui().Command8);
        w.click(w.ui().Command3);
        w.click(w.ui().Option1[6]);
    }) << QStringLiteral("SdddSrrrSuuuuS");
}

void TestKeyboard::keyPointerEqualsPointerGesture()
{
    QFETCH(Setup, setup);
    QFETCH(QString, script);
    LessonWindow keys, pointer;
    setup(keys);
    setup(pointer);
    focusCanvas(keys);
    QCOMPARE(keys.st().KeyX, pointer.st().KeyX);
    QCOMPARE(keys.st().KeyY, pointer.st().KeyY);

    playKeys(keys, script);
    playPointer(pointer, script);

    compareScenes(keys, pointer);
    const FormState &s = keys.st(), &t = pointer.st();
    QCOMPARE(s.LineMode, t.LineMode);
    QCOMPARE(s.LineDragging, t.LineDragging);
    QCOMPARE(s.LineCount, t.LineCount);
    QCOMPARE(s.MemoMode, t.MemoMode);
    QCOMPARE(s.PenDown, t.PenDown);
    QCOMPARE(s.LastX, t.LastX);
    QCOMPARE(s.LastY, t.LastY);
    QCOMPARE(s.KeyGesture, 0);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(keys.ui().Check1[i]->isChecked(), pointer.ui().Check1[i]->isChecked());
        QCOMPARE(keys.ui().Line4[i]->borderColor(), pointer.ui().Line4[i]->borderColor());
    }
    QCOMPARE(keys.ui().Command5->font().bold(), pointer.ui().Command5->font().bold());
    const OverlayShape *a = keys.ui().Shape1, *b = pointer.ui().Shape1;
    QCOMPARE(a->isVisible(), b->isVisible());
    QCOMPARE(QPointF(a->left(), a->top()), QPointF(b->left(), b->top()));

    // The crosshair shows on the focused canvas while a tool is on, never in the drawing.
    const QPointF cross(s.KeyX, s.KeyY);
    QCOMPARE(crossPixels(keys, cross) > 10, s.LineMode == 1 || s.MemoMode == 1);
    QVERIFY(!drawingHolds(keys, MarkColour));
    // Away from the canvas the two look the same to the pixel.
    keys.ui().Command1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(crossPixels(keys, cross), 0);
    QVERIFY(keys.gamen()->grab().toImage() == pointer.gamen()->grab().toImage());
}

void TestKeyboard::escapeOrLeavingGivesUpTheLine()
{
    LessonWindow w;
    focusCanvas(w);
    w.click(w.ui().Command5);
    QVERIFY(w.gamen()->hasFocus()); // a command button does not take the focus

    playKeys(w, QStringLiteral("SrrrD"));
    QCOMPARE(w.st().LineDragging, 1);
    QCOMPARE(w.ui().Line4[0]->X2(), 453.0f);
    QTest::keyClick(w.gamen(), Qt::Key_Escape);
    QCOMPARE(w.st().LineDragging, 0);
    QCOMPARE(w.ui().Line4[0]->X1(), 1000.0f); // parked, its slot still free
    QVERIFY(!w.ui().Check1[0]->isChecked());
    QCOMPARE(w.st().LineCount, 1);
    QCOMPARE(w.st().LineMode, 1);
    QCOMPARE(w.st().KeyPick, 0); // the Escape was the line's

    // The next line goes to the same slot.
    playKeys(w, QStringLiteral("SuuS"));
    QVERIFY(w.ui().Check1[0]->isChecked());
    QCOMPARE(w.ui().Line4[0]->Y2(), w.ui().Line4[0]->Y1() - 20);

    // A held Space starts the line once; its repeats do nothing.
    playKeys(w, QStringLiteral("S"));
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        QCoreApplication::sendEvent(w.gamen(), &repeat);
    }
    QCOMPARE(w.st().LineDragging, 1);
    QCOMPARE(w.st().LineCount, 2);
    QTest::keyClick(w.gamen(), Qt::Key_Escape);

    // Tab away while a line is being drawn: it is given up, not left dragging.
    playKeys(w, QStringLiteral("Sll"));
    QCOMPARE(w.st().LineDragging, 1);
    w.ui().Command8->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.st().LineDragging, 0);
    QCOMPARE(w.st().KeyGesture, 0);
    QCOMPARE(w.ui().Line4[1]->X1(), 1000.0f);
    QVERIFY(!w.ui().Check1[1]->isChecked());
}

void TestKeyboard::pointerLeavesAKeyStrokeAloneUntilItPresses()
{
    LessonWindow w;
    focusCanvas(w);
    w.click(w.ui().Command3); // thin red
    const QRgb red = qRgb(255, 0, 0) & 0xffffff;
    playKeys(w, QStringLiteral("Srrr")); // from (423, 315) to (453, 315)
    QCOMPARE(w.pixel(440, 315), red);

    // The pointer resting elsewhere draws nothing to it, nor do the keys after it.
    const QImage before = w.image();
    w.move({700, 560}, Qt::NoButton);
    QVERIFY(w.image() == before);
    playKeys(w, QStringLiteral("ddd"));
    QCOMPARE(w.pixel(453, 330), red);
    const QImage after = w.image();
    int elsewhere = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            elsewhere += after.pixel(x, y) != before.pixel(x, y)
                && !QRect(448, 310, 10, 40).contains(x, y);
    QCOMPARE(elsewhere, 0);

    // A press takes the stroke over: the pointer writes on, the keys only move their cross.
    w.press({700, 560});
    QCOMPARE(w.st().KeyGesture, 0);
    w.move({740, 560});
    QCOMPARE(w.pixel(720, 560), red);
    playKeys(w, QStringLiteral("S"));
    QCOMPARE(w.st().PenDown, 1); // the pointer's, still held
    w.release({740, 560});
    QCOMPARE(w.st().PenDown, 0);

    // And the keys begin the next one where their cross is.
    playKeys(w, QStringLiteral("SllS"));
    QCOMPARE(w.pixel(443, 345), red);
    QCOMPARE(w.st().PenDown, 0);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
