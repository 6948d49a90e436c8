#pragma once

#include "desktop/print/printservice.h"
#include "desktop/print/printthread.h"

// Printing through Qt's own print support, for systems without CUPS. Qt tells neither the
// job's identity nor its fate: a job counts as done once the page has been handed over.
class QtPrintService : public PrintService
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

// Writes the page into a PDF file; shared by the system services.
PrintResult WritePdfFile(const QImage &picture, const PagePlan &page, const QString &fileName);
