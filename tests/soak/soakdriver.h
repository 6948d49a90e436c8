#pragma once

// Random input for the real window through its real widgets, with the state checks that must
// hold after every event. A seed replays a run exactly.

#include "../lessonfixture.h"

#include "core/measure/readouttext.h"

#include <QAbstractButton>

#include <random>
#include <vector>

class SoakDriver
{
public:
    SoakDriver(LessonWindow &w, std::uint64_t seed) : m_w(w), m_rng(seed)
    {
        TestUi &ui = w.ui();
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {
                 ui.Command1, ui.Command2, ui.Command3, ui.Command4, ui.Command5, ui.Command6,
                 ui.Command7, ui.Command8, ui.Check3, ui.Check4})
            m_controls.push_back(b);
        for (auto *b : ui.Option1)
            m_controls.push_back(b);
        for (auto *b : ui.Option2)
            m_controls.push_back(b);
        for (auto *b : ui.Check1)
            m_controls.push_back(b);
        for (auto *b : ui.Check2)
            m_controls.push_back(b);
    }

    // One random event. Returns false, with the reason in failure(), when a check fails.
    bool step()
    {
        ++m_events;
        // Out of 100 draws, 12 click a control, 26 press, 36 move, 18 release and 8 send a key.
        const int kind = pick(100);
        if (kind < 12)
            clickControl();
        else if (kind < 38)
            press();
        else if (kind < 74)
            move();
        else if (kind < 92)
            release();
        else
            key();
        return check();
    }

    // A drag of one corner by a pixel back and forth, for the memory measurement.
    void dragStepInPlace(double sign)
    {
        // Needs a left press near (600, 100) beforehand, made by the caller. The event claims the
        // left button is held without changing m_held, and check() is not run.
        mouse(QEvent::MouseMove, QPointF(600 + sign, 100 + sign), Qt::NoButton, Qt::LeftButton);
    }

    long events() const { return m_events; }
    // How often the drawing is compared with the full drawing of the same operations.
    void setOracleEvery(int events) { m_oracleEvery = events; }
    const QString &failure() const { return m_failure; }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    double uniform(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(m_rng);
    }

    QPointF position()
    {
        const FormState &s = m_w.st();
        const int where = pick(100);
        if (where < 45) { // near a corner, often exactly on one
            const bool quad = pick(2) == 0;
            const int i = quad ? pick(4) : pick(3);
            const QPointF corner
                = quad ? QPointF(s.QuadX[i], s.QuadY[i]) : QPointF(s.TriX[i], s.TriY[i]);
            // One draw in four hits the corner exactly; the others fall within 35 pixels of it on
            // each axis.
            return pick(4) == 0 ? corner : corner + QPointF(uniform(-35, 35), uniform(-35, 35));
        }
        // The next 35 draws in 100 cover the canvas and a narrow margin, 12 reach further outside,
        // and the last 8 go up to a million pixels away, where coordinate handling is strained
        // most.
        if (where < 80)
            return QPointF(uniform(-10, 860), uniform(-10, 640));
        if (where < 92)
            return QPointF(uniform(-60, 910), uniform(-60, 690));
        return QPointF(uniform(-1e6, 1e6), uniform(-1e6, 1e6));
    }

    Qt::MouseButton button()
    {
        const int b = pick(100);
        // Left comes up 65 times in 100, right 20 and middle 15.
        return b < 65 ? Qt::LeftButton : b < 85 ? Qt::RightButton : Qt::MiddleButton;
    }

    void mouse(QEvent::Type type, QPointF p, Qt::MouseButton b, Qt::MouseButtons held)
    {
        QMouseEvent e(type, p, m_w.gamen()->mapToGlobal(p), b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(m_w.gamen(), &e);
    }

    void press()
    {
        const Qt::MouseButton b = button();
        // Added before the event is sent, since a press reports its own button as held; release()
        // likewise removes it first.
        m_held |= b;
        mouse(QEvent::MouseButtonPress, position(), b, m_held);
    }

    void move()
    {
        const int steps = 1 + pick(4);
        for (int i = 0; i < steps; ++i)
            mouse(QEvent::MouseMove, position(), Qt::NoButton, m_held);
    }

    void release()
    {
        // While something is held, four releases in five let go of a held button. The rest take a
        // random one, so the window also meets releases without a matching press.
        const Qt::MouseButton b = m_held && pick(5) ? heldButton() : button();
        m_held &= ~Qt::MouseButtons(b);
        mouse(QEvent::MouseButtonRelease, position(), b, m_held);
    }

    Qt::MouseButton heldButton()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (m_held & b)
                return b;
        // Reached only with nothing held, which release() rules out before it calls.
        return Qt::LeftButton;
    }

    // A key on the canvas, as a keyboard or a switch user gives it.
    void key()
    {
        // The arrows must stay last, at indexes 11 to 14, because the draw below counts from 11.
        // With half of the draws going straight to them, and 4 in 15 of the rest, arrows make up
        // about 63 in 100 keys.
        static const Qt::Key keys[]
            = {Qt::Key_A,      Qt::Key_B,    Qt::Key_C,     Qt::Key_D,       Qt::Key_P,
               Qt::Key_Q,      Qt::Key_R,    Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Escape,
               Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,      Qt::Key_Down};
        const int n = int(sizeof keys / sizeof keys[0]);
        // Arrows most often: they are what moves corners.
        const Qt::Key k = pick(2) ? keys[11 + pick(4)] : keys[pick(n)];
        QTest::keyClick(m_w.gamen(), k, pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void clickControl()
    {
        QAbstractButton *b = m_controls[pick(int(m_controls.size()))];
        // The fakes answer during the click, so their fields are drawn before it. The names cover
        // a cancelled question, a blank, Japanese text, markup and a text of 10000 characters.
        if (b == m_w.ui().Command6) {
            static const QString names[] = {QString(), QStringLiteral(" "), QStringLiteral("太郎"),
                                            QStringLiteral("<b>x</b>"), QString(10000, u'名')};
            m_w.dialogs.answer = names[pick(5)];
            m_w.dialogs.acceptPdf = pick(2);
            m_w.dialogs.pdfPath = pick(2) ? QStringLiteral("page.pdf") : QString();
            m_w.printer.present = pick(4) != 0;
            m_w.printer.failJob = pick(4) == 0;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Returns false so that check() can store the reason and leave in one statement.
    bool fail(const QString &why)
    {
        m_failure = why;
        return false;
    }

    bool check()
    {
        const FormState &s = m_w.st();
        TestUi &ui = m_w.ui();
        if (s.QuadX[4] != s.QuadX[0] || s.QuadY[4] != s.QuadY[0] || s.TriX[3] != s.TriX[0]
            || s.TriY[3] != s.TriY[0])
            return fail("a closing copy differs from vertex 0");
        if (s.MemoMode < 0 || s.LineMode < 0 || s.MemoMode + s.LineMode > 1)
            return fail("pen and line tool both on");
        if (s.LineMode == 1 && (s.LineCount < 1 || s.LineCount > 7))
            return fail(QString("LineCount %1 with the line tool on").arg(s.LineCount));
        if (s.AuxMode < 0 || s.AuxMode > 2)
            return fail("AuxMode out of range");
        int selected = 0;
        for (auto *o : ui.Option1)
            selected += o->isChecked();
        for (auto *o : ui.Option2)
            selected += o->isChecked();
        if (selected != 1)
            return fail(QString("%1 option buttons selected").arg(selected));
        int outer = 0, inner = 0;
        for (int i = 0; i < 4; ++i)
            outer += int(ReadoutValue(ui.Label5[i]->text().toStdString()));
        for (int i = 4; i < 7; ++i)
            inner += int(ReadoutValue(ui.Label5[i]->text().toStdString()));
        if (outer != 360 || inner != 900)
            return fail(QString("readouts add up to %1 and %2").arg(outer).arg(inner));
        const CanvasImage &c = m_w.gamen()->drawing();
        if (c.fillStyle() != CanvasImage::Transparent)
            return fail("fill style left solid");
        if (c.drawWidth() != 3 && c.drawWidth() != 6 && c.drawWidth() != 15 && c.drawWidth() != 25)
            return fail(QString("draw width %1").arg(c.drawWidth()));
        for (int k = 0; k < 7; ++k) {
            const bool drawing = s.LineDragging == 1 && k == s.LineCount - 1;
            const OverlayLine *l = ui.Line4[k];
            if (!ui.Check1[k]->isChecked() && !drawing && (l->X1() != 1000 || l->X2() != 1000))
                return fail(QString("slot %1 free but not parked").arg(k));
        }
        if (!m_held && (s.QuadPick || s.TriPick || s.PenDown || s.LineDragging))
            return fail("a gesture outlived its press");
        if (m_events % m_oracleEvery == 0 && !c.matchesFullDrawing())
            return fail("the incremental drawing differs from the full drawing");
        if (s.KeyPick < 0 || s.KeyPick > 7)
            return fail(QString("KeyPick %1").arg(s.KeyPick));
        const OverlayShape *mark = m_w.gamen()->focusMark();
        if (mark->isVisible() && (s.KeyPick == 0 || !m_w.gamen()->hasFocus()))
            return fail("a focus mark with no chosen corner or no focus");
        return true;
    }

    LessonWindow &m_w;
    std::mt19937_64 m_rng;
    std::vector<QAbstractButton *> m_controls;
    Qt::MouseButtons m_held;
    long m_events = 0;
    int m_oracleEvery = 1;
    QString m_failure;
};
