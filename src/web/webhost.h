#pragma once

#include "core/lesson/lessonhost.h"
#include "core/print/printhost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the lesson asks of a page, as requests the page takes when it next looks: the page runs
// the script, the lesson runs in it, and nothing may wait. A request that wants an answer keeps
// its callback under its id until the page answers; a timer keeps its callback until the page's
// own timer fires it.
class WebHost : public LessonHost, public PrintHost
{
public:
    struct Request
    {
        enum Kind { AskText, Print, Tell, Quit, DropFocus };
        int id = 0;
        Kind kind = Tell;
        std::string title, text; // askText: title and message; tell: the words
    };
    // The page's timer: call fireTimer(id) after about this many milliseconds.
    using Schedule = std::function<void(int id, int milliseconds)>;

    // The printer a page prints on: the browser's own print dialog.
    static constexpr const char *BrowserPrinter = "ブラウザの印刷";

    void setSchedule(Schedule schedule) { m_schedule = std::move(schedule); }
    std::vector<Request> takeRequests();
    // The page's answer to a request; false for none waiting under that id.
    bool answerText(int id, const std::string &text);
    bool answerPrinted(int id, bool opened);
    void fireTimer(int id);

    // The page's pointer: buttons held after its last press, move or release.
    void setHeld(int buttons) { m_held = buttons; }

    // LessonHost
    void quit() override;
    void dropControlFocus() override;
    bool pointerHeld() const override { return m_held != 0; }
    void later(int milliseconds, std::function<void()> callback) override;

    // PrintHost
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
    int post(Request::Kind kind, std::string title = {}, std::string text = {});

    int m_nextId = 1;
    int m_held = 0;
    std::vector<Request> m_requests;
    std::map<int, std::function<void(const std::string &)>> m_textAnswers;
    std::map<int, Done> m_printAnswers;
    std::map<int, std::function<void()>> m_timers;
    Schedule m_schedule;
};

// The words the pupil reads for a print notice, as the desktop's dialogs say them; empty for
// a notice that only takes one back.
std::string PrintNoticeText(PrintNotice notice, const std::string &text);
