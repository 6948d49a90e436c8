#pragma once

#include "core/print/printhost.h"

class LessonDialogs;
class PagePicture;
class PrintService;

// Printing as the desktop offers it to the print command: the questions and messages are the
// window's dialogs, the printer is the system's print service, and the page is the window's
// picture of itself. Texts cross as UTF-8. The three it is made from outlive it.
class DesktopPrintHost : public PrintHost
{
public:
    DesktopPrintHost(LessonDialogs &dialogs, PrintService &service, PagePicture &picture)
        : m_dialogs(dialogs), m_service(service), m_picture(picture)
    {
    }

    void askText(const std::string &title, const std::string &message,
                 std::function<void(const std::string &)> answer) override;
    void tell(PrintNotice notice, const std::string &text = std::string()) override;
    void askPdfFile(bool unreachable, const std::string &name,
                    std::function<void(const std::string &file)> answer) override;
    void findPrinter(
        std::function<void(PrinterSearch, const std::string &printer, const PrinterDefaults &)>
            done) override;
    PagePlan planPage(const PrinterDefaults &printer) override;
    void printPage(const PagePlan &page, const std::string &printer, const std::string &jobName,
                   Done done) override;
    void printPdf(const PagePlan &page, const std::string &file, Done done) override;

private:
    LessonDialogs &m_dialogs;
    PrintService &m_service;
    PagePicture &m_picture;
};
