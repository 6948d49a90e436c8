#pragma once

#include "core/print/printverdict.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// What printing one page asks of the print system's scheduler, one bounded exchange at a time,
// and the time it is followed in. The steps of a print (sending the job, following it,
// cleaning up after one that can never print) talk to this alone: the real scheduler is over
// libcups, and a test plays one that answers, stops answering and moves its jobs on as told.
class PrintScheduler
{
public:
    enum Reach { Reached, Refused, Silent };
    // Why the scheduler made no job. Broken: it failed inside or is going down, and may have
    // made the job all the same.
    enum class Refusal {
        None,
        NotAccepting,
        NotFound,
        Forbidden,
        FormatUnsupported,
        Broken,
        Other
    };
    struct Creation
    {
        int id = 0; // the job made, 0 when none
        bool silent = false; // no answer came in time: the job may exist
        Refusal refusal = Refusal::None;
    };
    struct TaggedJob
    {
        int id = 0;
        std::string tag; // the mark a print gave its job; empty where it has none
    };
    using Clock = std::chrono::steady_clock;

    virtual ~PrintScheduler() = default;

    // A connection of its own, made afresh; every other exchange connects when there is none.
    virtual Reach connect() = 0;
    virtual bool connected() const = 0;
    virtual void close() = 0;
    // Whether the last exchange ran out of time.
    virtual bool silent() const = 0;

    virtual PrinterState printerState(const std::string &printer) = 0;
    // The job, marked with the tag, to take one document.
    virtual Creation createJob(const std::string &printer, const std::string &title,
                               const std::string &tag)
        = 0;
    // The job's one document; whether every byte of it went.
    virtual bool sendDocument(const std::string &printer, int id, const std::string &title,
                              std::string_view pdf)
        = 0;
    // What the scheduler says of the job: its state and reasons (not its printer's, nor
    // the times); not answered when no proper answer came.
    virtual JobLook lookAtJob(int id) = 0;
    // Whether the scheduler answered the cancelling.
    virtual bool cancelJob(const std::string &printer, int id) = 0;
    // This user's jobs on the printer, each with its tag.
    virtual std::vector<TaggedJob> myJobs(const std::string &printer) = 0;

    // Whether the owner is going away: every step then ends at once.
    virtual bool stopped() const = 0;
    virtual Clock::time_point now() const = 0;
    // Waits between two looks; ends early when stopped.
    virtual void pause(std::chrono::milliseconds time) = 0;
};
