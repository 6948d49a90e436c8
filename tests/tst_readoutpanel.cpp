#include "lessonfixture.h"

class TestReadoutPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void outerGroup();
    void clearingFromCodeRunsTheHandlers();
};

namespace {

// isVisible() is true only when the label and all its parents are shown, so a test has to show the
// window before it calls this; otherwise every label counts as hidden.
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
