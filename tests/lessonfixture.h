#pragma once

// A real lesson window with its outside services replaced, and the user's hands on it:
// clicks on the real controls, mouse events on the canvas with fractional positions.

#include "core/controls/control.h"
#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "desktop/bridge/coreqt.h"
#include "desktop/bridge/widgettable.h"
#include "desktop/canvas/canvas.h"
#include "desktop/canvas/overlay.h"
#include "desktop/print/lessondialogs.h"
#include "desktop/print/pagepicture.h"
#include "desktop/print/printservice.h"
#include "desktop/window/fonts.h"
#include "desktop/window/form1.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class FakeDialogs : public LessonDialogs
{
public:
    QString askText(const QString &title, const QString &message) override
    {
        ++asked;
        askedTitle = title;
        askedMessage = message;
        return answer;
    }
    bool offerPdf() override
    {
        ++offers;
        return acceptPdf;
    }
    QString pdfFileName(const QString &suggested) override
    {
        suggestedPdf = suggested;
        return pdfPath;
    }
    void printFailed() override { ++failures; }
    void printFailedBecause(const QString &reason) override
    {
        ++failures;
        failReason = reason;
    }
    void printHeld() override { ++held; }
    bool offerPdfUnreachable() override
    {
        ++unreachableOffers;
        return acceptPdf;
    }
    void printBusy() override { ++busy; }

    void printStatusUnknown(const QString &text) override
    {
        ++unknowns;
        unknownShown = true;
        unknownText = text;
    }
    void printStatusKnown() override { unknownShown = false; }
    void printWaiting(const QString &text) override
    {
        ++waits;
        waitText = text;
    }
    void printDone() override { ++dones; }

    QString answer; // empty: cancelled
    bool acceptPdf = false;
    QString pdfPath;
    int asked = 0, offers = 0, unreachableOffers = 0, failures = 0, held = 0;
    int unknowns = 0, waits = 0, dones = 0;
    int busy = 0; // 印刷 pressed while the last print is under way
    bool unknownShown = false; // the unknown status is on screen
    QString askedTitle, askedMessage, suggestedPdf, failReason, unknownText, waitText;
};

// A print service that answers as told: at once, or after a delay through the event loop.
class FakePrinter : public PrintService
{
public:
    void findPrinter(FoundHandler done) override
    {
        ++searches;
        const PrinterSearch search = unreachable ? PrinterSearch::Unreachable
            : present                            ? PrinterSearch::Found
                                                 : PrinterSearch::None;
        reply([this, done, search] { done(search, QStringLiteral("Fake"), defaults); });
    }
    void printPage(const QImage &picture, const PagePlan &page, const QString &printer,
                   const QString &jobName, DoneHandler done) override
    {
        ++pages;
        last = picture;
        lastPlan = page;
        lastPrinter = printer;
        lastJob = jobName;
        const PrintResult r = outcome();
        if (unknownFirst) {
            // The fate unknown first, the end one delay later.
            reply([this, done, r] {
                done({PrintResult::Unknown, "不明"});
                reply([done, r] { done(r); });
            });
            return;
        }
        reply([done, r] { done(r); });
    }
    void printPdf(const QImage &picture, const PagePlan &page, const QString &fileName,
                  DoneHandler done) override
    {
        ++pdfs;
        last = picture;
        lastPlan = page;
        lastPdf = fileName;
        const PrintResult r
            = failJob ? PrintResult {PrintResult::Failed, std::string()} : PrintResult {};
        reply([done, r] { done(r); });
    }

    bool present = true; // a printer is found
    PrinterDefaults defaults; // what the printer found says of its sheet and resolution
    bool unreachable = false; // the search gets no answer
    bool failJob = false; // the job fails without a reason
    PrintResult result; // how a job on the printer ends, unless failJob
    bool unknownFirst = false; // the job reports its fate unknown before its end
    int delayMs = -1; // answer at once when negative
    int searches = 0, pages = 0, pdfs = 0;
    int answers = 0; // answers handed to the lesson so far (an unknown and its end: two)
    QImage last;
    PagePlan lastPlan; // what the last picture was made for
    QString lastPdf, lastPrinter, lastJob;

private:
    PrintResult outcome() const
    {
        return failJob ? PrintResult {PrintResult::Failed, std::string()} : result;
    }
    void reply(std::function<void()> answer)
    {
        auto counted = [this, answer = std::move(answer)] {
            answer();
            ++answers;
        };
        if (delayMs < 0)
            counted();
        else
            QTimer::singleShot(delayMs, &m_context, std::move(counted));
    }
    QObject m_context;
};

// What a test reaches by the controls' names: the real widgets that show them, and the
// canvas's overlays as the lesson keeps them.
struct TestUi : Widgets
{
    TestUi(Widgets &widgets, Controls &ui) : Widgets(widgets)
    {
        Line1 = ui.Line1;
        Line5 = ui.Line5;
        Line4 = ui.Line4;
        Line2 = ui.Line2;
        Line3 = ui.Line3;
        Label2 = ui.Label2;
        Label8 = ui.Label8;
        Label7 = ui.Label7;
        Shape1 = ui.Shape1;
        KeyCrossBand = ui.KeyCrossBand;
        KeyCrossBar = ui.KeyCrossBar;
    }
    std::array<OverlayLine *, 4> Line1 {};
    std::array<OverlayLine *, 3> Line5 {};
    std::array<OverlayLine *, 7> Line4 {};
    OverlayLineArray *Line2 = nullptr;
    OverlayLineArray *Line3 = nullptr;
    std::array<OverlayLabel *, 4> Label2 {};
    std::array<OverlayLabel *, 3> Label8 {};
    OverlayLabel *Label7 = nullptr;
    OverlayShape *Shape1 = nullptr;
    std::array<OverlayLine *, 2> KeyCrossBand {};
    std::array<OverlayLine *, 2> KeyCrossBar {};
};

struct LessonWindow
{
    LessonWindow()
    {
        InstallFontSubstitutes();
        form = std::make_unique<Form1>(&printer, &dialogs);
        m_ui = std::make_unique<TestUi>(form->widgets(), form->controls());
    }

    TestUi &ui() { return *m_ui; }
    // The lesson's own controls, for what only the table knows.
    Controls &controls() { return form->controls(); }
    FormState &st() { return form->state(); }
    Canvas *gamen() { return form->widgets().gamen; }
    // A copy of the drawing as it stands: later drawing does not change it.
    QImage image() { return wrapPixels(gamen()->drawing().image()).copy(); }
    QRgb pixel(int x, int y) { return gamen()->drawing().image().pixel(x, y) & 0xffffff; }

    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // Built by hand because QTest's mouse functions take whole-pixel positions. sendEvent
        // delivers directly, so the canvas has handled the event when this returns.
        QMouseEvent e(type, pos, gamen()->mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(gamen(), &e);
    }
    void press(QPointF p, Qt::MouseButton b = Qt::LeftButton, Qt::MouseButtons held = {})
    {
        // Qt counts the pressed button among the held ones on a press, but no longer on its
        // release, hence the difference from release().
        mouse(QEvent::MouseButtonPress, p, b, held | b);
    }
    void move(QPointF p, Qt::MouseButtons held = Qt::LeftButton)
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, held);
    }
    void release(QPointF p, Qt::MouseButton b = Qt::LeftButton, Qt::MouseButtons held = {})
    {
        mouse(QEvent::MouseButtonRelease, p, b, held);
    }
    void drag(QPointF from, QPointF to, int steps = 1)
    {
        press(from);
        // With 4 steps from x 0 to x 8 the moves land on 2, 4, 6 and 8, so the last move is
        // already at the release point.
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (double(i) / steps));
        release(to);
    }

    static void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // 印刷 clicked, then the page's picture given time to be drawn: a printer that answers at
    // once has then had the page and answered.
    void print()
    {
        click(ui().Command6);
        QTRY_VERIFY(!form->pagePicture()->isTaking());
    }

    // The printer and the dialogs are declared before the form, so they are destroyed after it;
    // the form is built with pointers to both.
    FakePrinter printer;
    FakeDialogs dialogs;
    std::unique_ptr<Form1> form;

private:
    std::unique_ptr<TestUi> m_ui;
};

inline QString rgbName(QRgb c)
{
    return QColor(c).name();
}

// Compares a pixel's colour and names both in the message on failure.
#define COMPARE_PIXEL(actual, expected) \
    QVERIFY2(((actual)&0xffffff) == ((expected)&0xffffff), \
             qPrintable(rgbName(actual) + " != " + rgbName(expected)))
