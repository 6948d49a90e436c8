// What a pupil sees of and does with the window's controls: every caption whole inside the
// layout's place, presses reaching the control the layout puts there, the keyboard.

#include "lessonfixture.h"

#include "core/controls/layout.h"
#include "core/measure/readouttext.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/window/layoutscale.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Presses and releases the left button at a window point through the window itself, so the
// press goes to whatever widget lies there, as a real one would.
void clickWindowAt(QWidget *window, QPoint p)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p);
}

// The columns of an image holding ink (pixels far from the given background).
QVector<int> inkColumns(const QImage &img, QRgb background, QRect area)
{
    QVector<int> columns;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = img.pixelColor(x, y), b(background);
            if (std::abs(c.red() - b.red()) + std::abs(c.green() - b.green())
                    + std::abs(c.blue() - b.blue())
                > 200) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

struct Placed
{
    QAbstractButton *control;
    QRect place;
};

// Every clickable control with its layout place, in the order the layout stacks them.
std::vector<Placed> clickables(LessonWindow &w)
{
    std::vector<Placed> all;
    for (const Control *c : w.controls().all) {
        if (c->kind() == Control::Button || c->kind() == Control::Option
            || c->kind() == Control::Check)
            all.push_back(
                {static_cast<QAbstractButton *>(w.form->widgets().widget(c)), toQt(c->place())});
    }
    return all;
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void jointSumTogglesByItsBox();
    void autoSizeLabelsKeepLayoutWidths();
    void valuesNeverTouchTheirNames();
    void captionsWhole();
    void lettersLeaveTheSidesVisible();
    void controlsAnswerOnTheirWholePlace_data();
    void controlsAnswerOnTheirWholePlace();
    void resetLeavesNoBoxFocused();
    void tabVisitsControlsInVisualOrder();
    void returnAndEnterPressButtons_data();
    void returnAndEnterPressButtons();
};

void TestControls::jointSumTogglesByItsBox()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    const QPoint box = ui.Check4->geometry().center();
    clickWindowAt(w.form.get(), box);
    QVERIFY(ui.Label5[9]->isVisible());
    QVERIFY(ui.Check4->isChecked());
    // "1260" now shows right next to the box; the second click still reaches the box.
    clickWindowAt(w.form.get(), box);
    QVERIFY(!ui.Label5[9]->isVisible());
    QVERIFY(!ui.Check4->isChecked());
    QVERIFY(!ui.Label6[9]->isVisible());
}

void TestControls::autoSizeLabelsKeepLayoutWidths()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    for (const Control *l : w.controls().all) {
        if (l->kind() != Control::Label || !l->autoSize || l->name() == "Label5" && l->index() < 7)
            continue; // the values: the next test
        auto *label = static_cast<QLabel *>(w.form->widgets().widget(l));
        const QString what = label->text();
        const QRect place = toQt(l->place());
        QVERIFY2(label->width() <= place.width(), qPrintable(what));
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(what) <= place.width(),
                 qPrintable(what));
        if (l->alignRight)
            QCOMPARE(label->geometry().right(), place.right());
        else
            QCOMPARE(label->pos(), place.topLeft());
        // Condensed, never shrunk: the point size stays the layout's.
        if (l->font().face != FontSpec::Dialog)
            QCOMPARE(label->font().pointSizeF(), l->font().points);
    }
    // The sum that used to grow over its box ends left of where the box's mark ends.
    QVERIFY(ui.Label5[9]->x() >= 912);
}

void TestControls::valuesNeverTouchTheirNames()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Check2[0]);
    w.click(ui.Check2[1]);
    Readouts &readouts = w.form->lesson().readouts;
    // Apart by a clear gap, not a pixel or two that reads as "∠D-272".
    constexpr int Gap = 4;
    for (int r = 0; r < 7; ++r) {
        for (int v = -999; v <= 999; ++v) {
            readouts.setText(r, ReadoutText(v));
            if (ui.Label5[r]->x() - ui.Label3[r]->geometry().right() - 1 < Gap)
                QFAIL(qPrintable(QStringLiteral("row %1: %2 touches its name").arg(r).arg(v)));
        }
    }
    // As drawn: blank columns between the name's ink and the value's, for the value a drag
    // gives (B pulled far up and right makes D reflex) and the widest values.
    readouts.setText(3, ReadoutText(0));
    w.drag(QPointF(200, 500), QPointF(760, 140), 8);
    QCOMPARE(ui.Label5[3]->text(), QStringLiteral("-272"));
    for (int v : {-272, -999, -888, -111}) {
        readouts.setText(3, ReadoutText(v));
        const QRect row(ui.Label3[3]->x(), ui.Label5[3]->y(), 1006 - ui.Label3[3]->x(), 37);
        const QImage shot = w.form->grab(row).toImage();
        const QVector<int> ink = inkColumns(shot, WindowColour, shot.rect());
        bool gap = false;
        for (int i = 1; i < ink.size(); ++i)
            gap = gap || ink[i] - ink[i - 1] > Gap;
        QVERIFY2(gap, ReadoutText(v).c_str());
    }
}

void TestControls::captionsWhole()
{
    LessonWindow w;
    w.show();
    // Every check box and option button whose caption the layout means to show (Check4 is as
    // wide as its mark alone); the line boxes' digits are the tightest, 25 pixels in all.
    for (const Placed &c : clickables(w)) {
        QAbstractButton *b = c.control;
        if (qobject_cast<QPushButton *>(b) || b->text().isEmpty() || b == w.ui().Check4)
            continue;
        const QImage shot = b->grab().toImage();
        // The caption alone in the control's font, on white, as the reference of what is whole.
        const QFontMetrics metrics(b->font());
        QImage alone(metrics.horizontalAdvance(b->text()) + 8, metrics.height(),
                     QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(b->font());
            p.setPen(Qt::black);
            p.drawText(QPoint(4, metrics.ascent()), b->text());
        }
        const QVector<int> want = inkColumns(alone, qRgb(255, 255, 255), alone.rect());
        // The caption lies right of the 14 pixel mark. A disabled option button greys its
        // caption, so the ink is measured against a lower contrast there.
        const QRect captionArea(15, 0, shot.width() - 15, shot.height());
        QVector<int> got = inkColumns(shot, WindowColour, captionArea);
        if (!b->isEnabled()) {
            b->setEnabled(true);
            got = inkColumns(b->grab().toImage(), WindowColour, captionArea);
            b->setEnabled(false);
        }
        const QString what = b->objectName() + " " + b->text();
        QVERIFY2(!got.isEmpty(), qPrintable(what));
        QVERIFY2(got.last() - got.first() == want.last() - want.first(), qPrintable(what));
        QVERIFY2(got.last() < shot.width() - 1, qPrintable(what));
    }
}

void TestControls::lettersLeaveTheSidesVisible()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    for (OverlayLabel *letter : ui.Label2)
        QCOMPARE(letter->size().height, 29);
    for (OverlayLabel *letter : ui.Label8) {
        QCOMPARE(letter->size().height, 29);
        QVERIFY(letter->size().width >= 19 && letter->size().width <= 25);
    }
    // Side QR (y = 400, 4 pixels wide) runs beneath the letters Q and R: rows 399..401 of it
    // stay black across both letters, so the triangle looks closed.
    QCOMPARE(w.st().TriY[1], 400.0f);
    QCOMPARE(w.st().TriY[2], 400.0f);
    const QImage shot = w.gamen()->grab().toImage();
    for (OverlayLabel *letter : {ui.Label8[1], ui.Label8[2]}) {
        const QRect r(toQt(letter->pos()), toQt(letter->size()));
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = 399; y <= 401; ++y)
                COMPARE_PIXEL(shot.pixel(x, y), qRgb(0, 0, 0));
        // The glyph sits where the face puts it and loses nothing: the rows cut off below
        // the em are blank in the face's full line.
        const QFont font = w.gamen()->fontFor(letter->font());
        const QFontMetrics metrics(font);
        QImage full(letter->size().width, metrics.height(), QImage::Format_RGB32);
        full.fill(Qt::white);
        {
            QPainter p(&full);
            p.setFont(font);
            p.drawText(QPoint(0, metrics.ascent()), toQt(letter->caption()));
        }
        QCOMPARE(w.gamen()->rendered(letter), full.copy(0, 0, full.width(), 29));
        QVERIFY(
            inkColumns(full, qRgb(255, 255, 255), QRect(0, 29, full.width(), full.height() - 29))
                .isEmpty());
    }
}

void TestControls::controlsAnswerOnTheirWholePlace_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("layout size") << QSize(ClientWidth, ClientHeight);
    QTest::newRow("scaled 1.5") << QSize(1536, 1031);
}

void TestControls::controlsAnswerOnTheirWholePlace()
{
    QFETCH(QSize, window);
    LessonWindow w;
    w.form->resize(window);
    w.show();
    const LayoutScale layout = ScaleToFit(window);
    TestUi &ui = w.ui();
    std::vector<Placed> all = clickables(w);
    for (Placed &c : all) {
        c.control->setEnabled(true); // the option buttons start disabled
        c.place = layout.map(c.place);
    }
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Placed &c = all[k];
        const QString name = c.control->objectName();
        QCOMPARE(c.control->geometry(), c.place);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c.control);
        QVERIFY(a);
        QCOMPARE(a->rect(), QRect(w.form->mapToGlobal(c.place.topLeft()), c.place.size()));
        const QRect r = c.place;
        for (QPoint p :
             {QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 1),
              QPoint(r.left() + 1, r.bottom() - 1), QPoint(r.right() - 1, r.bottom() - 1)}) {
            bool covered = false; // by a later control of the layout
            for (std::size_t later = k + 1; later < all.size(); ++later)
                covered = covered || all[later].place.contains(p);
            if (covered)
                continue;
            QTest::mousePress(w.form->windowHandle(), Qt::LeftButton, {}, p);
            QVERIFY2(c.control->isDown(), qPrintable(name));
            // Let go without a click, so no handler runs.
            c.control->setDown(false);
            QTest::mouseRelease(w.form->windowHandle(), Qt::LeftButton, {}, p);
        }
    }
}

void TestControls::resetLeavesNoBoxFocused()
{
    LessonWindow w;
    w.show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    TestUi &ui = w.ui();
    clickWindowAt(w.form.get(), ui.Check2[0]->geometry().center());
    QVERIFY(ui.Check2[0]->hasFocus());
    clickWindowAt(w.form.get(), ui.Command1->geometry().center());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(!qobject_cast<QCheckBox *>(focus) && !qobject_cast<QRadioButton *>(focus),
             focus ? qPrintable(focus->objectName()) : "");
    // The next Space toggles nothing.
    QTest::keyClick(w.form->windowHandle(), Qt::Key_Space);
    QVERIFY(!ui.Check2[0]->isChecked());
    QVERIFY(!ui.Label3[0]->isVisible());
}

void TestControls::tabVisitsControlsInVisualOrder()
{
    LessonWindow w;
    w.show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    const QStringList all
        = {"Command5",    "Option2(0)", "Option2(4)", "Option2(2)", "Option2(1)", "Option2(3)",
           "Check1(0)",   "Check1(1)",  "Check1(2)",  "Check1(3)",  "Check1(4)",  "Check1(5)",
           "Check1(6)",   "Command3",   "Option1(4)", "Option1(5)", "Option1(6)", "Option1(10)",
           "Option1(11)", "Option1(7)", "Option1(0)", "Option1(1)", "Option1(2)", "Option1(8)",
           "Option1(9)",  "Option1(3)", "Command1",   "gamen",      "Command8",   "Command7",
           "Command4",    "Check2(0)",  "Check2(1)",  "Check4",     "Check3",     "Command6",
           "Command2"};
    // Tab inside the canvas walks its corners before it leaves: a widget counts once.
    const auto visit = [&w](int count) {
        QStringList seen;
        w.ui().Command5->setFocus(Qt::TabFocusReason);
        for (int presses = 0; seen.size() < count && presses < 200; ++presses) {
            const QString name = QApplication::focusWidget()->objectName();
            if (seen.isEmpty() || seen.last() != name)
                seen << name;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return seen;
    };
    const auto without = [&all](const QStringList &prefixes) {
        QStringList kept;
        for (const QString &n : all)
            if (std::none_of(prefixes.begin(), prefixes.end(),
                             [&n](const QString &p) { return n.startsWith(p); }))
                kept << n;
        return kept + QStringList {"Command5"}; // and round again
    };
    // At the start the option buttons are greyed out and Tab passes them by.
    QStringList expected = without({"Option1", "Option2"});
    QCOMPARE(visit(expected.size()), expected);
    // With the pen on, Tab visits each of its colours where it stands...
    w.click(w.ui().Command3);
    expected = without({"Option2"});
    QCOMPARE(visit(expected.size()), expected);
    // ...and with the line tool on, each line colour, though all are one choice.
    w.click(w.ui().Command5);
    expected = without({"Option1"});
    QCOMPARE(visit(expected.size()), expected);
}

void TestControls::returnAndEnterPressButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void TestControls::returnAndEnterPressButtons()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    ui.Command4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui.Command4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.st().GridShown, 1);
    QVERIFY(ui.Command4->font().bold());
    QTest::keyClick(ui.Command4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.st().GridShown, 0);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
