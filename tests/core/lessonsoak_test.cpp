// Random input on the lesson's core alone, of the kinds the window's soak gives it, with the
// checks that must hold after every event and the incremental drawing compared with the full
// drawing of the same operations. A seed replays a run: LESSON_SOAK_SEED and
// LESSON_SOAK_EVENTS replay or lengthen it.

#include "lessoncorefixture.h"

#include "core/canvas/canvasimage.h"
#include "core/measure/readouttext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

class CoreSoak
{
public:
    CoreSoak(CoreLesson &l, std::uint64_t seed) : m_l(l), m_rng(seed)
    {
        Controls &ui = l.ui();
        for (Control *c : {ui.Command1, ui.Command2, ui.Command3, ui.Command4, ui.Command5,
                           ui.Command6, ui.Command7, ui.Command8, ui.Check3, ui.Check4})
            m_controls.push_back(c);
        for (Control *c : ui.Option1)
            m_controls.push_back(c);
        for (Control *c : ui.Option2)
            m_controls.push_back(c);
        for (Control *c : ui.Check1)
            m_controls.push_back(c);
        for (Control *c : ui.Check2)
            m_controls.push_back(c);
    }

    // One random event; the reason in failure() when a check fails.
    bool step()
    {
        ++m_events;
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

    long events() const { return m_events; }
    const std::string &failure() const { return m_failure; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    float uniform(double lo, double hi)
    {
        return float(std::uniform_real_distribution<double>(lo, hi)(m_rng));
    }

    void position(float &x, float &y)
    {
        const FormState &s = m_l.st();
        const int where = pick(100);
        if (where < 45) { // near a corner, often exactly on one
            const bool quad = pick(2) == 0;
            const int i = quad ? pick(4) : pick(3);
            x = quad ? s.QuadX[i] : s.TriX[i];
            y = quad ? s.QuadY[i] : s.TriY[i];
            if (pick(4) != 0) {
                x += uniform(-35, 35);
                y += uniform(-35, 35);
            }
        } else if (where < 80) {
            x = uniform(-10, 860), y = uniform(-10, 640);
        } else if (where < 92) {
            x = uniform(-60, 910), y = uniform(-60, 690);
        } else {
            x = uniform(-1e6, 1e6), y = uniform(-1e6, 1e6);
        }
    }

    int button()
    {
        const int b = pick(100);
        return b < 65 ? 1 : b < 85 ? 2 : 4;
    }

    void press()
    {
        const int b = button();
        m_held |= b;
        float x, y;
        position(x, y);
        m_l.host.held = m_held != 0;
        m_l.press(x, y, b);
    }

    void move()
    {
        const int steps = 1 + pick(4);
        for (int i = 0; i < steps; ++i) {
            float x, y;
            position(x, y);
            m_l.move(x, y, m_held);
        }
    }

    void release()
    {
        int b = button();
        if (m_held && pick(5))
            b = m_held & 1 ? 1 : m_held & 2 ? 2 : 4;
        m_held &= ~b;
        float x, y;
        position(x, y);
        m_l.host.held = m_held != 0;
        m_l.release(x, y, b);
        m_l.host.runLater(); // what waited for free hands
    }

    // A key on the canvas, as a keyboard or a switch user gives it.
    void key()
    {
        static const LessonKey keys[]
            = {LessonKey::A,       LessonKey::B,      LessonKey::C,      LessonKey::D,
               LessonKey::P,       LessonKey::Q,      LessonKey::R,      LessonKey::Tab,
               LessonKey::Backtab, LessonKey::Escape, LessonKey::Delete, LessonKey::Left,
               LessonKey::Right,   LessonKey::Up,     LessonKey::Down};
        const int n = int(sizeof keys / sizeof keys[0]);
        // Arrows most often: they are what moves corners.
        const LessonKey k = pick(2) ? keys[11 + pick(4)] : keys[pick(n)];
        m_l.core.key(k, pick(3) == 0 ? ShiftKey : NoModifier);
    }

    void clickControl()
    {
        Control *c = m_controls[pick(int(m_controls.size()))];
        if (c == m_l.ui().Command6) {
            static const std::string names[]
                = {"", " ", "太郎", "<b>x</b>", std::string(30000, 'x')};
            m_l.print.answer = names[pick(5)];
            m_l.print.pdfFile = pick(2) ? "page.pdf" : "";
            m_l.print.present = pick(4) != 0;
            m_l.print.result.outcome = pick(4) == 0 ? PrintResult::Failed : PrintResult::Completed;
        }
        m_l.core.click(c->name(), c->index());
        m_l.host.runLater();
    }

    bool fail(const std::string &why)
    {
        m_failure = why;
        return false;
    }

    bool check()
    {
        const FormState &s = m_l.st();
        Controls &ui = m_l.ui();
        if (s.QuadX[4] != s.QuadX[0] || s.QuadY[4] != s.QuadY[0] || s.TriX[3] != s.TriX[0]
            || s.TriY[3] != s.TriY[0])
            return fail("a closing copy differs from vertex 0");
        if (s.MemoMode < 0 || s.LineMode < 0 || s.MemoMode + s.LineMode > 1)
            return fail("pen and line tool both on");
        if (s.LineMode == 1 && (s.LineCount < 1 || s.LineCount > 7))
            return fail("LineCount " + std::to_string(s.LineCount) + " with the line tool on");
        if (s.AuxMode < 0 || s.AuxMode > 2)
            return fail("AuxMode out of range");
        int selected = 0;
        for (const Control *o : ui.options)
            selected += o->isChecked();
        if (selected != 1)
            return fail(std::to_string(selected) + " option buttons selected");
        int outer = 0, inner = 0;
        for (int i = 0; i < 4; ++i)
            outer += int(ReadoutValue(ui.Label5[i]->caption()));
        for (int i = 4; i < 7; ++i)
            inner += int(ReadoutValue(ui.Label5[i]->caption()));
        if (outer != 360 || inner != 900)
            return fail("readouts add up to " + std::to_string(outer) + " and "
                        + std::to_string(inner));
        const CanvasImage &c = m_l.drawing();
        if (c.fillStyle() != CanvasImage::Transparent)
            return fail("fill style left solid");
        if (c.drawWidth() != 3 && c.drawWidth() != 6 && c.drawWidth() != 15 && c.drawWidth() != 25)
            return fail("draw width " + std::to_string(c.drawWidth()));
        for (int k = 0; k < 7; ++k) {
            const bool drawing = s.LineDragging == 1 && k == s.LineCount - 1;
            const OverlayLine *l = ui.Line4[k];
            if (!ui.Check1[k]->isChecked() && !drawing && (l->X1() != 1000 || l->X2() != 1000))
                return fail("slot " + std::to_string(k) + " free but not parked");
        }
        if (!m_held && (s.QuadPick || s.TriPick || s.PenDown || s.LineDragging))
            return fail("a gesture outlived its press");
        if (!c.matchesFullDrawing())
            return fail("the incremental drawing differs from the full drawing");
        if (s.KeyPick < 0 || s.KeyPick > 7)
            return fail("KeyPick " + std::to_string(s.KeyPick));
        // A print's outcome waits for free hands; with the hands free and nothing waiting, the
        // print that answered at once is over.
        if (s.Printing != 0 && !m_l.host.held && m_l.host.due.empty())
            return fail("a print that answered at once is still running");
        return true;
    }

    CoreLesson &m_l;
    std::mt19937_64 m_rng;
    std::vector<Control *> m_controls;
    int m_held = 0;
    long m_events = 0;
    std::string m_failure;
};

} // namespace

TEST(CoreSoak, RandomInputKeepsEveryInvariant)
{
    std::vector<std::uint64_t> seeds = {1, 2, 3, 20261222};
    if (const char *fixed = std::getenv("LESSON_SOAK_SEED"))
        seeds = {std::strtoull(fixed, nullptr, 10)};
    long events = 1500;
    if (const char *n = std::getenv("LESSON_SOAK_EVENTS"))
        events = std::strtol(n, nullptr, 10);
    for (const std::uint64_t seed : seeds) {
        CoreLesson l;
        CoreSoak soak(l, seed);
        for (long i = 0; i < events; ++i) {
            ASSERT_TRUE(soak.step())
                << "seed " << seed << ", event " << soak.events() << ": " << soak.failure()
                << " (replay with LESSON_SOAK_SEED=" << seed << ")";
        }
    }
}
