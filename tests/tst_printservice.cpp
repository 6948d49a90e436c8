// The print path below the command: the print thread, the page, and the CUPS service against
// schedulers that are not there or do not answer.
#include "desktop/print/cupsprintservice.h"
#include "core/print/jobtitle.h"
#include "core/print/pageplan.h"
#include "desktop/print/printpage.h"
#include "desktop/print/printthread.h"
#include "core/print/printverdict.h"
#include "desktop/print/qtprintservice.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <limits>

#ifdef LESSON_HAVE_CUPS
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// A socket that takes connections into its backlog and never reads from them.
class SilentSocket
{
public:
    explicit SilentSocket(const QByteArray &path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
        m_ok = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
            && ::listen(m_fd, 8) == 0;
    }
    ~SilentSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_ok; }

private:
    int m_fd;
    bool m_ok = false;
};

} // namespace
#endif

class TestPrintService : public QObject
{
    Q_OBJECT
private slots:
    void answersComeHomeInOrder();
    void answersAfterTheOwnerAreDropped();
    void jobTitle_data();
    void jobTitle();
    void fitPicture_data();
    void fitPicture();
    void pagePlan_data();
    void pagePlan();
    void usableSheet();
    void placePicture_data();
    void placePicture();
    void plannedPictureGoesOnThePageWhole_data();
    void plannedPictureGoesOnThePageWhole();
    void pdfPageIsLandscape();
    void pdfFile();
    void qtServiceAnswersOnTheWindowThread();
    void jobVerdict_data();
    void jobVerdict();
    void nameStaysWhileTheJobMayPrint();
#ifdef LESSON_HAVE_CUPS
    void cupsWithoutScheduler();
    void cupsSchedulerThatNeverAnswers();
#endif
};

void TestPrintService::answersComeHomeInOrder()
{
    PrintThread thread;
    QList<int> got;
    QThread *ranOn = nullptr;
    for (int i = 0; i < 3; ++i)
        thread.run([&thread, &got, &ranOn, i] {
            ranOn = QThread::currentThread();
            thread.answer([&got, i] {
                QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
                got << i;
            });
        });
    QTRY_COMPARE(got, QList<int>({0, 1, 2}));
    QVERIFY(ranOn && ranOn != QThread::currentThread());
}

// A task still running when its owner goes is told to stop, and its answer never arrives.
void TestPrintService::answersAfterTheOwnerAreDropped()
{
    bool answered = false;
    std::atomic<bool> sawCancel {false};
    {
        PrintThread thread;
        std::atomic<bool> started {false};
        thread.run([&] {
            started = true;
            while (!thread.cancelled())
                QThread::msleep(5);
            sawCancel = true;
            thread.answer([&answered] { answered = true; });
        });
        QTRY_VERIFY(started);
    }
    QVERIFY(sawCancel);
    QCoreApplication::processEvents();
    QVERIFY(!answered);
}

void TestPrintService::jobTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    const QString kanji(u'漢'); // three octets
    const QString emoji = QString::fromUtf16(u"\U0001F44D"); // four
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("short") << "名前：山田"
                           << "名前：山田";
    QTest::newRow("exactly the limit") << QString(255, u'a') << QString(255, u'a');
    QTest::newRow("one octet over") << QString(256, u'a') << QString(255, u'a');
    QTest::newRow("kanji across the limit") << kanji.repeated(86) << kanji.repeated(85);
    QTest::newRow("kanji ending at the limit") << kanji.repeated(85) << kanji.repeated(85);
    QTest::newRow("emoji across the limit") << emoji.repeated(64) << emoji.repeated(63);
    QTest::newRow("mark across the limit")
        << QString(253, u'a') + QString::fromUtf16(u"e\u0301") << QString(253, u'a');
    QTest::newRow("joined emoji across the limit")
        << QString(240, u'a') + family << QString(240, u'a');
    QTest::newRow("joined emoji within the limit")
        << QString(237, u'a') + family + "bc" << QString(237, u'a') + family;
}

// Cut to what the print system takes, on a character boundary, never to a placeholder.
void TestPrintService::jobTitle()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    const QByteArray cut = JobTitle(name);
    QVERIFY(cut.size() <= 255);
    QCOMPARE(QString::fromUtf8(cut), title);
}

void TestPrintService::fitPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("wider page") << QSize(100, 50) << QRect(0, 0, 400, 100)
                                << QRect(100, 0, 200, 100);
    QTest::newRow("taller page") << QSize(100, 50) << QRect(0, 0, 300, 300)
                                 << QRect(0, 75, 300, 150);
    QTest::newRow("page off the origin")
        << QSize(1024, 687) << QRect(10, 20, 1024, 1000) << QRect(10, 176, 1024, 687);
}

void TestPrintService::fitPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, page);
    QFETCH(QRect, placed);
    QCOMPARE(FitPicture(picture, page), placed);
}

// The window's picture on a page: the sheet turned landscape, 10 mm clear at each edge, as many
// whole pixels as fit at the resolution, the layout's proportions kept; at the printer's dpi
// but never under 300 or over 600, and at the finest whole dpi within the pixel budget.
void TestPrintService::pagePlan_data()
{
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("A4, resolution unsaid") << 210.0 << 297.0 << 0 << 300 << QSize(3271, 2194);
    QTest::newRow("A4 named landscape") << 297.0 << 210.0 << 300 << 300 << QSize(3271, 2194);
    QTest::newRow("A4 on a coarse printer") << 210.0 << 297.0 << 150 << 300 << QSize(3271, 2194);
    QTest::newRow("A3") << 297.0 << 420.0 << 300 << 300 << QSize(4724, 3169);
    QTest::newRow("Letter") << 215.9 << 279.4 << 300 << 300 << QSize(3063, 2054);
    QTest::newRow("Tabloid") << 279.4 << 431.8 << 300 << 300 << QSize(4565, 3063);
    QTest::newRow("A5 at 1200 dpi: 600") << 148.0 << 210.0 << 1200 << 600 << QSize(4488, 3010);
    // Wider than the layout: the height fills, the width is cut down.
    QTest::newRow("panorama sheet") << 420.0 << 200.0 << 300 << 300 << QSize(3167, 2125);
    // The budget: the finest whole dpi within it.
    QTest::newRow("A3 at 600 dpi") << 297.0 << 420.0 << 600 << 310 << QSize(4881, 3274);
    QTest::newRow("Letter at 600 dpi") << 215.9 << 279.4 << 600 << 478 << QSize(4881, 3274);
    QTest::newRow("B4 at 600 dpi") << 257.0 << 364.0 << 600 << 360 << QSize(4875, 3270);
    QTest::newRow("A0: under 300 dpi") << 841.0 << 1189.0 << 300 << 106 << QSize(4878, 3272);
}

void TestPrintService::pagePlan()
{
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(int, printerDpi);
    QFETCH(int, dpi);
    QFETCH(QSize, pixels);
    const PagePlan plan = PlanPage(1024, 687, {widthMm, heightMm}, printerDpi);
    QCOMPARE(plan.dpi, dpi);
    QCOMPARE(QSize(plan.width, plan.height), pixels);
    QVERIFY(qint64(plan.width) * plan.height <= MostPagePixels);
    QCOMPARE(plan.sheet, (PaperSheet {widthMm, heightMm}));
    // One more dot per inch would no longer fit the budget (or the printer's resolution).
    if (dpi < std::clamp(printerDpi, PageDpi, MostPageDpi)) {
        const PagePlan finer = PlanPage(1024, 687, {widthMm, heightMm}, dpi + 1);
        QCOMPARE(finer.dpi, dpi);
    }
}

// What a print system may name as a printer's sheet that no page goes on: the usual sheet is
// used instead.
void TestPrintService::usableSheet()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    QVERIFY(UsableSheet({210, 297}));
    QVERIFY(UsableSheet({841, 1189})); // A0
    QVERIFY(UsableSheet({45.4, 45.4})); // an inch within the margins
    QVERIFY(!UsableSheet({45, 100}));
    QVERIFY(!UsableSheet({0, 0})); // nothing said
    QVERIFY(!UsableSheet({914, 50000})); // a roll
    QVERIFY(!UsableSheet({nan, 297}));
    QVERIFY(!UsableSheet({210, infinite}));
    QVERIFY(!UsableSheet({-210, -297}));

    const PagePlan usual = PlanPrintedPage(QSize(1024, 687), {});
    QCOMPARE(usual, PlanPage(1024, 687, DefaultSheet(), 300));
    const PagePlan roll = PlanPrintedPage(QSize(1024, 687), {{914, 50000}, 600});
    QCOMPARE(roll.sheet, DefaultSheet());
    QVERIFY(roll.dpi > 300); // the printer's resolution still counts
    const PagePlan a3 = PlanPrintedPage(QSize(1024, 687), {{297, 420}, 0});
    QCOMPARE(a3, PlanPage(1024, 687, {297, 420}, 300));
}

void TestPrintService::placePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("pictureDpi");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("placed");
    const QRect a4(0, 0, 3272, 2244);
    QTest::newRow("made for the page")
        << QSize(3271, 2194) << 300 << a4 << 300 << QRect(0, 25, 3271, 2194);
    QTest::newRow("a pixel over the page's own rounding")
        << QSize(3273, 2196) << 300 << a4 << 300 << QRect(0, 24, 3273, 2196);
    QTest::newRow("made for the page at half the device's dpi")
        << QSize(3271, 2194) << 150 << QRect(0, 0, 6544, 4488) << 300 << QRect(1, 50, 6542, 4388);
    QTest::newRow("made for a smaller sheet: fitted")
        << QSize(3271, 2194) << 300 << QRect(0, 0, 4724, 3271) << 300 << QRect(0, 51, 4724, 3168);
    QTest::newRow("made for a larger sheet: fitted")
        << QSize(4724, 3169) << 300 << a4 << 300 << QRect(0, 25, 3272, 2194);
    QTest::newRow("resolution unknown: fitted")
        << QSize(1024, 687) << 0 << a4 << 300 << QRect(0, 24, 3272, 2195);
}

void TestPrintService::placePicture()
{
    QFETCH(QSize, picture);
    QFETCH(int, pictureDpi);
    QFETCH(QRect, page);
    QFETCH(int, dpi);
    QFETCH(QRect, placed);
    QCOMPARE(PlacePicture(picture, pictureDpi, page, dpi), placed);
}

void TestPrintService::plannedPictureGoesOnThePageWhole_data()
{
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<QString>("mediaBox"); // points, landscape
    QTest::newRow("A4") << 210.0 << 297.0 << 300 << "0 0 842.000000 595.000000";
    QTest::newRow("A3") << 297.0 << 420.0 << 300 << "0 0 1191.000000 842.000000";
    QTest::newRow("Letter at 600 dpi") << 215.9 << 279.4 << 600 << "0 0 792.000000 612.000000";
    QTest::newRow("A5 at 1200 dpi") << 148.0 << 210.0 << 1200 << "0 0 595.000000 420.000000";
}

// The page the print service renders for a plan holds the picture at its own pixels on the
// plan's sheet, within the printable area Qt lays the sheet out with: the PDF carries it
// unresampled, at the plan's dpi.
void TestPrintService::plannedPictureGoesOnThePageWhole()
{
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(int, printerDpi);
    QFETCH(QString, mediaBox);
    const PagePlan plan = PlanPage(1024, 687, {widthMm, heightMm}, printerDpi);
    const QPageLayout layout(PageSizeOf(plan.sheet), QPageLayout::Landscape, PageMargins(),
                             QPageLayout::Millimeter);
    const QRect printable = layout.paintRectPixels(plan.dpi);
    const QRect placed = PlacePicture(QSize(plan.width, plan.height), plan.dpi,
                                      QRect(QPoint(), printable.size()), plan.dpi);
    QCOMPARE(placed.size(), QSize(plan.width, plan.height));
    QVERIFY(QRect(QPoint(), printable.size()).contains(placed));

    QImage picture(plan.width, plan.height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QByteArray pdf = RenderPdfPage(picture, plan);
    QVERIFY(pdf.contains("/MediaBox [" + mediaBox.toLatin1() + "]"));
    QVERIFY(pdf.contains("/Width " + QByteArray::number(plan.width)));
    QVERIFY(pdf.contains("/Height " + QByteArray::number(plan.height)));
    QVERIFY(!pdf.contains("/DCTDecode"));
}

void TestPrintService::pdfPageIsLandscape()
{
    QImage picture(1024, 687, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QByteArray pdf = RenderPdfPage(picture, PlanPage(1024, 687, {210, 297}, 300));
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdf.count("/Type /Page\n"), 1);
    // A4 turned: 842 points wide, 595 high.
    QVERIFY(pdf.contains("/MediaBox [0 0 842.000000 595.000000]"));
    // The picture is kept as it is, pixel for pixel: no JPEG.
    QVERIFY(pdf.contains("/Width 1024"));
    QVERIFY(pdf.contains("/FlateDecode"));
    QVERIFY(!pdf.contains("/DCTDecode"));
}

void TestPrintService::pdfFile()
{
    QTemporaryDir dir;
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const PagePlan a4 = PlanPage(1024, 687, {210, 297}, 300);
    QCOMPARE(WritePdfFile(picture, a4, dir.filePath("page.pdf")).outcome, PrintResult::Completed);
    QVERIFY(QFileInfo(dir.filePath("page.pdf")).size() > 100);
    const PrintResult bad = WritePdfFile(picture, a4, dir.filePath("no/such/folder/page.pdf"));
    QCOMPARE(bad.outcome, PrintResult::Failed);
    QVERIFY(!bad.reason.empty());
}

// The fallback for systems without CUPS looks for printers off the window's thread too, and
// writes the PDF fallback.
void TestPrintService::qtServiceAnswersOnTheWindowThread()
{
    QTemporaryDir dir;
    qputenv("CUPS_SERVER", dir.filePath("absent.sock").toLocal8Bit()); // no printers here
    QtPrintService service;
    bool answered = false;
    service.findPrinter([&](PrinterSearch s, const QString &, const PrinterDefaults &) {
        QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
        QCOMPARE(s, PrinterSearch::None);
        answered = true;
    });
    QTRY_VERIFY(answered);
    answered = false;
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    service.printPdf(picture, PlanPage(1024, 687, {210, 297}, 300), dir.filePath("page.pdf"),
                     [&](const PrintResult &r) {
                         QCOMPARE(r.outcome, PrintResult::Completed);
                         answered = true;
                     });
    QTRY_VERIFY(answered);
    QVERIFY(QFileInfo::exists(dir.filePath("page.pdf")));
    qunsetenv("CUPS_SERVER");
}

Q_DECLARE_METATYPE(JobState)
Q_DECLARE_METATYPE(PrinterState)
Q_DECLARE_METATYPE(Tell)

void TestPrintService::jobVerdict_data()
{
    using S = JobState;
    using P = PrinterState;
    QTest::addColumn<bool>("answered");
    QTest::addColumn<JobState>("state");
    QTest::addColumn<QString>("marks"); // i: job-incoming, 0: no document, u: cancelled by a
                                        // person, h: job-hold-until set, b: page not sent whole
    QTest::addColumn<PrinterState>("printer");
    QTest::addColumn<int>("sinceUpload"); // ms
    QTest::addColumn<int>("lostFor"); // ms
    QTest::addColumn<Tell>("tell");
    QTest::addColumn<QString>("then"); // w: keep waiting, t: take back the name, c: cancel
    QTest::addColumn<int>("nextLook"); // ms, when waiting

    auto row = [](const char *name, bool answered, S state, const char *marks, P printer, int since,
                  int lost, Tell tell, const char *then, int next = 250) {
        QTest::newRow(name) << answered << state << QString(marks) << printer << since << lost
                            << tell << QString(then) << next;
    };
    // Ends the scheduler tells.
    row("completed", true, S::Completed, "", P::Unknown, 3000, 0, Tell::Printed, "");
    row("cancelled", true, S::Canceled, "u", P::Idle, 3000, 0, Tell::Canceled, "t");
    row("aborted by the backend", true, S::Aborted, "", P::Idle, 3000, 0, Tell::PrinterError, "t");
    row("aborted by a person", true, S::Aborted, "u", P::Idle, 3000, 0, Tell::Canceled, "t");
    row("printer deleted with the job", true, S::Canceled, "u", P::Missing, 3000, 0,
        Tell::PrinterGone, "t");
    row("job forgotten by the scheduler", true, S::Gone, "", P::Idle, 3000, 0, Tell::StillUnknown,
        "");
    // Going as it should: followed silently until the watch ends, then said to be slow.
    row("pending at first", true, S::Pending, "", P::Processing, 100, 0, Tell::Nothing, "w");
    row("processing", true, S::Processing, "", P::Unknown, 30000, 0, Tell::Nothing, "w");
    row("processing at the end of the watch", true, S::Processing, "", P::Unknown, 60000, 0,
        Tell::Slow, "");
    row("pending at the end of the watch", true, S::Pending, "", P::Processing, 61000, 0,
        Tell::Slow, "");
    // Waiting on the printer or on a hold.
    row("disabled queue", true, S::Pending, "", P::Stopped, 300, 0, Tell::PrinterStopped, "");
    row("stopped on an error", true, S::Stopped, "", P::Stopped, 300, 0, Tell::PrinterStopped, "");
    row("held until a time", true, S::Held, "h", P::Idle, 300, 0, Tell::OnHold, "");
    row("held until a time on a stopped printer", true, S::Held, "h", P::Stopped, 300, 0,
        Tell::OnHold, "");
    row("held by the retry policy", true, S::Held, "", P::Idle, 4000, 0, Tell::WillRetry, "");
    row("held, printer stopped", true, S::Held, "", P::Stopped, 4000, 0, Tell::PrinterStopped, "");
    // A page that never arrived whole.
    row("incoming just after the upload", true, S::Held, "i0", P::Idle, 500, 0, Tell::Nothing, "w");
    row("incoming after the upload", true, S::Held, "i0", P::Idle, 2000, 0, Tell::UploadBroken,
        "tc");
    row("held without a document", true, S::Held, "0", P::Idle, 2500, 0, Tell::UploadBroken, "tc");
    row("pending without a document", true, S::Pending, "0", P::Idle, 2500, 0, Tell::UploadBroken,
        "tc");
    row("page cut off, scheduler answers", true, S::Held, "ib", P::Idle, 10, 0, Tell::UploadBroken,
        "tc");
    row("page cut off, scheduler away", false, S::Pending, "b", P::Unknown, 10, 10,
        Tell::UploadBroken, "tc");
    // Contact lost after the whole page went: asked again ever more rarely, never taken back.
    row("lost a moment", false, S::Pending, "", P::Unknown, 1000, 1000, Tell::Nothing, "w", 500);
    row("lost for the grace", false, S::Pending, "", P::Unknown, 5000, 5000, Tell::StatusUnknown,
        "w", 2500);
    row("lost for a minute", false, S::Pending, "", P::Unknown, 61000, 60000, Tell::StatusUnknown,
        "w", 15000);
    row("lost past the watch", false, S::Pending, "", P::Unknown, 121000, 120000,
        Tell::StillUnknown, "");
    row("back after the loss, printing", true, S::Processing, "", P::Unknown, 40000, 0,
        Tell::Nothing, "w");
    row("back after the loss, printed", true, S::Completed, "", P::Unknown, 40000, 0, Tell::Printed,
        "");
    row("back after the loss, page cut off", true, S::Held, "i0", P::Idle, 40000, 0,
        Tell::UploadBroken, "tc");
}

void TestPrintService::jobVerdict()
{
    QFETCH(bool, answered);
    QFETCH(JobState, state);
    QFETCH(QString, marks);
    QFETCH(PrinterState, printer);
    QFETCH(int, sinceUpload);
    QFETCH(int, lostFor);
    QFETCH(Tell, tell);
    QFETCH(QString, then);
    QFETCH(int, nextLook);

    JobLook look;
    look.answered = answered;
    look.state = state;
    look.incoming = marks.contains('i');
    look.documents = marks.contains('0') ? 0 : 1;
    look.canceledByPerson = marks.contains('u');
    look.holdSet = marks.contains('h');
    look.documentWhole = !marks.contains('b');
    look.printer = printer;
    look.sinceUpload = std::chrono::milliseconds(sinceUpload);
    look.lostFor = std::chrono::milliseconds(lostFor);
    const JobVerdict v = JudgePrintJob(look);
    QCOMPARE(v.tell, tell);
    QCOMPARE(v.keepWaiting, then.contains('w'));
    QCOMPARE(v.takeBack, then.contains('t'));
    QCOMPARE(v.cancel, then.contains('c'));
    if (v.keepWaiting)
        QCOMPARE(int(v.nextLook.count()), nextLook);
    QCOMPARE(QString::fromUtf8(PrintTellText(v.tell)).isEmpty(), tell == Tell::Nothing);
}

// Across states, printers and times: a job that has its whole page and has not ended is never
// taken back nor cancelled, the watch always ends within its bounds, and a lost scheduler is
// never asked more often than every 250 ms nor more rarely than every 15 s.
void TestPrintService::nameStaysWhileTheJobMayPrint()
{
    using namespace std::chrono;
    const JobState open[]
        = {JobState::Pending, JobState::Held, JobState::Processing, JobState::Stopped};
    const PrinterState printers[]
        = {PrinterState::Unknown, PrinterState::Idle, PrinterState::Processing,
           PrinterState::Stopped, PrinterState::Missing};
    for (bool answered : {true, false})
        for (JobState state : open)
            for (PrinterState printer : printers)
                for (bool hold : {false, true})
                    for (int s = 0; s <= 130; ++s) {
                        JobLook look;
                        look.answered = answered;
                        look.state = state;
                        look.printer = printer;
                        look.holdSet = hold;
                        look.sinceUpload = seconds(s);
                        look.lostFor = answered ? 0s : seconds(s);
                        const JobVerdict v = JudgePrintJob(look);
                        const QByteArray where = QByteArray::number(int(state)) + "/"
                            + QByteArray::number(int(printer)) + " at " + QByteArray::number(s);
                        QVERIFY2(!v.takeBack && !v.cancel, where);
                        if (s >= 120)
                            QVERIFY2(!v.keepWaiting, where);
                        if (v.keepWaiting)
                            QVERIFY2(v.nextLook >= 250ms && v.nextLook <= 15s, where);
                        else
                            QVERIFY2(v.tell != Tell::Nothing, where);
                    }
}

#ifdef LESSON_HAVE_CUPS

// No scheduler on this machine: there is no printer, and that is known at once.
void TestPrintService::cupsWithoutScheduler()
{
    QTemporaryDir dir;
    qputenv("CUPS_SERVER", dir.filePath("absent.sock").toLocal8Bit());
    CupsPrintService service;
    bool answered = false;
    PrinterSearch search = PrinterSearch::Found;
    service.findPrinter([&](PrinterSearch s, const QString &, const PrinterDefaults &) {
        answered = true;
        search = s;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
    QCOMPARE(search, PrinterSearch::None);

    PrintResult result;
    answered = false;
    service.printPage(QImage(8, 8, QImage::Format_RGB32), PlanPage(8, 8, {210, 297}, 300),
                      QStringLiteral("Lesson"), QStringLiteral("job"), [&](const PrintResult &r) {
                          answered = true;
                          result = r;
                      });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
    QCOMPARE(result.outcome, PrintResult::Unreachable);
    qunsetenv("CUPS_SERVER");
}

// A scheduler that takes the connection and never answers (stopped, or hung): the answer
// comes within a few seconds, and the window's thread runs freely all the while.
void TestPrintService::cupsSchedulerThatNeverAnswers()
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("silent.sock").toLocal8Bit();
    SilentSocket silent(path);
    QVERIFY(silent.ok());
    qputenv("CUPS_SERVER", path);

    for (int job = 0; job < 2; ++job) {
        CupsPrintService service;
        bool answered = false;
        int outcome = -1;
        QElapsedTimer clock;
        clock.start();
        if (job == 0) {
            service.findPrinter([&](PrinterSearch s, const QString &, const PrinterDefaults &) {
                answered = true;
                outcome = int(s);
            });
        } else {
            service.printPage(QImage(8, 8, QImage::Format_RGB32), PlanPage(8, 8, {210, 297}, 300),
                              QStringLiteral("Lesson"), QStringLiteral("job"),
                              [&](const PrintResult &r) {
                                  answered = true;
                                  outcome = r.outcome;
                              });
        }
        qint64 longestGap = 0, last = 0;
        while (!answered && clock.elapsed() < 10000) {
            QTest::qWait(20);
            longestGap = qMax(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        }
        QVERIFY(answered);
        QCOMPARE(outcome,
                 job == 0 ? int(PrinterSearch::Unreachable) : int(PrintResult::Unreachable));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(longestGap < 200, qPrintable(QString::number(longestGap)));
    }
    qunsetenv("CUPS_SERVER");
}

#endif

QTEST_MAIN(TestPrintService)
#include "tst_printservice.moc"
