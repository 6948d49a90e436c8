#pragma once

#include "core/print/pageplan.h"
#include "core/print/printhost.h"

#include <QString>

#include <functional>
#include <memory>

class QImage;

// The printer as the print command needs it. Nothing here waits for the print system: every
// call returns at once and answers through its handler, on the caller's thread, exactly once
// with an end (a replacement in tests may answer before the call returns); a followed job may
// report Unknown any number of times before its end. A service destroyed before it answers
// drops the answer.
class PrintService
{
public:
    // With a printer found: its name, and its own sheet and resolution where the print system
    // says them.
    using FoundHandler = std::function<void(PrinterSearch, const QString &printer,
                                            const PrinterDefaults &defaults)>;
    using DoneHandler = std::function<void(const PrintResult &)>;

    virtual ~PrintService() = default;
    // Looks for the default printer (or, with printers but no default, the first one).
    // Never starts a job to find out.
    virtual void findPrinter(FoundHandler done) = 0;
    // Prints the picture, made for the page of the plan, on one landscape page of the named
    // printer (pixel for pixel, centred; fitted with its aspect kept should the printer's page
    // be another), and follows the job until it ends or for a bounded time.
    virtual void printPage(const QImage &picture, const PagePlan &page, const QString &printer,
                           const QString &jobName, DoneHandler done)
        = 0;
    // The page of the plan into a PDF file.
    virtual void printPdf(const QImage &picture, const PagePlan &page, const QString &fileName,
                          DoneHandler done)
        = 0;
};

// The system's print service: CUPS where the program was built with it, otherwise Qt's.
std::unique_ptr<PrintService> CreateSystemPrintService();
