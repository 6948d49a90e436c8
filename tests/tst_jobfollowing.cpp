// The steps of a print on the scheduler, against a scheduler the test plays: it answers, stops
// answering and moves the job on as its script says, on a clock of its own. Each row checks
// what the pupil is told, when the following ends, and which jobs are cancelled: only one that
// can never print, by its id, or by this print's tag when the answer with its id was lost.
#include "desktop/print/jobfollowing.h"

#include <QtTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using S = JobState;
using P = PrinterState;
using Refusal = PrintScheduler::Refusal;

const std::string Queue = "教室";
const std::string Title = "名前：山田";
const std::string Tag = "tag-of-this-print";
const std::string Pdf = "%PDF-1.4 page";

// From `at` on (after the job's creation, which the scheduler always answers as told), the
// scheduler answers or not, and the job is in this state.
struct Step
{
    milliseconds at;
    bool answers;
    JobState state = S::Pending;
    const char *marks = ""; // i: job-incoming, 0: no document, u: cancelled by a person,
                            // h: held until a time
    PrinterState printer = P::Idle;
};

constexpr bool Away = false;
constexpr bool Here = true;

class ScriptedScheduler : public PrintScheduler
{
public:
    // What the scheduler does.
    std::vector<Step> script {{0ms, Here, S::Processing}};
    Reach reach = Reached; // when it answers
    bool printerLookupSilent = false;
    Creation creation {7, false, Refusal::None};
    std::optional<Creation> firstTry; // what the first creation answers, where it differs
    bool pageWhole = true;
    int lostCancels = 0; // cancellings whose answer is lost (the first ones)
    std::vector<TaggedJob> jobs; // this user's jobs on the printer
    milliseconds ownerLeavesAt = 24h;

    // What it saw.
    milliseconds t {0};
    std::vector<int> cancelled; // answered cancellings, by id
    int cancelTries = 0;
    int creations = 0;
    bool created = false, listed = false;
    bool unnamedJobMayExist = false; // a creation ended without an id, maybe with a job
    std::string createdTitle, createdTag, sent;

    Reach connect() override
    {
        m_connected = false;
        if (created && !answersNow())
            return Silent;
        m_connected = reach == Reached;
        return reach;
    }
    bool connected() const override { return m_connected; }
    void close() override { m_connected = false; }
    bool silent() const override { return m_silent; }

    PrinterState printerState(const std::string &printer) override
    {
        checkQueue(printer);
        m_silent = created ? !answersNow() : printerLookupSilent;
        return m_silent ? P::Unknown : now_().printer;
    }
    Creation createJob(const std::string &printer, const std::string &title,
                       const std::string &tag) override
    {
        checkQueue(printer);
        created = true;
        createdTitle = title;
        createdTag = tag;
        const Creation made = firstTry && creations == 0 ? *firstTry : creation;
        ++creations;
        m_silent = made.silent;
        if (made.id <= 0 && (made.silent || made.refusal == Refusal::Broken))
            unnamedJobMayExist = true;
        return made;
    }
    bool sendDocument(const std::string &printer, int id, const std::string &title,
                      std::string_view pdf) override
    {
        checkQueue(printer);
        if (id != creation.id || title != createdTitle)
            return false;
        sent = std::string(pdf);
        return pageWhole;
    }
    JobLook lookAtJob(int id) override
    {
        JobLook look;
        if (!answersNow() || id != creation.id) {
            look.answered = false;
            return look;
        }
        const Step &step = now_();
        const std::string marks = step.marks;
        look.state = step.state;
        look.incoming = marks.find('i') != std::string::npos;
        look.documents = marks.find('0') != std::string::npos ? 0 : 1;
        look.canceledByPerson = marks.find('u') != std::string::npos;
        look.holdSet = marks.find('h') != std::string::npos;
        look.printer = P::Unknown; // the job's look says nothing of the printer
        return look;
    }
    bool cancelJob(const std::string &printer, int id) override
    {
        checkQueue(printer);
        ++cancelTries;
        if (!answersNow())
            return false;
        cancelled.push_back(id); // cancelled, whether its answer comes back or not
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [id](const TaggedJob &j) { return j.id == id; }),
                   jobs.end());
        if (lostCancels > 0) {
            --lostCancels;
            return false;
        }
        return true;
    }
    std::vector<TaggedJob> myJobs(const std::string &printer) override
    {
        checkQueue(printer);
        listed = true;
        return answersNow() ? jobs : std::vector<TaggedJob>();
    }

    bool stopped() const override { return t >= ownerLeavesAt; }
    Clock::time_point now() const override { return Clock::time_point() + t; }
    void pause(milliseconds time) override { t += time; }

    bool wrongQueue = false;

private:
    // The printer a step names must be the print's own.
    void checkQueue(const std::string &printer)
    {
        if (printer != Queue)
            wrongQueue = true;
    }
    const Step &now_() const
    {
        const Step *current = &script.front();
        for (const Step &s : script)
            if (s.at <= t)
                current = &s;
        return *current;
    }
    bool answersNow() const { return script.front().at <= t && now_().answers; }

    bool m_connected = false;
    bool m_silent = false;
};

struct Case
{
    const char *what;
    std::function<void(ScriptedScheduler &)> setUp;
    PrintResult::Outcome outcome;
    std::string reason;
    int unknownTold; // how often the pupil heard that the job's fate is not known
    std::vector<int> cancelled;
    milliseconds endsFrom, endsBy; // when the following ends, on the scheduler's clock
};

std::string text(Tell tell)
{
    return PrintTellText(tell);
}

std::vector<Case> cases()
{
    using O = PrintResult;
    const std::vector<PrintScheduler::TaggedJob> queue
        = {{5, "another print"}, {6, Tag}, {8, ""}, {9, Tag + "-not"}};
    // clang-format off
    return {
        // Ends that the scheduler tells: nothing is cancelled.
        {"printed after a while", [](auto &s) {
             s.script = {{0ms, Here, S::Pending}, {2s, Here, S::Processing},
                         {20s, Here, S::Completed}};
         }, O::Completed, "", 0, {}, 20s, 20250ms},
        {"cancelled by a person", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {3s, Here, S::Canceled, "u"}};
         }, O::Failed, text(Tell::Canceled), 0, {}, 3s, 3250ms},
        {"aborted by the printer", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {1s, Here, S::Aborted}};
         }, O::Failed, text(Tell::PrinterError), 0, {}, 1s, 1250ms},
        {"printer removed with the job", [](auto &s) {
             s.script = {{0ms, Here, S::Pending}, {1s, Here, S::Canceled, "u", P::Missing}};
         }, O::Failed, text(Tell::PrinterGone), 0, {}, 1s, 1250ms},
        {"forgotten by the scheduler", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {5s, Here, S::Gone}};
         }, O::Waiting, text(Tell::StillUnknown), 0, {}, 5s, 5250ms},
        // Waiting on the printer or the hold, or slow: said at once, or when the watch ends.
        {"printer stopped", [](auto &s) {
             s.script = {{0ms, Here, S::Pending, "", P::Stopped}};
         }, O::Held, "", 0, {}, 0ms, 1ms},
        {"held until a time", [](auto &s) {
             s.script = {{0ms, Here, S::Held, "h"}};
         }, O::Waiting, text(Tell::OnHold), 0, {}, 0ms, 1ms},
        {"still printing when the watch ends", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}};
         }, O::Waiting, text(Tell::Slow), 0, {}, 60s, 60250ms},
        // A page that never arrived whole: the job can never print, and goes by its id.
        {"page cut off", [](auto &s) {
             s.pageWhole = false;
             s.script = {{0ms, Here, S::Held, "i0"}};
         }, O::Failed, text(Tell::UploadBroken), 0, {7}, 0ms, 1ms},
        {"page cut off, the cancelling's answer lost", [](auto &s) {
             s.pageWhole = false;
             s.lostCancels = 1;
             s.script = {{0ms, Here, S::Held, "i0"}};
         }, O::Failed, text(Tell::UploadBroken), 0, {7, 7}, 0ms, 1ms},
        {"page cut off, scheduler away", [](auto &s) {
             s.pageWhole = false;
             s.script = {{0ms, Away}};
         }, O::Failed, text(Tell::UploadBroken), 0, {}, 0ms, 1ms},
        {"said whole, but the scheduler waits for it", [](auto &s) {
             s.script = {{0ms, Away}, {3s, Here, S::Held, "i0"}};
         }, O::Failed, text(Tell::UploadBroken), 0, {7}, 3s, 5s},
        // The scheduler away after it took the whole page: the pupil hears it once, past the
        // grace, and the job is never cancelled.
        {"away a moment, then printed", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {1s, Away}, {3s, Here, S::Completed}};
         }, O::Completed, "", 0, {}, 3s, 4s},
        {"away a while, then printed", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {1s, Away}, {9s, Here, S::Completed}};
         }, O::Completed, "", 1, {}, 9s, 13s},
        {"away a while twice, then printed", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {1s, Away}, {9s, Here, S::Processing},
                         {20s, Away}, {30s, Here, S::Completed}};
         }, O::Completed, "", 1, {}, 30s, 36s},
        {"printing a while, then away a moment", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {10s, Away}, {13s, Here, S::Completed}};
         }, O::Completed, "", 0, {}, 13s, 14s},
        {"printing a while, then away for good", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {30s, Away}};
         }, O::Waiting, text(Tell::StillUnknown), 1, {}, 150s, 166s},
        {"away for good", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {1s, Away}};
         }, O::Waiting, text(Tell::StillUnknown), 1, {}, 120s, 137s},
        {"away, back when the job is long printing", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}, {1s, Away}, {100s, Here, S::Processing}};
         }, O::Waiting, text(Tell::Slow), 1, {}, 100s, 116s},
        // The job's creation refused, or its answer lost. Only a job that may exist is looked
        // for, and only by this print's tag.
        {"creation's answer lost", [queue](auto &s) {
             s.creation = {0, true, Refusal::None};
             s.jobs = queue;
         }, O::Unreachable, "", 0, {6}, 0ms, 1ms},
        // Broken inside the scheduler, or on the way: what the first try made is taken back,
        // and the job asked for once more.
        {"creation broken inside the scheduler, twice", [queue](auto &s) {
             s.creation = {0, false, Refusal::Broken};
             s.jobs = queue;
         }, O::Failed, "印刷サーバーとの接続が切れました。", 0, {6}, 500ms, 501ms},
        {"creation broken once, then made", [queue](auto &s) {
             s.firstTry = PrintScheduler::Creation {0, false, Refusal::Broken};
             s.jobs = queue;
             s.script = {{0ms, Here, S::Processing}, {2s, Here, S::Completed}};
         }, O::Completed, "", 0, {6}, 2s, 2750ms},
        {"creation broken once, then refused", [](auto &s) {
             s.firstTry = PrintScheduler::Creation {0, false, Refusal::Broken};
             s.creation = {0, false, Refusal::NotAccepting};
         }, O::Failed, "プリンターがジョブを受け付けていません。", 0, {}, 500ms, 501ms},
        {"creation's answer lost, no job made", [](auto &s) {
             s.creation = {0, true, Refusal::None};
             s.jobs = {{5, "another print"}};
         }, O::Unreachable, "", 0, {}, 0ms, 1ms},
        {"refused: not accepting jobs", [queue](auto &s) {
             s.creation = {0, false, Refusal::NotAccepting};
             s.jobs = queue;
         }, O::Failed, "プリンターがジョブを受け付けていません。", 0, {}, 0ms, 1ms},
        {"refused: not allowed", [queue](auto &s) {
             s.creation = {0, false, Refusal::Forbidden};
             s.jobs = queue;
         }, O::Failed, "このプリンターで印刷する権限がありません。", 0, {}, 0ms, 1ms},
        {"refused for another reason", [](auto &s) {
             s.creation = {0, false, Refusal::Other};
         }, O::Failed, "印刷サーバーがジョブを受け付けませんでした。", 0, {}, 0ms, 1ms},
        // No job at all.
        {"no scheduler", [](auto &s) { s.reach = PrintScheduler::Refused; },
         O::Unreachable, "", 0, {}, 0ms, 1ms},
        {"scheduler silent", [](auto &s) { s.reach = PrintScheduler::Silent; },
         O::Unreachable, "", 0, {}, 0ms, 1ms},
        {"printer lookup unanswered", [](auto &s) { s.printerLookupSilent = true; },
         O::Unreachable, "", 0, {}, 0ms, 1ms},
        // The window closes meanwhile: the following ends at once, its answer is dropped.
        {"owner goes away", [](auto &s) {
             s.script = {{0ms, Here, S::Processing}};
             s.ownerLeavesAt = 5s;
         }, O::Completed, "", 0, {}, 5s, 5250ms},
    };
    // clang-format on
}

} // namespace

class TestJobFollowing : public QObject
{
    Q_OBJECT
private slots:
    void printsOnScriptedScheduler_data();
    void printsOnScriptedScheduler();
};

void TestJobFollowing::printsOnScriptedScheduler_data()
{
    QTest::addColumn<int>("row");
    const std::vector<Case> all = cases();
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].what) << int(i);
}

void TestJobFollowing::printsOnScriptedScheduler()
{
    QFETCH(int, row);
    const Case c = cases()[std::size_t(row)];
    ScriptedScheduler s;
    c.setUp(s);
    std::vector<PrintResult> told;
    AbandonedJob abandoned;
    const PrintResult result = SubmitJob(
        s, Pdf, Queue, Title, Tag, [&](const PrintResult &r) { told.push_back(r); }, abandoned);
    const milliseconds ended = s.t;
    CancelAbandoned(s, Queue, abandoned);

    QCOMPARE(result.outcome, c.outcome);
    QCOMPARE(QString::fromStdString(result.reason), QString::fromStdString(c.reason));
    for (const PrintResult &r : told) {
        QCOMPARE(r.outcome, PrintResult::Unknown);
        QCOMPARE(r.reason, text(Tell::StatusUnknown));
    }
    QCOMPARE(int(told.size()), c.unknownTold);
    QCOMPARE(s.cancelled, c.cancelled);
    QVERIFY2(ended >= c.endsFrom && ended < c.endsBy,
             qPrintable(QString::number(ended.count()) + " ms"));
    QVERIFY(!s.wrongQueue);
    if (s.created) {
        QCOMPARE(s.createdTag, Tag);
        QCOMPARE(s.createdTitle, Title);
        QCOMPARE(s.sent.empty(), s.creation.id <= 0);
        if (s.creation.id > 0)
            QCOMPARE(s.sent, Pdf);
    }
    // The scheduler's list of jobs is asked only when a job may exist without its id; the
    // job is asked for once more only after a creation that broke.
    QCOMPARE(s.listed, s.unnamedJobMayExist);
    const bool broke = (s.firstTry ? *s.firstTry : s.creation).refusal == Refusal::Broken
        && !(s.firstTry ? *s.firstTry : s.creation).silent;
    QCOMPARE(s.creations, !s.created ? 0 : broke ? 2 : 1);
}

QTEST_MAIN(TestJobFollowing)
#include "tst_jobfollowing.moc"
