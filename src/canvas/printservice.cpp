#include "canvas/printservice.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

bool paintPage(QPrinter &printer, const QImage &picture)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    const QRect target(
        QPoint((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return painter.end();
}

} // namespace

bool SystemPrintService::hasPrinter()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool SystemPrintService::printPage(const QImage &picture, const QString &jobName)
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            return false;
        info = all.first();
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName);
    return paintPage(printer, picture);
}

bool SystemPrintService::printPdf(const QImage &picture, const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return paintPage(printer, picture);
}
