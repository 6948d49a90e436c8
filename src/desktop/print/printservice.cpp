#include "desktop/print/printservice.h"

#include "desktop/print/cupsprintservice.h"
#include "desktop/print/qtprintservice.h"

std::unique_ptr<PrintService> CreateSystemPrintService()
{
#ifdef LESSON_HAVE_CUPS
    return std::make_unique<CupsPrintService>();
#else
    return std::make_unique<QtPrintService>();
#endif
}
