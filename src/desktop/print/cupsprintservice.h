#pragma once

#include "desktop/print/printservice.h"
#include "desktop/print/printthread.h"

// Printing through CUPS: the page is rendered as a PDF, submitted as a job of its own, and the
// job is followed until it ends (or for a bounded time), so failures reach the user. Every
// exchange with the scheduler is bounded by a few seconds; a scheduler that does not answer in
// that time counts as unreachable.
class CupsPrintService : public PrintService
{
public:
    void findPrinter(FoundHandler done) override;
    void printPage(const QImage &picture, const PagePlan &page, const QString &printer,
                   const QString &jobName, DoneHandler done) override;
    void printPdf(const QImage &picture, const PagePlan &page, const QString &fileName,
                  DoneHandler done) override;

private:
    PrintThread m_thread;
};
