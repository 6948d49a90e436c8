// What one look at a followed print job means: done, failed with which message, or still going
// (and when to look again), across the job's states, its reasons and the time gone by.
#include "core/print/printverdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using S = JobState;
using P = PrinterState;

struct VerdictCase
{
    const char *what;
    bool answered;
    JobState state;
    // i: job-incoming, 0: no document, -: number of documents not told, u: cancelled by a
    // person, h: job-hold-until set, b: page not sent whole
    const char *marks;
    PrinterState printer;
    milliseconds sinceUpload;
    milliseconds lostFor;
    Tell tell;
    const char *then; // w: keep waiting, t: take back the name, c: cancel
    milliseconds nextLook = 250ms; // when waiting
};

bool has(const char *s, char c)
{
    return std::string(s).find(c) != std::string::npos;
}

const VerdictCase Cases[] = {
    // Ends the scheduler tells.
    {"completed", true, S::Completed, "", P::Unknown, 3s, 0s, Tell::Printed, ""},
    {"completed, printer gone since", true, S::Completed, "", P::Missing, 3s, 0s, Tell::Printed,
     ""},
    {"cancelled", true, S::Canceled, "u", P::Idle, 3s, 0s, Tell::Canceled, "t"},
    {"cancelled, no one named", true, S::Canceled, "", P::Idle, 3s, 0s, Tell::Canceled, "t"},
    {"aborted by the backend", true, S::Aborted, "", P::Idle, 3s, 0s, Tell::PrinterError, "t"},
    {"aborted by a person", true, S::Aborted, "u", P::Idle, 3s, 0s, Tell::Canceled, "t"},
    {"printer deleted with the job", true, S::Canceled, "u", P::Missing, 3s, 0s, Tell::PrinterGone,
     "t"},
    {"aborted, printer deleted", true, S::Aborted, "", P::Missing, 3s, 0s, Tell::PrinterGone, "t"},
    {"job forgotten by the scheduler", true, S::Gone, "", P::Idle, 3s, 0s, Tell::StillUnknown, ""},
    // Going as it should: followed silently until the watch ends, then said to be slow.
    {"pending at first", true, S::Pending, "", P::Processing, 100ms, 0s, Tell::Nothing, "w"},
    {"documents not told", true, S::Pending, "-", P::Processing, 3s, 0s, Tell::Nothing, "w"},
    {"processing", true, S::Processing, "", P::Unknown, 30s, 0s, Tell::Nothing, "w"},
    {"processing just before the end of the watch", true, S::Processing, "", P::Unknown, 59999ms,
     0s, Tell::Nothing, "w"},
    {"processing at the end of the watch", true, S::Processing, "", P::Unknown, 60s, 0s, Tell::Slow,
     ""},
    {"pending at the end of the watch", true, S::Pending, "", P::Processing, 61s, 0s, Tell::Slow,
     ""},
    // Waiting on the printer or on a hold.
    {"disabled queue", true, S::Pending, "", P::Stopped, 300ms, 0s, Tell::PrinterStopped, ""},
    {"stopped on an error", true, S::Stopped, "", P::Stopped, 300ms, 0s, Tell::PrinterStopped, ""},
    {"job stopped, printer not told", true, S::Stopped, "", P::Unknown, 300ms, 0s,
     Tell::PrinterStopped, ""},
    {"held until a time", true, S::Held, "h", P::Idle, 300ms, 0s, Tell::OnHold, ""},
    {"held until a time on a stopped printer", true, S::Held, "h", P::Stopped, 300ms, 0s,
     Tell::OnHold, ""},
    {"held by the retry policy", true, S::Held, "", P::Idle, 4s, 0s, Tell::WillRetry, ""},
    {"held, printer stopped", true, S::Held, "", P::Stopped, 4s, 0s, Tell::PrinterStopped, ""},
    // A page that never arrived whole: taken back and cancelled, as it can never print.
    {"incoming just after the upload", true, S::Held, "i0", P::Idle, 500ms, 0s, Tell::Nothing, "w"},
    {"incoming after the upload", true, S::Held, "i0", P::Idle, 2s, 0s, Tell::UploadBroken, "tc"},
    {"held without a document", true, S::Held, "0", P::Idle, 2500ms, 0s, Tell::UploadBroken, "tc"},
    {"pending without a document", true, S::Pending, "0", P::Idle, 2500ms, 0s, Tell::UploadBroken,
     "tc"},
    {"held until a time without a document", true, S::Held, "h0", P::Idle, 2500ms, 0s,
     Tell::UploadBroken, "tc"},
    {"page cut off, scheduler answers", true, S::Held, "ib", P::Idle, 10ms, 0s, Tell::UploadBroken,
     "tc"},
    {"page cut off, scheduler away", false, S::Pending, "b", P::Unknown, 10ms, 10ms,
     Tell::UploadBroken, "tc"},
    {"page cut off, scheduler away past the watch", false, S::Pending, "b", P::Unknown, 130s, 130s,
     Tell::UploadBroken, "tc"},
    // Contact lost after the whole page went: asked again ever more rarely, never taken back.
    {"lost a moment", false, S::Pending, "", P::Unknown, 1s, 1s, Tell::Nothing, "w", 500ms},
    {"lost just before the grace", false, S::Pending, "", P::Unknown, 4999ms, 4999ms, Tell::Nothing,
     "w", 2499ms},
    {"lost for the grace", false, S::Pending, "", P::Unknown, 5s, 5s, Tell::StatusUnknown, "w",
     2500ms},
    {"lost for a minute", false, S::Pending, "", P::Unknown, 61s, 60s, Tell::StatusUnknown, "w",
     15s},
    {"lost just before the end of its watch", false, S::Pending, "", P::Unknown, 121s, 119999ms,
     Tell::StatusUnknown, "w", 15s},
    {"lost past the watch", false, S::Pending, "", P::Unknown, 121s, 120s, Tell::StillUnknown, ""},
    {"back after the loss, printing", true, S::Processing, "", P::Unknown, 40s, 0s, Tell::Nothing,
     "w"},
    {"back after the loss, printed", true, S::Completed, "", P::Unknown, 40s, 0s, Tell::Printed,
     ""},
    {"back after the loss, page cut off", true, S::Held, "i0", P::Idle, 40s, 0s, Tell::UploadBroken,
     "tc"},
};

TEST(JudgePrintJob, EveryStateReasonAndTime)
{
    for (const VerdictCase &c : Cases) {
        SCOPED_TRACE(c.what);
        JobLook look;
        look.answered = c.answered;
        look.state = c.state;
        look.incoming = has(c.marks, 'i');
        look.documents = has(c.marks, '0') ? 0 : has(c.marks, '-') ? -1 : 1;
        look.canceledByPerson = has(c.marks, 'u');
        look.holdSet = has(c.marks, 'h');
        look.documentWhole = !has(c.marks, 'b');
        look.printer = c.printer;
        look.sinceUpload = c.sinceUpload;
        look.lostFor = c.lostFor;
        const JobVerdict v = JudgePrintJob(look);
        EXPECT_EQ(v.tell, c.tell);
        EXPECT_EQ(v.keepWaiting, has(c.then, 'w'));
        EXPECT_EQ(v.takeBack, has(c.then, 't'));
        EXPECT_EQ(v.cancel, has(c.then, 'c'));
        if (v.keepWaiting)
            EXPECT_EQ(v.nextLook, c.nextLook);
        EXPECT_EQ(std::string(PrintTellText(v.tell)).empty(), c.tell == Tell::Nothing);
    }
}

// Across states, printers and times: a job that has its whole page and has not ended is never
// taken back nor cancelled, the watch always ends within its bounds, and a lost scheduler is
// never asked more often than every 250 ms nor more rarely than every 15 s.
TEST(JudgePrintJob, NameStaysWhileTheJobMayPrint)
{
    const JobState open[] = {S::Pending, S::Held, S::Processing, S::Stopped};
    const PrinterState printers[] = {P::Unknown, P::Idle, P::Processing, P::Stopped, P::Missing};
    for (bool answered : {true, false})
        for (JobState state : open)
            for (PrinterState printer : printers)
                for (bool hold : {false, true})
                    for (int s = 0; s <= 130; ++s) {
                        JobLook look;
                        look.answered = answered;
                        look.state = state;
                        look.printer = printer;
                        look.holdSet = hold;
                        look.sinceUpload = std::chrono::seconds(s);
                        look.lostFor = answered ? 0s : std::chrono::seconds(s);
                        const JobVerdict v = JudgePrintJob(look);
                        SCOPED_TRACE(std::to_string(int(state)) + "/" + std::to_string(int(printer))
                                     + " at " + std::to_string(s) + " s"
                                     + (answered ? "" : ", lost"));
                        EXPECT_FALSE(v.takeBack);
                        EXPECT_FALSE(v.cancel);
                        if (s >= 120)
                            EXPECT_FALSE(v.keepWaiting);
                        if (v.keepWaiting) {
                            EXPECT_GE(v.nextLook, 250ms);
                            EXPECT_LE(v.nextLook, 15s);
                        } else {
                            EXPECT_NE(v.tell, Tell::Nothing);
                        }
                    }
}

// Every tell but Nothing has words, and no two tells share them.
TEST(PrintTellText, OneTextForEachTell)
{
    const Tell all[]
        = {Tell::StatusUnknown, Tell::Printed,      Tell::Canceled,       Tell::PrinterError,
           Tell::PrinterGone,   Tell::UploadBroken, Tell::PrinterStopped, Tell::OnHold,
           Tell::WillRetry,     Tell::Slow,         Tell::StillUnknown};
    EXPECT_STREQ(PrintTellText(Tell::Nothing), "");
    for (Tell a : all) {
        EXPECT_STRNE(PrintTellText(a), "");
        for (Tell b : all)
            if (a != b)
                EXPECT_STRNE(PrintTellText(a), PrintTellText(b));
    }
}

} // namespace
