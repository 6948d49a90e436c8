#include "desktop/print/printpage.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// How far the page's own printable area (Qt rounds its margins its own way) may differ from the
// plan's, as a share of the picture's side: a few pixels. A picture made for another sheet
// differs by more (A4 and Letter by 7 %).
constexpr double SameSize = 0.01;

bool nearly(int a, int b)
{
    return std::abs(a - b) <= SameSize * std::max(a, b);
}

} // namespace

QMarginsF PageMargins()
{
    return QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm);
}

QRect FitPicture(QSize picture, const QRect &page)
{
    picture.scale(page.size(), Qt::KeepAspectRatio);
    return QRect(
        page.topLeft()
            + QPoint((page.width() - picture.width()) / 2, (page.height() - picture.height()) / 2),
        picture);
}

QRect PlacePicture(QSize picture, int pictureDpi, const QRect &page, int dpi)
{
    const QRect fitted = FitPicture(picture, page);
    if (pictureDpi <= 0 || dpi <= 0)
        return fitted;
    const QSize own(int(std::lround(double(picture.width()) * dpi / pictureDpi)),
                    int(std::lround(double(picture.height()) * dpi / pictureDpi)));
    if (!nearly(own.width(), fitted.width()) || !nearly(own.height(), fitted.height()))
        return fitted;
    return QRect(page.topLeft()
                     + QPoint((page.width() - own.width()) / 2, (page.height() - own.height()) / 2),
                 own);
}

bool PaintPage(QPagedPaintDevice &device, int dpi, const QImage &picture, int pictureDpi)
{
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page = device.pageLayout().paintRectPixels(dpi);
    // The picture is made at the page's resolution: kept as it is, pixel for pixel, and never
    // stored lossily (Qt would store it as a JPEG otherwise).
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(PlacePicture(picture.size(), pictureDpi, QRect(QPoint(), page.size()), dpi),
                      picture);
    return painter.end();
}

QByteArray RenderPdfPage(const QImage &picture, const PagePlan &page)
{
    if (!UsableSheet(page.sheet) || page.dpi <= 0)
        return QByteArray();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(page.dpi);
        writer.setPageSize(PageSizeOf(page.sheet));
        writer.setPageMargins(PageMargins(), QPageLayout::Millimeter);
        if (!PaintPage(writer, page.dpi, picture, page.dpi))
            return QByteArray();
    }
    return pdf;
}

PaperSheet DefaultSheet()
{
    const QLocale::Country country = QLocale::system().territory();
    const bool letter = country == QLocale::UnitedStates || country == QLocale::Canada
        || country == QLocale::Mexico;
    return SheetOf(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
}

QPageSize PageSizeOf(PaperSheet sheet)
{
    // Qt takes a size within a fraction of a millimetre of a standard one as that one.
    return QPageSize(QSizeF(sheet.widthMm, sheet.heightMm), QPageSize::Millimeter);
}

PaperSheet SheetOf(const QPageSize &size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {mm.width(), mm.height()};
}

PagePlan PlanPrintedPage(QSize proportions, const PrinterDefaults &printer)
{
    const PaperSheet sheet = UsableSheet(printer.sheet) ? printer.sheet : DefaultSheet();
    return PlanPage(proportions.width(), proportions.height(), sheet, printer.dpi);
}
