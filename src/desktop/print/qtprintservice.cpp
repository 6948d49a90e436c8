#include "desktop/print/qtprintservice.h"

#include "desktop/print/printjobtitle.h"
#include "desktop/print/printpage.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

PrintResult WritePdfFile(const QImage &picture, const PagePlan &page, const QString &fileName)
{
    const QByteArray pdf = RenderPdfPage(picture, page);
    QSaveFile file(fileName);
    if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()
        || !file.commit())
        return {PrintResult::Failed, "PDFファイルを保存できませんでした。"};
    return {};
}

void QtPrintService::findPrinter(FoundHandler done)
{
    m_thread.run([this, done = std::move(done)] {
        QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) {
            const QStringList all = QPrinterInfo::availablePrinterNames();
            if (!all.isEmpty())
                name = all.first();
        }
        PrinterDefaults defaults;
        if (!name.isEmpty()) {
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (!info.isNull()) {
                if (info.defaultPageSize().isValid())
                    defaults.sheet = SheetOf(info.defaultPageSize());
                // The printer's own resolution is what a high-resolution device starts at.
                defaults.dpi = QPrinter(info, QPrinter::HighResolution).resolution();
            }
        }
        m_thread.answer([done, name, defaults] {
            done(name.isEmpty() ? PrinterSearch::None : PrinterSearch::Found, name, defaults);
        });
    });
}

void QtPrintService::printPage(const QImage &picture, const PagePlan &page, const QString &printer,
                               const QString &jobName, DoneHandler done)
{
    m_thread.run([this, picture, page, printer, jobName, done = std::move(done)] {
        PrintResult result;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) {
            result = {PrintResult::Failed, "プリンターが見つかりません。"};
        } else {
            QPrinter device(info, QPrinter::HighResolution);
            device.setDocName(QString::fromUtf8(PrintJobTitle(jobName)));
            // The sheet and margins the picture was made for; the printer may widen the margins
            // to what it reaches, and the picture is then fitted.
            device.setPageSize(PageSizeOf(page.sheet));
            device.setPageMargins(PageMargins(), QPageLayout::Millimeter);
            if (!PaintPage(device, device.resolution(), picture, page.dpi))
                result = {PrintResult::Failed, std::string()};
        }
        m_thread.answer([done, result] { done(result); });
    });
}

void QtPrintService::printPdf(const QImage &picture, const PagePlan &page, const QString &fileName,
                              DoneHandler done)
{
    m_thread.run([this, picture, page, fileName, done = std::move(done)] {
        const PrintResult result = WritePdfFile(picture, page, fileName);
        m_thread.answer([done, result] { done(result); });
    });
}
