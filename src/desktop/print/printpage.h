#pragma once

#include "core/print/pageplan.h"

#include <QByteArray>
#include <QPageSize>
#include <QRect>

class QImage;
class QPagedPaintDevice;

// Where a picture goes on a page: as large as fits with its aspect kept, centred.
QRect FitPicture(QSize picture, const QRect &page);

// Where a picture made at pictureDpi goes on a page laid out at dpi: one made for this page
// (its size at dpi within 1 % of the page's printable area) is drawn pixel for pixel, scaled
// only by the ratio of the resolutions, and centred; any other is fitted.
QRect PlacePicture(QSize picture, int pictureDpi, const QRect &page, int dpi);

// Paints the picture, made at pictureDpi, on one landscape page of the device at the device's
// resolution dpi. False when the device cannot be painted on.
bool PaintPage(QPagedPaintDevice &device, int dpi, const QImage &picture, int pictureDpi);

// One landscape page of the plan's sheet with the picture made for it, at the plan's
// resolution, as a PDF document; empty on failure.
QByteArray RenderPdfPage(const QImage &picture, const PagePlan &page);

// The sheet a page goes on when the printer names none: Letter in North America, else A4.
PaperSheet DefaultSheet();

// The sheet as Qt names it (a standard size where it is one), and back.
QPageSize PageSizeOf(PaperSheet sheet);
PaperSheet SheetOf(const QPageSize &size);

// The plan of a picture of the given proportions on the printer's own sheet at its resolution;
// on the usual sheet where it names none a page fits on. With no defaults: the usual sheet at
// PageDpi, as a PDF file's page is.
PagePlan PlanPrintedPage(QSize proportions, const PrinterDefaults &printer);

// The margins PagePlan keeps, as a page layout takes them.
QMarginsF PageMargins();
