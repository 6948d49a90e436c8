#pragma once

#include <chrono>

// What one look at a followed print job found, and what follows from it. The whole judgement
// of a job sent to the scheduler is here, free of the toolkit and of the print system, so
// that every case can be tested from a table.

enum class JobState { Pending, Held, Processing, Stopped, Canceled, Aborted, Completed, Gone };
enum class PrinterState { Unknown, Idle, Processing, Stopped, Missing };

struct JobLook
{
    using ms = std::chrono::milliseconds;

    bool answered = true; // the scheduler answered this look; nothing below counts otherwise
    JobState state = JobState::Pending;
    bool incoming = false; // job-incoming: the scheduler still waits for the document
    int documents = -1; // number-of-documents, -1 when not told
    bool canceledByPerson = false; // job-canceled-by-user or -operator
    bool holdSet = false; // job-hold-until names a time or "indefinite"
    PrinterState printer = PrinterState::Unknown;
    bool documentWhole = true; // every byte of the page was written before any fault
    ms sinceUpload {0}; // since the document was sent (or sending it broke off)
    ms lostFor {0}; // since the scheduler last answered; 0 while it answers
};

// What the pupil is told. Each has one text (PrintTellText).
enum class Tell {
    Nothing, // nothing yet: keep looking
    StatusUnknown, // the scheduler stopped answering; the job may still print (more follows)
    Printed, // the page came out
    Canceled, // someone cancelled the job
    PrinterError, // the printer gave the job up
    PrinterGone, // the printer was removed with the job
    UploadBroken, // the page never reached the scheduler whole
    PrinterStopped, // the job waits for the printer to be switched on
    OnHold, // the job is held until a time or until someone releases it
    WillRetry, // the printer failed; the scheduler tries again later
    Slow, // still going when the watch ends
    StillUnknown, // the scheduler never answered again within the watch
};

struct JobVerdict
{
    Tell tell = Tell::Nothing;
    bool keepWaiting = true; // look again after nextLook
    bool takeBack = false; // the page will never come: take back what the print added
    bool cancel = false; // cancel the job by its id (it can never print, and holds the queue)
    std::chrono::milliseconds nextLook {250};
};

namespace PrintWatch {
using namespace std::chrono_literals;
// A job neither printed nor stuck by then is still going: the pupil is told so.
constexpr std::chrono::milliseconds Watch = 60s;
// A scheduler that restarts answers within a few seconds; only then is the pupil told that
// the job's fate is not known.
constexpr std::chrono::milliseconds LostGrace = 5s;
// How long a lost scheduler is asked again (ever more rarely) before the watch ends.
constexpr std::chrono::milliseconds LostWatch = 120s;
constexpr std::chrono::milliseconds LongestGap = 15s;
// A document just sent may show as incoming for a moment.
constexpr std::chrono::milliseconds IncomingGrace = 2s;
} // namespace PrintWatch

JobVerdict JudgePrintJob(const JobLook &look);

// The words for a verdict, UTF-8; empty for Nothing.
const char *PrintTellText(Tell tell);
