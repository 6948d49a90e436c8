#include "desktop/print/cupsprintservice.h"

#ifdef LESSON_HAVE_CUPS

#include "core/print/pageplan.h"
#include "desktop/print/cupsscheduler.h"
#include "desktop/print/jobfollowing.h"
#include "desktop/print/printjobtitle.h"
#include "desktop/print/printpage.h"
#include "desktop/print/qtprintservice.h"

#include <QImage>
#include <QUuid>

#include <cups/cups.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// A sheet in the print system's hundredths of a millimetre.
PaperSheet sheetOf(int width, int length)
{
    return width > 0 && length > 0 ? PaperSheet {width / 100.0, length / 100.0} : PaperSheet {};
}

// The sheet a media name (PWG, legacy or PPD) stands for; none for a name not known.
PaperSheet sheetNamed(const char *media)
{
    if (!media || !*media)
        return {};
    const pwg_media_t *pwg = pwgMediaForPWG(media);
    if (!pwg)
        pwg = pwgMediaForLegacy(media);
    if (!pwg)
        pwg = pwgMediaForPPD(media);
    return pwg ? sheetOf(pwg->width, pwg->length) : PaperSheet {};
}

// The printer's own sheet and resolution, where it names them: what a job that asks for nothing
// is printed on. A default the administrator gave the queue comes first in media-default; a PPD
// queue's page size is only in media-col-default, with media-default left empty.
PrinterDefaults defaultsOf(CupsScheduler &s, const std::string &printer)
{
    PrinterDefaults defaults;
    ipp_t *ask = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uri("printers", printer).c_str());
    static const char *const wanted[]
        = {"media-default", "media-col-default", "printer-resolution-default"};
    ippAddStrings(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  wanted);
    ipp_t *answer = s.request(ask);
    if (ipp_attribute_t *a = ippFindAttribute(answer, "media-default", IPP_TAG_ZERO))
        defaults.sheet = sheetNamed(ippGetString(a, 0, nullptr));
    if (!UsableSheet(defaults.sheet)) {
        if (ipp_attribute_t *a
            = ippFindAttribute(answer, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
            ipp_t *size = nullptr;
            if (ipp_attribute_t *m
                = ippFindAttribute(ippGetCollection(a, 0), "media-size", IPP_TAG_BEGIN_COLLECTION))
                size = ippGetCollection(m, 0);
            ipp_attribute_t *x = ippFindAttribute(size, "x-dimension", IPP_TAG_INTEGER);
            ipp_attribute_t *y = ippFindAttribute(size, "y-dimension", IPP_TAG_INTEGER);
            if (x && y)
                defaults.sheet = sheetOf(ippGetInteger(x, 0), ippGetInteger(y, 0));
        }
    }
    if (ipp_attribute_t *a
        = ippFindAttribute(answer, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
        int feed = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int across = ippGetResolution(a, 0, &feed, &units);
        // The coarser of the two ways is what the page can show.
        int dpi = feed > 0 ? std::min(across, feed) : across;
        if (units == IPP_RES_PER_CM)
            dpi = int(dpi * 2.54 + 0.5);
        if (dpi >= 72 && dpi <= 9600)
            defaults.dpi = dpi;
    }
    ippDelete(answer);
    return defaults;
}

PrinterSearch findPrinter(const PrintThread &thread, QString &name, PrinterDefaults &defaults)
{
    CupsScheduler s(thread);
    switch (s.connect()) {
    case CupsScheduler::Reached:
        break;
    case CupsScheduler::Refused:
        // No scheduler on this machine means no printer; a print server that refuses is down.
        return localServer() ? PrinterSearch::None : PrinterSearch::Unreachable;
    case CupsScheduler::Silent:
        return PrinterSearch::Unreachable;
    }
    s.arm();
    if (const char *preferred = cupsGetDefault2(s.http())) {
        name = QString::fromUtf8(preferred);
    } else {
        if (s.silent())
            return PrinterSearch::Unreachable;
        ipp_t *ask = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        ipp_t *answer = s.request(ask);
        if (!answer && s.silent())
            return PrinterSearch::Unreachable;
        if (ipp_attribute_t *a = ippFindAttribute(answer, "printer-name", IPP_TAG_NAME))
            name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(answer);
        if (name.isEmpty())
            return PrinterSearch::None;
    }
    // The page is made for the printer's sheet before the job is sent; a scheduler that stops
    // answering now would not take the job either.
    defaults = defaultsOf(s, name.toStdString());
    return s.silent() ? PrinterSearch::Unreachable : PrinterSearch::Found;
}

} // namespace

void CupsPrintService::findPrinter(FoundHandler done)
{
    m_thread.run([this, done = std::move(done)] {
        QString name;
        PrinterDefaults defaults;
        const PrinterSearch result = ::findPrinter(m_thread, name, defaults);
        m_thread.answer([done, result, name, defaults] { done(result, name, defaults); });
    });
}

void CupsPrintService::printPage(const QImage &picture, const PagePlan &page,
                                 const QString &printer, const QString &jobName, DoneHandler done)
{
    m_thread.run([this, picture, page, printer, jobName, done = std::move(done)] {
        const JobReport report
            = [this, done](const PrintResult &r) { m_thread.answer([done, r] { done(r); }); };
        const QByteArray pdf = RenderPdfPage(picture, page);
        if (pdf.isEmpty()) {
            report({PrintResult::Failed, "印刷するページを作れませんでした。"});
            return;
        }
        // A mark of this print alone, to find its job by should the answer to its creation be
        // lost: the title is the pupil's name, which another pupil may share.
        const std::string tag = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        const std::string queue = printer.toStdString();
        CupsScheduler scheduler(m_thread);
        AbandonedJob abandoned;
        const PrintResult result
            = SubmitJob(scheduler, std::string_view(pdf.constData(), std::size_t(pdf.size())),
                        queue, PrintJobTitle(jobName).toStdString(), tag, report, abandoned);
        report(result);
        CancelAbandoned(scheduler, queue, abandoned);
    });
}

void CupsPrintService::printPdf(const QImage &picture, const PagePlan &page,
                                const QString &fileName, DoneHandler done)
{
    m_thread.run([this, picture, page, fileName, done = std::move(done)] {
        const PrintResult result = WritePdfFile(picture, page, fileName);
        m_thread.answer([done, result] { done(result); });
    });
}

#endif
