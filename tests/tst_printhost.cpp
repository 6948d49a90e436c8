// Printing as the desktop offers it to the print command: each request reaches the dialog or
// the service it stands for, with its texts whole, and a page goes to the printer only once the
// window's picture of it has come.
#include "lessonfixture.h"

#include "desktop/print/desktopprinthost.h"
#include "desktop/print/pdfname.h"

#include <QtTest>

#include <optional>

namespace {

// The window's picture, given when the test says so.
class FakePicture : public PagePicture
{
public:
    void take(const PagePlan &page, Done done) override
    {
        ++takes;
        plan = page;
        m_done = std::move(done);
    }
    bool isTaking() const override { return bool(m_done); }
    void give(const QImage &picture)
    {
        Done done = std::move(m_done);
        m_done = nullptr;
        done(picture);
    }

    int takes = 0;
    PagePlan plan;

private:
    Done m_done;
};

const std::string Name = "山田 花子";

} // namespace

Q_DECLARE_METATYPE(PrintNotice)

class TestPrintHost : public QObject
{
    Q_OBJECT
private slots:
    void asksForTheName();
    void tells_data();
    void tells();
    void asksForThePdfFile_data();
    void asksForThePdfFile();
    void findsThePrinter();
    void printsTheWindowsPicture();
    void savesTheWindowsPicture();

private:
    FakeDialogs dialogs;
    FakePrinter printer;
    FakePicture picture;
};

void TestPrintHost::asksForTheName()
{
    DesktopPrintHost host(dialogs, printer, picture);
    dialogs.answer = QStringLiteral("山田 花子");
    std::optional<std::string> typed;
    host.askText("印刷", "名前を入力してください。\r\r名前を",
                 [&](const std::string &t) { typed = t; });
    QCOMPARE(dialogs.askedTitle, QStringLiteral("印刷"));
    QCOMPARE(dialogs.askedMessage, QStringLiteral("名前を入力してください。\r\r名前を"));
    QVERIFY(typed);
    QCOMPARE(*typed, Name);
    dialogs.answer.clear(); // cancelled
    host.askText("印刷", "", [&](const std::string &t) { typed = t; });
    QCOMPARE(*typed, std::string());
}

void TestPrintHost::tells_data()
{
    QTest::addColumn<PrintNotice>("notice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // which message: b busy, f failed, h held, w waiting,
                                        // u unknown, k known, d done
    QTest::newRow("busy") << PrintNotice::Busy << QString() << "b";
    QTest::newRow("failed") << PrintNotice::Failed << QString() << "f";
    QTest::newRow("failed, and why")
        << PrintNotice::Failed << QStringLiteral("権限がありません。") << "f";
    QTest::newRow("held") << PrintNotice::Held << QString() << "h";
    QTest::newRow("waiting") << PrintNotice::Waiting << QStringLiteral("保留されています。") << "w";
    QTest::newRow("status unknown")
        << PrintNotice::StatusUnknown << QStringLiteral("応答を待っています。") << "u";
    QTest::newRow("status known") << PrintNotice::StatusKnown << QString() << "k";
    QTest::newRow("done") << PrintNotice::Done << QString() << "d";
}

void TestPrintHost::tells()
{
    QFETCH(PrintNotice, notice);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    FakeDialogs d;
    d.unknownShown = true; // what printStatusKnown takes away
    DesktopPrintHost host(d, printer, picture);
    host.tell(notice, text.toStdString());
    QCOMPARE(d.busy, int(shown == "b"));
    QCOMPARE(d.failures, int(shown == "f"));
    QCOMPARE(d.held, int(shown == "h"));
    QCOMPARE(d.waits, int(shown == "w"));
    QCOMPARE(d.unknowns, int(shown == "u"));
    QCOMPARE(d.unknownShown, shown != "k");
    QCOMPARE(d.dones, int(shown == "d"));
    // A failure with a reason says it; one without says only that it failed.
    QCOMPARE(d.failReason, shown == "f" ? text : QString());
    QCOMPARE(d.waitText, shown == "w" ? text : QString());
    QCOMPARE(d.unknownText, shown == "u" ? text : QString());
    QCOMPARE(d.asked + d.offers + d.unreachableOffers, 0);
}

void TestPrintHost::asksForThePdfFile_data()
{
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("chosen"); // what the file dialog answers; empty: cancelled
    QTest::addColumn<QString>("file");
    QTest::newRow("no printer, saved") << false << true << "/tmp/a.pdf"
                                       << "/tmp/a.pdf";
    QTest::newRow("no printer, declined") << false << false << "/tmp/a.pdf"
                                          << "";
    QTest::newRow("no printer, file dialog cancelled") << false << true << ""
                                                       << "";
    QTest::newRow("no answer, saved") << true << true << "/tmp/山田.pdf"
                                      << "/tmp/山田.pdf";
    QTest::newRow("no answer, declined") << true << false << "/tmp/a.pdf"
                                         << "";
}

void TestPrintHost::asksForThePdfFile()
{
    QFETCH(bool, unreachable);
    QFETCH(bool, accept);
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    FakeDialogs d;
    d.acceptPdf = accept;
    d.pdfPath = chosen;
    DesktopPrintHost host(d, printer, picture);
    std::optional<std::string> answer;
    host.askPdfFile(unreachable, "山田/花子", [&](const std::string &f) { answer = f; });
    QVERIFY(answer);
    QCOMPARE(QString::fromStdString(*answer), file);
    QCOMPARE(d.offers, int(!unreachable));
    QCOMPARE(d.unreachableOffers, int(unreachable));
    // The file dialog starts from the name made safe for a file.
    QCOMPARE(d.suggestedPdf, accept ? SuggestedPdfName(QStringLiteral("山田/花子")) : QString());
}

void TestPrintHost::findsThePrinter()
{
    FakePrinter p;
    p.defaults = {{297, 420}, 600};
    DesktopPrintHost host(dialogs, p, picture);
    int answers = 0;
    host.findPrinter([&](PrinterSearch s, const std::string &name, const PrinterDefaults &d) {
        ++answers;
        QCOMPARE(s, PrinterSearch::Found);
        QCOMPARE(name, std::string("Fake"));
        QCOMPARE(d.sheet, (PaperSheet {297, 420}));
        QCOMPARE(d.dpi, 600);
    });
    p.unreachable = true;
    host.findPrinter([&](PrinterSearch s, const std::string &, const PrinterDefaults &) {
        ++answers;
        QCOMPARE(s, PrinterSearch::Unreachable);
    });
    QCOMPARE(answers, 2);
}

void TestPrintHost::printsTheWindowsPicture()
{
    FakePrinter p;
    p.result = {PrintResult::Waiting, "保留"};
    FakePicture pic;
    DesktopPrintHost host(dialogs, p, pic);
    const PagePlan plan = PlanPage(1024, 687, {297, 420}, 300);
    std::optional<PrintResult> result;
    host.printPage(plan, "教室の プリンター", "名前：" + Name,
                   [&](const PrintResult &r) { result = r; });
    // Nothing goes to the printer before the picture is there.
    QCOMPARE(pic.takes, 1);
    QCOMPARE(pic.plan, plan);
    QCOMPARE(p.pages, 0);
    QImage page(plan.width, plan.height, QImage::Format_RGB32);
    page.fill(Qt::green);
    pic.give(page);
    QCOMPARE(p.pages, 1);
    QCOMPARE(p.last, page);
    QCOMPARE(p.lastPlan, plan);
    QCOMPARE(p.lastPrinter, QStringLiteral("教室の プリンター"));
    QCOMPARE(p.lastJob, QStringLiteral("名前：山田 花子"));
    QVERIFY(result);
    QCOMPARE(result->outcome, PrintResult::Waiting);
    QCOMPARE(result->reason, std::string("保留"));
}

void TestPrintHost::savesTheWindowsPicture()
{
    FakePrinter p;
    FakePicture pic;
    DesktopPrintHost host(dialogs, p, pic);
    const PagePlan plan = PagePicture::planFor({});
    std::optional<PrintResult> result;
    host.printPdf(plan, "/tmp/山田.pdf", [&](const PrintResult &r) { result = r; });
    QCOMPARE(p.pdfs, 0);
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    pic.give(page);
    QCOMPARE(p.pdfs, 1);
    QCOMPARE(p.pages, 0);
    QCOMPARE(p.lastPdf, QStringLiteral("/tmp/山田.pdf"));
    QCOMPARE(p.lastPlan, plan);
    QVERIFY(result);
    QCOMPARE(result->outcome, PrintResult::Completed);
}

QTEST_MAIN(TestPrintHost)
#include "tst_printhost.moc"
