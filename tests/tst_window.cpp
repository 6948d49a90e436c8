#include "lessonfixture.h"
#include "desktop/bridge/coreqt.h"

#include "core/commands/scenerebuild.h"
#include "core/controls/layout.h"

#include <QFontInfo>

class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void japaneseFacesResolve();
    void windowFrame();
    void buttons_data();
    void buttons();
    void optionsAndBoxes();
    void panelLabels();
    void startState();
    void startReadouts();
    void gridLines();
    void sidesAndSlots();
    void startLetters();
    void changeRuleForBoxes();
    void changeRuleForOptions();
    void rebuildKeepsReadoutVisibility();
};

void TestWindow::japaneseFacesResolve()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    QCOMPARE(QFontInfo(ui.Command1->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(QFontInfo(ui.Label5[0]->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(QFontInfo(w.gamen()->fontFor(ui.Label2[0]->font())).family(),
             QStringLiteral("IPAPMincho"));
    QCOMPARE(QFontInfo(ui.Option1[0]->font()).family(), QStringLiteral("IPAPGothic"));
    // Point sizes as laid out.
    QCOMPARE(w.gamen()->fontFor(ui.Label2[0]->font()).pointSizeF(), 21.75);
    QCOMPARE(ui.Label5[0]->font().pointSizeF(), 27.75);
    QCOMPARE(ui.Label5[9]->font().pointSizeF(), 36.0);
    QVERIFY(ui.Label6[0]->font().bold());
    QVERIFY(w.gamen()->fontFor(ui.Label2[0]->font()).bold());
}

void TestWindow::windowFrame()
{
    LessonWindow w;
    QCOMPARE(w.form->windowTitle(), QStringLiteral("平行と合同の利用　by Orsath"));
    QCOMPARE(w.form->size(), QSize(1024, 687));
    // It can be resized and maximised; at its own size the layout is as drawn.
    QCOMPARE(w.form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Both comparisons are strict, so a minimum width of exactly 800 or a height of exactly 600
    // already fails.
    QVERIFY(w.form->minimumSize().width() < 800 && w.form->minimumSize().height() < 600);
    QCOMPARE(w.form->palette().color(QPalette::Window), QColor(192, 255, 192));
    QCOMPARE(w.gamen()->geometry(), QRect(8, 48, 846, 630));
    // The image has the size of the widget geometry above, 846 by 630, so at the window's own size
    // one image pixel matches one widget pixel.
    QCOMPARE(w.image().size(), QSize(846, 630));
}

// buttons() runs once for each row. The first column is also the lookup key there, so a new row
// needs a matching entry in that map.
void TestWindow::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Command5") << "Command5"
                              << "直線" << QRect(248, 8, 57, 33);
    QTest::newRow("Command3") << "Command3"
                              << "メモ" << QRect(544, 8, 57, 33);
    QTest::newRow("Command1") << "Command1"
                              << "初期画面" << QRect(936, 8, 81, 33);
    QTest::newRow("Command8") << "Command8"
                              << "補助線Ａ" << QRect(864, 56, 81, 33);
    QTest::newRow("Command7") << "Command7"
                              << "補助線B" << QRect(864, 96, 81, 33);
    QTest::newRow("Command4") << "Command4"
                              << "方眼" << QRect(960, 72, 57, 41);
    QTest::newRow("Command6") << "Command6"
                              << "印刷" << QRect(864, 648, 57, 25);
    QTest::newRow("Command2") << "Command2"
                              << "終了" << QRect(936, 640, 81, 33);
}

void TestWindow::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    LessonWindow w;
    const TestUi &ui = w.ui();
    const std::map<QString, QPushButton *> byName = {
        {"Command1", ui.Command1}, {"Command2", ui.Command2}, {"Command3", ui.Command3},
        {"Command4", ui.Command4}, {"Command5", ui.Command5}, {"Command6", ui.Command6},
        {"Command7", ui.Command7}, {"Command8", ui.Command8},
    };
    QPushButton *b = byName.at(name);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->geometry(), place);
    QCOMPARE(b->font().pointSizeF(), 12.0);
    QVERIFY(!b->font().bold());
}

void TestWindow::optionsAndBoxes()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    // Index order is not the visual order.
    QCOMPARE(ui.Option2[0]->text(), QStringLiteral("赤"));
    QCOMPARE(ui.Option2[4]->pos(), QPoint(352, 8));
    QCOMPARE(ui.Option2[1]->text(), QStringLiteral("緑"));
    QCOMPARE(ui.Option2[3]->pos(), QPoint(472, 8));
    QCOMPARE(ui.Option1[7]->text(), QStringLiteral("消しゴム"));
    QCOMPARE(ui.Option1[7]->geometry(), QRect(840, 8, 65, 17));
    QCOMPARE(ui.Option1[3]->pos(), QPoint(840, 24));
    QCOMPARE(ui.Option1[10]->pos(), QPoint(760, 8));
    QCOMPARE(ui.Option1[9]->text(), QStringLiteral("紫"));
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(ui.Check1[i]->text(), QString::number(i + 1));
        QCOMPARE(ui.Check1[i]->geometry(), QRect(312 + 32 * i, 24, 25, 17));
    }
    QCOMPARE(ui.Check2[1]->geometry(), QRect(888, 392, 33, 25));
    QCOMPARE(ui.Check4->geometry(), QRect(888, 568, 17, 17));
    QCOMPARE(ui.Check3->text(), QStringLiteral("nonClear"));
    QCOMPARE(ui.Label4[0]->text(), QStringLiteral("太字"));
    QCOMPARE(ui.Label4[1]->text(), QStringLiteral("細字"));
}

void TestWindow::panelLabels()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    QCOMPARE(ui.Label1->text(), QStringLiteral("多角形の性質の利用"));
    QCOMPARE(ui.Label1->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(ui.Label9[0]->text(), QStringLiteral("外側の図形の角の和"));
    QCOMPARE(ui.Label9[1]->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(ui.Label9[2]->text(), QStringLiteral("２つの図形の角の和"));
    QCOMPARE(ui.Label9[2]->pos(), QPoint(864, 544));
    const char16_t *names[] = {u"∠Ａ", u"∠Ｂ", u"∠Ｃ", u"∠Ｄ", u"∠Ｐ", u"∠Ｑ", u"∠Ｒ"};
    const int rowY[] = {224, 256, 288, 320, 440, 472, 504};
    for (int r = 0; r < 7; ++r) {
        QCOMPARE(ui.Label3[r]->text(), QString::fromUtf16(names[r]));
        QCOMPARE(ui.Label3[r]->pos(), QPoint(872, rowY[r]));
        QCOMPARE(ui.Label5[r]->y(), rowY[r] - 8);
        QCOMPARE(ui.Label6[r]->pos(), QPoint(1008, rowY[r] - 8));
        QCOMPARE(ui.Label6[r]->text(), QStringLiteral("°"));
    }
    QCOMPARE(ui.Label3[3]->palette().color(QPalette::WindowText), QColor(0, 192, 192));
    QCOMPARE(ui.Label5[8]->text(), QStringLiteral("360"));
    QCOMPARE(ui.Label5[7]->text(), QStringLiteral("900"));
    QCOMPARE(ui.Label5[9]->text(), QStringLiteral("1260"));
    // The values line up on the right, against their degree signs.
    QCOMPARE(ui.Label5[0]->geometry().right(), 968 + 38 - 1);
    QCOMPARE(ui.Label5[9]->geometry().right(), 912 + 96 - 1);
}

void TestWindow::startState()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    const FormState &s = w.st();
    int selected = 0;
    for (QRadioButton *o : ui.Option1) {
        QVERIFY(!o->isEnabled());
        selected += o->isChecked();
    }
    for (QRadioButton *o : ui.Option2) {
        QVERIFY(!o->isEnabled());
        selected += o->isChecked();
    }
    QCOMPARE(selected, 1);
    QVERIFY(ui.Option2[3]->isChecked());
    QCOMPARE(s.LineColor, 0); // Option2(3)'s handler ran
    QCOMPARE(s.PenColor, 12);
    QCOMPARE(w.gamen()->drawing().drawWidth(), 3);
    QCOMPARE(w.gamen()->drawing().fillStyle(), int(CanvasImage::Transparent));
    for (QCheckBox *c : ui.Check1)
        QVERIFY(!c->isChecked());
    QVERIFY(!ui.Check2[0]->isChecked() && !ui.Check2[1]->isChecked());
    QVERIFY(!ui.Check3->isChecked() && !ui.Check4->isChecked());
    for (QPushButton *b : {ui.Command1, ui.Command2, ui.Command3, ui.Command4, ui.Command5,
                           ui.Command6, ui.Command7, ui.Command8})
        QVERIFY(!b->font().bold());
    QVERIFY(!ui.Shape1->isVisible());
    QCOMPARE(s.MemoMode + s.LineMode + s.AuxMode + s.LineCount + s.QuadPick + s.TriPick, 0);
    QCOMPARE(s.OuterShown + s.InnerShown + s.GridShown, 0);
}

void TestWindow::startReadouts()
{
    LessonWindow w;
    w.show();
    const TestUi &ui = w.ui();
    const QStringList values {" 95", " 100", " 76", " 89", " 293", " 304", " 303"};
    for (int r = 0; r < 7; ++r) {
        QCOMPARE(ui.Label5[r]->text(), values[r]);
        QVERIFY(!ui.Label3[r]->isVisible());
    }
    for (int i = 0; i <= 9; ++i) {
        QVERIFY(!ui.Label5[i]->isVisible());
        QVERIFY(!ui.Label6[i]->isVisible());
    }
    for (QLabel *t : ui.Label9)
        QVERIFY(t->isVisible());
    QVERIFY(ui.Check2[0]->isVisible() && ui.Check4->isVisible());
}

void TestWindow::gridLines()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    QCOMPARE(ui.Line2->size(), 26);
    QCOMPARE(ui.Line3->size(), 36);
    for (int i = 0; i <= 25; ++i) {
        const OverlayLine *l = (*ui.Line2)[i];
        QVERIFY(!l->isVisible());
        QCOMPARE(QLineF(l->X1(), l->Y1(), l->X2(), l->Y2()), QLineF(0, 25 * i, 840, 25 * i));
        QCOMPARE(QColor(l->borderColor()), QColor(192, 192, 192));
        QCOMPARE(l->borderWidth(), 1);
    }
    for (int i = 0; i <= 35; ++i) {
        const OverlayLine *l = (*ui.Line3)[i];
        QVERIFY(!l->isVisible());
        QCOMPARE(QLineF(l->X1(), l->Y1(), l->X2(), l->Y2()), QLineF(25 * i, 0, 25 * i, 625));
    }
}

void TestWindow::sidesAndSlots()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    auto ends = [](const OverlayLine *l) { return QLineF(l->X1(), l->Y1(), l->X2(), l->Y2()); };
    QCOMPARE(ends(ui.Line1[0]), QLineF(150, 225, 200, 500));
    QCOMPARE(ends(ui.Line1[3]), QLineF(600, 100, 150, 225)); // D back to A via the closing copy
    QCOMPARE(ends(ui.Line5[2]), QLineF(525, 400, 425, 250));
    for (const OverlayLine *l : ui.Line1) {
        QVERIFY(l->isVisible());
        QCOMPARE(l->borderWidth(), 4);
        QCOMPARE(QColor(l->borderColor()), QColor(Qt::black));
    }
    for (const OverlayLine *l : ui.Line4) {
        QCOMPARE(l->X1(), 1000.0f);
        QCOMPARE(l->X2(), 1000.0f);
        QCOMPARE(QColor(l->borderColor()), QColor(255, 0, 0));
    }
}

void TestWindow::startLetters()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    const QPoint quad[] = {{110, 195}, {160, 510}, {700, 510}, {600, 70}};
    const QPoint tri[] = {{415, 270}, {355, 370}, {475, 370}};
    const char16_t *quadLetters[] = {u"Ａ", u"Ｂ", u"Ｃ", u"D"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(toQt(ui.Label2[i]->pos()), quad[i]);
        QCOMPARE(toQt(ui.Label2[i]->caption()), QString::fromUtf16(quadLetters[i]));
        QVERIFY(ui.Label2[i]->isVisible());
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(toQt(ui.Label8[i]->pos()), tri[i]);
    QCOMPARE(toQt(ui.Label7->pos()), QPoint(8, 8));
    QCOMPARE(toQt(ui.Label7->caption()), QString());
}

void TestWindow::changeRuleForBoxes()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    Controls &code = w.controls(); // values set from code, as the handlers set them
    OverlayLine *slot = ui.Line4[2];
    slot->setX1(5);
    code.Check1[2]->setChecked(true); // checking runs the handler, which leaves the line alone
    QCOMPARE(slot->X1(), 5.0f);
    QVERIFY(ui.Check1[2]->isChecked()); // the box shows it
    code.Check1[2]->setChecked(false); // unchecking from code parks it, as a click would
    QCOMPARE(slot->X1(), 1000.0f);
    slot->setX1(5);
    code.Check1[2]->setChecked(false); // the same value again: no handler
    QCOMPARE(slot->X1(), 5.0f);
}

void TestWindow::changeRuleForOptions()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    Controls &code = w.controls(); // values set from code, as the handlers set them
    FormState &s = w.st();
    code.Option2[0]->setChecked(true);
    QCOMPARE(s.LineColor, 12);
    QVERIFY(!ui.Option2[3]->isChecked());
    s.LineColor = 3;
    code.Option2[0]->setChecked(true); // already selected: nothing runs
    QCOMPARE(s.LineColor, 3);
    // One group across both arrays; the deselected button's handler does not run.
    code.Option1[4]->setChecked(true);
    QVERIFY(!ui.Option2[0]->isChecked());
    QCOMPARE(s.PenColor, 12);
    QCOMPARE(w.gamen()->drawing().drawWidth(), 6);
    QCOMPARE(s.LineColor, 3);
    code.Option1[4]->setChecked(false); // the checked button of the group cannot be cleared
    QVERIFY(ui.Option1[4]->isChecked());
    QVERIFY(code.Option1[4]->isChecked());
    QCOMPARE(w.form->findChildren<QRadioButton *>().size(), 17);
    for (const QRadioButton *o : w.form->findChildren<QRadioButton *>())
        QCOMPARE(o->isChecked(), o == ui.Option1[4]);
}

void TestWindow::rebuildKeepsReadoutVisibility()
{
    LessonWindow w;
    TestUi &ui = w.ui();
    Controls &code = w.controls();
    code.Label5[2]->show();
    code.Check1[1]->setChecked(true);
    QVERIFY(!ui.Label5[2]->isHidden() && ui.Check1[1]->isChecked());
    ui.Line4[1]->setStart(10, 10);
    w.st().QuadX[1] = 250; // a moved corner; the rebuild measures what it finds
    RebuildScene(w.form->lesson());
    QVERIFY(!ui.Label5[2]->isHidden());
    QVERIFY(!ui.Check1[1]->isChecked());
    QCOMPARE(ui.Line4[1]->X1(), 1000.0f);
    QCOMPARE(ui.Line4[1]->Y1(), 10.0f); // only x is parked
    QCOMPARE(ui.Line1[0]->X2(), 250.0f);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
