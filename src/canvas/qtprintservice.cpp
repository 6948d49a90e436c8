#include "canvas/qtprintservice.h"

#include "canvas/jobtitle.h"
#include "canvas/printpage.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

PrintResult WritePdfFile(const QImage &picture, const QString &fileName)
{
    const QByteArray pdf = RenderPdfPage(picture, DefaultSheet(), 300);
    QSaveFile file(fileName);
    // The checks stop at the first failure, and without commit() QSaveFile leaves an existing file
    // of that name untouched.
    if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()
        || !file.commit())
        return {PrintResult::Failed, QStringLiteral("PDFファイルを保存できませんでした。")};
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
        m_thread.answer([done, name] {
            done(name.isEmpty() ? PrinterSearch::None : PrinterSearch::Found, name);
        });
    });
}

void QtPrintService::printPage(const QImage &picture, const QString &printer,
                               const QString &jobName, DoneHandler done)
{
    m_thread.run([this, picture, printer, jobName, done = std::move(done)] {
        PrintResult result;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) {
            result = {PrintResult::Failed, QStringLiteral("プリンターが見つかりません。")};
        } else {
            QPrinter device(info, QPrinter::HighResolution);
            device.setDocName(QString::fromUtf8(JobTitle(jobName)));
            if (!PaintPage(device, device.resolution(), picture))
                result = {PrintResult::Failed, QString()};
        }
        m_thread.answer([done, result] { done(result); });
    });
}

void QtPrintService::printPdf(const QImage &picture, const QString &fileName, DoneHandler done)
{
    m_thread.run([this, picture, fileName, done = std::move(done)] {
        const PrintResult result = WritePdfFile(picture, fileName);
        m_thread.answer([done, result] { done(result); });
    });
}
