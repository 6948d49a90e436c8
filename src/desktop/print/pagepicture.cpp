#include "desktop/print/pagepicture.h"

#include "core/controls/layout.h"
#include "desktop/print/printpage.h"

PagePlan PagePicture::planFor(const PrinterDefaults &printer)
{
    return PlanPrintedPage(QSize(ClientWidth, ClientHeight), printer);
}

QSize PagePicture::pictureSize()
{
    const PagePlan page = planFor({});
    return QSize(page.width, page.height);
}
