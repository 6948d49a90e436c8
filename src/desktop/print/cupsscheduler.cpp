#include "desktop/print/cupsscheduler.h"

#ifdef LESSON_HAVE_CUPS

#include "desktop/print/printthread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The job attribute that marks a print as this one.
constexpr const char *JobTag = "lesson-job-tag";

// What the print system said of a step that failed, for whoever looks after the printers: the
// pupil is told in plain words, the administrator needs the scheduler's own.
void noteFailure(const char *step)
{
    std::fprintf(stderr, "polygon-angles: %s: %s (%s)\n", step, ippErrorString(cupsLastError()),
                 cupsLastErrorString() ? cupsLastErrorString() : "");
}

// Never ask for a password: there is no one at a terminal, and the window must not wait.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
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

PrintScheduler::Refusal refusalOf(ipp_status_t status)
{
    using R = PrintScheduler::Refusal;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return R::NotAccepting;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return R::NotFound;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return R::Forbidden;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return R::FormatUnsupported;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return R::Broken;
    default:
        return R::Other;
    }
}

} // namespace

bool localServer()
{
    const char *server = cupsServer();
    return server[0] == '/' || !std::strcmp(server, "localhost")
        || !std::strcmp(server, "127.0.0.1") || !std::strcmp(server, "::1");
}

std::string uri(const char *kind, const std::string &name)
{
    char buffer[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, buffer, sizeof buffer, "ipp", nullptr, "localhost",
                     ippPort(), "/%s/%s", kind, name.c_str());
    return buffer;
}

CupsScheduler::CupsScheduler(const PrintThread &thread) : m_thread(thread)
{
    cupsSetPasswordCB2(noPassword, nullptr);
}

CupsScheduler::Reach CupsScheduler::connect()
{
    close();
    const auto start = Clock::now();
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          int(AnswerTime.count()), nullptr);
    if (!m_http)
        return Clock::now() - start >= AnswerTime - milliseconds(200) ? Silent : Refused;
    httpSetTimeout(m_http, 0.2, &CupsScheduler::keepWaiting, this);
    return Reached;
}

void CupsScheduler::arm(milliseconds bound)
{
    m_until = Clock::now() + bound;
    m_silent = false;
}

ipp_t *CupsScheduler::request(ipp_t *request, const char *resource)
{
    if (!m_http && connect() != Reached) {
        ippDelete(request);
        return nullptr;
    }
    arm();
    ipp_t *answer = cupsDoRequest(m_http, request, resource);
    if (!answer || m_silent)
        close();
    if (answer && m_silent) {
        ippDelete(answer);
        return nullptr;
    }
    return answer;
}

void CupsScheduler::close()
{
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
}

bool CupsScheduler::stopped() const
{
    return m_thread.cancelled();
}

void CupsScheduler::pause(milliseconds time)
{
    const auto until = Clock::now() + time;
    while (!stopped() && Clock::now() < until)
        std::this_thread::sleep_for(milliseconds(20));
}

int CupsScheduler::keepWaiting(http_t *, void *self)
{
    auto *s = static_cast<CupsScheduler *>(self);
    if (s->stopped() || Clock::now() >= s->m_until) {
        s->m_silent = true;
        return 0;
    }
    return 1;
}

PrinterState CupsScheduler::printerState(const std::string &printer)
{
    ipp_t *ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).c_str());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    ipp_t *answer = request(ask);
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

PrintScheduler::Creation CupsScheduler::createJob(const std::string &printer,
                                                  const std::string &title, const std::string &tag)
{
    // One exchange, by the printer's URI: libcups's own call first looks the printer up and
    // reads all it can do, in waits of its own that no bound reaches (it sleeps between tries
    // while the scheduler says it is busy).
    ipp_t *ask = ippNewRequest(IPP_OP_CREATE_JOB);
    const std::string printerUri = uri("printers", printer);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    cups_option_t mark {const_cast<char *>(JobTag), const_cast<char *>(tag.c_str())};
    cupsEncodeOptions2(ask, 1, &mark, IPP_TAG_JOB);
    ipp_t *answer = request(ask, ("/printers/" + printer).c_str());
    Creation made;
    ipp_attribute_t *id = ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER);
    if (id && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING) {
        made.id = ippGetInteger(id, 0);
    } else {
        made.silent = m_silent;
        // No answer at all is a connection that broke: the job may have been made.
        made.refusal = answer ? refusalOf(ippGetStatusCode(answer)) : Refusal::Broken;
        noteFailure(m_silent ? "the print server stopped answering while the job was created"
                             : "the print server did not create the job");
    }
    ippDelete(answer);
    return made;
}

bool CupsScheduler::sendDocument(const std::string &printer, int id, const std::string &title,
                                 std::string_view pdf)
{
    arm(DocumentTime);
    if (cupsStartDocument(m_http, printer.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE) {
        noteFailure("the page did not reach the print server");
        return false;
    }
    constexpr std::size_t Chunk = 64 * 1024;
    bool whole = true;
    for (std::size_t at = 0; whole && at < pdf.size(); at += Chunk) {
        arm(DocumentTime);
        whole = cupsWriteRequestData(m_http, pdf.data() + at, std::min(Chunk, pdf.size() - at))
            == HTTP_STATUS_CONTINUE;
    }
    arm(DocumentTime);
    if (whole)
        cupsFinishDocument(m_http, printer.c_str());
    else
        noteFailure("the page did not reach the print server");
    return whole;
}

JobLook CupsScheduler::lookAtJob(int id)
{
    JobLook look;
    ipp_t *ask = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 uri("jobs", std::to_string(id)).c_str());
    static const char *const wanted[]
        = {"job-state", "job-state-reasons", "job-hold-until", "number-of-documents"};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  wanted);
    ipp_t *answer = request(ask);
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
    return look;
}

bool CupsScheduler::cancelJob(const std::string &printer, int id)
{
    ipp_t *ask = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).c_str());
    ippAddInteger(ask, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *answer = request(ask);
    const bool answered = answeredProperly(answer);
    ippDelete(answer);
    return answered;
}

std::vector<PrintScheduler::TaggedJob> CupsScheduler::myJobs(const std::string &printer)
{
    ipp_t *ask = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).c_str());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddBoolean(ask, IPP_TAG_OPERATION, "my-jobs", 1);
    static const char *const wanted[] = {"job-id", JobTag};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  wanted);
    ipp_t *answer = request(ask);
    std::vector<TaggedJob> jobs;
    TaggedJob job;
    auto take = [&] {
        if (job.id > 0)
            jobs.push_back(job);
        job = TaggedJob();
    };
    for (ipp_attribute_t *a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char *name = ippGetName(a);
        if (!name) {
            take(); // the next job's attributes follow
        } else if (!std::strcmp(name, "job-id")) {
            job.id = ippGetInteger(a, 0);
        } else if (!std::strcmp(name, JobTag)) {
            const char *tag = ippGetString(a, 0, nullptr);
            job.tag = tag ? tag : "";
        }
    }
    take();
    ippDelete(answer);
    return jobs;
}

#endif
