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
