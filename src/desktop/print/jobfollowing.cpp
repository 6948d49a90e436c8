#include "desktop/print/jobfollowing.h"

namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

// Between a job's creation that broke and the one try more.
constexpr milliseconds CreationRetryPause = 500ms;

PrintResult failed(const char *reason)
{
    return {PrintResult::Failed, reason};
}

// Why the scheduler did not take the job, for the teacher.
PrintResult refusal(PrintScheduler::Refusal why)
{
    using R = PrintScheduler::Refusal;
    switch (why) {
    case R::NotAccepting:
        return failed("プリンターがジョブを受け付けていません。");
    case R::NotFound:
        return failed("プリンターが見つかりません。");
    case R::Forbidden:
        return failed("このプリンターで印刷する権限がありません。");
    case R::FormatUnsupported:
        return failed("プリンターがこの形式の文書を受け付けません。");
    case R::Broken:
        return failed("印刷サーバーとの接続が切れました。");
    case R::None:
    case R::Other:
        break;
    }
    return failed("印刷サーバーがジョブを受け付けませんでした。");
}

// What a final verdict means for the print command.
PrintResult resultOf(Tell tell)
{
    const std::string text = PrintTellText(tell);
    switch (tell) {
    case Tell::Printed:
        return {};
    case Tell::PrinterStopped:
        return {PrintResult::Held, std::string()};
    case Tell::Canceled:
    case Tell::PrinterError:
    case Tell::PrinterGone:
    case Tell::UploadBroken:
        return {PrintResult::Failed, text};
    default:
        return {PrintResult::Waiting, text};
    }
}

} // namespace

PrintResult FollowJob(PrintScheduler &s, const std::string &printer, int id, bool documentWhole,
                      const JobReport &report, AbandonedJob &abandoned)
{
    const auto uploaded = s.now();
    auto lastAnswer = uploaded;
    bool toldUnknown = false;
    while (!s.stopped()) {
        JobLook look = s.lookAtJob(id);
        // A job that waits may wait on its printer, stopped or removed: that is asked too.
        if (look.answered && look.state != JobState::Processing
            && look.state != JobState::Completed)
            look.printer = s.printerState(printer);
        const auto now = s.now();
        if (look.answered)
            lastAnswer = now;
        look.documentWhole = documentWhole;
        look.sinceUpload = std::chrono::duration_cast<milliseconds>(now - uploaded);
        look.lostFor = std::chrono::duration_cast<milliseconds>(now - lastAnswer);
        const JobVerdict verdict = JudgePrintJob(look);
        if (verdict.cancel && !(look.answered && s.cancelJob(printer, id)))
            abandoned.id = id;
        if (!verdict.keepWaiting)
            return resultOf(verdict.tell);
        if (verdict.tell == Tell::StatusUnknown && !toldUnknown) {
            toldUnknown = true;
            report({PrintResult::Unknown, PrintTellText(verdict.tell)});
        }
        s.pause(verdict.nextLook);
    }
    return {};
}

PrintResult SubmitJob(PrintScheduler &s, std::string_view pdf, const std::string &printer,
                      const std::string &title, const std::string &tag, const JobReport &report,
                      AbandonedJob &abandoned)
{
    if (s.connect() != PrintScheduler::Reached)
        return {PrintResult::Unreachable, std::string()};
    // One bounded exchange first: creating the job looks the printer up on a connection of its
    // own, which would wait a minute for a scheduler that no longer answers.
    s.printerState(printer);
    if (s.silent())
        return {PrintResult::Unreachable, std::string()};
    if (!s.connected() && s.connect() != PrintScheduler::Reached)
        return {PrintResult::Unreachable, std::string()};
    PrintScheduler::Creation job = s.createJob(printer, title, tag);
    // A scheduler that failed inside, or an answer broken on the way, says nothing of the
    // printer: a busy print server does that a moment after its printers were changed. What the
    // first try may have made is taken back by this print's tag, then the job is asked for once
    // more.
    if (job.id <= 0 && !job.silent && job.refusal == PrintScheduler::Refusal::Broken
        && !s.stopped()) {
        CancelAbandoned(s, printer, AbandonedJob {0, tag});
        s.pause(CreationRetryPause);
        if (!s.connected() && s.connect() != PrintScheduler::Reached)
            return {PrintResult::Unreachable, std::string()};
        job = s.createJob(printer, title, tag);
    }
    if (job.id <= 0) {
        // The job may exist although its answer was lost: it has no page and never prints.
        if (job.silent || job.refusal == PrintScheduler::Refusal::Broken)
            abandoned.tag = tag;
        return job.silent ? PrintResult {PrintResult::Unreachable, std::string()}
                          : refusal(job.refusal);
    }
    // However the upload ends, the job is followed by its id: a scheduler may say yes to a
    // document it never got whole, or lose the answer to one it has.
    const bool whole = s.sendDocument(printer, job.id, title, pdf);
    s.close();
    return FollowJob(s, printer, job.id, whole, report, abandoned);
}

void CancelAbandoned(PrintScheduler &s, const std::string &printer, const AbandonedJob &job)
{
    if (!job.any() || s.connect() != PrintScheduler::Reached)
        return;
    if (job.id > 0) {
        s.cancelJob(printer, job.id);
        return;
    }
    // The title is the pupil's name, which another pupil may share: only the tag says which
    // job is this print's.
    for (const PrintScheduler::TaggedJob &each : s.myJobs(printer))
        if (each.tag == job.tag)
            s.cancelJob(printer, each.id);
}
