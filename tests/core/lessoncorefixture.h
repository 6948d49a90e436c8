#pragma once

// The lesson's core alone, with a face that answers as told: no window, no toolkit. Input goes
// in as a face hands it over (pointer events in canvas pixels, clicks by name, keys).

#include "core/commands/lessoncore.h"
#include "core/controls/control.h"
#include "core/lesson/lessonhost.h"
#include "core/print/printhost.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

class FakeHost : public LessonHost
{
public:
    void quit() override { ++quits; }
    void dropControlFocus() override { ++focusDrops; }
    bool pointerHeld() const override { return held; }
    void later(int, std::function<void()> callback) override { due.push_back(std::move(callback)); }
    // Runs what was asked for later, as the face's timers would, until nothing is left (or a
    // bound is reached: a callback may ask again while the pointer stays held).
    void runLater(int rounds = 100)
    {
        for (int i = 0; i < rounds && !due.empty(); ++i) {
            auto next = std::move(due.front());
            due.pop_front();
            next();
        }
    }

    bool held = false;
    int quits = 0, focusDrops = 0;
    std::deque<std::function<void()>> due;
};

// Printing that answers at once: a name, a printer or none, and how the job ends.
class FakePrint : public PrintHost
{
public:
    void askText(const std::string &, const std::string &,
                 std::function<void(const std::string &)> reply) override
    {
        ++asked;
        reply(answer);
    }
    void tell(PrintNotice notice, const std::string &text) override
    {
        told.push_back(notice);
        toldText = text;
    }
    void askPdfFile(bool, const std::string &,
                    std::function<void(const std::string &)> reply) override
    {
        ++pdfAsked;
        reply(pdfFile);
    }
    void findPrinter(
        std::function<void(PrinterSearch, const std::string &, const PrinterDefaults &)> done)
        override
    {
        done(present ? PrinterSearch::Found : PrinterSearch::None, "Fake", PrinterDefaults {});
    }
    PagePlan planPage(const PrinterDefaults &) override { return PagePlan {}; }
    void printPage(const PagePlan &, const std::string &, const std::string &jobName,
                   Done done) override
    {
        ++pages;
        lastJob = jobName;
        done(result);
    }
    void printPdf(const PagePlan &, const std::string &, Done done) override
    {
        ++pdfs;
        done(result);
    }

    std::string answer; // empty: cancelled
    std::string pdfFile; // empty: declined
    bool present = true;
    PrintResult result;
    int asked = 0, pdfAsked = 0, pages = 0, pdfs = 0;
    std::vector<PrintNotice> told;
    std::string toldText, lastJob;
};

struct CoreLesson
{
    CoreLesson() : core(&host, &print) { core.start(); }

    FormState &st() { return core.state(); }
    Controls &ui() { return core.controls(); }
    CanvasImage &drawing() { return core.canvas().drawing(); }

    void press(float x, float y, int button = 1) { core.pointerDown(button, x, y); }
    void move(float x, float y, int held = 1) { core.pointerMove(held, x, y); }
    void release(float x, float y, int button = 1) { core.pointerUp(button, x, y); }
    void drag(float fromX, float fromY, float toX, float toY, int steps = 1)
    {
        press(fromX, fromY);
        for (int i = 1; i <= steps; ++i)
            move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        release(toX, toY);
    }

    FakeHost host;
    FakePrint print;
    LessonCore core;
};

// A pupil's click on a control of the table.
inline void Click(Control *c)
{
    c->click();
}

inline bool Parked(const OverlayLine *l)
{
    return l->X1() == 1000 && l->X2() == 1000;
}

struct Ends
{
    float x1, y1, x2, y2;
    friend bool operator==(const Ends &a, const Ends &b)
    {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    }
};

inline Ends EndsOf(const OverlayLine *l)
{
    return {l->X1(), l->Y1(), l->X2(), l->Y2()};
}

inline std::ostream &operator<<(std::ostream &out, const Ends &e)
{
    return out << '(' << e.x1 << ", " << e.y1 << ") - (" << e.x2 << ", " << e.y2 << ')';
}
