#include "core/print/printverdict.h"

#include <algorithm>

using namespace PrintWatch;

namespace {

JobVerdict final(Tell tell, bool takeBack = false, bool cancel = false)
{
    JobVerdict v;
    v.tell = tell;
    v.keepWaiting = false;
    v.takeBack = takeBack;
    v.cancel = cancel;
    return v;
}

JobVerdict wait(Tell tell = Tell::Nothing, std::chrono::milliseconds next = 250ms)
{
    JobVerdict v;
    v.tell = tell;
    v.nextLook = next;
    return v;
}

// A lost scheduler is asked ever more rarely, at most LongestGap apart.
std::chrono::milliseconds backOff(std::chrono::milliseconds lostFor)
{
    return std::clamp<std::chrono::milliseconds>(lostFor / 2, 250ms, LongestGap);
}

} // namespace

JobVerdict JudgePrintJob(const JobLook &look)
{
    if (!look.answered) {
        // Part of the page never left: whatever the scheduler holds of it cannot print.
        if (!look.documentWhole)
            return final(Tell::UploadBroken, true, true);
        // Otherwise the job may be printing while the scheduler is away, or once it comes
        // back: its name stays whatever comes of the watch.
        if (look.lostFor >= LostWatch)
            return final(Tell::StillUnknown);
        return wait(look.lostFor >= LostGrace ? Tell::StatusUnknown : Tell::Nothing,
                    backOff(look.lostFor));
    }

    switch (look.state) {
    case JobState::Completed:
        return final(Tell::Printed);
    case JobState::Canceled:
    case JobState::Aborted:
        // Removing a printer cancels its jobs as if their owner had.
        if (look.printer == PrinterState::Missing)
            return final(Tell::PrinterGone, true);
        if (look.state == JobState::Canceled || look.canceledByPerson)
            return final(Tell::Canceled, true);
        return final(Tell::PrinterError, true);
    case JobState::Gone:
        // The scheduler no longer knows the job: it may have printed and been forgotten.
        return final(Tell::StillUnknown);
    case JobState::Pending:
    case JobState::Held:
    case JobState::Processing:
    case JobState::Stopped:
        break;
    }

    // A job still waiting for its document after the upload ended never gets it: the
    // connection broke on the way although the scheduler may have said yes.
    const bool empty = look.incoming || look.documents == 0;
    if (!look.documentWhole || (empty && look.sinceUpload >= IncomingGrace))
        return final(Tell::UploadBroken, true, true);
    if (empty)
        return wait();
    if (look.state == JobState::Held && look.holdSet)
        return final(Tell::OnHold);
    if (look.state == JobState::Stopped || look.printer == PrinterState::Stopped)
        return final(Tell::PrinterStopped);
    // Held without a hold time and with the printer running: the error policy keeps it for
    // another try later.
    if (look.state == JobState::Held)
        return final(Tell::WillRetry);
    if (look.sinceUpload >= Watch)
        return final(Tell::Slow);
    return wait();
}

const char *PrintTellText(Tell tell)
{
    switch (tell) {
    case Tell::Nothing:
        return "";
    case Tell::StatusUnknown:
        return "印刷の状況がわかりません。印刷サーバーからの応答を待っています。";
    case Tell::Printed:
        return "印刷が終わりました。";
    case Tell::Canceled:
        return "印刷が取り消されました。";
    case Tell::PrinterError:
        return "プリンターでエラーが起きたため、印刷が中止されました。";
    case Tell::PrinterGone:
        return "プリンターが見つかりません。";
    case Tell::UploadBroken:
        return "印刷するページを印刷サーバーに送れませんでした。";
    case Tell::PrinterStopped:
        return "プリンターが停止しています。印刷は再開後に行われます。";
    case Tell::OnHold:
        return "印刷は保留されています。保留が解かれると印刷されます。";
    case Tell::WillRetry:
        return "プリンターでエラーが起きました。印刷はしばらくしてから自動でやり直されます。";
    case Tell::Slow:
        return "印刷に時間がかかっています。しばらくしても出てこないときは、プリンターを確かめて"
               "ください。";
    case Tell::StillUnknown:
        return "印刷の状況がわかりません。印刷サーバーから応答がありません。プリンターを確かめて"
               "ください。";
    }
    return "";
}
