#include "lessonfixture.h"

#include "core/measure/anglemeasure.h"
#include "core/measure/readouts.h"

class TestReadoutPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void outerGroup();
    void innerGroup();
    void jointSumAlone();
    void valuesAreCurrentWhenShown();
    void handlersDecideFromStateNotMark();
    void clearingFromCodeRunsTheHandlers();
};

namespace {

bool shown(const QLabel *l)
{
    return l->isVisible();
}

} // namespace

void TestReadoutPanel::outerGroup()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Check2[0]);
    QVERIFY(ui.Check2[0]->isChecked());
    const QStringList values {" 95", " 100", " 76", " 89"};
    for (int i = 0; i <= 3; ++i) {
        QVERIFY(shown(ui.Label3[i]) && shown(ui.Label5[i]) && shown(ui.Label6[i]));
        QCOMPARE(ui.Label5[i]->text(), values[i]);
    }
    QVERIFY(shown(ui.Label5[8]) && shown(ui.Label6[8]));
    QCOMPARE(ui.Label5[8]->text(), QStringLiteral("360"));
    QVERIFY(!shown(ui.Label5[4]) && !shown(ui.Label5[7]) && !shown(ui.Label5[9]));
    QCOMPARE(w.st().OuterShown, 1);

    w.click(ui.Check2[0]);
    for (int i = 0; i <= 3; ++i)
        QVERIFY(!shown(ui.Label3[i]) && !shown(ui.Label5[i]) && !shown(ui.Label6[i]));
    QVERIFY(!shown(ui.Label5[8]) && !shown(ui.Label6[8]));
    QCOMPARE(w.st().OuterShown, 0);
    for (QLabel *t : ui.Label9)
        QVERIFY(shown(t));
}

void TestReadoutPanel::innerGroup()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Check2[1]);
    const QStringList values {" 293", " 304", " 303"};
    for (int i = 4; i <= 6; ++i) {
        QVERIFY(shown(ui.Label3[i]) && shown(ui.Label5[i]) && shown(ui.Label6[i]));
        QCOMPARE(ui.Label5[i]->text(), values[i - 4]);
    }
    QVERIFY(shown(ui.Label5[7]));
    QCOMPARE(ui.Label5[7]->text(), QStringLiteral("900"));
    QVERIFY(!shown(ui.Label5[0]) && !shown(ui.Label5[8]));
    QCOMPARE(w.st().InnerShown, 1);
}

void TestReadoutPanel::jointSumAlone()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.click(ui.Check4);
    QVERIFY(shown(ui.Label5[9]) && shown(ui.Label6[9]));
    QCOMPARE(ui.Label5[9]->text(), QStringLiteral("1260"));
    QVERIFY(!shown(ui.Label5[0]) && !shown(ui.Label5[4]));
    w.click(ui.Check4);
    QVERIFY(!shown(ui.Label5[9]) && !shown(ui.Label6[9]));
}

void TestReadoutPanel::valuesAreCurrentWhenShown()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    // A moved corner that nothing has measured yet: showing either group measures both.
    FormState &s = w.st();
    s.QuadX[0] = s.QuadX[4] = 100;
    s.QuadY[0] = s.QuadY[4] = 100;
    s.TriX[1] = 300;
    const QImage before = w.image().copy();
    FormState expected = s;
    ReadoutStrings measured;
    MeasureQuadAngles(expected, measured);
    MeasureTriAngles(expected, measured);
    w.click(ui.Check2[1]);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(ui.Label5[i]->text(), QString::fromStdString(measured.rows[i]));
    QVERIFY(ui.Label5[0]->text() != QStringLiteral(" 95"));
    QVERIFY(ui.Label5[5]->text() != QStringLiteral(" 304"));
    QCOMPARE(w.image(), before); // the fans are not redrawn
}

void TestReadoutPanel::handlersDecideFromStateNotMark()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    w.st().OuterShown = 1; // out of step with the clear box
    w.click(ui.Check2[0]); // the box gets its mark, the group its other state: hidden
    QVERIFY(ui.Check2[0]->isChecked());
    QCOMPARE(w.st().OuterShown, 0);
    QVERIFY(!shown(ui.Label5[0]));
}

void TestReadoutPanel::clearingFromCodeRunsTheHandlers()
{
    LessonWindow w;
    w.show();
    TestUi &ui = w.ui();
    Controls &code = w.controls();
    w.click(ui.Check2[0]);
    w.click(ui.Check4);
    code.Check2[0]->setChecked(false); // as a click would: the group hides
    QVERIFY(!ui.Check2[0]->isChecked());
    QVERIFY(!shown(ui.Label5[0]) && !shown(ui.Label5[8]));
    QCOMPARE(w.st().OuterShown, 0);
    // The joint sum's handler flips visibility: hidden first, clearing the box shows it again.
    code.Label5[9]->hide();
    code.Label6[9]->hide();
    QVERIFY(!shown(ui.Label5[9]) && !shown(ui.Label6[9]));
    code.Check4->setChecked(false);
    QVERIFY(!ui.Check4->isChecked());
    QVERIFY(shown(ui.Label5[9]) && shown(ui.Label6[9]));
    code.Check4->setChecked(false); // no change, no handler
    QVERIFY(shown(ui.Label5[9]));
}

QTEST_MAIN(TestReadoutPanel)
#include "tst_readoutpanel.moc"
