#pragma once

#ifdef LESSON_HAVE_CUPS

#include "desktop/print/printscheduler.h"

#include <cups/cups.h>

#include <chrono>
#include <string>

class PrintThread;

// How long the scheduler may take to answer one exchange before it counts as unreachable.
constexpr std::chrono::milliseconds AnswerTime(3000);
// Taking in the document may take the scheduler longer on a busy machine; a job given up half
// way would hold up the queue.
constexpr std::chrono::milliseconds DocumentTime(10000);

// Whether the scheduler is on this machine (so that refusing means there is none).
bool localServer();
// The URI of a printer or job ("printers", "jobs") on the scheduler.
std::string uri(const char *kind, const std::string &name);

// The CUPS scheduler over one connection where every wait is bounded and gives up when the
// owner of the print thread goes away.
class CupsScheduler : public PrintScheduler
{
public:
    explicit CupsScheduler(const PrintThread &thread);
    ~CupsScheduler() override { close(); }
    CupsScheduler(const CupsScheduler &) = delete;
    CupsScheduler &operator=(const CupsScheduler &) = delete;

    Reach connect() override;
    bool connected() const override { return m_http != nullptr; }
    void close() override;
    bool silent() const override { return m_silent; }

    PrinterState printerState(const std::string &printer) override;
    Creation createJob(const std::string &printer, const std::string &title,
                       const std::string &tag) override;
    bool sendDocument(const std::string &printer, int id, const std::string &title,
                      std::string_view pdf) override;
    JobLook lookAtJob(int id) override;
    bool cancelJob(const std::string &printer, int id) override;
    std::vector<TaggedJob> myJobs(const std::string &printer) override;

    bool stopped() const override;
    Clock::time_point now() const override { return Clock::now(); }
    void pause(std::chrono::milliseconds time) override;

    // Starts the bound of the next exchange.
    void arm(std::chrono::milliseconds bound = AnswerTime);
    http_t *http() const { return m_http; }
    // One request and its answer; null when there was none (the connection is then dropped,
    // and the next request connects again). The resource is the path the request is posted to.
    ipp_t *request(ipp_t *request, const char *resource = "/");

private:
    static int keepWaiting(http_t *, void *self);

    const PrintThread &m_thread;
    http_t *m_http = nullptr;
    std::chrono::steady_clock::time_point m_until;
    bool m_silent = false;
};

#endif
