#pragma once

#include <QString>

class QImage;

// The printer as the print command needs it: one landscape page with a picture on it.
class PrintService
{
public:
    virtual ~PrintService() = default;
    // Whether a printer is there to take a job. Never starts a job to find out.
    virtual bool hasPrinter() = 0;
    // Prints the picture on one landscape page of the default printer (or, with printers but
    // no default, the first one), scaled to fit with its aspect kept and centred.
    // False when the job could not be started or finished.
    virtual bool printPage(const QImage &picture, const QString &jobName) = 0;
    // The same page into a PDF file.
    virtual bool printPdf(const QImage &picture, const QString &fileName) = 0;
};

// The system's print service (CUPS on Linux) through Qt.
class SystemPrintService : public PrintService
{
public:
    bool hasPrinter() override;
    bool printPage(const QImage &picture, const QString &jobName) override;
    bool printPdf(const QImage &picture, const QString &fileName) override;
};
