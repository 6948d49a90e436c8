#include "web/webhost.h"

#include "core/print/printwords.h"

#include <utility>

std::vector<WebHost::Request> WebHost::takeRequests()
{
    return std::exchange(m_requests, {});
}

int WebHost::post(Request::Kind kind, std::string title, std::string text)
{
    const int id = m_nextId++;
    m_requests.push_back({id, kind, std::move(title), std::move(text)});
    return id;
}

bool WebHost::answerText(int id, const std::string &text)
{
    const auto it = m_textAnswers.find(id);
    if (it == m_textAnswers.end())
        return false;
    // Taken out first: the answer may ask again.
    const auto answer = std::move(it->second);
    m_textAnswers.erase(it);
    answer(text);
    return true;
}

bool WebHost::answerPrinted(int id, bool opened)
{
    const auto it = m_printAnswers.find(id);
    if (it == m_printAnswers.end())
        return false;
    const Done done = std::move(it->second);
    m_printAnswers.erase(it);
    // The page knows only that the browser's dialog opened, not what the pupil chose there:
    // that is as far as the job can be followed.
    PrintResult result;
    result.outcome = opened ? PrintResult::Completed : PrintResult::Failed;
    done(result);
    return true;
}

void WebHost::fireTimer(int id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    const auto callback = std::move(it->second);
    m_timers.erase(it);
    callback();
}

void WebHost::quit()
{
    post(Request::Quit);
}

void WebHost::dropControlFocus()
{
    post(Request::DropFocus);
}

void WebHost::later(int milliseconds, std::function<void()> callback)
{
    const int id = m_nextId++;
    m_timers.emplace(id, std::move(callback));
    if (m_schedule)
        m_schedule(id, milliseconds < 0 ? 0 : milliseconds);
}

void WebHost::askText(const std::string &title, const std::string &message,
                      std::function<void(const std::string &)> answer)
{
    m_textAnswers.emplace(post(Request::AskText, title, message), std::move(answer));
}

void WebHost::tell(PrintNotice notice, const std::string &text)
{
    const std::string words = PrintNoticeText(notice, text);
    if (!words.empty())
        post(Request::Tell, PrintWords::Title, words);
}

void WebHost::askPdfFile(bool, const std::string &, std::function<void(const std::string &)> answer)
{
    answer(std::string()); // a page has no files to save to
}

void WebHost::findPrinter(
    std::function<void(PrinterSearch, const std::string &, const PrinterDefaults &)> done)
{
    done(PrinterSearch::Found, BrowserPrinter, PrinterDefaults {});
}

PagePlan WebHost::planPage(const PrinterDefaults &)
{
    // The browser lays the sheet out from the page's print style; the plan only has to be one.
    return PagePlan {};
}

void WebHost::printPage(const PagePlan &, const std::string &, const std::string &, Done done)
{
    m_printAnswers.emplace(post(Request::Print), std::move(done));
}

void WebHost::printPdf(const PagePlan &, const std::string &, Done done)
{
    // Never offered a file (askPdfFile answers none), so never asked; answered all the same.
    PrintResult result;
    result.outcome = PrintResult::Failed;
    done(result);
}

std::string PrintNoticeText(PrintNotice notice, const std::string &text)
{
    switch (notice) {
    case PrintNotice::Busy:
        return PrintWords::Busy;
    case PrintNotice::Failed:
        return text.empty() ? PrintWords::Failed : PrintWords::Failed + ("\n" + text);
    case PrintNotice::Held:
        return PrintWords::Held;
    case PrintNotice::Waiting:
    case PrintNotice::StatusUnknown:
        return text;
    case PrintNotice::StatusKnown:
        return std::string();
    case PrintNotice::Done:
        return PrintWords::Done;
    }
    return std::string();
}
