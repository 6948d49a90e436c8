#include "desktop/print/printthread.h"

PrintThread::PrintThread() : m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("print"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

PrintThread::~PrintThread()
{
    m_cancelled = true;
    m_thread.quit();
    m_thread.wait();
    delete m_worker; // its thread has ended; queued tasks go with it
}

void PrintThread::run(std::function<void()> task)
{
    QMetaObject::invokeMethod(m_worker, std::move(task), Qt::QueuedConnection);
}

void PrintThread::answer(std::function<void()> reply)
{
    if (!m_cancelled)
        QMetaObject::invokeMethod(&m_home, std::move(reply), Qt::QueuedConnection);
}
