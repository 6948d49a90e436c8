// The print path below the command: the print thread, the page, and the CUPS service against
// schedulers that are not there or do not answer.
#include "core/print/pageplan.h"
#include "desktop/print/cupsprintservice.h"
#include "desktop/print/printjobtitle.h"
#include "desktop/print/printpage.h"
#include "desktop/print/printthread.h"
#include "desktop/print/qtprintservice.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>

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
    // Listening is enough: the system completes a client's connection while it waits in the
    // backlog, so the client connects and then waits for a reply that never comes. The path must
    // fit into sun_path with its terminator.
    explicit SilentSocket(const QByteArray &path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
        // The checks stop at the first failure, so bind and listen never see a bad descriptor; the
        // caller learns of it through ok().
        m_ok = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
            && ::listen(m_fd, 8) == 0;
    }
    // Closes the descriptor only; the socket's file goes with the temporary folder that holds it.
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
    void printedPageOnAnUnusableSheet();
    void placePicture_data();
    void placePicture();
    void plannedPictureGoesOnThePageWhole_data();
    void plannedPictureGoesOnThePageWhole();
    void pdfPageIsLandscape();
    void pdfFile();
    void qtServiceAnswersOnTheWindowThread();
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
    // The index is captured by value because the tasks may run after the loop has moved on. Each
    // task hands its answer back from the print thread, and the answer appends to the list on the
    // window's thread.
    for (int i = 0; i < 3; ++i)
        thread.run([&thread, &got, &ranOn, i] {
            ranOn = QThread::currentThread();
            thread.answer([&got, i] {
                QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
                got << i;
            });
        });
    // Waiting here runs the event loop, which delivers the answers; ranOn is read only after the
    // last one has arrived.
    QTRY_COMPARE(got, QList<int>({0, 1, 2}));
    QVERIFY(ranOn && ranOn != QThread::currentThread());
}

// A task still running when its owner goes is told to stop, and its answer never arrives.
void TestPrintService::answersAfterTheOwnerAreDropped()
{
    // Both flags live outside the block because they are read after the thread object is gone.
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
        // Makes sure the task is running, not merely queued, when the block ends and the owner is
        // destroyed.
        QTRY_VERIFY(started);
    }
    // Checked without waiting: the destructor has to cancel the task and also see it finish before
    // it returns.
    QVERIFY(sawCancel);
    // Gives an answer that was posted after all the chance to arrive; without this the next check
    // would pass whatever happened.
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
    const QByteArray cut = PrintJobTitle(name);
    QVERIFY(cut.size() <= 255);
    QCOMPARE(QString::fromUtf8(cut), title);
}

void TestPrintService::fitPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("placed");
    // The smaller of the two ratios sets the size and the rest is split evenly: 400/100 = 4 and
    // 100/50 = 2, so the picture becomes 200 x 100 with 100 left on either side.
    QTest::newRow("wider page") << QSize(100, 50) << QRect(0, 0, 400, 100)
                                << QRect(100, 0, 200, 100);
    QTest::newRow("taller page") << QSize(100, 50) << QRect(0, 0, 300, 300)
                                 << QRect(0, 75, 300, 150);
    // The width already fits, so the scale is 1; the spare height of 313 puts the top at 20 +
    // 156.5, cut to 176. The page's own origin is part of the result.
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

// A printer's sheet that no page goes on (none said, a roll) gives way to the usual sheet; its
// resolution still counts.
void TestPrintService::printedPageOnAnUnusableSheet()
{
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

// Answers are delivered through the event loop of the application object created here, and its
// thread is the one the tests take for the window's.
QTEST_MAIN(TestPrintService)
#include "tst_printservice.moc"
