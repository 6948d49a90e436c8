#pragma once

#ifdef LESSON_HAVE_CUPS

#include <QByteArray>

#include <cups/cups.h>

#include <chrono>

class PrintThread;

// How long the scheduler may take to answer one exchange before it counts as unreachable.
constexpr std::chrono::milliseconds AnswerTime(3000);
// Taking in the document may take the scheduler longer on a busy machine; a job given up half
// way would hold up the queue.
constexpr std::chrono::milliseconds DocumentTime(10000);

// Whether the scheduler is on this machine (so that refusing means there is none).
bool localServer();
// The URI of a printer or job ("printers", "jobs") on the scheduler.
QByteArray uri(const char *kind, const QByteArray &name);

// One connection to the scheduler where every wait is bounded and gives up when the owner
// of the print thread goes away.
class CupsScheduler
{
public:
    enum Reach { Reached, Refused, Silent };

    explicit CupsScheduler(const PrintThread &thread);
    ~CupsScheduler() { close(); }
    CupsScheduler(const CupsScheduler &) = delete;
    CupsScheduler &operator=(const CupsScheduler &) = delete;

    Reach connect();
    // Starts the bound of the next exchange.
    void arm(std::chrono::milliseconds bound = AnswerTime);
    // Whether the last exchange ran out of time.
    bool silent() const { return m_silent; }
    http_t *http() const { return m_http; }
    // One request and its answer; null when there was none (the connection is then dropped,
    // and the next request connects again).
    ipp_t *request(ipp_t *request);
    void close();

private:
    static int keepWaiting(http_t *, void *self);

    const PrintThread &m_thread;
    http_t *m_http = nullptr;
    std::chrono::steady_clock::time_point m_until;
    bool m_silent = false;
};

#endif
