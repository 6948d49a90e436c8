#include "desktop/print/desktopprinthost.h"

#include "desktop/bridge/coreqt.h"
#include "desktop/print/lessondialogs.h"
#include "desktop/print/pagepicture.h"
#include "desktop/print/pdfname.h"
#include "desktop/print/printservice.h"

#include <QImage>

void DesktopPrintHost::askText(const std::string &title, const std::string &message,
                               std::function<void(const std::string &)> answer)
{
    // The dialog is modal: the answer comes before the call returns.
    answer(fromQt(m_dialogs.askText(toQt(title), toQt(message))));
}

void DesktopPrintHost::tell(PrintNotice notice, const std::string &text)
{
    switch (notice) {
    case PrintNotice::Busy:
        m_dialogs.printBusy();
        return;
    case PrintNotice::Failed:
        if (text.empty())
            m_dialogs.printFailed();
        else
            m_dialogs.printFailedBecause(toQt(text));
        return;
    case PrintNotice::Held:
        m_dialogs.printHeld();
        return;
    case PrintNotice::Waiting:
        m_dialogs.printWaiting(toQt(text));
        return;
    case PrintNotice::StatusUnknown:
        m_dialogs.printStatusUnknown(toQt(text));
        return;
    case PrintNotice::StatusKnown:
        m_dialogs.printStatusKnown();
        return;
    case PrintNotice::Done:
        m_dialogs.printDone();
        return;
    }
}

void DesktopPrintHost::askPdfFile(bool unreachable, const std::string &name,
                                  std::function<void(const std::string &file)> answer)
{
    const bool wanted = unreachable ? m_dialogs.offerPdfUnreachable() : m_dialogs.offerPdf();
    answer(wanted ? fromQt(m_dialogs.pdfFileName(SuggestedPdfName(toQt(name)))) : std::string());
}

void DesktopPrintHost::findPrinter(
    std::function<void(PrinterSearch, const std::string &printer, const PrinterDefaults &)> done)
{
    m_service.findPrinter([done = std::move(done)](PrinterSearch search, const QString &printer,
                                                   const PrinterDefaults &defaults) {
        done(search, fromQt(printer), defaults);
    });
}

PagePlan DesktopPrintHost::planPage(const PrinterDefaults &printer)
{
    return PagePicture::planFor(printer);
}

void DesktopPrintHost::printPage(const PagePlan &page, const std::string &printer,
                                 const std::string &jobName, Done done)
{
    m_picture.take(page,
                   [this, page, printer = toQt(printer), jobName = toQt(jobName),
                    done = std::move(done)](const QImage &picture) {
                       m_service.printPage(picture, page, printer, jobName, done);
                   });
}

void DesktopPrintHost::printPdf(const PagePlan &page, const std::string &file, Done done)
{
    m_picture.take(page,
                   [this, page, file = toQt(file), done = std::move(done)](const QImage &picture) {
                       m_service.printPdf(picture, page, file, done);
                   });
}
