#pragma once

#include "core/print/pageplan.h"

#include <functional>
#include <string>

// How the search for a printer ended.
enum class PrinterSearch {
    Found, // a printer to print on, named in the answer
    None, // the system has no printer at all
    Unreachable, // the print system did not answer in time
};

// How a print job ended, as far as it was followed.
struct PrintResult
{
    enum Outcome {
        Completed, // the page came out (or was handed over, where nothing more can be known)
        Failed, // refused, aborted, cancelled or never whole: nothing came out, nothing will
        Held, // queued on a stopped printer: it prints once the printer goes on
        Unreachable, // the print system stopped answering before it took the job
        Waiting, // taken, not printed yet, and may still print; reason says what it waits on
        Unknown, // not an end: the print system stopped answering after it took the job; the
                 // end follows
    };
    Outcome outcome = Completed;
    std::string reason; // for Failed: why, for Waiting and Unknown: what is known, in words a
                        // teacher understands; may be empty
};

// What the pupil is told of a print, each in the face's own words (a message box, a dialog).
enum class PrintNotice {
    Busy, // 印刷 was pressed while the last print is still being sent or followed
    Failed, // the job failed after it began; with a text: why
    Held, // the printer is stopped or holds the job: it prints once the printer goes on
    Waiting, // the job may still print; the text says what it waits on
    StatusUnknown, // the print system stopped answering after it took the job: shown without
                   // waiting for an answer, until StatusKnown
    StatusKnown,
    Done, // the job whose fate was unknown has printed
};

// Printing as the face offers it to the print command. Nothing here waits: each call returns
// at once and answers through its callback, on the lesson's thread, exactly once (a face may
// answer before the call returns); a followed job may answer Unknown any number of times
// before its end. The page's picture is the face's: the window as it shows at the moment of
// the call, made for the plan's page.
class PrintHost
{
public:
    using Done = std::function<void(const PrintResult &)>;

    virtual ~PrintHost() = default;
    // A text prompt with a title and a message; the typed text, empty when cancelled.
    virtual void askText(const std::string &title, const std::string &message,
                         std::function<void(const std::string &)> answer)
        = 0;
    virtual void tell(PrintNotice notice, const std::string &text = std::string()) = 0;
    // No printer was found, or the print system did not answer: whether to save the page as a
    // PDF file instead, and where (a file name suggested from the pupil's name; empty when
    // declined or cancelled). A face without files answers empty.
    virtual void askPdfFile(bool unreachable, const std::string &name,
                            std::function<void(const std::string &file)> answer)
        = 0;
    // The default printer (or, with printers but no default, the first one), with its own sheet
    // and resolution where the print system says them. Never starts a job to find out.
    virtual void findPrinter(
        std::function<void(PrinterSearch, const std::string &printer, const PrinterDefaults &)>
            done)
        = 0;
    // The page the window goes on for a printer that says this of itself (nothing said: a PDF
    // file's page): the face knows its window's proportions and the sheet its place uses.
    virtual PagePlan planPage(const PrinterDefaults &printer) = 0;
    // The window as it shows now on one landscape page of the plan: to the named printer as a
    // job of that name, followed until it ends or for a bounded time; or into a PDF file.
    virtual void printPage(const PagePlan &page, const std::string &printer,
                           const std::string &jobName, Done done)
        = 0;
    virtual void printPdf(const PagePlan &page, const std::string &file, Done done) = 0;
};
