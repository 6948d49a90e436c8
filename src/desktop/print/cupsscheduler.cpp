#include "desktop/print/cupsscheduler.h"

#ifdef LESSON_HAVE_CUPS

#include "desktop/print/printthread.h"

#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Never ask for a password: there is no one at a terminal, and the window must not wait.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

} // namespace

bool localServer()
{
    const char *server = cupsServer();
    return server[0] == '/' || !std::strcmp(server, "localhost")
        || !std::strcmp(server, "127.0.0.1") || !std::strcmp(server, "::1");
}

QByteArray uri(const char *kind, const QByteArray &name)
{
    char buffer[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, buffer, sizeof buffer, "ipp", nullptr, "localhost",
                     ippPort(), "/%s/%s", kind, name.constData());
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

ipp_t *CupsScheduler::request(ipp_t *request)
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

void CupsScheduler::close()
{
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
}

int CupsScheduler::keepWaiting(http_t *, void *self)
{
    auto *s = static_cast<CupsScheduler *>(self);
    if (s->m_thread.cancelled() || Clock::now() >= s->m_until) {
        s->m_silent = true;
        return 0;
    }
    return 1;
}

#endif
