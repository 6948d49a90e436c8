#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>

// A thread of its own for talking to the print system, so the window never waits for it.
// Tasks run there one after another; their answers come back on the owner's thread through
// its event loop. Destroying it asks a running task to stop (see cancelled()), waits for it,
// and drops answers not yet delivered.
class PrintThread
{
public:
    PrintThread();
    ~PrintThread();
    PrintThread(const PrintThread &) = delete;
    PrintThread &operator=(const PrintThread &) = delete;

    // Runs the task on the print thread.
    void run(std::function<void()> task);
    // From a task: runs the answer on the owner's thread, unless the owner is gone by then.
    void answer(std::function<void()> reply);
    // Whether the owner is going away; long waits in a task check it and give up.
    bool cancelled() const { return m_cancelled.load(); }

private:
    QThread m_thread;
    QObject *m_worker; // lives on m_thread
    QObject m_home; // lives on the owner's thread
    std::atomic<bool> m_cancelled {false};
};
