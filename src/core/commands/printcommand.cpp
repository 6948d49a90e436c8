#include "core/commands/commands.h"

#include "core/controls/controls.h"
#include "core/figure/formstate.h"
#include "core/lesson/lesson.h"
#include "core/lesson/lessonhost.h"
#include "core/print/pageplan.h"
#include "core/print/printhost.h"
#include "core/print/printwords.h"
#include "core/scene/lessoncanvas.h"
#include "core/scene/overlay.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace {

const char *const PromptTitle = PrintWords::Title;
// Two carriage returns between the sentences; the dialog shows them as line breaks.
const char *const Prompt = "名前を入力してください。\r\r名前を入力しないと印刷できません。";
const std::string NamePrefix = "名前：";

// A message that arrives while a pointer button is held (a corner half-dragged, a stroke half
// drawn) waits for the release, so the box never cuts a gesture in two; the face is asked
// again every 50 ms. The print counts as running until its message has been seen.
constexpr int HandsFreePollMs = 50;

using Background = std::decay_t<decltype(std::declval<CanvasImage &>().background())>;

// What the print in progress added to the window, to take back if the job fails.
struct PrintUndo
{
    std::string caption;
    Background background;
};

// What the pupil has heard of the print in progress: whether its fate was said to be unknown,
// and whether its end has arrived (a message still waiting for the hands to be free must not
// come after the end).
struct PrintTold
{
    bool unknown = false;
    bool ended = false;
};
using PrintToldPtr = std::shared_ptr<PrintTold>;

void whenHandsFree(Lesson &L, std::function<void()> show)
{
    if (!L.host || !L.host->pointerHeld()) {
        show();
        return;
    }
    L.host->later(HandsFreePollMs,
                  [&L, show = std::move(show)]() mutable { whenHandsFree(L, std::move(show)); });
}

void finishPrint(Lesson &L, const PrintUndo &undo, const PrintToldPtr &told,
                 const PrintResult &result, const std::string &name);

// Puts the name on the canvas and keeps this moment as the canvas's background: the page shows
// the window as it is now. Returns what to take back should the print fail.
PrintUndo markPrintedMoment(Lesson &L, const std::string &name)
{
    Controls &ui = L.ui;
    CanvasImage &canvas = ui.gamen->drawing();
    PrintUndo undo {ui.Label7->caption(), canvas.background()};
    ui.Label7->setCaption(NamePrefix + name);
    canvas.snapshot();
    return undo;
}

// Only what the failed print added goes: ink drawn since and the current figure stay.
void takeBack(Lesson &L, const PrintUndo &undo)
{
    L.ui.Label7->setCaption(undo.caption);
    L.ui.gamen->drawing().setBackground(undo.background);
}

PrintHost::Done finishing(Lesson &L, const PrintUndo &undo, const std::string &name)
{
    return [&L, undo, name, told = std::make_shared<PrintTold>()](const PrintResult &result) {
        finishPrint(L, undo, told, result, name);
    };
}

void savePdf(Lesson &L, const std::string &name, bool unreachable)
{
    L.print->askPdfFile(unreachable, name, [&L, name](const std::string &file) {
        if (file.empty()) {
            L.st.Printing = 0;
            return;
        }
        // A file's page is the usual sheet at 300 dpi, wherever it is printed later.
        const PrintUndo undo = markPrintedMoment(L, name);
        L.print->printPdf(L.print->planPage({}), file, finishing(L, undo, name));
    });
}

void finishPrint(Lesson &L, const PrintUndo &undo, const PrintToldPtr &told,
                 const PrintResult &result, const std::string &name)
{
    if (result.outcome == PrintResult::Unknown) {
        // Not an end: the pupil hears it without a question to answer, and the end follows.
        whenHandsFree(L, [&L, told, text = result.reason] {
            if (told->ended || told->unknown)
                return;
            told->unknown = true;
            L.print->tell(PrintNotice::StatusUnknown, text);
        });
        return;
    }
    told->ended = true;
    const bool wasUnknown = told->unknown;
    if (wasUnknown)
        L.print->tell(PrintNotice::StatusKnown);
    switch (result.outcome) {
    case PrintResult::Completed:
        if (!wasUnknown) {
            L.st.Printing = 0;
            return;
        }
        // The pupil was told the print might not come: now it has.
        whenHandsFree(L, [&L] {
            L.print->tell(PrintNotice::Done);
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Held:
        // The job waits in the queue and comes out later: the printed moment stays.
        whenHandsFree(L, [&L] {
            L.print->tell(PrintNotice::Held);
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Waiting:
        // The job may still print: the printed moment stays, and the pupil hears what it waits
        // for.
        whenHandsFree(L, [&L, text = result.reason] {
            L.print->tell(PrintNotice::Waiting, text);
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Failed:
        takeBack(L, undo);
        whenHandsFree(L, [&L, reason = result.reason] {
            L.print->tell(PrintNotice::Failed, reason);
            L.st.Printing = 0;
        });
        return;
    case PrintResult::Unreachable:
        takeBack(L, undo);
        whenHandsFree(L, [&L, name] { savePdf(L, name, true); });
        return;
    case PrintResult::Unknown:
        return;
    }
}

void printerFound(Lesson &L, const std::string &name, PrinterSearch search,
                  const std::string &printer, const PrinterDefaults &defaults)
{
    if (search != PrinterSearch::Found) {
        // Without a printer the page can still go into a PDF file; declining changes nothing.
        whenHandsFree(
            L, [&L, name, search] { savePdf(L, name, search == PrinterSearch::Unreachable); });
        return;
    }
    // The page is made for the printer's own sheet, at its resolution.
    const PagePlan page = L.print->planPage(defaults);
    const PrintUndo undo = markPrintedMoment(L, name);
    L.print->printPage(page, printer, NamePrefix + name, finishing(L, undo, name));
}

} // namespace

void Command6_Click(Lesson &L)
{
    if (!L.print)
        return; // a face that cannot print offers no printing
    // One print at a time: the window goes on while a job is found, sent and followed, and
    // says so to a press meanwhile. It is ready again once the outcome has been told.
    if (L.st.Printing) {
        L.print->tell(PrintNotice::Busy);
        return;
    }
    L.print->askText(PromptTitle, Prompt, [&L](const std::string &name) {
        if (name.empty() || L.st.Printing)
            return;
        L.st.Printing = 1;
        L.print->findPrinter([&L, name](PrinterSearch search, const std::string &printer,
                                        const PrinterDefaults &defaults) {
            printerFound(L, name, search, printer, defaults);
        });
    });
}
