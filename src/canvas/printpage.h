#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QRect>

class QImage;
class QPagedPaintDevice;

// Where a picture goes on a page: as large as fits with its aspect kept, centred.
QRect FitPicture(QSize picture, const QRect &page);

// Paints the picture on one landscape page of the device at the given resolution.
// False when the device cannot be painted on.
bool PaintPage(QPagedPaintDevice &device, int dpi, const QImage &picture);

// One landscape page with the picture on it, as a PDF document; empty on failure.
QByteArray RenderPdfPage(const QImage &picture, const QPageSize &size, int dpi);

// The sheet a page goes on when the printer says nothing of its own.
QPageSize DefaultSheet();

// The resolution a page's picture is made at: what printers print text sharply at.
constexpr int PageDpi = 300;

// The size in pixels of a picture of the given proportions at its largest on a landscape page
// of the sheet at the resolution, within the margins every page keeps.
QSize PagePictureSize(QSize proportions, const QPageSize &sheet, int dpi);
