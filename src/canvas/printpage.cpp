#include "canvas/printpage.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Clear of what printers cannot reach at the sheet's edges.
const QMarginsF PageMargins(10, 10, 10, 10);

} // namespace

QRect FitPicture(QSize picture, const QRect &page)
{
    // A 400x300 picture on a 3000x1500 page becomes 2000x1500, placed 500 pixels from the left.
    picture.scale(page.size(), Qt::KeepAspectRatio);
    return QRect(
        page.topLeft()
            + QPoint((page.width() - picture.width()) / 2, (page.height() - picture.height()) / 2),
        picture);
}

bool PaintPage(QPagedPaintDevice &device, int dpi, const QImage &picture)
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
    painter.drawImage(FitPicture(picture.size(), QRect(QPoint(), page.size())), picture);
    return painter.end();
}

QByteArray RenderPdfPage(const QImage &picture, const QPageSize &size, int dpi)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageSize(size);
        writer.setPageMargins(PageMargins, QPageLayout::Millimeter);
        if (!PaintPage(writer, dpi, picture))
            return QByteArray();
    }
    return pdf;
}

QPageSize DefaultSheet()
{
    const QLocale::Country country = QLocale::system().territory();
    const bool letter = country == QLocale::UnitedStates || country == QLocale::Canada
        || country == QLocale::Mexico;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QSize PagePictureSize(QSize proportions, const QPageSize &sheet, int dpi)
{
    const QPageLayout page(sheet, QPageLayout::Landscape, PageMargins, QPageLayout::Millimeter);
    return FitPicture(proportions, QRect(QPoint(), page.paintRectPixels(dpi).size())).size();
}
