#include "desktop/print/cupsprintservice.h"

#ifdef LESSON_HAVE_CUPS

#include "desktop/print/printjobtitle.h"
#include "core/print/pageplan.h"
#include "core/print/printverdict.h"
#include "desktop/print/cupsscheduler.h"
#include "desktop/print/printpage.h"
#include "desktop/print/qtprintservice.h"

#include <QImage>
#include <QUuid>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The job attribute that marks a print as this one.
constexpr const char *JobTag = "lesson-job-tag";

// A sheet in the print system's hundredths of a millimetre.
PaperSheet sheetOf(int width, int length)
{
    return width > 0 && length > 0 ? PaperSheet {width / 100.0, length / 100.0} : PaperSheet {};
}

// The sheet a media name (PWG, legacy or PPD) stands for; none for a name not known.
PaperSheet sheetNamed(const char *media)
{
    if (!media || !*media)
        return {};
    const pwg_media_t *pwg = pwgMediaForPWG(media);
    if (!pwg)
        pwg = pwgMediaForLegacy(media);
    if (!pwg)
        pwg = pwgMediaForPPD(media);
    return pwg ? sheetOf(pwg->width, pwg->length) : PaperSheet {};
}

// The printer's own sheet and resolution, where it names them: what a job that asks for nothing
// is printed on. A default the administrator gave the queue comes first in media-default; a PPD
// queue's page size is only in media-col-default, with media-default left empty.
PrinterDefaults defaultsOf(CupsScheduler &s, const QByteArray &printer)
{
    PrinterDefaults defaults;
    ipp_t *ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).constData());
    static const char *const wanted[]
        = {"media-default", "media-col-default", "printer-resolution-default"};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  wanted);
    ipp_t *answer = s.request(ask);
    if (ipp_attribute_t *a = ippFindAttribute(answer, "media-default", IPP_TAG_ZERO))
        defaults.sheet = sheetNamed(ippGetString(a, 0, nullptr));
    if (!UsableSheet(defaults.sheet)) {
        if (ipp_attribute_t *a
            = ippFindAttribute(answer, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
            ipp_t *size = nullptr;
            if (ipp_attribute_t *m
                = ippFindAttribute(ippGetCollection(a, 0), "media-size", IPP_TAG_BEGIN_COLLECTION))
                size = ippGetCollection(m, 0);
            ipp_attribute_t *x = ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER);
            ipp_attribute_t *y = ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER);
            if (x && y)
                defaults.sheet = sheetOf(ippGetInteger(x, 0), ippGetInteger(y, 0));
        }
    }
    if (ipp_attribute_t *a
        = ippFindAttribute(answer, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
        int feed = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int across = ippGetResolution(a, 0, &feed, &units);
        // The coarser of the two ways is what the page can show.
        int dpi = feed > 0 ? std::min(across, feed) : across;
        if (units == IPP_RES_PER_CM)
            dpi = int(dpi * 2.54 + 0.5);
        if (dpi >= 72 && dpi <= 9600)
            defaults.dpi = dpi;
    }
    ippDelete(answer);
    return defaults;
}

PrinterSearch findPrinter(const PrintThread &thread, QString &name, PrinterDefaults &defaults)
{
    CupsScheduler s(thread);
    switch (s.connect()) {
    case CupsScheduler::Reached:
        break;
    case CupsScheduler::Refused:
        // No scheduler on this machine means no printer; a print server that refuses is down.
        return localServer() ? PrinterSearch::None : PrinterSearch::Unreachable;
    case CupsScheduler::Silent:
        return PrinterSearch::Unreachable;
    }
    s.arm();
    if (const char *preferred = cupsGetDefault2(s.http())) {
        name = QString::fromUtf8(preferred);
    } else {
        if (s.silent())
            return PrinterSearch::Unreachable;
        ipp_t *ask = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        ipp_t *answer = s.request(ask);
        if (!answer && s.silent())
            return PrinterSearch::Unreachable;
        if (ipp_attribute_t *a = ippFindAttribute(answer, "printer-name", IPP_TAG_NAME))
            name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(answer);
        if (name.isEmpty())
            return PrinterSearch::None;
    }
    // The page is made for the printer's sheet before the job is sent; a scheduler that stops
    // answering now would not take the job either.
    defaults = defaultsOf(s, name.toUtf8());
    return s.silent() ? PrinterSearch::Unreachable : PrinterSearch::Found;
}

PrintResult failed(const char *reason)
{
    return {PrintResult::Failed, reason};
}

// Why the scheduler did not take the job, for the teacher.
PrintResult refusal(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return failed("プリンターがジョブを受け付けていません。");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return failed("プリンターが見つかりません。");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return failed("このプリンターで印刷する権限がありません。");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return failed("プリンターがこの形式の文書を受け付けません。");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return failed("印刷サーバーとの接続が切れました。");
    default:
        return failed("印刷サーバーがジョブを受け付けませんでした。");
    }
}

bool hasKeyword(ipp_attribute_t *a, const char *word)
{
    return a && ippContainsString(a, word);
}

// An answer that says the scheduler is not itself yet (starting, or failing inside) is as
// good as none.
bool answeredProperly(ipp_t *answer)
{
    const ipp_status_t status = ippGetStatusCode(answer);
    return answer && status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
        && status != IPP_STATUS_ERROR_INTERNAL && status != IPP_STATUS_ERROR_BUSY;
}

PrinterState printerState(CupsScheduler &s, const QByteArray &printer)
{
    ipp_t *ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).constData());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    ipp_t *answer = s.request(ask);
    PrinterState state = PrinterState::Unknown;
    if (answeredProperly(answer) && ippGetStatusCode(answer) == IPP_STATUS_ERROR_NOT_FOUND) {
        state = PrinterState::Missing;
    } else if (ipp_attribute_t *a = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM)) {
        const int value = ippGetInteger(a, 0);
        state = value == IPP_PSTATE_STOPPED  ? PrinterState::Stopped
            : value == IPP_PSTATE_PROCESSING ? PrinterState::Processing
                                             : PrinterState::Idle;
    }
    ippDelete(answer);
    return state;
}

JobState jobStateOf(int ipp)
{
    switch (ipp) {
    case IPP_JSTATE_HELD:
        return JobState::Held;
    case IPP_JSTATE_PROCESSING:
        return JobState::Processing;
    case IPP_JSTATE_STOPPED:
        return JobState::Stopped;
    case IPP_JSTATE_CANCELED:
        return JobState::Canceled;
    case IPP_JSTATE_ABORTED:
        return JobState::Aborted;
    case IPP_JSTATE_COMPLETED:
        return JobState::Completed;
    default:
        return JobState::Pending;
    }
}

// One look at the job and, where it matters, its printer.
JobLook lookAt(CupsScheduler &s, const QByteArray &printer, int id)
{
    JobLook look;
    ipp_t *ask = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 uri("jobs", QByteArray::number(id)).constData());
    static const char *const wanted[]
        = {"job-state", "job-state-reasons", "job-hold-until", "number-of-documents"};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  wanted);
    ipp_t *answer = s.request(ask);
    ipp_attribute_t *state = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM);
    if (answeredProperly(answer) && ippGetStatusCode(answer) == IPP_STATUS_ERROR_NOT_FOUND) {
        look.state = JobState::Gone;
    } else if (!answeredProperly(answer) || !state) {
        look.answered = false;
    } else {
        look.state = jobStateOf(ippGetInteger(state, 0));
        ipp_attribute_t *reasons = ippFindAttribute(answer, "job-state-reasons", IPP_TAG_KEYWORD);
        look.incoming = hasKeyword(reasons, "job-incoming");
        look.canceledByPerson = hasKeyword(reasons, "job-canceled-by-user")
            || hasKeyword(reasons, "job-canceled-by-operator");
        if (ipp_attribute_t *hold = ippFindAttribute(answer, "job-hold-until", IPP_TAG_ZERO)) {
            const char *until = ippGetString(hold, 0, nullptr);
            look.holdSet = until && std::strcmp(until, "no-hold");
        }
        if (ipp_attribute_t *n = ippFindAttribute(answer, "number-of-documents", IPP_TAG_INTEGER))
            look.documents = ippGetInteger(n, 0);
    }
    ippDelete(answer);
    if (look.answered && look.state != JobState::Processing && look.state != JobState::Completed)
        look.printer = printerState(s, printer);
    return look;
}

void pause(const PrintThread &thread, milliseconds time)
{
    const auto until = Clock::now() + time;
    while (!thread.cancelled() && Clock::now() < until)
        QThread::msleep(20);
}

bool cancelJob(CupsScheduler &s, const QByteArray &printer, int id)
{
    ipp_t *ask = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).constData());
    ippAddInteger(ask, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *answer = s.request(ask);
    const bool answered = answeredProperly(answer);
    ippDelete(answer);
    return answered;
}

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

using Report = std::function<void(const PrintResult &)>;

// Follows the job by its id until its fate is known, or as far as it can be known; while the
// scheduler is away the pupil hears that once. A job that can never print is cancelled, here
// when the scheduler answers, otherwise through `abandoned` once the answer is out.
PrintResult follow(const PrintThread &thread, const QByteArray &printer, int id, bool documentWhole,
                   const Report &report, int &abandoned)
{
    CupsScheduler s(thread);
    const auto uploaded = Clock::now();
    auto lastAnswer = uploaded;
    bool toldUnknown = false;
    while (!thread.cancelled()) {
        JobLook look = lookAt(s, printer, id);
        const auto now = Clock::now();
        if (look.answered)
            lastAnswer = now;
        look.documentWhole = documentWhole;
        look.sinceUpload = std::chrono::duration_cast<milliseconds>(now - uploaded);
        look.lostFor = std::chrono::duration_cast<milliseconds>(now - lastAnswer);
        const JobVerdict verdict = JudgePrintJob(look);
        if (verdict.cancel && !(look.answered && cancelJob(s, printer, id)))
            abandoned = id;
        if (!verdict.keepWaiting)
            return resultOf(verdict.tell);
        if (verdict.tell == Tell::StatusUnknown && !toldUnknown) {
            toldUnknown = true;
            report({PrintResult::Unknown, PrintTellText(verdict.tell)});
        }
        pause(thread, verdict.nextLook);
    }
    return {};
}

// The jobs of this user on the printer that carry the tag: the job whose creation was
// answered by a broken connection, if the scheduler made it.
QList<int> jobsTagged(CupsScheduler &s, const QByteArray &printer, const QByteArray &tag)
{
    ipp_t *ask = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).constData());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddBoolean(ask, IPP_TAG_OPERATION, "my-jobs", 1);
    static const char *const wanted[] = {"job-id", JobTag};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t *answer = s.request(ask);
    QList<int> ids;
    int jobId = 0;
    bool ours = false;
    auto take = [&] {
        if (jobId > 0 && ours)
            ids << jobId;
        jobId = 0;
        ours = false;
    };
    for (ipp_attribute_t *a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char *name = ippGetName(a);
        if (!name)
            take(); // the next job's attributes follow
        else if (!std::strcmp(name, "job-id"))
            jobId = ippGetInteger(a, 0);
        else if (!std::strcmp(name, JobTag))
            ours = tag == ippGetString(a, 0, nullptr);
    }
    take();
    ippDelete(answer);
    return ids;
}

struct Abandoned
{
    int id = 0; // the job to cancel
    QByteArray tag; // or, without its id, the job that carries this tag
};

PrintResult submit(const PrintThread &thread, const QImage &picture, const PagePlan &page,
                   const QByteArray &printer, const QByteArray &title, const Report &report,
                   Abandoned &abandoned)
{
    const QByteArray pdf = RenderPdfPage(picture, page);
    if (pdf.isEmpty())
        return failed("印刷するページを作れませんでした。");

    CupsScheduler s(thread);
    if (s.connect() != CupsScheduler::Reached)
        return {PrintResult::Unreachable, std::string()};
    // One bounded exchange first: creating the job looks the printer up on a connection of its
    // own, which would wait a minute for a scheduler that no longer answers.
    printerState(s, printer);
    if (s.silent())
        return {PrintResult::Unreachable, std::string()};
    if (!s.http() && s.connect() != CupsScheduler::Reached)
        return {PrintResult::Unreachable, std::string()};
    // A mark of this print alone, to find its job by should the answer to its creation be lost:
    // the title is the pupil's name, which another pupil may share.
    const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    cups_option_t mark {const_cast<char *>(JobTag), const_cast<char *>(tag.constData())};
    s.arm();
    const int id = cupsCreateJob(s.http(), printer.constData(), title.constData(), 1, &mark);
    if (id <= 0) {
        const ipp_status_t status = cupsLastError();
        // The job may exist although its answer was lost: it has no page and never prints.
        if (s.silent() || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
            || status == IPP_STATUS_ERROR_INTERNAL)
            abandoned.tag = tag;
        return s.silent() ? PrintResult {PrintResult::Unreachable, std::string()} : refusal(status);
    }

    // However the upload ends, the job is followed by its id: a scheduler may say yes to a
    // document it never got whole, or lose the answer to one it has.
    bool whole = false;
    s.arm(DocumentTime);
    if (cupsStartDocument(s.http(), printer.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1)
        == HTTP_STATUS_CONTINUE) {
        constexpr int Chunk = 64 * 1024;
        whole = true;
        for (int at = 0; whole && at < pdf.size(); at += Chunk) {
            s.arm(DocumentTime);
            whole = cupsWriteRequestData(s.http(), pdf.constData() + at,
                                         qMin(Chunk, int(pdf.size()) - at))
                == HTTP_STATUS_CONTINUE;
        }
        s.arm(DocumentTime);
        if (whole)
            cupsFinishDocument(s.http(), printer.constData());
    }
    s.close();
    return follow(thread, printer, id, whole, report, abandoned.id);
}

// Cleans up after a job that can never print, best effort and bounded like every exchange:
// by its id, or by the tag of this print alone when the scheduler's answer with the id was lost.
void cancelAbandoned(const PrintThread &thread, const QByteArray &printer, const Abandoned &job)
{
    CupsScheduler s(thread);
    if (s.connect() != CupsScheduler::Reached)
        return;
    const QList<int> ids = job.id > 0 ? QList<int> {job.id} : jobsTagged(s, printer, job.tag);
    for (int each : ids)
        cancelJob(s, printer, each);
}

} // namespace

void CupsPrintService::findPrinter(FoundHandler done)
{
    m_thread.run([this, done = std::move(done)] {
        QString name;
        PrinterDefaults defaults;
        const PrinterSearch result = ::findPrinter(m_thread, name, defaults);
        m_thread.answer([done, result, name, defaults] { done(result, name, defaults); });
    });
}

void CupsPrintService::printPage(const QImage &picture, const PagePlan &page,
                                 const QString &printer, const QString &jobName, DoneHandler done)
{
    m_thread.run([this, picture, page, printer, jobName, done = std::move(done)] {
        const Report report
            = [this, done](const PrintResult &r) { m_thread.answer([done, r] { done(r); }); };
        Abandoned abandoned;
        const PrintResult result = submit(m_thread, picture, page, printer.toUtf8(),
                                          PrintJobTitle(jobName), report, abandoned);
        report(result);
        if (abandoned.id > 0 || !abandoned.tag.isEmpty())
            cancelAbandoned(m_thread, printer.toUtf8(), abandoned);
    });
}

void CupsPrintService::printPdf(const QImage &picture, const PagePlan &page,
                                const QString &fileName, DoneHandler done)
{
    m_thread.run([this, picture, page, fileName, done = std::move(done)] {
        const PrintResult result = WritePdfFile(picture, page, fileName);
        m_thread.answer([done, result] { done(result); });
    });
}

#endif
