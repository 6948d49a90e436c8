/*
 * Picks the print backend at compile time, so callers hold only the PrintService interface.
 */
#include "canvas/printservice.h"

#include "canvas/cupsprintservice.h"
#include "canvas/qtprintservice.h"

std::unique_ptr<PrintService> CreateSystemPrintService()
{
#ifdef LESSON_HAVE_CUPS
    return std::make_unique<CupsPrintService>();
#else
    return std::make_unique<QtPrintService>();
#endif
}
