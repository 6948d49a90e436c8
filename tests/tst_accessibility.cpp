#include "accessibilityprobe.h"
#include "desktop/accessibility/cornerspeech.h"
#include "lessonfixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QRadioButton>

#include <cstring>
#include <set>

namespace {

// Qt caches the interface and owns it, so callers must not delete it or use it after the object is
// gone. The result can be null for an object without an interface.
QAccessibleInterface *ifaceOf(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// Names are taken in index order and empty ones are kept, so comparing with a list checks count,
// order and text at once.
QStringList childNames(QAccessibleInterface *iface)
{
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

// The gap before "by" is the ideographic space U+3000; an ordinary space would not compare equal.
const QString Caption = QStringLiteral("平行と合同の利用　by Orsath");

using Pick = QWidget *(*)(TestUi &);
using Setup = void (*)(LessonWindow &);

} // namespace

Q_DECLARE_METATYPE(Pick)
Q_DECLARE_METATYPE(Setup)

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void everyControlHasItsOwnJapaneseName();
    void namesAndRoles_data();
    void namesAndRoles();
    void modeButtonsReportTheirState_data();
    void modeButtonsReportTheirState();
    void windowReadsInVisualOrder();
    void readoutRowsAreGroups();
    void treeHoldsEveryObjectOnceUnderItsParent();
    void optionButtonsAnswerAsQtsOwn();
    void readoutRowsReadAsOneLine();
    void shiftTabWalksTheCornersBackwards();
    void canvasExposesTheCorners();
    void canvasTellsWhatItHolds_data();
    void canvasTellsWhatItHolds();
    void cornerAnglesFollowADrag();
};

// Searches the widget tree instead of the Controls members, so a button added anywhere in the form
// changes the count of 36 and must be entered here.
void TestAccessibility::everyControlHasItsOwnJapaneseName()
{
    LessonWindow w;
    std::set<QString> seen;
    const auto buttons = w.form->findChildren<QAbstractButton *>();
    QCOMPARE(int(buttons.size()), 8 + 17 + 7 + 4);
    for (QAbstractButton *b : buttons) {
        const QString name = ifaceOf(b)->text(QAccessible::Name);
        // One character from U+3000 upwards is enough, as kana and kanji lie there: "直線1" passes,
        // a plain ASCII or empty name fails.
        const bool japanese
            = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x3000; });
        QVERIFY2(japanese, qPrintable(name + " (" + b->text() + ")"));
        QVERIFY2(seen.insert(name).second, qPrintable("two controls are named " + name));
    }
}

void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("described");

    auto row = [](const char *tag, Pick p, const char16_t *name, QAccessible::Role role,
                  bool described) {
        QTest::newRow(tag) << p << QString::fromUtf16(name) << int(role) << described;
    };
    using R = QAccessible::Role;
    row(
        "Check2(0)", [](TestUi &ui) -> QWidget * { return ui.Check2[0]; },
        u"外側の図形の角の和を表示", R::CheckBox, false);
    row(
        "Check2(1)", [](TestUi &ui) -> QWidget * { return ui.Check2[1]; },
        u"内側の図形の角の和を表示", R::CheckBox, false);
    row(
        "Check4", [](TestUi &ui) -> QWidget * { return ui.Check4; }, u"２つの図形の角の和を表示",
        R::CheckBox, false);
    row(
        "Check3", [](TestUi &ui) -> QWidget * { return ui.Check3; }, u"画面を消さない nonClear",
        R::CheckBox, true);
    row(
        "Check1(0)", [](TestUi &ui) -> QWidget * { return ui.Check1[0]; }, u"直線1", R::CheckBox,
        true);
    row(
        "Check1(6)", [](TestUi &ui) -> QWidget * { return ui.Check1[6]; }, u"直線7", R::CheckBox,
        true);
    row(
        "Option2(0)", [](TestUi &ui) -> QWidget * { return ui.Option2[0]; }, u"直線の色 赤",
        R::RadioButton, false);
    row(
        "Option2(3)", [](TestUi &ui) -> QWidget * { return ui.Option2[3]; }, u"直線の色 黒",
        R::RadioButton, false);
    row(
        "Option1(4)", [](TestUi &ui) -> QWidget * { return ui.Option1[4]; }, u"太字 赤",
        R::RadioButton, false);
    row(
        "Option1(7)", [](TestUi &ui) -> QWidget * { return ui.Option1[7]; }, u"太字 消しゴム",
        R::RadioButton, false);
    row(
        "Option1(0)", [](TestUi &ui) -> QWidget * { return ui.Option1[0]; }, u"細字 赤",
        R::RadioButton, false);
    row(
        "Option1(3)", [](TestUi &ui) -> QWidget * { return ui.Option1[3]; }, u"細字 消しゴム",
        R::RadioButton, false);
    row(
        "Option1(9)", [](TestUi &ui) -> QWidget * { return ui.Option1[9]; }, u"細字 紫",
        R::RadioButton, false);
    row(
        "Command5", [](TestUi &ui) -> QWidget * { return ui.Command5; }, u"直線", R::CheckBox,
        true);
    row(
        "Command1", [](TestUi &ui) -> QWidget * { return ui.Command1; }, u"初期画面", R::Button,
        true);
    row(
        "Label6(9)", [](TestUi &ui) -> QWidget * { return ui.Label6[9]; }, u"度", R::StaticText,
        false);
    row(
        "gamen", [](TestUi &ui) -> QWidget * { return ui.gamen; }, u"作図画面", R::Canvas, true);
    row(
        "Form1", [](TestUi &ui) -> QWidget * { return ui.Form1; }, u"平行と合同の利用　by Orsath",
        R::Window, false);
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(Pick, pick);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(bool, described);
    LessonWindow w;
    QAccessibleInterface *iface = ifaceOf(pick(w.ui()));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
    // Only the presence of a description is compared, not its wording.
    QCOMPARE(!iface->text(QAccessible::Description).isEmpty(), described);
}

void TestAccessibility::modeButtonsReportTheirState_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::newRow("メモ") << Pick([](TestUi &ui) -> QWidget * { return ui.Command3; });
    QTest::newRow("方眼") << Pick([](TestUi &ui) -> QWidget * { return ui.Command4; });
    QTest::newRow("直線") << Pick([](TestUi &ui) -> QWidget * { return ui.Command5; });
    QTest::newRow("補助線B") << Pick([](TestUi &ui) -> QWidget * { return ui.Command7; });
    QTest::newRow("補助線Ａ") << Pick([](TestUi &ui) -> QWidget * { return ui.Command8; });
}

// The mode shows only as a bold font and in the accessible state, so both are followed through
// switching on by a click and off by the reset.
void TestAccessibility::modeButtonsReportTheirState()
{
    QFETCH(Pick, pick);
    LessonWindow w;
    AccessibilityProbe probe;
    // The cast is unchecked, so a row added to the table must pick a QPushButton.
    auto *button = static_cast<QPushButton *>(pick(w.ui()));
    QAccessibleInterface *iface = ifaceOf(button);
    const QString name = iface->text(QAccessible::Name);
    QVERIFY(iface->state().checkable);
    QVERIFY(!iface->state().checked);

    w.click(button);
    QVERIFY(button->font().bold()); // the visible rule stays
    QVERIFY(!button->isChecked()); // and the button itself is no toggle: no sunken look
    QVERIFY(iface->state().checked);
    QVERIFY(iface->state().pressed);
    // Checked and pressed change together but must be announced as a single event.
    QCOMPARE(probe.count(QAccessible::StateChanged, name), 1);

    probe.clear();
    w.click(w.ui().Command1); // the reset switches every mode off
    QVERIFY(!button->font().bold());
    QVERIFY(!iface->state().checked);
    QVERIFY(!iface->state().pressed);
    QCOMPARE(probe.count(QAccessible::StateChanged, name), 1);

    // A command button is no switch.
    QVERIFY(!ifaceOf(w.ui().Command1)->state().checkable);
}

void TestAccessibility::windowReadsInVisualOrder()
{
    LessonWindow w;
    QAccessibleInterface *frame = ifaceOf(w.form.get());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), Caption);

    QStringList expected = {u"多角形の性質の利用"_qs, u"直線"_qs};
    for (const char16_t *c : {u"赤", u"黄", u"青", u"緑", u"黒"})
        expected << u"直線の色 "_qs + QString::fromUtf16(c);
    for (int i = 1; i <= 7; ++i)
        expected << u"直線"_qs + QString::number(i);
    expected << u"メモ"_qs;
    // Each pen group gives its heading first and then six choices that repeat it, as in "太字 赤",
    // since the same colour words occur in three groups.
    for (const char16_t *row : {u"太字", u"細字"}) {
        expected << QString::fromUtf16(row);
        for (const char16_t *c : {u"赤", u"黄", u"青", u"緑", u"紫", u"消しゴム"})
            expected << QString::fromUtf16(row) + u' ' + QString::fromUtf16(c);
    }
    // Width matters in these literals: 補助線Ａ ends in a full-width letter, 補助線B in an ASCII one.
    expected << u"初期画面"_qs << u"作図画面"_qs << u"補助線Ａ"_qs << u"方眼"_qs << u"補助線B"_qs
             << u"外側の図形の角の和"_qs << u"∠Ａ"_qs << u"∠Ｂ"_qs << u"∠Ｃ"_qs << u"∠Ｄ"_qs
             << u"内側の図形の角の和"_qs << u"∠Ｐ"_qs << u"∠Ｑ"_qs << u"∠Ｒ"_qs
             << u"２つの図形の角の和"_qs << u"画面を消さない nonClear"_qs << u"印刷"_qs
             << u"終了"_qs;
    // Number and unit labels are absent here because they sit one level down, inside the row
    // groups.
    QCOMPARE(childNames(frame), expected);

    // Every child knows its place among its siblings, and finds its way back up.
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface *child = frame->child(i);
        QCOMPARE(frame->indexOfChild(child), i);
    }
}

void TestAccessibility::readoutRowsAreGroups()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    QAccessibleInterface *frame = ifaceOf(w.form.get());
    QAccessibleInterface *outer = nullptr, *rowA = nullptr, *both = nullptr;
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface *c = frame->child(i);
        if (c->text(QAccessible::Name) == u"外側の図形の角の和"_qs)
            outer = c;
        if (c->text(QAccessible::Name) == u"∠Ａ"_qs)
            rowA = c;
        if (c->text(QAccessible::Name) == u"２つの図形の角の和"_qs)
            both = c;
    }
    QVERIFY(outer && rowA && both);
    QCOMPARE(rowA->role(), QAccessible::Grouping);
    QCOMPARE(rowA->parent(), frame);
    QCOMPARE(childNames(rowA), QStringList({u"∠Ａ"_qs, ui.Label5[0]->text(), u"度"_qs}));
    QCOMPARE(childNames(outer),
             QStringList(
                 {u"外側の図形の角の和"_qs, u"外側の図形の角の和を表示"_qs, u"360"_qs, u"度"_qs}));
    QCOMPARE(childNames(both),
             QStringList(
                 {u"２つの図形の角の和"_qs, u"２つの図形の角の和を表示"_qs, u"1260"_qs, u"度"_qs}));
    // A hidden row is there but invisible, as its labels are.
    QVERIFY(rowA->state().invisible);
    w.click(ui.Check2[0]);
    QVERIFY(!rowA->state().invisible);
    QVERIFY(rowA->rect().contains(ui.Label5[0]->mapToGlobal(QPoint(2, 2))));
}

// Walks the tree from the window down. A screen reader follows focus only into an object that
// its parent lists at the index the object reports; every object is met exactly once.
void TestAccessibility::treeHoldsEveryObjectOnceUnderItsParent()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    // Show every readout, so hidden rows are no excuse, and check again with them hidden.
    for (bool shown : {false, true}) {
        if (shown) {
            w.click(ui.Check2[0]);
            w.click(ui.Check2[1]);
            w.click(ui.Check4);
        }
        QAccessibleInterface *frame = ifaceOf(w.form.get());
        std::set<QAccessibleInterface *> met;
        std::set<QObject *> objects;
        std::vector<QAccessibleInterface *> todo = {frame};
        while (!todo.empty()) {
            QAccessibleInterface *node = todo.back();
            todo.pop_back();
            const QString where = node->text(QAccessible::Name);
            QVERIFY2(met.insert(node).second, qPrintable(where + " is met twice"));
            if (node->object())
                QVERIFY2(objects.insert(node->object()).second,
                         qPrintable(where + ": its widget is in the tree twice"));
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *child = node->child(i);
                QVERIFY2(child, qPrintable(where + QStringLiteral(": no child %1").arg(i)));
                const QString what = where + " / " + child->text(QAccessible::Name);
                QVERIFY2(child->parent() == node, qPrintable(what + ": reports another parent"));
                QVERIFY2(node->indexOfChild(child) == i,
                         qPrintable(what
                                    + QStringLiteral(": listed at %1, reports %2")
                                          .arg(i)
                                          .arg(node->indexOfChild(child))));
                todo.push_back(child);
            }
        }
        // Every control of the window is reachable: nothing is left out of the walk.
        for (QWidget *child : w.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(objects.count(child),
                     qPrintable(child->objectName() + " " + ifaceOf(child)->text(QAccessible::Name)
                                + " is not in the tree"));
        // Walking up from any control ends at the window, through parents that list it.
        for (QWidget *child : w.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface *node = ifaceOf(child);
            int depth = 0;
            while (node != frame && depth++ < 4) {
                QAccessibleInterface *up = node->parent();
                QVERIFY(up);
                QVERIFY2(up->child(up->indexOfChild(node)) == node,
                         qPrintable(node->text(QAccessible::Name) + " is not its parent's child"));
                node = up;
            }
            QCOMPARE(node, frame);
        }
    }
}

// A review by lines (the screen reader's flat review) puts controls whose extents overlap
// and whose middles lie within a few pixels on one line, left to right. Every readout row
// reads name, value, degree sign on its line; a sum row box, sum, degree sign, its title above.
// The option buttons have an interface of their own only to report their place in the screen's
// pixels: in all else they answer as Qt's own interface answers for a twin, an option button
// of the same caption, names and state outside the lesson window, and act alike on it.
void TestAccessibility::optionButtonsAnswerAsQtsOwn()
{
    LessonWindow w;
    w.show();
    QWidget holder;
    holder.show();
    auto stateBits = [](const QAccessible::State &s) {
        quint64 bits = 0;
        std::memcpy(&bits, &s, std::min(sizeof bits, sizeof s));
        return QString::number(bits, 16);
    };
    // At the start (pen colours off), with the pen on (the memo's colours on), and with one of
    // them chosen from the keyboard's focus.
    for (int setup = 0; setup < 3; ++setup) {
        if (setup == 1)
            w.click(w.ui().Command3);
        std::vector<QRadioButton *> buttons;
        for (QRadioButton *b : w.ui().Option1)
            buttons.push_back(b);
        for (QRadioButton *b : w.ui().Option2)
            buttons.push_back(b);
        if (setup == 2) {
            buttons[5]->setFocus();
            w.click(buttons[5]);
        }
        for (QRadioButton *b : buttons) {
            QRadioButton twin(b->text(), &holder);
            twin.setAccessibleName(b->accessibleName());
            twin.setAccessibleDescription(b->accessibleDescription());
            twin.setFocusPolicy(b->focusPolicy());
            twin.setEnabled(b->isEnabled());
            twin.setChecked(b->isChecked());
            twin.show();
            QAccessibleInterface *own = ifaceOf(b), *qts = ifaceOf(&twin);
            const QString what = QStringLiteral("%1 (%2)").arg(b->accessibleName()).arg(setup);
            QVERIFY2(own != qts && own->object() == b, qPrintable(what));
            QCOMPARE(own->role(), qts->role());
            for (QAccessible::Text t :
                 {QAccessible::Name, QAccessible::Description, QAccessible::Help,
                  QAccessible::Value, QAccessible::Accelerator})
                QVERIFY2(own->text(t) == qts->text(t),
                         qPrintable(what + ": " + own->text(t) + " / " + qts->text(t)));
            QAccessible::State ownState = own->state(), qtsState = qts->state();
            ownState.focused = qtsState.focused = false; // the twin is in another window
            ownState.active = qtsState.active = false;
            QVERIFY2(stateBits(ownState) == stateBits(qtsState),
                     qPrintable(what + ": " + stateBits(ownState) + " / " + stateBits(qtsState)));
            auto *ownActions = own->actionInterface(), *qtsActions = qts->actionInterface();
            QVERIFY2(ownActions && qtsActions, qPrintable(what));
            QCOMPARE(ownActions->actionNames(), qtsActions->actionNames());
            for (const QString &action : qtsActions->actionNames()) {
                QCOMPARE(ownActions->keyBindingsForAction(action),
                         qtsActions->keyBindingsForAction(action));
                QCOMPARE(ownActions->localizedActionDescription(action),
                         qtsActions->localizedActionDescription(action));
            }
        }
    }
    // An action on an unchosen, enabled button chooses it, as it does the twin.
    QRadioButton *pen = w.ui().Option1[1];
    QVERIFY(pen->isEnabled() && !pen->isChecked());
    QRadioButton twin(pen->text(), &holder);
    for (const QString &action : ifaceOf(&twin)->actionInterface()->actionNames()) {
        ifaceOf(pen)->actionInterface()->doAction(action);
        ifaceOf(&twin)->actionInterface()->doAction(action);
        QTRY_COMPARE(pen->isChecked(), twin.isChecked());
    }
    QVERIFY(pen->isChecked());
}

void TestAccessibility::readoutRowsReadAsOneLine()
{
    LessonWindow w;
    w.show();
    const TestUi &ui = w.ui();
    w.click(ui.Check2[0]);
    w.click(ui.Check2[1]);
    w.click(ui.Check4);
    auto sameLine = [](const QRect &a, const QRect &b) {
        const bool overlap = std::max(a.top(), b.top()) < std::min(a.bottom(), b.bottom());
        return overlap && std::abs(a.center().y() - b.center().y()) <= 5;
    };
    QAccessibleInterface *frame = ifaceOf(w.form.get());
    int rows = 0;
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface *group = frame->child(i);
        if (group->role() != QAccessible::Grouping)
            continue;
        ++rows;
        const int first = group->childCount() == 4 ? 1 : 0; // a sum row's title lies above
        QRect previous;
        for (int m = first; m < group->childCount(); ++m) {
            const QRect r = group->child(m)->rect();
            const QString what
                = group->text(QAccessible::Name) + " / " + group->child(m)->text(QAccessible::Name);
            QVERIFY2(!r.isEmpty(), qPrintable(what));
            if (m > first) {
                QVERIFY2(sameLine(previous, r), qPrintable(what + " is on another line"));
                QVERIFY2(previous.left() < r.left(), qPrintable(what + " is read too early"));
            }
            previous = r;
        }
        if (first == 1) {
            const QRect title = group->child(0)->rect();
            QVERIFY(title.bottom() < group->child(1)->rect().top());
        }
        // The row's labels still cover what they show.
        for (int m = 0; m < group->childCount(); ++m) {
            auto *widget = static_cast<QWidget *>(group->child(m)->object());
            QVERIFY(group->child(m)->rect().contains(
                QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())));
        }
    }
    QCOMPARE(rows, 10);
    // Controls that take clicks report their own place, unchanged.
    QCOMPARE(ifaceOf(ui.Check2[0])->rect(),
             QRect(ui.Check2[0]->mapToGlobal(QPoint(0, 0)), ui.Check2[0]->size()));
}

void TestAccessibility::shiftTabWalksTheCornersBackwards()
{
    LessonWindow w;
    w.show();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    const TestUi &ui = w.ui();
    QAccessibleInterface *canvas = ifaceOf(w.gamen());
    ui.Command8->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ui.Command8->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(w.gamen()->hasFocus());
    QTRY_COMPARE(w.st().KeyPick, 7);
    for (int corner = 7; corner >= 1; --corner) {
        QCOMPARE(w.st().KeyPick, corner);
        QCOMPARE(canvas->focusChild(), canvas->child(corner - 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    // Before the first corner: on to the control before the canvas.
    QVERIFY(ui.Command1->hasFocus());
    QCOMPARE(w.st().KeyPick, 0);
    // Forwards the canvas itself comes first, then A.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.gamen()->hasFocus());
    QCOMPARE(w.st().KeyPick, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.st().KeyPick, 1);
    // Home and End choose the first and the last corner from anywhere.
    QTest::keyClick(w.gamen(), Qt::Key_End);
    QCOMPARE(w.st().KeyPick, 7);
    QTest::keyClick(w.gamen(), Qt::Key_Home);
    QCOMPARE(w.st().KeyPick, 1);
}

void TestAccessibility::canvasExposesTheCorners()
{
    LessonWindow w;
    QAccessibleInterface *canvas = ifaceOf(w.gamen());
    QVERIFY(canvas->state().focusable);
    QVERIFY(w.gamen()->focusPolicy() & Qt::TabFocus);
    QCOMPARE(childNames(canvas),
             QStringList({u"頂点Ａ"_qs, u"頂点Ｂ"_qs, u"頂点Ｃ"_qs, u"頂点Ｄ"_qs, u"頂点Ｐ"_qs,
                          u"頂点Ｑ"_qs, u"頂点Ｒ"_qs}));
    const QPoint corners[]
        = {{150, 225}, {200, 500}, {700, 500}, {600, 100}, {425, 250}, {325, 400}, {525, 400}};
    for (int i = 0; i < 7; ++i) {
        QAccessibleInterface *c = canvas->child(i);
        QCOMPARE(c->parent(), canvas);
        QCOMPARE(canvas->indexOfChild(c), i);
        QCOMPARE(c->rect().center(), w.gamen()->mapToGlobal(corners[i]));
        QCOMPARE(canvas->childAt(c->rect().center().x(), c->rect().center().y()), c);
        QCOMPARE(c->text(QAccessible::Description),
                 QStringLiteral("x %1、y %2").arg(corners[i].x()).arg(corners[i].y()));
        // No angle is told while the readouts are hidden, as none is shown.
        QCOMPARE(c->text(QAccessible::Value), QString());
        QVERIFY(!c->valueInterface());
        QVERIFY(!c->state().selected);
    }
}

void TestAccessibility::canvasTellsWhatItHolds_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("summary");
    auto row = [](const char *tag, Setup setup, const char16_t *summary) {
        QTest::newRow(tag) << setup << QString::fromUtf16(summary);
    };
    row(
        "start", [](LessonWindow &) {}, u"道具 なし、直線 0本、方眼 非表示、メモ なし。");
    row(
        "line tool", [](LessonWindow &w) { w.click(w.ui().Command5); },
        u"道具 直線、直線 0本、方眼 非表示、メモ なし。");
    row(
        "two lines",
        [](LessonWindow &w) {
            w.click(w.ui().Command5);
            w.drag({100, 100}, {300, 120}, 3);
            w.drag({100, 600}, {700, 580}, 3);
        },
        u"道具 直線、直線 2本、方眼 非表示、メモ なし。");
    row(
        "a line, its box cleared",
        [](LessonWindow &w) {
            w.click(w.ui().Command5);
            w.drag({100, 100}, {300, 120}, 3);
            w.click(w.ui().Check1[0]);
        },
        u"道具 直線、直線 0本、方眼 非表示、メモ なし。");
    row(
        "memo ink",
        [](LessonWindow &w) {
            w.click(w.ui().Command3);
            w.drag({60, 60}, {120, 90}, 4);
        },
        u"道具 メモ、直線 0本、方眼 非表示、メモ あり。");
    row(
        "memo wiped",
        [](LessonWindow &w) {
            w.click(w.ui().Command3);
            w.drag({60, 60}, {120, 90}, 4);
            w.press({400, 300}, Qt::RightButton);
            w.release({400, 300}, Qt::RightButton);
        },
        u"道具 メモ、直線 0本、方眼 非表示、メモ なし。");
    row(
        "eraser only",
        [](LessonWindow &w) {
            w.click(w.ui().Command3);
            w.click(w.ui().Option1[7]);
            w.drag({60, 60}, {120, 90}, 4);
        },
        u"道具 メモ、直線 0本、方眼 非表示、メモ なし。");
    row(
        "ink, then a drag step clears it",
        [](LessonWindow &w) {
            w.click(w.ui().Command3);
            w.drag({60, 60}, {120, 90}, 4);
            w.click(w.ui().Command3);
            w.drag({150, 225}, {160, 230}, 2);
        },
        u"道具 なし、直線 0本、方眼 非表示、メモ なし。");
    row(
        "grid", [](LessonWindow &w) { w.click(w.ui().Command4); },
        u"道具 なし、直線 0本、方眼 表示、メモ なし。");
    row(
        "auxiliary A", [](LessonWindow &w) { w.click(w.ui().Command8); },
        u"道具 なし、補助線Ａ 表示、直線 3本、方眼 非表示、メモ なし。");
    row(
        "auxiliary B", [](LessonWindow &w) { w.click(w.ui().Command7); },
        u"道具 なし、補助線B 表示、直線 7本、方眼 非表示、メモ なし。");
}

// The canvas's description starts with what it holds, and says so again when it changes,
// though switching a tool on changes no pixel of the canvas.
void TestAccessibility::canvasTellsWhatItHolds()
{
    QFETCH(Setup, setup);
    QFETCH(QString, summary);
    LessonWindow w;
    QAccessibleInterface *canvas = ifaceOf(w.gamen());
    const QString start = canvas->text(QAccessible::Description);
    AccessibilityProbe probe;
    setup(w);
    QCoreApplication::processEvents();
    const QString told = canvas->text(QAccessible::Description);
    QVERIFY2(told.startsWith(summary), qPrintable(told));
    // Then how to use it from the keyboard, as before.
    QCOMPARE(told.mid(summary.size()), start.mid(start.indexOf(u'。') + 1));
    if (told != start)
        QVERIFY(probe.count(QAccessible::DescriptionChanged, u"作図画面"_qs) > 0);
}

// Waits until what the canvas had to tell has been told, and the pace lets the next change
// be told at once.
void waitUntilToldAll()
{
    AccessibilityProbe probe;
    for (size_t heard = size_t(-1); heard != probe.heard().size();) {
        heard = probe.heard().size();
        QTest::qWait(CornerSpeech::GapMs + 50);
    }
}

// The last name heard for a corner: what the screen reader spoke last of it.
QString lastSpoken(const QString &corner)
{
    const auto &heard = AccessibilityProbe::heard();
    for (auto e = heard.rbegin(); e != heard.rend(); ++e) {
        if (e->type == QAccessible::NameChanged && e->name.startsWith(corner))
            return e->name;
    }
    return QString();
}

void TestAccessibility::cornerAnglesFollowADrag()
{
    LessonWindow w;
    const TestUi &ui = w.ui();
    w.click(ui.Check2[0]);
    w.click(ui.Check2[1]);
    QAccessibleInterface *canvas = ifaceOf(w.gamen());
    const QStringList names = childNames(canvas);
    for (int i = 0; i < 7; ++i) {
        // The angle is in the name, with its unit, as the readout row shows it.
        QCOMPARE(canvas->child(i)->text(QAccessible::Name),
                 names[i].left(3) + u' ' + ui.Label5[i]->text().trimmed() + u"度"_qs);
        // The same angle as value, whose change a screen reader follows.
        QVERIFY(canvas->child(i)->valueInterface());
        QCOMPARE(canvas->child(i)->valueInterface()->currentValue().toInt(),
                 ui.Label5[i]->text().toInt());
    }
    const QString beforeB = canvas->child(1)->text(QAccessible::Name);

    waitUntilToldAll(); // the readouts just shown
    AccessibilityProbe probe;
    // Pointer steps come one per turn of the event loop; each moves the corner's place at
    // once, while its angle is spoken at the pace of speech and once more at the release.
    QElapsedTimer clock;
    clock.start();
    w.press({200, 500});
    const int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        w.move(QPointF(200, 500) + QPointF(1, -0.75) * i);
        QCoreApplication::processEvents();
    }
    // Every message about B carries its new place; the angle goes with it when it changed.
    const int whileHeld = probe.count(QAccessible::DescriptionChanged, u"頂点Ｂ"_qs);
    w.release({240, 470});
    const qint64 took = clock.elapsed();
    QCOMPARE(probe.count(QAccessible::LocationChanged, u"頂点Ｂ"_qs), steps);
    QVERIFY2(whileHeld >= 1 && whileHeld <= 1 + took / CornerSpeech::GapMs,
             qPrintable(QStringLiteral("%1 messages in %2 ms").arg(whileHeld).arg(took)));
    QAccessibleInterface *b = canvas->child(1);
    QVERIFY(b->text(QAccessible::Name) != beforeB);
    QCOMPARE(b->text(QAccessible::Name), u"頂点Ｂ "_qs + ui.Label5[1]->text().trimmed() + u"度"_qs);
    // The release tells the final angle at once, with the place as description.
    QCOMPARE(lastSpoken(u"頂点Ｂ"_qs), b->text(QAccessible::Name));
    QCOMPARE(probe.count(QAccessible::DescriptionChanged, u"頂点Ｂ"_qs), whileHeld + 1);
    QVERIFY(probe.count(QAccessible::NameChanged, u"頂点Ｂ"_qs) <= whileHeld + 1);
    QCOMPARE(b->text(QAccessible::Description), QStringLiteral("x 240、y 470"));
    QCOMPARE(b->rect().center(), w.gamen()->mapToGlobal(QPoint(240, 470)));
    QCOMPARE(lastSpoken(u"頂点Ａ"_qs), canvas->child(0)->text(QAccessible::Name));
    // The triangle did not move: its corners stay quiet.
    for (const QString &still : {u"頂点Ｐ"_qs, u"頂点Ｑ"_qs, u"頂点Ｒ"_qs}) {
        QCOMPARE(probe.count(QAccessible::NameChanged, still), 0);
        QCOMPARE(probe.count(QAccessible::LocationChanged, still), 0);
    }

    // A key held down repeats faster than speech: its steps are gathered, and the last angle
    // follows within the gap.
    probe.clear();
    w.show();
    w.gamen()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.gamen(), Qt::Key_B);
    clock.restart();
    for (int i = 0; i < 10; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(w.gamen(), &repeat);
    }
    const qint64 keyed = clock.elapsed();
    QTRY_COMPARE(lastSpoken(u"頂点Ｂ"_qs), b->text(QAccessible::Name));
    QVERIFY(probe.count(QAccessible::NameChanged, u"頂点Ｂ"_qs) <= 2 + keyed / CornerSpeech::GapMs);

    QVERIFY(probe.count(QAccessible::ValueChanged, u"頂点Ｂ"_qs) >= 1);

    // Hiding the outer readouts hides their angles from the screen reader too: no name, and
    // no value (a value of 0 was read for a hidden row). The corner is told by a new object,
    // since a screen reader keeps what it learnt of the old one's interfaces.
    probe.clear();
    w.click(ui.Check2[0]);
    QCoreApplication::processEvents();
    b = canvas->child(1);
    QCOMPARE(b->text(QAccessible::Name), u"頂点Ｂ"_qs);
    QVERIFY(!b->valueInterface());
    QCOMPARE(canvas->indexOfChild(b), 1);
    QCOMPARE(probe.count(QAccessible::ObjectCreated, u"頂点Ｂ"_qs), 1);
    QCOMPARE(probe.count(QAccessible::ObjectDestroyed, u"頂点Ｂ"_qs), 1);
    QTRY_COMPARE(lastSpoken(u"頂点Ｂ"_qs), u"頂点Ｂ"_qs);
    QCOMPARE(probe.count(QAccessible::NameChanged, u"頂点Ｂ"_qs), 1);
    QVERIFY(canvas->child(4)->text(QAccessible::Name).startsWith(u"頂点Ｐ "_qs));
    QVERIFY(canvas->child(4)->valueInterface());
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
