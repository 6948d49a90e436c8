#pragma once

#include "core/print/printhost.h"
#include "desktop/print/printscheduler.h"

#include <functional>
#include <string>
#include <string_view>

// The steps of printing one page on a scheduler: send the job, follow it to its end (or as far
// as its end can be known), and clean up after a job that can never print. What each look at
// the job means is JudgePrintJob's; here is what is done about it: when to look again, what
// the pupil hears meanwhile, and which job may be cancelled.

// A job that can never print and must go: by its id, or, where the answer with its id was lost,
// the one that carries the tag of this print alone.
struct AbandonedJob
{
    int id = 0;
    std::string tag;

    bool any() const { return id > 0 || !tag.empty(); }
};

// Hears what is known before the end (Unknown), any number of times.
using JobReport = std::function<void(const PrintResult &)>;

// Sends the PDF as a job of the given title, marked with the tag, and follows it by its id
// however the upload ends. A job that can never print is cancelled when the scheduler answers;
// otherwise it is left in `abandoned`, for CancelAbandoned once the answer is out.
PrintResult SubmitJob(PrintScheduler &scheduler, std::string_view pdf, const std::string &printer,
                      const std::string &title, const std::string &tag, const JobReport &report,
                      AbandonedJob &abandoned);

// Follows the job by its id from the end of its upload until its fate is known or the watch
// ends; while the scheduler is away the pupil hears it once.
PrintResult FollowJob(PrintScheduler &scheduler, const std::string &printer, int id,
                      bool documentWhole, const JobReport &report, AbandonedJob &abandoned);

// Best effort, bounded like every exchange: cancels the abandoned job, and no other.
void CancelAbandoned(PrintScheduler &scheduler, const std::string &printer,
                     const AbandonedJob &job);
