#include "canvas/cupsprintservice.h"

#ifdef LESSON_HAVE_CUPS

#include "canvas/jobtitle.h"
#include "canvas/printpage.h"
#include "canvas/qtprintservice.h"

#include <QImage>

#include <cups/cups.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the scheduler may take to answer one exchange before it counts as unreachable.
constexpr milliseconds AnswerTime(3000);
// Taking in the document may take the scheduler longer on a busy machine; a job given up half
// way would hold up the queue.
constexpr milliseconds DocumentTime(10000);
// How long a job is followed; one still going after that has met no fault so far.
constexpr milliseconds FollowTime(60000);
// How long a scheduler that still holds the connection but does not answer may keep a job's
// state to itself before it counts as lost: a busy one starting filters can be slow.
constexpr milliseconds StallTime(15000);
constexpr milliseconds PollTime(250);

// Never ask for a password: there is no one at a terminal, and the window must not wait.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

bool localServer()
{
    const char *server = cupsServer();
    return server[0] == '/' || !std::strcmp(server, "localhost")
        || !std::strcmp(server, "127.0.0.1") || !std::strcmp(server, "::1");
}

// One connection to the scheduler where every wait is bounded and gives up when the owner
// of the print thread goes away.
class Scheduler
{
public:
    enum Reach { Reached, Refused, Silent };

    explicit Scheduler(const PrintThread &thread) : m_thread(thread)
    {
        cupsSetPasswordCB2(noPassword, nullptr);
    }
    ~Scheduler() { close(); }
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    Reach connect()
    {
        close();
        const auto start = Clock::now();
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              int(AnswerTime.count()), nullptr);
        if (!m_http)
            return Clock::now() - start >= AnswerTime - milliseconds(200) ? Silent : Refused;
        httpSetTimeout(m_http, 0.2, &Scheduler::keepWaiting, this);
        return Reached;
    }
    // Starts the bound of the next exchange.
    void arm(milliseconds bound = AnswerTime)
    {
        m_until = Clock::now() + bound;
        m_silent = false;
    }
    // Whether the last exchange ran out of time.
    bool silent() const { return m_silent; }
    http_t *http() const { return m_http; }
    // One request and its answer; null when there was none (the connection is then dropped,
    // and the next request connects again).
    ipp_t *request(ipp_t *request)
    {
        if (!m_http && connect() != Reached) {
            ippDelete(request);
            return nullptr;
        }
        arm();
        ipp_t *answer = cupsDoRequest(m_http, request, "/");
        if (!answer || m_silent)
            close();
        if (answer && m_silent) {
            ippDelete(answer);
            return nullptr;
        }
        return answer;
    }
    void close()
    {
        if (m_http)
            httpClose(m_http);
        m_http = nullptr;
    }

private:
    static int keepWaiting(http_t *, void *self)
    {
        auto *s = static_cast<Scheduler *>(self);
        if (s->m_thread.cancelled() || Clock::now() >= s->m_until) {
            s->m_silent = true;
            return 0;
        }
        return 1;
    }

    const PrintThread &m_thread;
    http_t *m_http = nullptr;
    Clock::time_point m_until;
    bool m_silent = false;
};

QByteArray uri(const char *kind, const QByteArray &name)
{
    char buffer[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, buffer, sizeof buffer, "ipp", nullptr, "localhost",
                     ippPort(), "/%s/%s", kind, name.constData());
    return buffer;
}

PrinterSearch findPrinter(const PrintThread &thread, QString &name)
{
    Scheduler s(thread);
    switch (s.connect()) {
    case Scheduler::Reached:
        break;
    case Scheduler::Refused:
        // No scheduler on this machine means no printer; a print server that refuses is down.
        return localServer() ? PrinterSearch::None : PrinterSearch::Unreachable;
    case Scheduler::Silent:
        return PrinterSearch::Unreachable;
    }
    s.arm();
    if (const char *preferred = cupsGetDefault2(s.http())) {
        name = QString::fromUtf8(preferred);
        return PrinterSearch::Found;
    }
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
    return name.isEmpty() ? PrinterSearch::None : PrinterSearch::Found;
}

struct Sheet
{
    QPageSize size = DefaultSheet();
    int dpi = 300;
};

// The printer's own sheet and resolution, where it names them.
Sheet sheetOf(Scheduler &s, const QByteArray &printer)
{
    Sheet sheet;
    ipp_t *ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).constData());
    static const char *const wanted[] = {"media-default", "printer-resolution-default"};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t *answer = s.request(ask);
    if (ipp_attribute_t *a = ippFindAttribute(answer, "media-default", IPP_TAG_ZERO)) {
        if (const char *media = ippGetString(a, 0, nullptr)) {
            const pwg_media_t *pwg = pwgMediaForPWG(media);
            if (!pwg)
                pwg = pwgMediaForLegacy(media);
            if (pwg && pwg->width > 0 && pwg->length > 0)
                sheet.size = QPageSize(QSizeF(pwg->width / 100.0, pwg->length / 100.0),
                                       QPageSize::Millimeter);
        }
    }
    if (ipp_attribute_t *a
        = ippFindAttribute(answer, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        int x = ippGetResolution(a, 0, &y, &units);
        if (units == IPP_RES_PER_CM)
            x = int(x * 2.54 + 0.5);
        if (x >= 72 && x <= 2400)
            sheet.dpi = x;
    }
    ippDelete(answer);
    return sheet;
}

PrintResult failed(const char *reason)
{
    return {PrintResult::Failed, QString::fromUtf8(reason)};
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

// The state of the job, or -1 when the scheduler gave no answer.
int jobState(Scheduler &s, int id, bool &cancelledByUser, bool *incoming = nullptr)
{
    ipp_t *ask = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 uri("jobs", QByteArray::number(id)).constData());
    static const char *const wanted[] = {"job-state", "job-state-reasons"};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t *answer = s.request(ask);
    ipp_attribute_t *state = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM);
    const int value = state ? ippGetInteger(state, 0) : -1;
    ipp_attribute_t *reasons = ippFindAttribute(answer, "job-state-reasons", IPP_TAG_KEYWORD);
    cancelledByUser = hasKeyword(reasons, "job-canceled-by-user")
        || hasKeyword(reasons, "job-canceled-by-operator");
    if (incoming)
        *incoming = hasKeyword(reasons, "job-incoming");
    ippDelete(answer);
    return value;
}

bool printerStopped(Scheduler &s, const QByteArray &printer)
{
    ipp_t *ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).constData());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    ipp_t *answer = s.request(ask);
    ipp_attribute_t *state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
    const bool stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    ippDelete(answer);
    return stopped;
}

void pause(const PrintThread &thread, milliseconds time)
{
    const auto until = Clock::now() + time;
    while (!thread.cancelled() && Clock::now() < until)
        QThread::msleep(20);
}

// Watches the job until it ends, the printer holds it, or the time runs out.
PrintResult follow(const PrintThread &thread, Scheduler &s, const QByteArray &printer, int id)
{
    const auto end = Clock::now() + FollowTime;
    bool lost = false;
    Clock::time_point lostSince;
    while (Clock::now() < end && !thread.cancelled()) {
        bool byUser = false;
        const int state = jobState(s, id, byUser);
        if (state < 0) {
            // A scheduler that restarts answers again at once, and one that died refuses at
            // once; one that only answers late is given longer.
            const milliseconds allowed = s.silent() ? StallTime : AnswerTime;
            if (!lost) {
                lost = true;
                lostSince = Clock::now();
            } else if (Clock::now() - lostSince >= allowed) {
                return failed("印刷サーバーとの接続が切れました。");
            }
        } else {
            lost = false;
            switch (state) {
            case IPP_JSTATE_COMPLETED:
                return {};
            case IPP_JSTATE_CANCELED:
                return failed("印刷が取り消されました。");
            case IPP_JSTATE_ABORTED:
                return failed(byUser ? "印刷が取り消されました。"
                                     : "プリンターでエラーが起きたため、印刷が中止されました。");
            case IPP_JSTATE_HELD:
            case IPP_JSTATE_STOPPED:
                return {PrintResult::Held, QString()};
            case IPP_JSTATE_PENDING:
                if (printerStopped(s, printer))
                    return {PrintResult::Held, QString()};
                break;
            default:
                break;
            }
        }
        pause(thread, PollTime);
    }
    return {};
}

PrintResult submit(const PrintThread &thread, const QImage &picture, const QByteArray &printer,
                   const QByteArray &title, int &abandoned)
{
    Scheduler s(thread);
    if (s.connect() != Scheduler::Reached)
        return {PrintResult::Unreachable, QString()};
    const Sheet sheet = sheetOf(s, printer);
    if (s.silent())
        return {PrintResult::Unreachable, QString()};
    const QByteArray pdf = RenderPdfPage(picture, sheet.size, sheet.dpi);
    if (pdf.isEmpty())
        return failed("印刷するページを作れませんでした。");

    if (!s.http() && s.connect() != Scheduler::Reached)
        return {PrintResult::Unreachable, QString()};
    s.arm();
    const int id = cupsCreateJob(s.http(), printer.constData(), title.constData(), 0, nullptr);
    if (id <= 0) {
        const ipp_status_t status = cupsLastError();
        // The job may exist although its answer was lost: look for it afterwards.
        if (s.silent() || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
            || status == IPP_STATUS_ERROR_INTERNAL)
            abandoned = -1;
        return s.silent() ? PrintResult {PrintResult::Unreachable, QString()} : refusal(status);
    }

    // Whatever stops the document half-way leaves a job that can never print and holds up the
    // queue: it is cancelled once the user has been told.
    auto broken = [&]() -> PrintResult {
        const bool silent = s.silent();
        const ipp_status_t status = cupsLastError();
        // The answer to the last part may be lost although the scheduler has the whole
        // document: then the job is as good as any and is followed like one.
        if (!silent) {
            s.close();
            bool byUser = false, incoming = true;
            const int state = jobState(s, id, byUser, &incoming);
            if (state >= IPP_JSTATE_PENDING && !incoming)
                return follow(thread, s, printer, id);
        }
        abandoned = id;
        return silent ? PrintResult {PrintResult::Unreachable, QString()} : refusal(status);
    };
    s.arm(DocumentTime);
    if (cupsStartDocument(s.http(), printer.constData(), id, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return broken();
    constexpr int Chunk = 64 * 1024;
    for (int at = 0; at < pdf.size(); at += Chunk) {
        s.arm(DocumentTime);
        if (cupsWriteRequestData(s.http(), pdf.constData() + at, qMin(Chunk, int(pdf.size()) - at))
            != HTTP_STATUS_CONTINUE)
            return broken();
    }
    s.arm(DocumentTime);
    if (cupsFinishDocument(s.http(), printer.constData()) > IPP_STATUS_OK_CONFLICTING)
        return broken();
    return follow(thread, s, printer, id);
}

// Cancels a job given up half way, best effort and bounded like every exchange. Without its
// identity (its creation was answered by a broken connection), every job of this user with this
// title that still waits for its document is it.
void cancelJob(const PrintThread &thread, const QByteArray &printer, const QByteArray &title,
               int id)
{
    Scheduler s(thread);
    if (s.connect() != Scheduler::Reached)
        return;
    QList<int> ids;
    if (id > 0) {
        ids << id;
    } else {
        ipp_t *ask = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri("printers", printer).constData());
        ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddBoolean(ask, IPP_TAG_OPERATION, "my-jobs", 1);
        static const char *const wanted[] = {"job-id", "job-name", "job-state-reasons"};
        ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                      wanted);
        ipp_t *answer = s.request(ask);
        int jobId = 0;
        bool sameTitle = false, incoming = false;
        auto take = [&] {
            if (jobId > 0 && sameTitle && incoming)
                ids << jobId;
            jobId = 0;
            sameTitle = incoming = false;
        };
        for (ipp_attribute_t *a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
            const char *name = ippGetName(a);
            if (!name) {
                take(); // the next job's attributes follow
            } else if (!std::strcmp(name, "job-id")) {
                jobId = ippGetInteger(a, 0);
            } else if (!std::strcmp(name, "job-name")) {
                sameTitle = title == ippGetString(a, 0, nullptr);
            } else if (!std::strcmp(name, "job-state-reasons")) {
                incoming = ippContainsString(a, "job-incoming");
            }
        }
        take();
        ippDelete(answer);
    }
    for (int each : ids) {
        if (!s.http() && s.connect() != Scheduler::Reached)
            return;
        s.arm();
        cupsCancelJob2(s.http(), printer.constData(), each, 0);
    }
}

} // namespace

void CupsPrintService::findPrinter(FoundHandler done)
{
    m_thread.run([this, done = std::move(done)] {
        QString name;
        const PrinterSearch result = ::findPrinter(m_thread, name);
        m_thread.answer([done, result, name] { done(result, name); });
    });
}

void CupsPrintService::printPage(const QImage &picture, const QString &printer,
                                 const QString &jobName, DoneHandler done)
{
    m_thread.run([this, picture, printer, jobName, done = std::move(done)] {
        int abandoned = 0;
        const PrintResult result
            = submit(m_thread, picture, printer.toUtf8(), JobTitle(jobName), abandoned);
        m_thread.answer([done, result] { done(result); });
        if (abandoned)
            cancelJob(m_thread, printer.toUtf8(), JobTitle(jobName), abandoned);
    });
}

void CupsPrintService::printPdf(const QImage &picture, const QString &fileName, DoneHandler done)
{
    m_thread.run([this, picture, fileName, done = std::move(done)] {
        const PrintResult result = WritePdfFile(picture, fileName);
        m_thread.answer([done, result] { done(result); });
    });
}

#endif
